/*
 * Runs the local tournament platform from lobby to match to results and checks three things: which
 * screen it shows, what its delegate hears and what its files hold. Launch puts a new platform and
 * a recording delegate on the test's folder; a tap or StartTournament begins a match, and
 * ReportFinalScore or ReportFinalResult ends it and records it. The folder outlives the platform,
 * so a second Launch in the same test acts as the next start of the program and must find what the
 * first one left.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "platform/platform_fixture.h"
#include "platform/shared_random.h"
#include "support/widgets.h"

namespace platform::testing {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using Screen = LocalTournamentPlatform::Screen;

// Takes the first entry with the key. The fallback text lets a check tell a missing rule from one
// whose text is empty.
std::string RuleText(const MatchRules& rules, const std::string& key) {
    for (const auto& [name, value] : rules) {
        if (name == key) return value.Text();
    }
    return "<absent>";
}

// A call goes on from where the last one stopped in the current match, so a comparison with the
// start of the sequence must come before other draws.
std::vector<float> Draws(TournamentPlatform& platform, int count) {
    std::vector<float> values;
    for (int i = 0; i < count; ++i) values.push_back(platform.GetSharedRandomValue());
    return values;
}

// Works the values out from a fresh generator without the platform, which shows that the seed
// alone decides them.
std::vector<float> Expected(std::uint64_t seed, int count) {
    SharedRandom random(seed);
    std::vector<float> values;
    for (int i = 0; i < count; ++i) values.push_back(random.NextFloat());
    return values;
}

class LocalTournamentPlatformTest : public PlatformTest {
protected:
    // A platform on the test's data folder with a delegate launched into its lobby.
    void Launch(std::optional<std::uint64_t> seed = std::nullopt,
                std::optional<MatchRules> rules = std::nullopt) {
        // The new platform is built before the assignment destroys the old one. Tests where the
        // old one must let go of its files first call platform_.reset() before this.
        platform_ = std::make_unique<LocalTournamentPlatform>(Folder(), seed, std::move(rules));
        delegate_ = std::make_shared<RecordingDelegate>(*platform_);
        platform_->Launch(delegate_);
        Frames(1);
    }

    std::unique_ptr<LocalTournamentPlatform> platform_;
    std::shared_ptr<RecordingDelegate> delegate_;
};

TEST_F(LocalTournamentPlatformTest, ATapOnACardBeginsItsMatchWithTheDescriptionAndRules) {
    Launch();
    EXPECT_EQ(platform_->Shown(), Screen::Lobby);
    EXPECT_FALSE(platform_->IsMatchInProgress());
    for (const char* card :
         {"Tournament:Practice", "Tournament:Quick Draw", "Tournament:Pro Cup", "LobbyExit"}) {
        ASSERT_NE(Named(card), nullptr) << card;
    }
    // The card and the match must agree: 2:00 is the 120 checked below, and $2.50 is the entry fee
    // of 2.5.
    EXPECT_EQ(TextOf("Tournament:Pro Cup", "Rules"), "2:00 · 3 lives · 45 knives");
    EXPECT_EQ(TextOf("Tournament:Pro Cup", "Caption"), "$2.50");
    EXPECT_EQ(TextOf("Tournament:Quick Draw", "Caption"), "100 points");
    EXPECT_EQ(TextOf("Tournament:Practice", "Caption"), "Free");
    EXPECT_EQ(TextOf("Tournament:Practice", "Record"), "Not played yet");

    TapOn("Tournament:Pro Cup");
    ASSERT_EQ(delegate_->begun.size(), 1u);
    const MatchDescription& match = delegate_->begun[0];
    EXPECT_EQ(match.name, "Pro Cup");
    EXPECT_EQ(match.isCash, true);
    EXPECT_EQ(match.cashEntryFee, 2.5f);
    EXPECT_EQ(match.pointsEntryFee, std::nullopt);
    // Recorded inside the delegate's begin call, so the platform must mark the match as running
    // before it makes that call.
    EXPECT_TRUE(delegate_->inProgressAtBegin[0]) << "the game may ask for rules and draws at once";
    EXPECT_EQ(RuleText(delegate_->rules[0], "isCash"), "True");
    EXPECT_EQ(RuleText(delegate_->rules[0], "lives"), "3");
    EXPECT_EQ(RuleText(delegate_->rules[0], "time"), "120");
    EXPECT_TRUE(platform_->IsMatchInProgress());
    EXPECT_EQ(platform_->Shown(), Screen::None) << "the game has the screen";

    platform_->UpdateCurrentScore(300);
    platform_->UpdateCurrentScore(450);
    // A later score replaces the earlier one; adding them would give 750.
    EXPECT_EQ(platform_->CurrentScore(), 450);

    // The canvas goes with the platform, not with the game's scenes.
    engine::SceneManager::Register("Elsewhere", 7,
                                   [](engine::Scene&) { PlatformTest::MakeCamera(); });
    // The new scene brings just a camera, so the results that show afterwards must come from a
    // canvas that survived the change.
    engine::SceneManager::LoadScene("Elsewhere");
    Frames(2);
    platform_->ReportFinalScore(450);
    Frames(1);
    EXPECT_EQ(platform_->Shown(), Screen::Results);
    EXPECT_TRUE(Named("PlayAgain")->ActiveInHierarchy());
}

// A kill right after the match lands in the history must not take the
// player's new records with it: they are on disk before the row is.
TEST_F(LocalTournamentPlatformTest, ThePlayersRecordsReachTheDiskWithTheMatch) {
    Launch();
    TapOn("Tournament:Practice");
    // Set in memory, as the game would. No frame and no shutdown follows before the file is read,
    // so ReportFinalScore itself has to get it written.
    engine::Runtime::Current().Settings().SetInt("HighScore", 7770);
    platform_->ReportFinalScore(7770);
    std::ifstream in(Folder() / "settings.jsonl");
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    const std::string stored((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    EXPECT_NE(stored.find("\"HighScore\""), std::string::npos) << stored;
    EXPECT_NE(stored.find("7770"), std::string::npos) << stored;
    ASSERT_EQ(platform_->History().size(), 1u);
    EXPECT_EQ(platform_->History()[0].score, 7770);
}

TEST_F(LocalTournamentPlatformTest, SharedValuesComeFromTheMatchSeedSoAMatchCanBeDealtAgain) {
    Launch(12345);
    TapOn("Tournament:Practice");
    EXPECT_EQ(platform_->CurrentSeed(), 12345u);
    const std::vector<float> first = Draws(*platform_, 64);
    EXPECT_EQ(first, Expected(12345, 64));
    for (const float value : first) {
        EXPECT_GE(value, 0.0f);
        EXPECT_LT(value, 1.0f);
    }
    platform_->ReportFinalScore(10);
    TapOn("PlayAgain");
    // Play again starts the sequence over: a generator that went on from value 65 would give other
    // numbers.
    EXPECT_EQ(Draws(*platform_, 64), first) << "a fixed seed deals every match alike";
    platform_->ReportFinalScore(20);

    // Without one, every match gets its own seed, and its values follow it.
    Launch();
    std::vector<std::uint64_t> seeds;
    for (int i = 0; i < 2; ++i) {
        TapOn(i == 0 ? "Tournament:Practice" : "PlayAgain");
        seeds.push_back(platform_->CurrentSeed());
        EXPECT_EQ(Draws(*platform_, 16), Expected(seeds.back(), 16));
        platform_->ReportFinalScore(i);
    }
    EXPECT_NE(seeds[0], seeds[1]);
    // Four rows, oldest first: 0 and 1 are the two matches with seed 12345, 2 and 3 the two just
    // played. The earlier platform's rows are still there because both use the same folder.
    const auto rows = platform_->History();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].seed, 12345u);
    EXPECT_EQ(rows[2].seed, seeds[0]) << "the history keeps what is needed to replay";
    EXPECT_EQ(rows[3].seed, seeds[1]);
}

TEST_F(LocalTournamentPlatformTest, MatchesRunThroughResultsPlayAgainAndExit) {
    Launch(777);
    TapOn("Tournament:Practice");
    platform::MatchResult result;
    result.score = 1200;
    result.breakdown.timeScore = 300;
    result.breakdown.livesScore = 200;
    platform_->ReportFinalResult(result);
    Frames(1);
    EXPECT_FALSE(platform_->IsMatchInProgress());
    EXPECT_EQ(platform_->Shown(), Screen::Results);
    EXPECT_EQ(TextOf("Results", "Tournament"), "Practice");
    EXPECT_EQ(TextOf("Results", "FinalScoreLabel"), "Final score");
    // The score is shown as reported, with a thousands separator; the 300 and 200 of the breakdown
    // are not added to it.
    EXPECT_EQ(TextOf("Results", "FinalScore"), "1,200");
    EXPECT_EQ(TextOf("Results", "Seed"), "Seed 777");
    EXPECT_EQ(TextOf("Results", "Best"), "Best 1,200 · 1 match");
    EXPECT_TRUE(Named("NewBest")->ActiveSelf());

    auto rows = platform_->History();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].tournament, "Practice");
    EXPECT_EQ(rows[0].seed, 777u);
    EXPECT_EQ(rows[0].score, 1200);
    EXPECT_EQ(rows[0].breakdown, nlohmann::json(platform::BreakdownToJson(result.breakdown)));
    // regex_match needs the whole string to fit: date, T, time to the second and a closing Z for
    // UTC.
    EXPECT_TRUE(
        std::regex_match(rows[0].playedAt, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)")))
        << rows[0].playedAt;

    TapOn("PlayAgain");
    ASSERT_EQ(delegate_->begun.size(), 2u);
    EXPECT_EQ(delegate_->begun[1].name, "Practice");
    EXPECT_EQ(delegate_->begun[1].isCash, false);
    EXPECT_TRUE(platform_->IsMatchInProgress());
    EXPECT_EQ(platform_->Shown(), Screen::None);
    // Lower than the 1,200 before it, so it raises the count to 2 but leaves the best score alone.
    platform_->ReportFinalScore(800);
    Frames(1);
    EXPECT_EQ(TextOf("Results", "FinalScore"), "800");
    EXPECT_EQ(TextOf("Results", "Best"), "Best 1,200 · 2 matches");
    EXPECT_FALSE(Named("NewBest")->ActiveSelf());
    rows = platform_->History();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].score, 800);
    EXPECT_EQ(rows[1].breakdown, nlohmann::json::object())
        << "details are kept for their own match only";

    TapOn("Exit");
    EXPECT_EQ(delegate_->exits, 1);
    EXPECT_FALSE(platform_->IsMatchInProgress());
    EXPECT_EQ(platform_->Shown(), Screen::None);
    {
        // The block limits the capture to the one report that must be refused with a warning.
        LogCapture log;
        platform_->ReportFinalScore(5000);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "no match in progress"));
    }
    EXPECT_EQ(platform_->History().size(), 2u) << "a score outside a match is not a match";

    // Each launch replaces the delegate: only the new one hears the platform.
    const auto next = std::make_shared<RecordingDelegate>(*platform_);
    platform_->Launch(next);
    Frames(1);
    EXPECT_EQ(platform_->Shown(), Screen::Lobby);
    EXPECT_EQ(TextOf("Tournament:Practice", "Record"), "Best 1,200 · 2 matches");
    TapOn("LobbyExit");
    EXPECT_EQ(next->exits, 1);
    // Still 1, from its own Exit earlier: the replaced delegate did not hear this one.
    EXPECT_EQ(delegate_->exits, 1);
    EXPECT_EQ(platform_->Shown(), Screen::None);
}

TEST_F(LocalTournamentPlatformTest, TheLobbyReadsBestScoresAndCountsBackAfterARestart) {
    Launch();
    // The best score stands in the middle, so taking the first or the last one would give 500 or
    // 650 and fail below.
    for (const int score : {500, 900, 650}) {
        ASSERT_TRUE(platform_->StartTournament("Quick Draw"));
        platform_->ReportFinalScore(score);
    }
    ASSERT_TRUE(platform_->StartTournament("Pro Cup"));
    platform_->ReportFinalScore(12450);
    // An unknown name is refused and leaves no row: the history after the restart has 3 + 1 = 4.
    EXPECT_FALSE(platform_->StartTournament("No Such Cup"));
    // The platform's canvas lives in the engine, so the platform has to go before the engine is
    // restarted.
    platform_.reset();

    RestartEngine();
    Launch();
    EXPECT_EQ(TextOf("Tournament:Quick Draw", "Record"), "Best 900 · 3 matches");
    EXPECT_EQ(TextOf("Tournament:Pro Cup", "Record"), "Best 12,450 · 1 match");
    EXPECT_EQ(TextOf("Tournament:Practice", "Record"), "Not played yet");
    EXPECT_EQ(platform_->History().size(), 4u);
}

TEST_F(LocalTournamentPlatformTest, ADamagedHistoryKeepsThePlatformWorkingAndTheFileIntact) {
    using namespace std::string_literals;
    // The s suffix makes a string that keeps the zero byte and what follows it; a plain literal
    // would be cut there. The text begins like an SQLite file, but the rest is no database.
    const std::string damaged =
        "SQLite format 3\0 and then nothing that makes sense"s + std::string(5000, '?');
    std::ofstream(HistoryFile(), std::ios::binary) << damaged;
    LogCapture log;
    Launch(4);
    // Left alone, with the history beside it.
    EXPECT_TRUE(platform_->HistoryAvailable());
    // The fixture's HistoryFile() still names the damaged file, while the platform's own
    // HistoryFile() names the one now in use.
    EXPECT_EQ(platform_->HistoryFile(), Folder() / "history-2.sqlite3");
    EXPECT_TRUE(log.Contains(LogLevel::Error, HistoryFile().string()));

    TapOn("Tournament:Marathon");
    ASSERT_EQ(delegate_->begun.size(), 1u);
    platform_->ReportFinalScore(700);
    Frames(1);
    EXPECT_EQ(platform_->Shown(), Screen::Results);
    EXPECT_EQ(TextOf("Results", "FinalScore"), "700");
    EXPECT_EQ(TextOf("Results", "Best"), "Best 700 · 1 match") << "the session still counts";
    TapOn("Exit");
    EXPECT_EQ(delegate_->exits, 1);
    platform_->Launch(delegate_);
    Frames(1);
    EXPECT_EQ(TextOf("Tournament:Marathon", "Record"), "Best 700 · 1 match");

    // Read as raw bytes and compared in full, so a changed header or an appended page would show.
    std::ifstream in(HistoryFile(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
              damaged);
}

TEST_F(LocalTournamentPlatformTest, AResultTheHistoryCannotTakeWaitsOnDiskForTheNextStart) {
    // A history that cannot be opened at all: a folder where its file should be.
    std::filesystem::create_directories(HistoryFile() / "in the way");
    Launch(4);
    EXPECT_FALSE(platform_->HistoryAvailable());
    TapOn("Tournament:Marathon");
    platform::MatchResult result;
    // Score 700 and breakdown 600 differ, so the checks after the restart can tell which value
    // landed in which field.
    result.score = 700;
    result.breakdown.score = 600;
    result.breakdown.totalScore = 600;
    platform_->ReportFinalResult(result);
    const auto pending = Folder() / PendingResults::FileName;
    ASSERT_TRUE(std::filesystem::exists(pending)) << "kept on disk, not only in memory";
    // Ends the first run with the result still in the pending file, which is then its one way to
    // reach the next platform.
    platform_.reset();

    // Repaired (here: the folder taken away), the next start writes it.
    std::filesystem::remove_all(HistoryFile());
    Launch();
    const auto rows = platform_->History();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].tournament, "Marathon");
    EXPECT_EQ(rows[0].score, 700);
    EXPECT_EQ(rows[0].breakdown["Score"], 600);
    EXPECT_EQ(rows[0].breakdown["TotalScore"], 600);
    EXPECT_EQ(rows[0].status, MatchRecord::Claimed);
    // The pending file goes once its result is in the history; the third start below then has
    // nothing left to add.
    EXPECT_FALSE(std::filesystem::exists(pending));
    platform_.reset();
    Launch();
    EXPECT_EQ(platform_->History().size(), 1u) << "written once";
}

// A waiting-results file far bigger than the game ever writes is not read at
// start (it would stall every start): it is moved aside whole, and the
// results of this run still go into the history.
// The back key on the lobby or the results goes home, as their ✕ and Exit
// do; the game's behaviours never see it (the game's own back quits).
TEST_F(LocalTournamentPlatformTest, TheBackKeyLeavesTheScreensForHomeAndNothingElseSeesIt) {
    struct BackWatcher : engine::Behaviour {
        int seen = 0;
        // Counts the frames in which a game behaviour still sees the key, so 0 means a screen took
        // it first.
        void Update() override { seen += engine::Input::BackKeyDown() ? 1 : 0; }
    };
    auto& watcher = engine::CreateObject("Game's back").AddComponent<BackWatcher>();
    Launch(4);
    ASSERT_EQ(platform_->Shown(), Screen::Lobby);
    Backend().PressBackKey();
    Frames(1);
    EXPECT_EQ(delegate_->exits, 1);
    EXPECT_EQ(platform_->Shown(), Screen::None);
    EXPECT_EQ(watcher.seen, 0);

    platform_->Launch(delegate_);
    TapOn("Tournament:Marathon");
    platform_->ReportFinalScore(700);
    Frames(1);
    ASSERT_EQ(platform_->Shown(), Screen::Results);
    Backend().PressBackKey();
    Frames(1);
    EXPECT_EQ(delegate_->exits, 2);
    EXPECT_EQ(watcher.seen, 0);

    // With no screen up, the key is the game's.
    Backend().PressBackKey();
    Frames(1);
    // Also shows that the watcher works, which gives the zeros above their meaning.
    EXPECT_EQ(watcher.seen, 1);
}

TEST_F(LocalTournamentPlatformTest, AnOversizedWaitingResultsFileIsSetAsideUnread) {
    const auto pending = Folder() / PendingResults::FileName;
    // The platform has not been launched yet, so the folder may not exist.
    std::filesystem::create_directories(Folder());
    // Shaped like a waiting result, so that matches would turn up in the history if the file were
    // read; its size has to stop that.
    const std::string line = R"({"row":null,"tournament":"Marathon","seed":1,"score":5})"
                             "\n";
    {
        std::ofstream out(pending, std::ios::binary);
        // The size is tested before a write and one more line is let through at exactly 16 MiB, so
        // the finished file is larger than 16 * 1024 * 1024 = 16,777,216 bytes.
        for (std::size_t written = 0; written <= 16u * 1024 * 1024; written += line.size())
            out << line;
    }
    // The block above has closed the stream, so the size includes what was still buffered.
    const auto size = std::filesystem::file_size(pending);
    LogCapture log;
    Launch(4);
    EXPECT_TRUE(platform_->History().empty()) << "none of it read";
    EXPECT_FALSE(std::filesystem::exists(pending));
    const auto aside = Folder() / (std::string(PendingResults::FileName) + ".damaged-1");
    ASSERT_TRUE(std::filesystem::exists(aside));
    EXPECT_EQ(std::filesystem::file_size(aside), size);
    EXPECT_TRUE(log.Contains(LogLevel::Error, aside.string()));

    TapOn("Tournament:Marathon");
    platform_->ReportFinalScore(700);
    ASSERT_EQ(platform_->History().size(), 1u);
    EXPECT_EQ(platform_->History()[0].score, 700);
}

TEST_F(LocalTournamentPlatformTest, AMatchIsInTheHistoryAsBegunUntilItsScoreSettlesIt) {
    Launch(11);
    TapOn("Tournament:Practice");
    const std::filesystem::path replay = platform_->CurrentReplayFile();
    EXPECT_EQ(replay.parent_path(), Folder() / LocalTournamentPlatform::ReplayFolder);
    {
        // Opens the same file beside the platform's own history; the block closes it again before
        // the platform writes the score.
        const MatchHistory history(HistoryFile());
        const auto begun = history.Unsettled();
        ASSERT_EQ(begun.size(), 1u);
        EXPECT_EQ(begun[0].second.seed, 11u);
        EXPECT_EQ(Folder() / begun[0].second.replay, replay);
        EXPECT_TRUE(history.All().empty()) << "a match under way is no result yet";
        EXPECT_EQ(history.StatsFor("Practice").matchesPlayed, 0);
    }
    platform_->ReportFinalScore(1234);
    const MatchHistory history(HistoryFile());
    EXPECT_TRUE(history.Unsettled().empty());
    const auto rows = history.All();
    // One row, not two: the score settles the row written when the match began, and the replay
    // stays with it.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].score, 1234);
    EXPECT_EQ(rows[0].status, MatchRecord::Claimed);
    EXPECT_EQ(Folder() / rows[0].replay, replay);
}

TEST_F(LocalTournamentPlatformTest, TheResultsAndTheLobbyOfferTheReplaysToWatch) {
    std::vector<std::filesystem::path> watched;
    // A match begun from the lobby's card or the results' Play again.
    const auto play = [&](const char* tap, int score, bool keepReplay) {
        TapOn(tap);
        // Read while the match runs, since the path belongs to the current match.
        const auto replay = platform_->CurrentReplayFile();
        std::filesystem::create_directories(replay.parent_path());
        // The text is no real replay: the offer to watch depends here on the file being there, and
        // the match without one gets no button.
        if (keepReplay) std::ofstream(replay) << "a replay";
        platform_->ReportFinalScore(score);
        Frames(1);
        return replay;
    };
    Launch(3);
    platform_->SetWatcher(
        [&watched](const std::filesystem::path& file) { watched.push_back(file); });
    EXPECT_EQ(TextOf("Tournament:Practice", "Record"), "Not played yet");

    const auto best = play("Tournament:Practice", 900, true);
    EXPECT_TRUE(Named("Watch")->ActiveInHierarchy());
    TapOn("Watch");
    ASSERT_EQ(watched.size(), 1u);
    EXPECT_EQ(watched[0], best);

    play("PlayAgain", 400, false);
    EXPECT_FALSE(Named("Watch")->ActiveInHierarchy()) << "no replay was kept of this one";
    TapOn("Exit");
    platform_->Launch(delegate_);
    Frames(1);
    EXPECT_EQ(TextOf("Tournament:Practice", "Record"), "Best 900 \u00b7 2 matches  \u25b6 Watch");
    {
        // Practice's record line, the first card's, tapped in its middle.
        engine::Canvas::ForceUpdateCanvases();
        const auto* line = testing_support::FindWidget("Record", true);
        ASSERT_NE(line, nullptr);
        engine::Vector3 corners[4];
        line->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
        // Corners 0 and 2 lie diagonally opposite, so half their sum is the middle: (0, 0) and (4,
        // 2) give (2, 1).
        const auto middle =
            engine::Camera::Main()->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
        Backend().Tap({middle.x, middle.y});
        Frames(3);
    }
    ASSERT_EQ(watched.size(), 2u) << "the record line watches the best match";
    // The file of the 900 match, although the one played last scored 400 and kept no replay.
    EXPECT_EQ(watched[1], best);
    EXPECT_TRUE(delegate_->begun.size() == 2u) << "and begins no match";

    // With nothing to watch in, nothing is offered.
    platform_->SetWatcher(nullptr);
    // Launch fills the lobby again. The replay file still exists, so the offer is gone because of
    // the watcher alone.
    platform_->Launch(delegate_);
    Frames(1);
    EXPECT_EQ(TextOf("Tournament:Practice", "Record"), "Best 900 \u00b7 2 matches");
}

TEST_F(LocalTournamentPlatformTest, RulesGivenAtStartReplaceEveryTournamentsOwn) {
    const MatchRules rules{{"time", 30}, {"moves", 12}};
    Launch(std::nullopt, rules);
    // 30 seconds reads as 0:30; lives are left out because the given rules have none.
    EXPECT_EQ(TextOf("Tournament:Marathon", "Rules"), "0:30 · 12 knives")
        << "the cards say what is played";
    TapOn("Tournament:Marathon");
    ASSERT_EQ(delegate_->rules.size(), 1u);
    EXPECT_EQ(RuleText(delegate_->rules[0], "time"), "30");
    // The given rules are not merged with others: a key they lack is absent from the match.
    EXPECT_EQ(RuleText(delegate_->rules[0], "hard_level_chance"), "<absent>");
    EXPECT_EQ(delegate_->begun[0].name, "Marathon");
}

TEST_F(LocalTournamentPlatformTest, LaunchingDuringAMatchGivesItUpForItsReplayToSettle) {
    Launch();
    TapOn("Tournament:Practice");
    ASSERT_TRUE(platform_->IsMatchInProgress());
    // No score has been reported, so the match leaves no result; the row written when it began
    // stays unsettled.
    platform_->Launch(delegate_);
    EXPECT_FALSE(platform_->IsMatchInProgress());
    EXPECT_EQ(platform_->Shown(), Screen::Lobby);
    EXPECT_TRUE(platform_->History().empty());
    EXPECT_EQ(MatchHistory(HistoryFile()).Unsettled().size(), 1u)
        << "left begun for the next start";
}

}  // namespace
}  // namespace platform::testing
