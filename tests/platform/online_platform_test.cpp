/*
 * Plays LocalTournamentPlatform against a tournament service held in memory, and checks the lobby,
 * results and leaderboard by the text of named nodes and by colours in saved frames. A test sets
 * what the service will answer, launches or taps, then steps frames: the fake queues its answers
 * and delivers them in its own AfterFrame. Verdicts take another way, as a standing stored under
 * the match's id with a revision that goes up. The last test needs no screen and checks the
 * wording of verdicts from a table.
 */
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <functional>
#include <map>

#include "platform/platform_fixture.h"
#include "platform/screen_colours.h"
#include "platform/verdict_words.h"
#include "support/saved_frame.h"

namespace platform::testing {
namespace {

using testing_support::Goldish;
using testing_support::SavedFrame;
using testing_support::Whitish;

// A service as the platform meets it: each answer comes back at a later
// AfterFrame, as the network's do, and the test says what it is.
class FakeDealer final : public MatchDealer {
public:
    // No value means the service cannot be reached: the listing then fails with the refusal text.
    // An empty list would be an answer of no tournaments.
    std::optional<std::vector<OnlineTournament>> listing;
    std::optional<DealtMatch> deal;
    // Shared by listings and deals, whichever has no value to give. A test that has set a listing
    // can therefore reword it to turn down only the deal.
    std::string refusal = "the service cannot be reached: Connection refused";
    std::vector<BoardEntry> board;
    std::vector<std::pair<std::string, std::filesystem::path>> handedIn;
    std::vector<std::string> dealsAsked;
    std::map<std::string, MatchStanding> standings;
    std::string notice;
    int listings = 0;

    std::string Address() const override { return "http://127.0.0.1:9"; }
    void ListTournaments(Listed done) override {
        ++listings;
        // The answer is read when it is delivered, not when it is asked for, so a test may still
        // change the listing between the two.
        Later([this, done] { done(listing, listing ? "" : refusal); });
    }
    void Deal(const OnlineTournament& tournament, Dealt done) override {
        // Noted at once, before the answer is due, so a test can tell a deal that was never asked
        // for from one that was turned down.
        dealsAsked.push_back(tournament.id);
        Later([this, done] { done(deal, deal ? "" : refusal); });
    }
    void Playing(const DealtMatch&, const std::filesystem::path&) override {}
    // Handing in gives the match a default standing, which the results screen words as "Handing in
    // your match…" until the test judges it.
    void HandIn(const DealtMatch& match, const std::filesystem::path& replay) override {
        handedIn.emplace_back(match.match, replay);
        Judge(match.match, {});
    }
    // A match neither handed in nor judged has no standing at all, which differs from the default
    // one.
    std::optional<MatchStanding> StandingOf(const std::string& match) const override {
        const auto it = standings.find(match);
        if (it == standings.end()) return std::nullopt;
        return it->second;
    }
    std::uint64_t Revision() const override { return revision_; }
    // The tournament's id is ignored: whichever board is opened gets the entries set at the time
    // of delivery.
    void Leaderboard(const std::string&, Board done) override {
        Later([this, done] { done(board, ""); });
    }
    void FetchReplay(const std::string&, const std::filesystem::path&, Fetched done) override {
        Later([done] { done(false, "not in this test"); });
    }
    // The exchange leaves the notice empty, so it is handed out once.
    std::string TakeNotice() override { return std::exchange(notice, {}); }
    void AfterFrame() override {
        // The queue is emptied before any answer runs. An answer may ask for something else, which
        // appends to later_: doing so during the loop would invalidate its iterators, and this way
        // the new answer waits for the next AfterFrame.
        auto due = std::exchange(later_, {});
        for (auto& answer : due) answer();
    }
    int AwaitVerdicts(double) override { return 0; }

    // Replaces the match's earlier standing. The revision goes up even if nothing differs, so a
    // caller can notice a verdict without comparing standings.
    void Judge(const std::string& match, const MatchStanding& standing) {
        standings[match] = standing;
        ++revision_;
    }

private:
    void Later(std::function<void()> answer) { later_.push_back(std::move(answer)); }
    std::deque<std::function<void()>> later_;
    std::uint64_t revision_ = 0;
};

// Every player listed is also ranked. The rule of 60 differs from the 30 that the lobby test
// deals, which shows whose rules a match plays by.
OnlineTournament Listed(const std::string& id, const std::string& name, std::int64_t players,
                        std::optional<std::int64_t> best, std::optional<std::int64_t> rank) {
    OnlineTournament t;
    t.id = id;
    t.tournament.name = name;
    t.tournament.rules = {{"time", RuleValue(60)}};
    t.entry = "Free";
    t.players = players;
    t.ranked = players;
    t.best = best;
    t.rank = rank;
    return t;
}

// Score, rank and best stay without a value unless given, so a stage such as Verifying carries no
// numbers that could be shown by mistake.
MatchStanding Standing(MatchStanding::Stage stage, std::string why = "",
                       std::optional<std::int64_t> score = std::nullopt,
                       std::optional<std::int64_t> rank = std::nullopt,
                       std::optional<std::int64_t> best = std::nullopt, std::int64_t ranked = 0) {
    MatchStanding s;
    s.stage = stage;
    s.why = std::move(why);
    s.score = score;
    s.rank = rank;
    s.best = best;
    s.ranked = ranked;
    return s;
}

// Gives each test a platform whose service is the fake, and a delegate that records the matches
// begun. Nothing is launched in SetUp, so a test can set the service's answers first.
class OnlinePlatformTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        auto dealer = std::make_unique<FakeDealer>();
        // The plain pointer is taken before ownership moves to the platform. It stays usable only
        // while the platform lives.
        dealer_ = dealer.get();
        platform_ = std::make_unique<LocalTournamentPlatform>(Folder());
        platform_->SetDealer(std::move(dealer));
        delegate_ = std::make_shared<RecordingDelegate>(*platform_);
    }
    void TearDown() override {
        // The platform goes first, while what the base fixture set up for it still stands.
        platform_.reset();
        PlatformTest::TearDown();
    }
    // Frames, with the platform's own step after each, as the program runs them.
    void Step(int frames = 2) {
        // An answer is delivered after a frame, so it is not in that frame. With the default of
        // two, a whole frame follows the delivery in which the screen can show it.
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            platform_->AfterFrame();
        }
    }
    // The steps after the tap bring in whatever answer the tap asked for, so a test can check its
    // effect on the next line.
    void Tap(const std::string& name) {
        TapOn(name);
        Step();
    }
    SavedFrame Save(const std::string& name) {
        return testing_support::SaveAndRead(Backend(), Folder(), DataDir() / ".." / "..", name);
    }

    FakeDealer* dealer_ = nullptr;
    std::unique_ptr<LocalTournamentPlatform> platform_;
    std::shared_ptr<RecordingDelegate> delegate_;
};

// The service's tournaments, with where the player stands, in place of the
// device's own; Play asks for a deal, and the match plays it.
TEST_F(OnlinePlatformTest, TheLobbyListsTheServicesTournamentsAndPlaysItsDeals) {
    dealer_->listing =
        std::vector{Listed("weekend-cup", "Weekend Cup", 12, 12450, 3),
                    Listed("night-owls", "Night Owls", 1, std::nullopt, std::nullopt)};
    dealer_->listing->at(0).entry = "$2.50";
    dealer_->listing->at(0).tournament.isCash = true;
    platform_->Launch(delegate_);
    // No frame has been stepped yet, so the listing is still queued and the waiting state can be
    // seen.
    EXPECT_EQ(platform_->OnlineState(), LocalTournamentPlatform::Online::Asking);
    EXPECT_EQ(TextOf("Lobby", "Subtitle"), "Connecting to the tournament service\u2026");
    Step();
    ASSERT_EQ(platform_->OnlineState(), LocalTournamentPlatform::Online::Listed);
    ASSERT_NE(Named("Tournament:Weekend Cup"), nullptr);
    EXPECT_EQ(Named("Tournament:Practice"), nullptr) << "the device's own are not offered";
    EXPECT_EQ(TextOf("Tournament:Weekend Cup", "Record"), "Best 12,450 \u00b7 rank 3 of 12");
    EXPECT_EQ(TextOf("Tournament:Weekend Cup", "Detail"), "12 players \u00b7 always open");
    EXPECT_EQ(TextOf("Tournament:Night Owls", "Record"), "Not played yet");
    EXPECT_EQ(TextOf("Tournament:Night Owls", "Detail"), "1 player \u00b7 always open");
    const SavedFrame lobby = Save("screen_lobby_online");
    ASSERT_TRUE(lobby.Loaded());
    // Each rectangle is left, top, right and bottom in pixels, and the result is the part of it in
    // that colour. The limits are low enough for text, which covers little of its box.
    EXPECT_GT(lobby.Share(80, 330, 600, 620, Violet), 0.5f) << "the first card";
    EXPECT_GT(lobby.Share(120, 470, 660, 510, Goldish), 0.1f) << "the standing line";
    EXPECT_GT(lobby.Share(720, 440, 940, 480, Cyan), 0.3f) << "Top 10";
    EXPECT_GT(lobby.Share(720, 560, 940, 600, Orange), 0.4f) << "the Play pill";

    // Set before the tap, since the tap's own steps deliver it. Its rule of 30 replaces the listed
    // 60.
    dealer_->deal = DealtMatch{"m_1", 424242, {{"time", RuleValue(30)}}, "signed", 0};
    Tap("Tournament:Weekend Cup");
    EXPECT_EQ(dealer_->dealsAsked, std::vector<std::string>{"weekend-cup"});
    EXPECT_EQ(delegate_->begun.size(), 1u) << "begun once the deal came";
    EXPECT_EQ(platform_->CurrentSeed(), 424242u);
    EXPECT_EQ(platform_->CurrentDeal(), "signed");
    ASSERT_EQ(delegate_->rules.size(), 1u);
    ASSERT_EQ(delegate_->rules[0].size(), 1u);
    EXPECT_EQ(delegate_->rules[0][0].second.Text(), "30") << "the dealt rules";
    EXPECT_EQ(delegate_->begun[0].name, "Weekend Cup");

    // The replay is handed in within this call: it is checked before any frame is stepped.
    platform_->ReportFinalScore(9100);
    ASSERT_EQ(dealer_->handedIn.size(), 1u);
    EXPECT_EQ(dealer_->handedIn[0].second, platform_->CurrentReplayFile());
    Step();
    EXPECT_EQ(TextOf("Results", "Verdict"), "Handing in your match\u2026");
    EXPECT_TRUE(Named("Terms")->ActiveInHierarchy());
    EXPECT_EQ(TextOf("Results", "Terms").substr(0, 5), "$2.50") << "the service's entry";
    EXPECT_FALSE(Named("Seed")->ActiveInHierarchy()) << "the top ten take its place";

    dealer_->Judge("m_1", Standing(MatchStanding::Stage::Verifying));
    Step();
    EXPECT_EQ(TextOf("Results", "Verdict"), "verifying\u2026");
    MatchStanding verified = Standing(MatchStanding::Stage::Verified, "", 9100, 2, 9100, 7);
    // Scores fall by 450 a rank, so rank 2 has 10000 - 900 = 9100, the same as the verified score,
    // and is marked as the player's own. Rank 7 has 6850.
    for (int rank = 1; rank <= 7; ++rank)
        verified.top.push_back({rank, rank == 2 ? "me" : "player " + std::to_string(rank),
                                10000 - rank * 450, "m_" + std::to_string(rank), rank == 2});
    dealer_->Judge("m_1", verified);
    Step();
    EXPECT_EQ(TextOf("Results", "Verdict"), "Verified \u2713 9,100 \u00b7 rank 2 of 7");
    EXPECT_EQ(TextOf("Results", "Top2"), "2. me  9,100");
    // The eighth line exists but has no text, as the service sent seven entries.
    EXPECT_EQ(TextOf("Results", "Top8"), "") << "seven lines only";
    const SavedFrame results = Save("screen_results_online");
    ASSERT_TRUE(results.Loaded());
    EXPECT_GT(results.Share(260, 890, 820, 930, Goldish), 0.1f) << "the verdict in gold";
    EXPECT_GT(results.Share(160, 965, 430, 1000, Whitish), 0.05f) << "the first of the top ten";

    // A refusal's reason, however long, stays inside the panel, on two lines.
    dealer_->Judge(
        "m_1", Standing(MatchStanding::Stage::Refused, "frame 837, lives recorded 3, replayed 2"));
    // The same match goes from verified to refused: the screen follows the latest standing, not
    // the first final one.
    Step();
    const SavedFrame refused = Save("screen_results_refused");
    ASSERT_TRUE(refused.Loaded());
    // This strip lies left of the panel, where a long line centred without wrapping would show
    // white text. The two checks after it need text on both lines inside the panel.
    EXPECT_LT(refused.Share(0, 860, 120, 960, Whitish), 0.01f) << "nothing spills out on the left";
    EXPECT_GT(refused.Share(160, 860, 920, 900, Whitish), 0.03f) << "its first line";
    EXPECT_GT(refused.Share(160, 905, 920, 945, Whitish), 0.03f) << "its second line";
}

// A service that cannot be reached: the device's own tournaments, said so,
// and played without a deal; one that turns a deal down offers them too.
TEST_F(OnlinePlatformTest, AnUnreachableServiceOffersTheDevicesOwnTournaments) {
    // No listing was set, so the fake answers with its refusal and the platform falls back to the
    // device's own tournaments.
    platform_->Launch(delegate_);
    Step();
    EXPECT_EQ(platform_->OnlineState(), LocalTournamentPlatform::Online::Unreachable);
    ASSERT_NE(Named("Tournament:Practice"), nullptr);
    EXPECT_EQ(TextOf("Lobby", "Subtitle"),
              "The tournament service cannot be reached: these matches count on this device only");
    Tap("Tournament:Practice");
    EXPECT_TRUE(dealer_->dealsAsked.empty()) << "played here";
    EXPECT_EQ(delegate_->begun.size(), 1u);
    platform_->ReportFinalScore(100);
    // A match begun without a deal has nothing to be judged against, so its score stays on the
    // device.
    EXPECT_TRUE(dealer_->handedIn.empty());

    // Back at the service, which lists but then deals nothing.
    dealer_->listing = std::vector{Listed("practice", "Practice", 3, std::nullopt, std::nullopt)};
    // The listing now has a value and the deal still has none, so this text reaches the platform
    // only as the answer to Play.
    dealer_->refusal = "the service answered 409: Practice is not open now";
    platform_->Launch(delegate_);
    Step();
    ASSERT_EQ(platform_->OnlineState(), LocalTournamentPlatform::Online::Listed);
    Tap("Tournament:Practice");
    // Still 1, the match played on the device earlier: the refused deal began no second one.
    EXPECT_EQ(delegate_->begun.size(), 1u) << "no match without a deal";
    EXPECT_EQ(platform_->Shown(), LocalTournamentPlatform::Screen::Lobby);
    // A refused deal ends in the same state as a service out of reach, but the subtitle gives the
    // service's own reason.
    EXPECT_EQ(platform_->OnlineState(), LocalTournamentPlatform::Online::Unreachable);
    EXPECT_NE(TextOf("Lobby", "Subtitle").find("Practice is not open now"), std::string::npos);
    // The service listed only Practice, so a Quick Draw card can only come from the device's list.
    ASSERT_NE(Named("Tournament:Quick Draw"), nullptr) << "the device's own again";
}

// From a card, the top ten; Watch hands the match's id on, and back returns.
TEST_F(OnlinePlatformTest, TheLeaderboardListsTheTopAndWatchesTheirMatches) {
    dealer_->listing = std::vector{Listed("practice", "Practice", 2, 500, 2)};
    dealer_->board = {{1, "Ada", 16570, "m_ada", false}, {2, "me", 500, "m_me", true}};
    std::vector<std::string> watched;
    platform_->SetRemoteWatcher([&](const std::string& match) { watched.push_back(match); });
    platform_->Launch(delegate_);
    Step();
    Tap("Board:Practice");
    ASSERT_EQ(platform_->Shown(), LocalTournamentPlatform::Screen::Leaderboard);
    EXPECT_EQ(TextOf("Entry1", "Name"), "Ada");
    EXPECT_EQ(TextOf("Entry2", "Score"), "500");
    // Lines beyond the two entries are hidden, so no earlier or blank entry can be tapped.
    EXPECT_FALSE(Named("Entry3")->ActiveInHierarchy());
    const SavedFrame board = Save("screen_leaderboard");
    ASSERT_TRUE(board.Loaded());
    EXPECT_GT(board.Share(240, 90, 840, 200, Goldish), 0.1f) << "the tournament's name";
    EXPECT_GT(board.Share(820, 390, 1000, 450, Cyan), 0.3f) << "the first line's Watch";
    Tap("Watch1");
    // What is handed on is the match's id from the tapped line, not the player's name or rank.
    EXPECT_EQ(watched, std::vector<std::string>{"m_ada"});

    // An id that is no match's is not handed on (it would name a file).
    dealer_->board = {{1, "Eve", 1, "../../etc/passwd", false}};
    // The board on screen still holds the old entries. Closing and opening it asks again, and that
    // brings in the new one.
    Tap("BoardClose");
    EXPECT_EQ(platform_->Shown(), LocalTournamentPlatform::Screen::Lobby) << "back to the lobby";
    Tap("Board:Practice");
    Tap("Watch1");
    // Still 1, from Ada's match: the tap on the bad id reached no watcher.
    EXPECT_EQ(watched.size(), 1u);
}

TEST(VerdictWordsTest, EachStageAndRefusalReadsAsAPlayerWouldSayIt) {
    using Stage = MatchStanding::Stage;
    // A verified score equal to the best gets the tick, as with 12450 and 12450. A lower one, 800
    // against 12450, loses the tick and names the best beside it. Refusals are put into the
    // player's words according to the service's reason, while the reason for a lost match is
    // repeated as it stands.
    const struct {
        MatchStanding standing;
        const char* words;
    } cases[] = {
        {Standing(Stage::Verifying), "verifying\u2026"},
        {Standing(Stage::Waiting), "Saved here; handed in when the service is back"},
        {Standing(Stage::Verified, "", 12450, 3, 12450, 12),
         "Verified \u2713 12,450 \u00b7 rank 3 of 12"},
        {Standing(Stage::Verified, "", 800, 3, 12450, 12),
         "Verified 800 \u00b7 best 12,450 \u00b7 rank 3 of 12"},
        {Standing(Stage::Refused,
                  "it was played by the built-in player perfect, which cash tournaments do not "
                  "take"),
         "Not counted: cash tournaments take matches played by people only"},
        {Standing(Stage::Refused, "frame 12, lives recorded 3, replayed 2"),
         "Not counted: its recording does not play back to the score it claims"},
        {Standing(Stage::Refused, "the replay: recorded by build 1a2b, this is build 3c4d"),
         "Not counted: this copy of the game is not the service's version; update the game"},
        {Standing(Stage::Refused, "it was handed in after its deadline"),
         "Not counted: it reached the service after its deadline"},
        {Standing(Stage::Refused, "it plays another deal than this match's"),
         "Not counted: it is not the match the service dealt"},
        {Standing(Stage::Lost, "its replay is gone from this device"),
         "Not handed in: its replay is gone from this device"},
    };
    // The expected words are added to a failure, so it shows which row of the table it came from.
    for (const auto& c : cases) EXPECT_EQ(VerdictWords(c.standing), c.words) << c.words;
}

}  // namespace
}  // namespace platform::testing
