/*
 * Checks the easing function as pure arithmetic, with no engine or fixture: a table of type, input
 * and expected output covers the listed curves, and a second test covers numbers that name no
 * curve.
 */
#include <gtest/gtest.h>

#include "motion/easy_type.h"

namespace tessaro {
namespace {

// The in-out curves are sampled on both sides of the middle because each half has its own formula:
// cubic gives 4 · 0.25³ = 0.0625 at 0.25 and 1 − 0.0625 = 0.9375 at 0.75.
TEST(EasyTypeTest, CurvesMatchTheirFormulas) {
    const struct {
        LerpType type;
        float t;
        float expected;
    } cases[] = {
        {LerpType::Liner, 0.3f, 0.3f},
        {LerpType::EaseInQuad, 0.5f, 0.25f},
        {LerpType::EaseOutQuad, 0.5f, 0.75f},
        {LerpType::EaseOutQuad, 1.1f, 0.99f},  // past the end it comes back below 1
        {LerpType::EaseInOutQuad, 0.25f, 0.125f},
        {LerpType::EaseInOutQuad, 0.5f, 0.5f},  // 0.5 takes the second branch
        {LerpType::EaseInOutQuad, 0.75f, 0.875f},
        {LerpType::EaseInCubic, 0.5f, 0.125f},
        {LerpType::EaseOutCubic, 0.5f, 0.875f},
        {LerpType::EaseInOutCubic, 0.25f, 0.0625f},
        {LerpType::EaseInOutCubic, 0.75f, 0.9375f},
        {LerpType::EaseInQuart, 0.5f, 0.0625f},
        {LerpType::EaseOutQuart, 0.5f, 0.9375f},
        {LerpType::EaseInOutQuart, 0.25f, 0.03125f},
        {LerpType::EaseInOutQuart, 0.75f, 0.96875f},
        {LerpType::EaseInQuint, 0.5f, 0.03125f},
        {LerpType::EaseOutQuint, 0.5f, 0.96875f},
        {LerpType::EaseInOutQuint, 0.25f, 0.015625f},
        {LerpType::EaseInOutQuint, 0.75f, 0.984375f},
        {LerpType::EaseInOutQuint, 1.0f, 1.0f},
        {LerpType::EaseInQuad, -1.0f, 1.0f},  // no clamping either way
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(EasyType::MatchedLerpType(c.type, c.t), c.expected, 1e-6f)
            << static_cast<int>(c.type) << " at " << c.t;
    }
}

TEST(EasyTypeTest, ValuesOutsideTheListLeaveTUnchanged) {
    // The table above names thirteen curves, so if they are numbered from 0, 13 is the first value
    // past the last.
    for (const int value : {13, -1, 100}) {
        // Compared exactly, since t must come back without any arithmetic done on it.
        EXPECT_EQ(EasyType::MatchedLerpType(static_cast<LerpType>(value), 0.37f), 0.37f);
    }
}

}  // namespace
}  // namespace tessaro
