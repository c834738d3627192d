/*
 * Drives the service from end to end over HTTP: registering, dealing, handing in, verifying,
 * ranking and watching, with the refusals along the way. The plain fixture serves the first two
 * tests, which play and verify inside the test process. Three derived fixtures change the options
 * before the service opens: a catalogue with opening times, a catalogue with one very short
 * tournament for the real game client and a separate worker process, and small request allowances.
 * Most checks compare what the service answers with what was sent, stored or recorded by the game.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/http_client.h"
#include "app/service_dealer.h"
#include "service/deal_signer.h"
#include "service_fixture.h"

// Handed to posix_spawn so that the worker process gets the same environment as the test.
extern char** environ;

namespace testing_support {
namespace {

using TournamentServiceTest = ServiceFixture;

TEST_F(TournamentServiceTest, PlayersTournamentsAndDealsAreServedAndBadInputIsRefused) {
    const std::string token = Register("Ada");
    EXPECT_GE(token.size(), 40u);
    const struct {
        const char* what;
        std::string body;
        int status;
    } players[] = {
        {"not JSON", "{\"name\":", 400},
        {"no name", R"({"nom": "Ada"})", 400},
        {"a name not text", R"({"name": 7})", 400},
        {"an empty name", R"({"name": ""})", 400},
        {"a name too long", R"({"name": ")" + std::string(33, 'a') + "\"}", 400},
        {"a name with a control character", "{\"name\": \"A\\u0007da\"}", 400},
        {"a body past its size", R"({"name": ")" + std::string(5000, 'a') + "\"}", 413},
    };
    for (const auto& c : players) {
        const auto result = Client().Post("/v1/players", c.body, "application/json");
        ASSERT_TRUE(result) << c.what;
        EXPECT_EQ(result->status, c.status) << c.what << ": " << result->body;
        // A refusal still has a JSON body with an error in it, also when the request could not be
        // parsed.
        EXPECT_TRUE(Body(result).contains("error")) << c.what << ": " << result->body;
    }

    const Json tournaments = Body(Client().Get("/v1/tournaments"));
    ASSERT_TRUE(tournaments.is_array());
    ASSERT_EQ(tournaments.size(), 4u);
    EXPECT_EQ(tournaments[0]["id"], "practice");
    EXPECT_EQ(tournaments[3]["id"], "pro-cup");
    EXPECT_EQ(tournaments[3]["is_cash"], true);
    EXPECT_EQ(tournaments[0]["rules"]["time"], 120);

    // The last case carries a good token, so it gets past the 401 and reaches the lookup of the
    // tournament.
    const struct {
        const char* what;
        httplib::Headers headers;
        std::string path;
        int status;
    } deals[] = {
        {"no token", {}, "/v1/tournaments/practice/matches", 401},
        {"a token of nobody", Bearer("not-a-token"), "/v1/tournaments/practice/matches", 401},
        {"no such tournament", Bearer(token), "/v1/tournaments/nowhere/matches", 404},
    };
    for (const auto& c : deals) {
        const auto result = Client().Post(c.path, c.headers, "", "application/json");
        ASSERT_TRUE(result) << c.what;
        EXPECT_EQ(result->status, c.status) << c.what << ": " << result->body;
    }

    const Json deal = Deal(token, "practice");
    // A browser reads JSON numbers as doubles, which hold every integer exactly only up to 2^53; a
    // larger seed could arrive there changed.
    EXPECT_LT(deal["seed"].get<std::uint64_t>(), std::uint64_t{1} << 53) << "a browser's number";
    EXPECT_EQ(deal["rules"]["lives"], 5);
    EXPECT_GT(deal["deadline"].get<std::int64_t>(), 0);
    // The deal is the service's signature over what it dealt.
    std::string error;
    // Opened on the key file in the service's own data folder, so this signer can check what the
    // service signed.
    const auto signer = tessaro::service::DealSigner::Open(options_.dataDir / "deal-key", error);
    ASSERT_TRUE(signer) << error;
    const auto payload = signer->Check(deal["deal"].get<std::string>());
    ASSERT_TRUE(payload);
    EXPECT_EQ((*payload)["match"], deal["match"]);
    EXPECT_EQ((*payload)["seed"], deal["seed"]);
    // The signed payload has the tournament's name, whereas the request path used its id,
    // practice.
    EXPECT_EQ((*payload)["tournament"], "Practice");
    EXPECT_EQ((*payload)["simulation"], tessaro::replay::SimulationId());
    // Changes one character a third of the way in. An A becomes B and anything else becomes A, so
    // the text is sure to differ while its length stays the same.
    std::string forged = deal["deal"].get<std::string>();
    forged[forged.size() / 3] = forged[forged.size() / 3] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(signer->Check(forged));
    EXPECT_EQ(MatchState(deal["match"])["status"], "dealt");
    // The arrow on a result needs an answer to have come back; the requests above have shown by
    // now that the service is answering.
    EXPECT_EQ(Client().Get("/v1/matches/m_nothing")->status, 404);
    EXPECT_EQ(Client().Get("/v1/tournaments/practice/leaderboard?limit=0")->status, 400);
    EXPECT_EQ(Client().Get("/v1/nowhere")->status, 404);
}

// A match played as dealt, handed in, verified by a worker and ranked; the
// same bytes again change nothing, other bytes for it are refused.
TEST_F(TournamentServiceTest, AnHonestMatchIsVerifiedRankedAndWatchable) {
    const std::string ada = Register("Ada");
    const std::string bob = Register("Bob");
    const Json deal = Deal(ada, "practice");
    const std::string match = deal["match"];
    // Played takes the name as it is in the signed deal, not the id in the path.
    const std::string replay = Played(deal, "Practice");
    // As long ago as a person would have needed to play it.
    Age(match, 5 * 60 * 1000);

    // Tried before Ada's own hand-in, so the 202 that follows also shows that Bob's attempt did
    // not take the match's place.
    EXPECT_EQ(HandIn(bob, match, replay)->status, 403) << "another player's match";
    const auto first = HandIn(ada, match, replay);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 202) << first->body;
    EXPECT_EQ(Body(first)["status"], "queued");
    // Sending the same bytes twice is accepted, so a client that missed the first answer can just
    // try again. A single byte more makes it a different replay and gets 409, and the match stays
    // queued with the first one.
    EXPECT_EQ(HandIn(ada, match, replay)->status, 202) << "the same bytes again";
    EXPECT_EQ(HandIn(ada, match, replay + "x")->status, 409) << "other bytes";
    EXPECT_EQ(MatchState(match)["status"], "queued");

    // Exactly one job, although the replay was sent twice.
    EXPECT_EQ(Work(), 1);
    const Json state = MatchState(match);
    EXPECT_EQ(state["status"], "verified") << state.dump();
    // The score the game itself wrote into the replay's header; the verified score must come out
    // the same.
    const auto claim = engine::ParseReplay(replay).replay->header["claim"]["score"];
    EXPECT_EQ(state["score"], claim);
    EXPECT_EQ(Work(), 0) << "verified once";

    const Json board = Body(Client().Get("/v1/tournaments/practice/leaderboard?limit=5"));
    ASSERT_EQ(board.size(), 1u) << board.dump();
    EXPECT_EQ(board[0]["rank"], 1);
    EXPECT_EQ(board[0]["name"], "Ada");
    EXPECT_EQ(board[0]["score"], claim);
    EXPECT_EQ(board[0]["match"], match);
    const auto watched = Client().Get("/v1/matches/" + match + "/replay");
    ASSERT_TRUE(watched);
    // The replay is served as it was handed in, byte for byte, with the deal still in its header.
    EXPECT_EQ(watched->body, replay);
    EXPECT_EQ(Body(Client().Get("/v1/tournaments"))[0]["matches"], 1);
}

// Three tournaments for the three cases: open now, already closed, and not yet open. The years are
// far enough off that the test does not depend on today's date.
class CatalogueTest : public ServiceFixture {
    void Configure(tessaro::service::ServiceOptions& options) override {
        options.catalogue = folder_.Path() / "catalogue.json";
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the service opens and reads the file.
        std::ofstream(options.catalogue) << R"({"tournaments": [
            {"name": "Open Cup", "isCash": false, "rules": {"time": 30},
             "opens": "2020-01-01T00:00:00Z", "closes": "2999-01-01T00:00:00Z"},
            {"name": "Past Cup", "isCash": false, "rules": {"time": 30},
             "closes": "2021-06-01T12:00:00Z"},
            {"name": "Future Cup", "isCash": false, "rules": {"time": 30},
             "opens": "2999-01-01T00:00:00Z"}]})";
    }
};

// An operator's catalogue: its tournaments and times, and deals only while one is open.
TEST_F(CatalogueTest, AnOperatorsTournamentsDealOnlyWhileOpen) {
    const Json tournaments = Body(Client().Get("/v1/tournaments"));
    ASSERT_EQ(tournaments.size(), 3u) << tournaments.dump();
    // The id is the name in lower case with a hyphen for the space, and the list keeps the order
    // of the catalogue.
    EXPECT_EQ(tournaments[0]["id"], "open-cup");
    // Times are served as milliseconds since 1970 in UTC: this is 2021-06-01T12:00:00Z. A bound
    // the catalogue leaves out is null, as the next check shows.
    EXPECT_EQ(tournaments[1]["closes"], 1622548800000);
    EXPECT_TRUE(tournaments[1]["opens"].is_null());
    const std::string ada = Register("Ada");
    // Past Cup has only a closing time and Future Cup only an opening time, so each 409 comes from
    // one bound alone. The tournaments do exist, which is why it is not 404.
    const struct {
        const char* id;
        int status;
    } deals[] = {{"open-cup", 201}, {"past-cup", 409}, {"future-cup", 409}};
    for (const auto& c : deals) {
        const auto result = Client().Post(std::string("/v1/tournaments/") + c.id + "/matches",
                                          Bearer(ada), "", "application/json");
        ASSERT_TRUE(result) << c.id;
        EXPECT_EQ(result->status, c.status) << c.id << ": " << result->body;
    }
}

// The match is played against the real clock, so the time is cut to 5 seconds to keep the test
// short.
class ClientTest : public ServiceFixture {
    void Configure(tessaro::service::ServiceOptions& options) override {
        options.catalogue = folder_.Path() / "catalogue.json";
        std::ofstream(options.catalogue) << R"({"tournaments": [
            {"name": "Practice", "isCash": false, "rules": {"time": 5, "lives": 5, "moves": 50}}]})";
    }
};

// The game playing through the service as a person's would, kept to the
// clock, two matches in a row: each one's journal goes in while it plays,
// its replay once whole, and the verdict comes back to it; the leaderboard
// ranks the player once, by their best.
TEST_F(ClientTest, TheGameHandsItsJournalInWhileItPlaysAndItsReplayAtTheEnd) {
    // A worker process beside the game (both run the game's code, each its own).
    std::vector<std::string> words = {TESSARO_PROGRAM, "verify-worker"};
    // The worker must be pointed at the store the service uses: the data folder by default, or the
    // test's own database when there is one.
    if (options_.database.empty()) {
        words.insert(words.end(), {"--data", options_.dataDir.string()});
    } else {
        words.insert(words.end(), {"--database", options_.database});
    }
    // The pointers lead into the strings in words, so that vector must not change or go away
    // before the spawn. The list has to end with a null pointer.
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t worker = 0;
    ASSERT_EQ(posix_spawn(&worker, TESSARO_PROGRAM, nullptr, nullptr, argv.data(), environ), 0);
    tessaro::app::CommandLine options;
    options.server = "http://127.0.0.1:" + std::to_string(service_->Port());
    options.tournament = "Practice";
    options.matches = 2;
    // Returns once both matches are over. The worker has to keep running until then, since the
    // verdicts the game waits for come from it; only afterwards is it stopped and waited for, so
    // no process is left behind.
    ProgramRun::Play(options, folder_.Path() / "client");
    ::kill(worker, SIGTERM);
    ::waitpid(worker, nullptr, 0);
    auto store = Store();
    // The columns are the status, the score, 1 if a journal came in, and the milliseconds from
    // deal to hand-in. Ordering by the time of the deal puts the rows in the order of play, so
    // that row i can be compared with history[i].
    const auto rows = store.Db().Query(
        "SELECT status, score, CASE WHEN journal_at IS NULL THEN 0 ELSE 1 END,"
        " handed_in_at - issued_at FROM matches ORDER BY issued_at");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    const auto history = ProgramRun::History(folder_.Path() / "client");
    ASSERT_EQ(history.size(), 2u);
    std::int64_t best = 0;
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const auto& row = (*rows)[i];
        // A NULL column comes as an empty optional; the fallback values make the check fail with a
        // message where reading an empty optional would not be allowed.
        EXPECT_EQ(row[0].value_or(""), "verified") << "match " << i;
        const std::int64_t score = std::stoll(row[1].value_or("0"));
        EXPECT_GT(score, 0);
        EXPECT_EQ(row[2].value_or(""), "1") << "a journal came in while match " << i << " played";
        // The tournament's 5 seconds in milliseconds: a match run faster than the clock would have
        // been handed in sooner.
        EXPECT_GT(std::stoll(row[3].value_or("0")), 5000) << "played in real time";
        EXPECT_EQ(history[i].score, score) << "the service's verdict is the game's own score";
        best = std::max(best, score);
    }
    // Two matches but one entry, with the higher of the two scores; the list below counts both
    // matches and one player.
    const Json board = Body(Client().Get("/v1/tournaments/practice/leaderboard"));
    ASSERT_EQ(board.size(), 1u) << board.dump();
    EXPECT_EQ(board[0]["score"], best);
    const Json listed = Body(Client().Get("/v1/tournaments"));
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]["matches"], 2);
    EXPECT_EQ(listed[0]["players"], 1);

    // The game's own view of it, with the token it kept: its standing, and
    // the best match's replay, fetched to watch, byte for byte the one it made.
    tessaro::app::ServiceDealer dealer("http://127.0.0.1:" + std::to_string(service_->Port()),
                                       folder_.Path() / "client", "unused",
                                       tessaro::app::HttpClient::Make());
    // Stays empty until the callback brings a list, so the ASSERT after the wait catches an answer
    // that never came. The callbacks write to locals by reference, so these must outlive the
    // calls.
    std::optional<std::vector<platform::OnlineTournament>> lobby;
    dealer.ListTournaments([&](auto found, const std::string&) { lobby = std::move(found); });
    // The call above only starts the request; its answer is waited for here before lobby is read.
    dealer.AwaitVerdicts(10);
    ASSERT_TRUE(lobby);
    ASSERT_EQ(lobby->size(), 1u);
    EXPECT_EQ(lobby->front().tournament.name, "Practice");
    EXPECT_EQ(lobby->front().matches, 2);
    EXPECT_EQ(lobby->front().best, best);
    EXPECT_EQ(lobby->front().rank, 1);
    const std::filesystem::path watched = folder_.Path() / "watched.tsr";
    // Three states: empty while no callback has come, false for a failed fetch, true for a file
    // written. Comparing with true rules out the other two.
    std::optional<bool> fetched;
    dealer.FetchReplay(board[0]["match"].get<std::string>(), watched,
                       [&](bool ok, const std::string&) { fetched = ok; });
    dealer.AwaitVerdicts(10);
    ASSERT_EQ(fetched, true);
    // Binary mode, so the bytes are compared exactly as they are on disk.
    const auto bytes = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // The history gives the replay's path relative to the client's folder, so the best match is
    // looked up there by its score and the path joined below.
    const auto mine = std::find_if(history.begin(), history.end(),
                                   [&](const platform::MatchRecord& r) { return r.score == best; });
    ASSERT_NE(mine, history.end());
    EXPECT_EQ(bytes(watched), bytes(folder_.Path() / "client" / mine->replay));
}

// The rates are tiny beside the bursts, so practically nothing is refilled while the test runs and
// the bursts alone decide. The address has the larger one because both players and the requests
// without a token draw on it.
class RateLimitTest : public ServiceFixture {
    void Configure(tessaro::service::ServiceOptions& options) override {
        options.tokenRate = 0.001;
        options.tokenBurst = 3;
        options.addressRate = 0.001;
        options.addressBurst = 12;
    }
};

// A token, and an address, get their burst and then wait: told so, with 429.
TEST_F(RateLimitTest, ATokenAndAnAddressAreHeldToTheirRates) {
    const std::string ada = Register("Ada");
    const std::string bob = Register("Bob");
    std::vector<int> adas;
    // One more than the token's burst of 3, so the fourth is refused. A missing answer is noted as
    // 0, which cannot be mistaken for a status.
    for (int i = 0; i < 4; ++i) {
        const auto result =
            Client().Post("/v1/tournaments/practice/matches", Bearer(ada), "", "application/json");
        adas.push_back(result ? result->status : 0);
    }
    EXPECT_EQ(adas, (std::vector<int>{201, 201, 201, 429}));
    EXPECT_EQ(Client()
                  .Post("/v1/tournaments/practice/matches", Bearer(bob), "", "application/json")
                  ->status,
              201)
        << "another token has its own";
    // The token has one allowance for all its requests: the deals used it up, so reading the list
    // with it is refused too, although the same list without a token is still served below.
    const auto listed = Client().Get("/v1/tournaments", Bearer(ada));
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->status, 429) << "the list read with a spent token: " << listed->body;
    // 2 registrations, 5 deals and a list so far: four more from this address, then none.
    std::vector<int> reads;
    // Refused requests count against the address as well. The 2 registrations, Ada's 4 tries,
    // Bob's deal and the refused list make 8 of 12, which leaves 4 of these 5 reads.
    for (int i = 0; i < 5; ++i) reads.push_back(Client().Get("/v1/tournaments")->status);
    EXPECT_EQ(reads, (std::vector<int>{200, 200, 200, 200, 429}));
    // Being over the limit is answered in the same JSON form as other refusals.
    EXPECT_TRUE(Body(Client().Get("/v1/tournaments")).contains("error"));
}

}  // namespace
}  // namespace testing_support
