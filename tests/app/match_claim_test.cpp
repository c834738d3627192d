/*
 * Plays headless matches whose reported score may be forged, then reads the match history to see
 * which claims were accepted. A wrapper around the tournament platform alters the first report,
 * and the judge compares each claim with the score its replay reaches. Judging happens either
 * during the run or later through SettleUnfinishedMatches, and both ways must leave the same
 * history. The last test checks the two steps beneath this on their own: reading a verifier's line
 * and judging a claim against it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/replay/replay.h"
#include "platform/local_tournament_platform.h"
#include "platform/match_history.h"
#include "platform/replay_judge.h"
#include "recorded_match.h"
#include "replay/match_settlement.h"
#include "replay/verdict_from_line.h"
#include "support/serialize_replay.h"

namespace tessaro::app {
namespace {

using platform::MatchRecord;
using testing_support::ProgramRun;
using testing_support::TempFolder;

// Between the game and its platform, raising the first match's score on the
// way, as a cheat on the client would.
class Forger final : public platform::TournamentPlatform {
public:
    explicit Forger(std::shared_ptr<platform::TournamentPlatform> inner)
        : inner_(std::move(inner)) {}
    void Launch(std::shared_ptr<platform::MatchDelegate> d) override { inner_->Launch(d); }
    platform::MatchRules GetMatchRules() const override { return inner_->GetMatchRules(); }
    bool IsMatchInProgress() const override { return inner_->IsMatchInProgress(); }
    void UpdateCurrentScore(int score) override { inner_->UpdateCurrentScore(score); }
    void ReportFinalScore(int score) override { inner_->ReportFinalScore(score); }
    void ReportFinalResult(const platform::MatchResult& result) override {
        // The result arrives const, so the score is raised on a copy and the rest of the claim
        // stays as the game made it.
        platform::MatchResult claimed = result;
        // Only the first report is raised; the later ones pass unchanged, which gives an honest
        // match to compare with in the same run.
        if (reports_++ == 0) claimed.score += 1000;
        inner_->ReportFinalResult(claimed);
    }
    float GetSharedRandomValue() override { return inner_->GetSharedRandomValue(); }

private:
    std::shared_ptr<platform::TournamentPlatform> inner_;
    int reports_ = 0;
};

void PlayForged(CommandLine options, const std::filesystem::path& data) {
    options.matches = 2;
    ProgramRun::Play(options, data, [](int frame, engine::HeadlessBackend&) {
        // Frame 0 comes after the program has installed its own platform and before its first
        // step. The inner SetTournament call takes that platform out and hands it to the Forger,
        // which is then installed in its place.
        if (frame == 0)
            platform::SetTournament(std::make_shared<Forger>(platform::SetTournament(nullptr)));
    });
}

// A finished match counts only with the score its replay reaches: the
// honest one is finished, the forged one kept as refused with the
// verifier's line, and out of the player's records.
void ExpectForgedRefusedAndHonestFinished(const std::filesystem::path& data) {
    const auto rows = ProgramRun::History(data);
    // The rows are indexed below, so a wrong count must end the check here.
    ASSERT_EQ(rows.size(), 2u);
    // The replay itself verifies, hence the "ok" in a refused row. The row keeps the claimed
    // score: a replay reaching 500 and claimed as 1500 would be noted with "(the claim was 1500)".
    EXPECT_EQ(rows[0].status, MatchRecord::Refused) << rows[0].verdict;
    EXPECT_NE(rows[0].verdict.find("ok "), std::string::npos) << rows[0].verdict;
    EXPECT_NE(rows[0].verdict.find("(the claim was " + std::to_string(rows[0].score) + ")"),
              std::string::npos)
        << rows[0].verdict;
    EXPECT_EQ(rows[1].status, MatchRecord::Finished) << rows[1].verdict;
    // An accepted claim has the verifier's line and nothing added. The row stores the replay's
    // path relative to the data folder, so it is joined to it here.
    EXPECT_EQ(rows[1].verdict,
              "ok " + std::to_string(rows[1].score) + " " + (data / rows[1].replay).string());
    // Opened afresh from the file, so the statistics come from what was stored and not from the
    // run's memory.
    const platform::MatchHistory history(data / platform::MatchHistory::FileName);
    const platform::TournamentStats stats = history.StatsFor(rows[0].tournament);
    EXPECT_EQ(stats.matchesPlayed, 1) << "a refused claim is no result";
    EXPECT_EQ(stats.bestScore, rows[1].score);
}

TEST(MatchClaimTest, AForgedClaimIsRefusedByTheJudgeWhileTheGameRuns) {
    const TempFolder folder;
    // Without a judge in the options, ProgramRun::Play fills in the game's own program.
    PlayForged({}, folder.Path());
    ExpectForgedRefusedAndHonestFinished(folder.Path());
}

TEST(MatchClaimTest, ClaimsNobodyJudgedAreJudgedAtTheNextStart) {
    const TempFolder folder;
    CommandLine options;
    // A judge that cannot be started leaves both claims unjudged. Play keeps this path because it
    // fills in a judge only when none is set.
    options.judge = "/no/such/program";
    PlayForged(options, folder.Path());
    const auto claimed = ProgramRun::History(folder.Path());
    ASSERT_EQ(claimed.size(), 2u);
    EXPECT_EQ(claimed[0].status, MatchRecord::Claimed);
    EXPECT_EQ(claimed[1].status, MatchRecord::Claimed);

    ProgramRun::Clean();
    // Returns how many matches it settled: both claims the first time, none the second.
    EXPECT_EQ(replay::SettleUnfinishedMatches(folder.Path(), testing_support::GameData()), 2);
    EXPECT_EQ(replay::SettleUnfinishedMatches(folder.Path(), testing_support::GameData()), 0)
        << "a claim is judged once";
    ProgramRun::Clean();
    ExpectForgedRefusedAndHonestFinished(folder.Path());
}

// Stopped after the claim and before the replay was closed: the journal,
// without the claim's last frames, still reaches the score claimed.
TEST(MatchClaimTest, AClaimWhoseReplayWasNeverClosedIsProvedByItsJournal) {
    const TempFolder folder;
    CommandLine options;
    options.judge = "/no/such/program";
    ProgramRun::Play(options, folder.Path());
    const auto claimed = ProgramRun::History(folder.Path());
    ASSERT_EQ(claimed.size(), 1u);
    ASSERT_EQ(claimed[0].status, MatchRecord::Claimed);
    const std::filesystem::path file = folder.Path() / claimed[0].replay;
    engine::Replay journal = *engine::ParseReplay(testing_support::FileBytes(file)).replay;
    // Turns a closed replay into one that looks cut short: the two header entries go, and so do
    // the last 20 frames. The recording must be longer than that, or the subtraction would wrap
    // around.
    journal.header.erase("frames");
    journal.header.erase("claim");
    journal.frames.resize(journal.frames.size() - 20);
    testing_support::WriteBytes(file, engine::SerializeReplay(journal));

    ProgramRun::Clean();
    EXPECT_EQ(replay::SettleUnfinishedMatches(folder.Path(), testing_support::GameData()), 1);
    ProgramRun::Clean();
    const auto rows = ProgramRun::History(folder.Path());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].status, MatchRecord::Finished) << rows[0].verdict;
    EXPECT_EQ(rows[0].score, claimed[0].score);
    // The space after the score keeps a longer number from matching, as 120 would otherwise be
    // found in 1200.
    EXPECT_NE(rows[0].verdict.find("unfinished " + std::to_string(claimed[0].score) + " "),
              std::string::npos)
        << rows[0].verdict;
}

TEST(MatchClaimTest, TheVerifiersLinesAreReadAsVerdicts) {
    using Kind = platform::ReplayVerdict::Kind;
    const struct {
        const char* line;
        // False means that no verdict comes back at all; the kind and score of such a row are then
        // not looked at.
        bool read;
        Kind kind;
        // A mismatch or an error carries 0, even when its text mentions scores, as the row with
        // "score recorded 100" does.
        int score;
    } cases[] = {
        {"ok 16550 /d/replays/a.tsr", true, Kind::Ok, 16550},
        {"ok -20 /d/replays/a.tsr", true, Kind::Ok, -20},
        {"unfinished 120 /d/a.tsr: 900 frames and no final score", true, Kind::Unfinished, 120},
        {"unfinished many /d/a.tsr: 900 frames", false, Kind::Error, 0},
        {"MISMATCH /d/a.tsr: frame 40, score recorded 100, replayed 0", true, Kind::Mismatch, 0},
        {"error /d/a.tsr: recorded by build x, this is build y", true, Kind::Error, 0},
        {"ok many /d/a.tsr", false, Kind::Error, 0},
        {"ok 12", false, Kind::Error, 0},
        {"Segmentation fault", false, Kind::Error, 0},
        {"", false, Kind::Error, 0},
    };
    for (const auto& c : cases) {
        const auto verdict = replay::VerdictFromLine(c.line);
        // Has to stop the test on a difference, because the verdict is dereferenced below.
        ASSERT_EQ(verdict.has_value(), c.read) << c.line;
        if (!verdict) continue;
        EXPECT_EQ(verdict->kind, c.kind) << c.line;
        EXPECT_EQ(verdict->score, c.score) << c.line;
        EXPECT_EQ(verdict->line, c.line);
    }
    // Only a verdict of the score claimed makes a result.
    EXPECT_EQ(platform::JudgeClaim(50, *replay::VerdictFromLine("ok 50 f")).status,
              MatchRecord::Finished);
    // One point too many is enough to refuse: 51 claimed against 50 reached.
    EXPECT_EQ(platform::JudgeClaim(51, *replay::VerdictFromLine("ok 50 f")).status,
              MatchRecord::Refused);
    EXPECT_EQ(platform::JudgeClaim(50, *replay::VerdictFromLine("error f: gone")).status,
              MatchRecord::Refused);
    // A stop between the claim and the replay's close: the journal proves the score it reaches.
    EXPECT_EQ(
        platform::JudgeClaim(50, *replay::VerdictFromLine("unfinished 50 f: 9 frames")).status,
        MatchRecord::Finished);
    // A journal cut short is held to the same equality as a closed replay.
    EXPECT_EQ(
        platform::JudgeClaim(51, *replay::VerdictFromLine("unfinished 50 f: 9 frames")).status,
        MatchRecord::Refused);
}

}  // namespace
}  // namespace tessaro::app
