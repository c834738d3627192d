/*
 * Checks that the tournament list, the leaderboard and a single match agree on a player's best
 * score and rank. Players join over HTTP, but their matches are written straight into the store
 * with a chosen status, score and hand-in time, so ties can be set up exactly and nothing is
 * played or verified. The first test puts in one table of matches and compares the answers with
 * tables of expected standings; the second reads the list without a token and with credentials
 * that must be refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "service_fixture.h"

namespace testing_support {
namespace {

// Where players stand, in the tournament list and in a match, over a store
// of matches put there as their verdicts left them: ties on score, on score
// and hand-in, a player's own equal bests, and matches that do not rank.
class StandingTest : public ServiceFixture {
protected:
    struct Player {
        std::string id;
        std::string token;
    };

    // Keeps the player's id as well as the token: Put files matches under the id, and leaderboard
    // entries are compared with it.
    Player Join(const std::string& name) {
        const Json body =
            Body(Client().Post("/v1/players", Json{{"name", name}}.dump(), "application/json"));
        EXPECT_TRUE(body.contains("player")) << body.dump();
        return {body.value("player", ""), body.value("token", "")};
    }

    // A match as it stands after its verdict ("dealt": none yet).
    void Put(const std::string& id, const Player& player, const std::string& tournament,
             const std::string& status, std::optional<std::int64_t> score,
             std::optional<std::int64_t> handedInAt) {
        auto store = Store();
        tessaro::service::ServiceMatch m;
        m.id = id;
        m.player = player.id;
        m.tournament = tournament;
        m.rules = "{}";
        m.deal = "deal";
        // The row is added as a new match first and then updated to its final state, so no hand-in
        // or worker is involved and the times can be small numbers that matter only by their
        // order.
        ASSERT_TRUE(store.AddMatch(m)) << store.Error();
        using Value = tessaro::service::Database::Value;
        // An absent number becomes SQL NULL, not zero, which would be a real score or time.
        const auto maybe = [](std::optional<std::int64_t> n) {
            return n ? Value(*n) : Value(nullptr);
        };
        // One changed row proves that the id was found. An ASSERT here leaves only Put, so the
        // calling test goes on.
        ASSERT_EQ(store.Db().Execute(
                      "UPDATE matches SET status = ?, score = ?, handed_in_at = ? WHERE id = ?",
                      {status, maybe(score), maybe(handedInAt), id}),
                  1)
            << store.Error();
    }

    // The JSON side of the same rule: a player without a best or a rank is expected to have null
    // there.
    static Json Maybe(std::optional<std::int64_t> n) { return n ? Json(*n) : Json(nullptr); }
};

TEST_F(StandingTest, APlayerSeesTheirMatchesBestAndRankInTheLeaderboardsOrder) {
    const Player ada = Join("Ada"), bob = Join("Bob"), cy = Join("Cy"), dee = Join("Dee"),
                 eve = Join("Eve"), fay = Join("Fay");
    // In practice this should rank Ada (500 at 1500), Bob (500 at 2000, m_b1), Cy (500 at 2000,
    // m_c1) and Eve (200 at 4000). Dee's 900 was refused and Eve's 1000 abandoned, so neither
    // counts.
    const struct {
        const char* id;
        const Player& player;
        const char* tournament;
        const char* status;
        std::optional<std::int64_t> score;
        std::optional<std::int64_t> handedInAt;
    } matches[] = {
        // Ada's equal bests: the earlier hand-in is the one she ranks with, ahead of Bob's.
        {"m_a1", ada, "practice", "verified", 500, 3000},
        {"m_a2", ada, "practice", "verified", 500, 1500},
        {"m_a3", ada, "practice", "verified", 300, 1000},
        {"m_a4", ada, "practice", "dealt", std::nullopt, std::nullopt},
        // Bob and Cy alike in score and hand-in: the match's id decides.
        {"m_b1", bob, "practice", "verified", 500, 2000},
        {"m_c1", cy, "practice", "verified", 500, 2000},
        // Nothing of Dee's ranks.
        {"m_d1", dee, "practice", "refused", 900, 500},
        {"m_d2", dee, "practice", "queued", std::nullopt, 600},
        // Below three players (Ada's three matches above hers count once);
        // her abandoned match does not rank.
        {"m_e1", eve, "practice", "verified", 200, 4000},
        {"m_e2", eve, "practice", "abandoned", 1000, 100},
        {"m_e3", eve, "quick-draw", "verified", 900, 50},
        {"m_f1", fay, "quick-draw", "verified", 100, 100},
    };
    for (const auto& m : matches)
        Put(m.id, m.player, m.tournament, m.status, m.score, m.handedInAt);

    // Players with at least one verified match, not matches: practice has six verified ones from
    // four players.
    const std::map<std::string, std::int64_t> ranked = {{"practice", 4}, {"quick-draw", 2}};
    const struct {
        const char* who;
        const Player& player;
        const char* tournament;
        // Counts the player's matches in any status, so Ada has 4 with the one only dealt, and Dee
        // 2 though neither ranks.
        std::int64_t matches;
        std::optional<std::int64_t> best;
        std::optional<std::int64_t> rank;
    } standings[] = {
        {"Ada", ada, "practice", 4, 500, 1},
        {"Ada", ada, "quick-draw", 0, std::nullopt, std::nullopt},
        {"Bob", bob, "practice", 1, 500, 2},
        {"Cy", cy, "practice", 1, 500, 3},
        {"Dee", dee, "practice", 2, std::nullopt, std::nullopt},
        {"Eve", eve, "practice", 2, 200, 4},
        {"Eve", eve, "quick-draw", 1, 900, 1},
        {"Fay", fay, "practice", 0, std::nullopt, std::nullopt},
        {"Fay", fay, "quick-draw", 1, 100, 2},
    };
    // Each board is read once, with a limit well above the number of players so that nobody is cut
    // off. The size is asserted because the ranks below are used as indexes into it.
    std::map<std::string, Json> boards;
    for (const auto& [id, count] : ranked) {
        boards[id] = Body(Client().Get("/v1/tournaments/" + id + "/leaderboard?limit=100"));
        ASSERT_EQ(boards[id].size(), static_cast<std::size_t>(count)) << boards[id].dump();
    }
    for (const auto& s : standings) {
        const std::string what = std::string(s.who) + " in " + s.tournament;
        const auto result = Client().Get("/v1/tournaments", Bearer(s.player.token));
        ASSERT_TRUE(result && result->status == 200) << what;
        const Json list = Body(result);
        // Found by id, so the order of the list does not matter here.
        const auto t = std::find_if(list.begin(), list.end(),
                                    [&](const Json& one) { return one["id"] == s.tournament; });
        ASSERT_NE(t, list.end()) << what;
        EXPECT_EQ((*t)["ranked"], ranked.at(s.tournament)) << what;
        // The whole object is compared, so an extra field fails too; with ordered_json the order
        // of the fields also counts.
        EXPECT_EQ((*t)["you"],
                  (Json{{"matches", s.matches}, {"best", Maybe(s.best)}, {"rank", Maybe(s.rank)}}))
            << what;
        // The rank is the leaderboard's own place for the player.
        if (s.rank) {
            // Ranks start at 1 and the array at 0: Cy's rank 3 is entry 2.
            const Json& entry = boards[s.tournament][static_cast<std::size_t>(*s.rank - 1)];
            EXPECT_EQ(entry["player"], s.player.id) << what;
            EXPECT_EQ(entry["score"], *s.best) << what;
        }
    }

    // A match shows its player's standing now, whatever became of the match itself.
    const struct {
        const char* id;
        const char* status;
        const char* tournament;
        std::optional<std::int64_t> best;
        std::optional<std::int64_t> rank;
    } shown[] = {
        {"m_a4", "dealt", "practice", 500, 1},
        {"m_a3", "verified", "practice", 500, 1},
        {"m_c1", "verified", "practice", 500, 3},
        {"m_d1", "refused", "practice", std::nullopt, std::nullopt},
        {"m_e2", "abandoned", "practice", 200, 4},
        {"m_e3", "verified", "quick-draw", 900, 1},
    };
    for (const auto& m : shown) {
        const Json state = MatchState(m.id);
        EXPECT_EQ(state["match"], m.id);
        EXPECT_EQ(state["status"], m.status) << m.id;
        // Both fields must be there in every status, also for m_a4, which has no score yet.
        EXPECT_TRUE(state.contains("score") && state.contains("why")) << state.dump();
        EXPECT_EQ(state["tournament"], m.tournament) << m.id;
        EXPECT_EQ(state["ranked"], ranked.at(m.tournament)) << m.id;
        EXPECT_EQ(state["best"], Maybe(m.best)) << m.id;
        EXPECT_EQ(state["rank"], Maybe(m.rank)) << m.id;
    }
}

TEST_F(StandingTest, TheListNeedsNoTokenButRefusesOneOfNobody) {
    const Json list = Body(Client().Get("/v1/tournaments"));
    // The tournaments served when no catalogue is set; no matches exist, so each has nobody
    // ranked.
    ASSERT_EQ(list.size(), 4u) << list.dump();
    for (const Json& t : list) {
        EXPECT_EQ(t["ranked"], 0) << t.dump();
        // Without a token the field is left out altogether, not sent as null.
        EXPECT_FALSE(t.contains("you")) << t.dump();
    }
    // One has the right scheme with a token nobody holds, the other a different scheme. A header
    // that is present but wrong must be refused, not treated as if it were absent.
    const httplib::Headers refused[] = {
        Bearer("not-a-token"),
        {{"Authorization", "Basic QWRhOnNlY3JldA=="}},
    };
    for (const auto& headers : refused) {
        const auto result = Client().Get("/v1/tournaments", headers);
        ASSERT_TRUE(result);
        // The header's value tells which of the two cases failed.
        EXPECT_EQ(result->status, 401) << headers.begin()->second;
        EXPECT_TRUE(Body(result).contains("error")) << result->body;
    }
}

}  // namespace
}  // namespace testing_support
