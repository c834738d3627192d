#pragma once

#include <memory>

#include "core/data.h"
#include "core/game_param.h"
#include "platform/tournament_platform.h"
#include "support/engine_fixture.h"
#include "support/fake_tournament_platform.h"
// Only the test programs that link infra can see its image cache.
#if __has_include("infra/stream_sprite_loader.h")
#include "infra/stream_sprite_loader.h"
#define TESSARO_TESTS_SEE_INFRA 1
#endif
// Only the test programs that link flow can see its analytics clock.
#if __has_include("flow/analytics_manager.h")
#include "flow/analytics_manager.h"
#define TESSARO_TESTS_SEE_FLOW 1
#endif
// Only the test programs that link the HUD can see its static events.
#if __has_include("hud/swipe_detector.h")
#include "hud/swipe_detector.h"
#define TESSARO_TESTS_SEE_HUD 1
#endif

namespace testing_support {

// A headless engine with the game's static state as at process start, and
// a hand-driven tournament platform installed (no match in progress).
class GameTest : public EngineTest {
protected:
    void SetUp() override {
        RestoreStaticState();
        platform_ = std::make_shared<platform::FakeTournamentPlatform>();
        previous_ = platform::SetTournament(platform_);
        EngineTest::SetUp();
    }
    void TearDown() override {
        EngineTest::TearDown();
        platform::SetTournament(previous_);
        RestoreStaticState();
    }

    platform::FakeTournamentPlatform& Platform() { return *platform_; }

private:
    static void RestoreStaticState() {
        tessaro::Data::RestoreInitialState();
        tessaro::GameParam::RestoreInitialState();
#ifdef TESSARO_TESTS_SEE_FLOW
        tessaro::AnalyticsManager::RestoreInitialState();
#endif
#ifdef TESSARO_TESTS_SEE_HUD
        tessaro::SwipeDetector::RestoreInitialState();
#endif
#ifdef TESSARO_TESTS_SEE_INFRA
        tessaro::StreamSpriteLoader::RestoreInitialState();
#endif
    }

    std::shared_ptr<platform::FakeTournamentPlatform> platform_;
    std::shared_ptr<platform::TournamentPlatform> previous_;
};

}  // namespace testing_support
