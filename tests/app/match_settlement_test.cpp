#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/data.h"
#include "core/match_events.h"
#include "engine/core/time.h"
#include "recorded_match.h"
#include "replay/match_settlement.h"
#include "replay/replay_verifier.h"

namespace tessaro::app {
namespace {

using testing_support::ProgramRun;
using testing_support::TempFolder;

// Enough frames for start-up, Home, the lobby, the tutorial and some throws,
// not enough for the match to end.
constexpr int MidMatch = 60 * 16;

// The match the game stopped in is in the history as begun, its journal
// beside it; the next start settles it once, with the score the journal
// reproduces, and never again.
void ExpectSettledOnceFromItsJournal(const std::filesystem::path& data) {
    const auto begun = ProgramRun::History(data);
    ASSERT_EQ(begun.size(), 1u);
    EXPECT_EQ(begun[0].status, platform::MatchRecord::Begun);
    const replay::ReplayVerifier::Result journal =
        replay::ReplayVerifier(testing_support::GameData()).Verify(data / begun[0].replay);
    ASSERT_EQ(journal.verdict, replay::ReplayVerifier::Verdict::Unfinished) << journal.line;
    EXPECT_NE(journal.line.find("unfinished"), std::string::npos) << journal.line;
    EXPECT_GT(journal.score, 0) << "the journal holds the throws made before the stop";

    ProgramRun::Clean();
    EXPECT_EQ(replay::SettleUnfinishedMatches(data, testing_support::GameData()), 1);
    EXPECT_EQ(replay::SettleUnfinishedMatches(data, testing_support::GameData()), 0);
    ProgramRun::Clean();
    // The next run starts clean after the settling, and adds its own match.
    ProgramRun::Play({}, data);
    const auto rows = ProgramRun::History(data);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].status, platform::MatchRecord::Abandoned);
    EXPECT_EQ(rows[0].score, journal.score);
    EXPECT_EQ(rows[0].breakdown.value("settled", ""), "from its replay");
    EXPECT_EQ(rows[1].status, platform::MatchRecord::Finished);
}

TEST(MatchSettlementTest, AMatchQuitMidWayIsSettledOnceAtTheNextStart) {
    const TempFolder folder;
    ProgramRun::Play({}, folder.Path(), {}, MidMatch);
    ExpectSettledOnceFromItsJournal(folder.Path());
}

TEST(MatchSettlementTest, AMatchKilledMidWayIsSettledOnceAtTheNextStart) {
    const TempFolder folder;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // No destructor runs: what is on disk is what a kill leaves.
        ProgramRun::Play({}, folder.Path(), [](int frame, engine::HeadlessBackend&) {
            if (frame == MidMatch) raise(SIGKILL);
        });
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    ExpectSettledOnceFromItsJournal(folder.Path());
}

TEST(MatchSettlementTest, AMatchWithoutAReadableJournalIsSettledWithNoScore) {
    const TempFolder folder;
    ProgramRun::Play({}, folder.Path(), {}, MidMatch);
    const auto begun = ProgramRun::History(folder.Path());
    ASSERT_EQ(begun.size(), 1u);
    testing_support::WriteBytes(folder.Path() / begun[0].replay, "not a replay");
    ProgramRun::Clean();
    EXPECT_EQ(replay::SettleUnfinishedMatches(folder.Path(), testing_support::GameData()), 1);
    const auto rows = ProgramRun::History(folder.Path());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].status, platform::MatchRecord::Abandoned);
    EXPECT_EQ(rows[0].score, 0);
    EXPECT_EQ(rows[0].breakdown.value("settled", ""), "without its replay: not a replay");
}

// Killed in the summary's first moments, the match keeps the points the
// summary added for the time and lives left: they reach the journal at once.
TEST(MatchSettlementTest, AMatchKilledAtItsSummaryKeepsTheSummarysPoints) {
    const TempFolder folder;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        bool shown = false;
        const auto subscription =
            MatchEvents::OnSummary.Subscribe([&shown](const SummaryShown&) { shown = true; });
        ProgramRun::Play({}, folder.Path(), [&shown](int, engine::HeadlessBackend&) {
            if (shown) raise(SIGKILL);
        });
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    ProgramRun::Clean();
    EXPECT_EQ(replay::SettleUnfinishedMatches(folder.Path(), testing_support::GameData()), 1);
    ProgramRun::Clean();
    const auto rows = ProgramRun::History(folder.Path());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_GT(rows[0].breakdown.value("LivesScore", 0), 0) << rows[0].breakdown.dump();
    EXPECT_EQ(rows[0].score, rows[0].breakdown.value("TotalScore", -1));
}

// Killed again right after a start that settled the last kill's match, the
// stored match count is not behind the history: the start wrote it at once.
TEST(MatchSettlementTest, RepeatedKillsLeaveNoRecordBehindTheHistory) {
    const TempFolder folder;
    const auto killedAt = [&folder](int frame) {
        const pid_t child = fork();
        if (child == 0) {
            ProgramRun::Play({}, folder.Path(), [frame](int at, engine::HeadlessBackend&) {
                if (at == frame) raise(SIGKILL);
            });
            _exit(3);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    };
    ASSERT_TRUE(killedAt(MidMatch));
    ASSERT_TRUE(killedAt(2)) << "the second start settles the first match, then dies";
    const std::string settings = testing_support::FileBytes(folder.Path() / "settings.jsonl");
    EXPECT_NE(settings.find("\"CountOfPracticeGamesPlayed\",\"int\":1}"), std::string::npos)
        << settings;
}

}  // namespace
}  // namespace tessaro::app
