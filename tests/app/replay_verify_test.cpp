#include <gtest/gtest.h>

#include <cstdint>

#include "platform/rule_value.h"
#include "recorded_match.h"
#include "replay/replay_verifier.h"

namespace tessaro::app {
namespace {

using testing_support::ProgramRun;
using testing_support::TempFolder;

struct Case {
    const char* name;
    const char* bot;
    platform::MatchRules rules;
    int matches;
    ProgramRun::Poke poke;
    // The ends every match must reach, in order; empty: any.
    std::vector<std::string> ends;
};

// Frames of 8 to 50 ms, from a fixed seed: a window that stutters, in the
// whole milliseconds a window's frames last.
void Uneven(int frame, engine::HeadlessBackend& backend) {
    std::uint32_t x = static_cast<std::uint32_t>(frame) * 2654435761u;
    x ^= x >> 13;
    backend.SetFrameDuration(engine::TicksPerSecond / 1000 * (8 + x % 43));
}

// Sent to the background for two seconds twice, as a phone is.
void PausedTwice(int frame, engine::HeadlessBackend& backend) {
    if (frame == 400 || frame == 1200) backend.SimulatePause(true);
    if (frame == 520 || frame == 1320) backend.SimulatePause(false);
}

// Every recorded match verifies, whatever its frames, its pauses and its end:
// the first of each run opens the tutorial (a new data folder), and the
// perfect player takes bonuses on the way.
TEST(ReplayVerifyTest, RecordedMatchesOfEveryKindVerify) {
    const Case cases[] = {
        {"the perfect player", "perfect", {}, 1, {}, {}},
        {"the random player", "random", {}, 1, {}, {}},
        {"out of lives", "random", {{"lives", 3}, {"moves", 500}}, 1, {}, {"Out of Lives"}},
        {"out of time", "perfect", {{"time", 7}}, 1, {}, {"Out of Time"}},
        {"out of knives", "perfect", {{"moves", 6}}, 1, {}, {"Out of Knives"}},
        {"uneven frames", "random", {{"time", 20}}, 2, Uneven, {}},
        {"paused and resumed", "perfect", {{"time", 25}}, 1, PausedTwice, {}},
        {"ended at once from the pause panel", "ender", {}, 1, {}, {"End game"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempFolder folder;
        const std::filesystem::path data = folder.Path() / "data";
        CommandLine options;
        options.bot = c.bot;
        options.matches = c.matches;
        if (!c.rules.empty()) options.rules = c.rules;
        // The same levels every run, so that each case ends as it says.
        options.sharedSeed = 20261225;
        options.logFile = folder.Path() / "match.jsonl";
        ProgramRun::Play(options, data, c.poke);

        if (!c.ends.empty()) {
            EXPECT_EQ(ProgramRun::Ends(folder.Path() / "match.jsonl"), c.ends);
        }
        const auto rows = ProgramRun::History(data);
        const auto replays = ProgramRun::Replays(data);
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(c.matches));
        ASSERT_EQ(replays.size(), static_cast<std::size_t>(c.matches));
        const replay::ReplayVerifier verifier(testing_support::GameData());
        for (const auto& row : rows) {
            EXPECT_EQ(row.status, platform::MatchRecord::Finished);
            const replay::ReplayVerifier::Result result = verifier.Verify(data / row.replay);
            EXPECT_EQ(result.verdict, replay::ReplayVerifier::Verdict::Ok) << result.line;
            EXPECT_EQ(result.score, row.score) << result.line;
            EXPECT_GT(row.score, 0);
        }
        ProgramRun::Clean();
    }
}

TEST(ReplayVerifyTest, ThePerfectPlayerTakesBonusesOnTheWay) {
    const TempFolder folder;
    ProgramRun::Play({}, folder.Path());
    const auto rows = ProgramRun::History(folder.Path());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_GT(rows[0].breakdown.value("BonusesCount", 0), 0) << rows[0].breakdown.dump();
}

}  // namespace
}  // namespace tessaro::app
