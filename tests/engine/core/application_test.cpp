/*
 * Checks the services that game code reaches through static calls: the platform, quitting, the
 * stored device identifier, pointer and key input, and the clock. The fixture's backend records
 * what goes out and supplies scripted input, which the tests queue first and look at after running
 * a frame.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/app/application.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

class ApplicationTest : public testing_support::EngineTest {};

TEST_F(ApplicationTest, ServicesGoThroughTheBackend) {
    EXPECT_EQ(Application::Platform(), RuntimePlatform::LinuxPlayer);
    Application::OpenURL("https://example.org/tessaro");
    EXPECT_EQ(Backend().OpenedUrls(), (std::vector<std::string>{"https://example.org/tessaro"}));
    Application::SetTargetFrameRate(60);
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    EXPECT_FALSE(Application::IsQuitRequested());
    // Sets a request and returns; the test goes on running after it.
    Application::Quit();
    EXPECT_TRUE(Application::IsQuitRequested());
}

TEST_F(ApplicationTest, TheDeviceIdentifierIsMadeOnceAndKept) {
    const std::string id = Application::DeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(Application::DeviceUniqueIdentifier(), id);
    RestartEngine();
    EXPECT_EQ(Application::DeviceUniqueIdentifier(), id);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // restart reads it. It is not a usable identifier, so a new one is made.
    std::ofstream(Folder() / "device-id") << "damaged";
    RestartEngine();
    const std::string fresh = Application::DeviceUniqueIdentifier();
    EXPECT_EQ(fresh.size(), 32u);
    EXPECT_NE(fresh, id);
}

TEST_F(ApplicationTest, ScriptedPointerAndBackKeyArriveOneFrameAtATime) {
    // One tap spans two frames: down in the first, up in the second, and neither in the third.
    Backend().Tap({540, 300});
    Backend().PressBackKey();
    Frames(1);
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_FALSE(Input::PointerUp());
    EXPECT_EQ(Input::PointerPosition(), (Vector2{540, 300}));
    EXPECT_TRUE(Input::BackKeyDown());
    Frames(1);
    EXPECT_FALSE(Input::PointerDown());
    EXPECT_TRUE(Input::PointerUp());
    EXPECT_FALSE(Input::BackKeyDown());
    Frames(1);
    EXPECT_FALSE(Input::PointerUp());
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 1920);
}

TEST_F(ApplicationTest, ClockAndRunUntil) {
    EXPECT_EQ(Time::FrameCount(), 0);
    const std::int32_t ticksAtStart = Time::TickCount();
    // Sixty frames of 1/60 s reach 1 s, so the condition ends the run before the limit of 100
    // frames.
    EXPECT_TRUE(Engine().RunUntil([] { return Time::TimeSinceStart() >= 1.0f; }, 100));
    EXPECT_EQ(Time::FrameCount(), 60);
    EXPECT_EQ(Time::NowTicks(), TicksPerSecond);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 60.0f);
    EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), 1.0);
    // Milliseconds, compared as a difference because the count need not start at 0.
    EXPECT_EQ(Time::TickCount() - ticksAtStart, 1000);
    // The condition never holds, so the limit ends the run after five frames and the result is
    // false: 60 + 5 = 65.
    EXPECT_FALSE(Engine().RunUntil([] { return false; }, 5));
    EXPECT_EQ(Time::FrameCount(), 65);
    Backend().RequestClose();
    Frames(1);
    EXPECT_TRUE(Application::IsQuitRequested());
}

}  // namespace
