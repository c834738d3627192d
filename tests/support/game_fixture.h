#pragma once

#include <memory>

#include "core/data.h"
#include "core/game_param.h"
#include "platform/fake_tournament_platform.h"
#include "platform/tournament_platform.h"
#include "support/engine_fixture.h"

namespace testing_support {

// A headless engine with the game's static state as at process start, and
// a hand-driven tournament platform installed (no match in progress).
class GameTest : public EngineTest {
protected:
    void SetUp() override {
        tessaro::Data::RestoreInitialState();
        tessaro::GameParam::RestoreInitialState();
        platform_ = std::make_shared<platform::FakeTournamentPlatform>();
        previous_ = platform::SetTournament(platform_);
        EngineTest::SetUp();
    }
    void TearDown() override {
        EngineTest::TearDown();
        platform::SetTournament(previous_);
        tessaro::Data::RestoreInitialState();
        tessaro::GameParam::RestoreInitialState();
    }

    platform::FakeTournamentPlatform& Platform() { return *platform_; }

private:
    std::shared_ptr<platform::FakeTournamentPlatform> platform_;
    std::shared_ptr<platform::TournamentPlatform> previous_;
};

}  // namespace testing_support
