/*
 * Holds PortableMath's float trigonometry to the standard library's over wide sweeps of arguments,
 * then to exact results at signed zeros, domain ends, infinities and NaN. SinCos is compared only
 * with Sin and Cos, so its accuracy rests on the sweep that measures those two.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>

#include "engine/maths/portable_math.h"

namespace engine {
namespace {

// How many floats lie between a and b.
std::int64_t Ulps(float a, float b) {
    std::int32_t ia = 0;
    std::int32_t ib = 0;
    std::memcpy(&ia, &a, sizeof a);
    std::memcpy(&ib, &b, sizeof b);
    // As integers, the bits of negative floats run backwards. Subtracting from the minimum turns
    // them round and joins them to the positives at zero: -0.0 becomes 0, the smallest negative
    // float -1.
    if (ia < 0) ia = std::numeric_limits<std::int32_t>::min() - ia;
    if (ib < 0) ib = std::numeric_limits<std::int32_t>::min() - ib;
    // Widened before subtracting, since two large floats of opposite sign lie further apart than
    // 32 bits can hold.
    return std::abs(static_cast<std::int64_t>(ia) - ib);
}

// Against the double functions rounded to float: within one float step over
// the angles a match turns through, and a hundred turns beyond.
TEST(PortableMathTest, AgreesWithTheLibraryToAFloatStep) {
    std::int64_t worst = 0;
    for (std::int64_t i = -200000; i <= 200000; ++i) {
        const float x = static_cast<float>(i) * 0.0031f;
        worst = std::max(worst, Ulps(PortableMath::Sin(x),
                                     static_cast<float>(std::sin(static_cast<double>(x)))));
        worst = std::max(worst, Ulps(PortableMath::Cos(x),
                                     static_cast<float>(std::cos(static_cast<double>(x)))));
        // The remainder keeps the sign of i: from zero up, y runs through both signs, while below
        // zero it stays at about -1 or less. For i = 1 it is (1916 - 1000) / 997, about 0.92; for
        // i = -1, about -2.92.
        const float y = static_cast<float>((i * 7919) % 2001 - 1000) / 997.0f;
        const float z = static_cast<float>((i * 104729) % 2001 - 1000) / 991.0f;
        worst = std::max(worst, Ulps(PortableMath::Atan2(y, z),
                                     static_cast<float>(std::atan2(double{y}, double{z}))));
        // Reaches -1 and 1 exactly and never passes them, as beyond them both sides would be NaN.
        const float u = static_cast<float>(i) / 200000.0f;
        worst =
            std::max(worst, Ulps(PortableMath::Asin(u), static_cast<float>(std::asin(double{u}))));
        worst =
            std::max(worst, Ulps(PortableMath::Acos(u), static_cast<float>(std::acos(double{u}))));
    }
    EXPECT_LE(worst, 1);
}

// Both at once are the two alone, to the bit: Box2D's rotations take them so.
TEST(PortableMathTest, SinCosIsSinAndCos) {
    for (std::int64_t i = -200000; i <= 200000; ++i) {
        // The second angle goes up to 1,540,000 radians, far past the sweep above: here the
        // functions need only agree with each other.
        for (const float x : {static_cast<float>(i) * 0.0031f, static_cast<float>(i) * 7.7f}) {
            float s = 0.0f;
            float c = 0.0f;
            PortableMath::SinCos(x, s, c);
            // Compared as bits, because == takes 0.0 and -0.0 for equal.
            ASSERT_EQ(std::bit_cast<std::uint32_t>(s),
                      std::bit_cast<std::uint32_t>(PortableMath::Sin(x)))
                << x;
            ASSERT_EQ(std::bit_cast<std::uint32_t>(c),
                      std::bit_cast<std::uint32_t>(PortableMath::Cos(x)))
                << x;
        }
    }
    float s = 0.0f;
    float c = 0.0f;
    PortableMath::SinCos(-0.0f, s, c);
    EXPECT_TRUE(std::signbit(s));
    EXPECT_EQ(c, 1.0f);
    PortableMath::SinCos(std::numeric_limits<float>::infinity(), s, c);
    EXPECT_TRUE(std::isnan(s) && std::isnan(c));
}

TEST(PortableMathTest, KnownValuesAndEdges) {
    constexpr float Pi = std::numbers::pi_v<float>;
    EXPECT_EQ(PortableMath::Sin(0.0f), 0.0f);
    EXPECT_TRUE(std::signbit(PortableMath::Sin(-0.0f)));
    EXPECT_EQ(PortableMath::Cos(0.0f), 1.0f);
    // Exact equality is fair here: dividing by 2 or 4 changes only the exponent, so the expected
    // value brings no rounding of its own.
    EXPECT_EQ(PortableMath::Atan2(1.0f, 1.0f), Pi / 4.0f);
    EXPECT_EQ(PortableMath::Atan2(0.0f, -1.0f), Pi);
    // With x negative, the sign of a zero y alone chooses between Pi and -Pi.
    EXPECT_EQ(PortableMath::Atan2(-0.0f, -1.0f), -Pi);
    EXPECT_EQ(PortableMath::Atan2(1.0f, 0.0f), Pi / 2.0f);
    EXPECT_EQ(PortableMath::Atan2(0.0f, 0.0f), 0.0f);
    EXPECT_EQ(PortableMath::Asin(1.0f), Pi / 2.0f);
    EXPECT_EQ(PortableMath::Acos(-1.0f), Pi);
    EXPECT_EQ(PortableMath::Acos(1.0f), 0.0f);
    EXPECT_TRUE(std::isnan(PortableMath::Asin(1.5f)));
    EXPECT_TRUE(std::isnan(PortableMath::Sin(std::numeric_limits<float>::infinity())));
    EXPECT_TRUE(std::isnan(PortableMath::Atan2(std::nanf(""), 1.0f)));
    EXPECT_EQ(PortableMath::Atan2(std::numeric_limits<float>::infinity(), 1.0f), Pi / 2.0f);
}

}  // namespace
}  // namespace engine
