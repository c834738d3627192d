/*
 * Hands replays and journals to the service and checks the verdict each match ends with. A player
 * registers for a token, is dealt a match, plays it into replay bytes and hands them in; that only
 * queues the match, and Work judges what is queued, so verdicts are read after it. Age makes a
 * match older in place of waiting. Leases and expiry are tested on the store directly, with times
 * passed in by the test.
 */
#include <gtest/gtest.h>

#include <functional>

#include "service_fixture.h"

namespace testing_support {
namespace {

using ForgeryTest = ServiceFixture;

// Each way a cheat would hand a replay in, refused with its reason; the
// honest hand-in beside them verified.
TEST_F(ForgeryTest, EveryForgeryIsRefusedWithItsReason) {
    const std::string ada = Register("Ada");
    const std::string bob = Register("Bob");
    const Json first = Deal(ada, "practice");
    // Played for the first deal and never handed in for it. It is a sound replay, so where it is
    // offered for other matches only the deal can be wrong.
    const std::string honest = Played(first, "Practice");
    // Reads the bytes, edits the replay and writes it out again, so the result is still well
    // formed and a refusal must come from what was changed. The bytes have to parse, as the result
    // is used without a check.
    const auto changed = [](const std::string& bytes,
                            const std::function<void(engine::Replay&)>& change) {
        engine::Replay replay = *engine::ParseReplay(bytes).replay;
        change(replay);
        return engine::SerializeReplay(replay);
    };
    struct Forgery {
        const char* what;
        std::string player;
        std::string tournament;
        // The bytes handed in for the deal.
        std::function<std::string(const Json& deal)> bytes;
        // Part of the reason expected, or empty when the match must be verified.
        std::string why;
        // Whether the match is made ten minutes older before the hand-in.
        bool aged = true;
    };
    // The honest entry stays first, as the leaderboard check takes the front of the list for it.
    // "Slowed time" makes its bytes just as the honest one does and differs only in not being
    // aged: its play then lasts longer than the time since the deal.
    const Forgery forgeries[] = {
        {"the honest one", ada, "practice", [&](const Json& d) { return Played(d, "Practice"); },
         ""},
        {"a raised claim", ada, "practice",
         [&](const Json& d) {
             return changed(Played(d, "Practice"), [](engine::Replay& r) {
                 r.header["claim"]["score"] = r.header["claim"]["score"].get<int>() + 1000;
             });
         },
         "final score differs"},
        {"a changed seed", ada, "practice",
         [&](const Json& d) {
             return changed(Played(d, "Practice"), [](engine::Replay& r) {
                 r.header["seed"] = r.header["seed"].get<std::uint64_t>() + 1;
             });
         },
         "its seed is not the one dealt"},
        {"another match's replay", ada, "practice", [&](const Json&) { return honest; },
         "it plays another deal than this match's"},
        {"another player's replay", bob, "practice", [&](const Json&) { return honest; },
         "it plays another deal than this match's"},
        {"another tournament's, relabelled", ada, "quick-draw",
         [&](const Json& d) { return Played(d, "Practice"); },
         "it was played in Practice, not Quick Draw"},
        {"rules of its own", ada, "practice",
         [&](const Json& d) {
             Json own = d;
             own["rules"] = {{"time", 3600}, {"lives", 100}, {"score_hit_enemy", 1000000}};
             return Played(own, "Practice");
         },
         "it was played with other rules than the ones dealt"},
        {"slowed time", ada, "practice", [&](const Json& d) { return Played(d, "Practice"); },
         "s of play, more than the", false},
        {"a bot in a cash tournament", ada, "pro-cup",
         [&](const Json& d) { return Played(d, "Pro Cup"); },
         "it was played by the built-in player perfect, which cash tournaments do not take"},
        {"a truncated file", ada, "practice",
         [&](const Json& d) {
             const std::string whole = Played(d, "Practice");
             return whole.substr(0, whole.size() - 100);
         },
         "truncated"},
        {"another simulation's", ada, "practice",
         [&](const Json& d) {
             return changed(Played(d, "Practice"), [](engine::Replay& r) {
                 r.header["simulation"] = "box2d-2.4.1-3+000000000000";
             });
         },
         "it was recorded by another simulation (box2d-2.4.1-3+000000000000)"},
        {"no replay at all", ada, "practice", [](const Json&) { return std::string("\x89PNG"); },
         "it is not a replay this service reads: not a replay"},
    };
    // Keeps pointers into the array above, which outlives this list, with the match each entry was
    // dealt, since the verdicts are read only after all have been handed in.
    std::vector<std::pair<const Forgery*, std::string>> handed;
    for (const Forgery& f : forgeries) {
        SCOPED_TRACE(f.what);
        const Json deal = Deal(f.player, f.tournament);
        const std::string match = deal["match"];
        const std::string bytes = f.bytes(deal);
        // Ten minutes in milliseconds, enough for the play to fit between deal and hand-in.
        // Without it the other entries could be refused for their timing and not for the reason
        // they test.
        if (f.aged) Age(match, 10 * 60 * 1000);
        const auto result = HandIn(f.player, match, bytes);
        ASSERT_TRUE(result);
        // Even bytes that are no replay get 202 here, since the content is judged later by Work.
        EXPECT_EQ(result->status, 202) << result->body;
        handed.emplace_back(&f, match);
    }
    // A stale deal: handed in after its deadline.
    const Json stale = Deal(ada, "practice");
    const std::string staleBytes = Played(stale, "Practice");
    // An hour is past the deadline, where the ten minutes above are not. The bytes are an honest
    // play, so lateness is the only ground for refusal.
    Age(stale["match"], 60 * 60 * 1000);
    EXPECT_EQ(HandIn(ada, stale["match"], staleBytes)->status, 202);

    // The twelve entries above and the stale deal make 13 jobs.
    EXPECT_EQ(Work(), static_cast<int>(handed.size()) + 1);
    for (const auto& [f, match] : handed) {
        SCOPED_TRACE(f->what);
        const Json state = MatchState(match);
        if (f->why.empty()) {
            EXPECT_EQ(state["status"], "verified") << state.dump();
            continue;
        }
        EXPECT_EQ(state["status"], "refused") << state.dump();
        EXPECT_NE(state["why"].get<std::string>().find(f->why), std::string::npos) << state.dump();
        // A refused match has no score at all, not even the one its replay claimed.
        EXPECT_TRUE(state["score"].is_null());
    }
    const Json staleState = MatchState(stale["match"]);
    EXPECT_EQ(staleState["status"], "refused");
    EXPECT_EQ(staleState["why"], "it was handed in after its deadline");

    // Only the honest one ranks.
    const Json board = Body(Client().Get("/v1/tournaments/practice/leaderboard"));
    ASSERT_EQ(board.size(), 1u) << board.dump();
    EXPECT_EQ(board[0]["match"], handed.front().second);
    EXPECT_TRUE(Body(Client().Get("/v1/tournaments/pro-cup/leaderboard")).empty());
}

// A worker that dies holding a job leaves it to another once its lease runs
// out, and its late verdict is not written over the other's.
TEST_F(ForgeryTest, AJobHeldByADeadWorkerIsConcludedOnceByAnother) {
    const std::string ada = Register("Ada");
    const Json deal = Deal(ada, "practice");
    ASSERT_EQ(HandIn(ada, deal["match"], Played(deal, "Practice"))->status, 202);
    auto store = Store();
    // The last two arguments are the time now and the time the lease ends. This lease runs from
    // 1000 to 2000, so a second worker gets nothing at 1500 but gets the same match at 2001.
    const auto taken = store.TakeJob("dead", 1000, 2000);
    ASSERT_TRUE(taken);
    EXPECT_FALSE(store.TakeJob("other", 1500, 2500)) << "held until its lease runs out";
    const auto retaken = store.TakeJob("other", 2001, 3000);
    ASSERT_TRUE(retaken);
    EXPECT_EQ(retaken->match.id, taken->match.id);
    EXPECT_TRUE(store.Conclude(retaken->match.id, "other", "verified", 5, "", 2100));
    // The job now belongs to the other worker, which has concluded it, so this call returns false
    // and the checks below still find the first verdict.
    EXPECT_FALSE(store.Conclude(taken->match.id, "dead", "refused", std::nullopt, "late", 2200));
    EXPECT_EQ(MatchState(deal["match"])["status"], "verified");
    // The 5 is what Conclude was given, not a score from the replay: Work never runs in this test.
    EXPECT_EQ(MatchState(deal["match"])["score"], 5);
}

TEST_F(ForgeryTest, ADealNotHandedInByItsDeadlineIsAbandoned) {
    const std::string ada = Register("Ada");
    const Json late = Deal(ada, "practice");
    const Json fresh = Deal(ada, "practice");
    Age(late["match"], 60 * 60 * 1000);
    auto store = Store();
    // The time now in milliseconds, the unit Age works in. The result counts the matches given up,
    // and 1 means the fresh deal was left alone.
    EXPECT_EQ(store.AbandonExpired(std::chrono::duration_cast<std::chrono::milliseconds>(
                                       std::chrono::system_clock::now().time_since_epoch())
                                       .count()),
              1);
    const Json state = MatchState(late["match"]);
    EXPECT_EQ(state["status"], "abandoned");
    // With no journal to settle from, the score is 0 and not null as for a refused match, and no
    // call to Work is needed.
    EXPECT_EQ(state["score"], 0);
    EXPECT_EQ(MatchState(fresh["match"])["status"], "dealt");
}

// A match whose journal came in while it played, and nothing after: at its
// deadline it is settled from the journal, with the score the journal reaches.
TEST_F(ForgeryTest, AMatchNeverHandedInIsSettledFromItsJournal) {
    const std::string ada = Register("Ada");
    const Json deal = Deal(ada, "practice");
    const std::string match = deal["match"];
    engine::Replay journal = *engine::ParseReplay(Played(deal, "Practice")).replay;
    journal.header.erase("frames");
    journal.header.erase("claim");
    // Keeps the first two thirds, so 900 frames would leave 600. Multiplying comes first because 2
    // / 3 in whole numbers is 0.
    journal.frames.resize(journal.frames.size() * 2 / 3);
    const std::string bytes = engine::SerializeReplay(journal);
    const auto put = [&](const std::string& token, const std::string& body) {
        return Client().Put("/v1/matches/" + match + "/journal", Bearer(token), body,
                            "application/octet-stream");
    };
    // Bob's token is a valid one, but the match was dealt to Ada.
    EXPECT_EQ(put(Register("Bob"), bytes)->status, 403);
    Age(match, 5 * 60 * 1000);
    // Half a journal is accepted as well, so its content is not judged on arrival. The whole one
    // sent next takes its place and is what the match is settled from.
    EXPECT_EQ(put(ada, bytes.substr(0, bytes.size() / 2))->status, 202);
    EXPECT_EQ(put(ada, bytes)->status, 202) << "the latest journal in place of the last";

    Age(match, 60 * 60 * 1000);
    auto store = Store();
    // Comes before AbandonExpired on purpose: the match has not been marked abandoned yet, so the
    // deadline alone turns the journal away.
    EXPECT_EQ(put(ada, bytes)->status, 409) << "past its deadline";
    EXPECT_EQ(store.AbandonExpired(std::chrono::duration_cast<std::chrono::milliseconds>(
                                       std::chrono::system_clock::now().time_since_epoch())
                                       .count()),
              1);
    // Giving up a match that has a journal leaves one job behind, and the score is known only once
    // Work has done it.
    EXPECT_EQ(Work(), 1);
    const Json state = MatchState(match);
    EXPECT_EQ(state["status"], "abandoned") << state.dump();
    EXPECT_GT(state["score"].get<int>(), 0) << state.dump();
    EXPECT_NE(state["why"].get<std::string>().find("settled from its journal"), std::string::npos);
    EXPECT_EQ(HandIn(ada, match, bytes)->status, 409) << "too late for a replay";
    EXPECT_TRUE(Body(Client().Get("/v1/tournaments/practice/leaderboard")).empty())
        << "an abandoned match does not rank";
}

}  // namespace
}  // namespace testing_support
