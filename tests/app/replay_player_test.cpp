/*
 * Drives a ReplayPlayer through a recorded match without looking at its overlay: time follows
 * Advance and the speed, stands still while paused, and after a restart runs to the recorded
 * score.
 */
#include <gtest/gtest.h>

#include "app/replay_player.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/replay/replay.h"
#include "recorded_match.h"

namespace tessaro::app {
namespace {

using testing_support::ProgramRun;
using testing_support::TempFolder;

TEST(ReplayPlayerTest, TheMatchFollowsTheClockAtItsSpeedPausesAndStartsAgain) {
    const TempFolder folder;
    CommandLine options;
    options.rules = platform::MatchRules{{"time", 8}};
    ProgramRun::Play(options, folder.Path());
    const auto replays = ProgramRun::Replays(folder.Path());
    ASSERT_EQ(replays.size(), 1u);
    const auto read = engine::ReadReplayFile(replays[0]);
    ASSERT_TRUE(read.replay) << read.error;
    auto output = std::make_shared<engine::HeadlessBackend>();
    // Drawing every frame lets the paused check below ask for a picture; it is switched off again
    // before the long run to the end.
    output->SetRenderEveryFrame(true);
    std::string error;
    auto player = ReplayPlayer::Open(replays[0], testing_support::GameData(), output, error);
    ASSERT_TRUE(player) << error;
    // The match moves in whole frames, so it may be up to one sixtieth of a second off; the tiny
    // addition absorbs rounding.
    const double frame = 1.0 / 60.0 + 1e-9;

    player->Advance(1.0);
    EXPECT_NEAR(player->MatchSeconds(), 1.0, frame);
    EXPECT_EQ(player->State(), "1\u00d7");
    player->SetSpeed(4);
    player->SetSpeed(3);  // not a speed the player has
    EXPECT_EQ(player->Speed(), 4);
    // Half a second at 4× adds two seconds to the first one, giving 3.0.
    player->Advance(0.5);
    EXPECT_NEAR(player->MatchSeconds(), 3.0, frame);
    player->TogglePause();
    player->Advance(5.0);
    EXPECT_NEAR(player->MatchSeconds(), 3.0, frame) << "paused";
    EXPECT_EQ(player->State(), "paused");
    EXPECT_NE(output->LastFrame(), nullptr) << "a paused replay still shows its frame";
    output->SetRenderEveryFrame(false);

    ASSERT_TRUE(player->Restart());
    EXPECT_FALSE(player->Paused());
    EXPECT_NEAR(player->MatchSeconds(), 0.0, frame);
    // At most 400 steps, so a replay that never ends fails instead of hanging.
    for (int i = 0; i < 400 && !player->Over(); ++i) player->Advance(0.25);
    EXPECT_TRUE(player->Over());
    EXPECT_FALSE(player->Session().Diverged());
    EXPECT_EQ(player->State(), "ended \u00b7 R to watch again");
    EXPECT_EQ(player->Session().FinalScore(),
              read.replay->header["claim"]["score"].get<std::int64_t>());
    player.reset();
    ProgramRun::Clean();
}

}  // namespace
}  // namespace tessaro::app
