/*
 * Checks the pulse of ScalePingPong at exact moments of game time. The scale is the floor plus a
 * value that runs up to the length and back at the given rate, read from the engine's clock. Each
 * test moves that clock forward with RunTo and compares the scale on all three axes, so the times
 * within a test must rise.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "hud/scale_ping_pong.h"
#include "support/engine_fixture.h"

namespace tessaro {
namespace {

class ScalePingPongTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The first frames take no time, so the pulse is seen at time 0.
        Backend().SetFrameDuration(0);
        pulse_ = &engine::CreateObject("Banner").AddComponent<ScalePingPong>();
    }
    ScalePingPong& Pulse() { return *pulse_; }
    // Runs frames of 1/60 s until game time reaches `seconds`.
    void RunTo(double seconds) {
        // Time advances in whole frames, so a target must be a multiple of 1/60 s: 2.25 s is 135
        // frames. The small tolerance in the loop keeps rounding from adding one frame too many.
        Backend().SetFrameDuration(engine::TicksPerSecond / 60);
        while (engine::Time::TimeSinceStart() < seconds - 1e-6) Frames(1);
        // Also catches a target that is already past, since the loop cannot go back.
        ASSERT_NEAR(engine::Time::TimeSinceStart(), seconds, 1e-6);
    }
    void ExpectUniformScale(float expected, const char* when) {
        const engine::Vector3 scale = Pulse().transform().LocalScale();
        EXPECT_NEAR(scale.x, expected, 1e-4f) << when;
        EXPECT_EQ(scale.y, scale.x) << when;
        EXPECT_EQ(scale.z, scale.x) << when;
    }

private:
    ScalePingPong* pulse_ = nullptr;
};

TEST_F(ScalePingPongTest, TheDefaultsSwingFromPointNinetyFiveToOnePointOFiveOverTwoSeconds) {
    Frames(2);
    ExpectUniformScale(0.95f, "at 0 s");
    // A full swing takes 2 s. At 2.25 s the pulse is a quarter second into its second swing: 0.95
    // + 0.025 = 0.975. The odd second 61 falls on a peak, like 1 and 3, so no drift builds up.
    const struct {
        double time;
        float scale;
    } cases[] = {{0.5, 1.0f},    {1.0, 1.05f}, {1.5, 1.0f},  {2.0, 0.95f},
                 {2.25, 0.975f}, {3.0, 1.05f}, {4.0, 0.95f}, {61.0, 1.05f}};
    for (const auto& c : cases) {
        RunTo(c.time);
        ExpectUniformScale(c.scale, ("at " + std::to_string(c.time) + " s").c_str());
    }
}

TEST_F(ScalePingPongTest, ItsFieldsSetTheFloorTheSwingAndTheRate) {
    const struct {
        float minValue, length, speedScale;
        double time;
        float scale;
    } cases[] = {
        {1.0f, 0.5f, 1.0f, 0.25, 1.25f},
        {1.0f, 0.5f, 1.0f, 0.5, 1.5f},
        {1.0f, 0.5f, 1.0f, 0.75, 1.25f},
        {1.0f, 0.5f, 1.0f, 1.0, 1.0f},
        // No swing at all: the floor, never a scale that is not a number.
        {0.8f, 0.0f, 1.0f, 1.25, 0.8f},
    };
    // The cases share one pulse and one clock, so they stay in order of time. At 0.75 s the value
    // has passed its top of 0.5 and come back to 0.25, which gives 1.25.
    for (const auto& c : cases) {
        Pulse().minValue = c.minValue;
        Pulse().length = c.length;
        Pulse().speedScale = c.speedScale;
        RunTo(c.time);
        ExpectUniformScale(c.scale, ("at " + std::to_string(c.time) + " s").c_str());
    }
}

TEST_F(ScalePingPongTest, DisabledItLeavesScaleOneAndHoldsIt) {
    RunTo(0.5);
    ExpectUniformScale(1.0f, "before");
    RunTo(1.0);
    ExpectUniformScale(1.05f, "pulsing");
    Pulse().SetEnabled(false);
    // Checked without running a frame: switching the component off resets the scale at once.
    ExpectUniformScale(1.0f, "disabled");
    RunTo(2.0);
    // A running pulse would be at 0.95 here, so 1 shows that the scale is held.
    ExpectUniformScale(1.0f, "a second later");
    Pulse().SetEnabled(true);
    RunTo(2.5);
    ExpectUniformScale(1.0f, "enabled again, on the same clock");
}

}  // namespace
}  // namespace tessaro
