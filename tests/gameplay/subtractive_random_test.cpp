/*
 * Pins SubtractiveRandom to fixed number sequences and checks its range and seed rules. Every
 * expected value depends on the number of draws made before it, so the order of calls is part of
 * each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/subtractive_random.h"

namespace tessaro {
namespace {

// Sequences computed by a separate implementation written from the
// generator's description, for Next(0, 1000) eight times, then Next(30, 180) four times.
TEST(SubtractiveRandomTest, MatchesSequencesComputedIndependently) {
    const struct {
        int seed;
        std::vector<int> thousand;
        std::vector<int> angles;
    } cases[] = {
        {1, {248, 110, 467, 771, 657, 432, 354, 943}, {45, 126, 34, 67}},
        {42, {668, 140, 125, 522, 168, 262, 724, 512}, {56, 144, 65, 68}},
        {99, {446, 865, 967, 689, 903, 74, 263, 108}, {63, 147, 64, 143}},
        {7, {383, 871, 660, 52, 366, 676, 42, 953}, {156, 158, 97, 169}},
    };
    for (const auto& c : cases) {
        // One generator serves both ranges, so the angles are its ninth to twelfth draws: seed 1
        // must give 45 on the ninth.
        SubtractiveRandom rnd(c.seed);
        std::vector<int> thousand;
        for (int i = 0; i < 8; ++i) thousand.push_back(rnd.Next(0, 1000));
        std::vector<int> angles;
        for (int i = 0; i < 4; ++i) angles.push_back(rnd.Next(30, 180));
        EXPECT_EQ(thousand, c.thousand) << "seed " << c.seed;
        EXPECT_EQ(angles, c.angles) << "seed " << c.seed;
    }
}

TEST(SubtractiveRandomTest, RangesAndTheSignOfTheSeed) {
    SubtractiveRandom rnd(5);
    EXPECT_EQ(rnd.Next(30, 31), 30);
    // An empty range returns its lower bound.
    EXPECT_EQ(rnd.Next(4, 4), 4);
    for (int i = 0; i < 1000; ++i) {
        const int n = rnd.Next(0, 3);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 3);
    }
    // Only the magnitude of the seed counts.
    SubtractiveRandom plus(17);
    SubtractiveRandom minus(-17);
    // With so wide a range, two different sequences would hardly agree by chance, as they often
    // would in Next(0, 3).
    for (int i = 0; i < 10; ++i) EXPECT_EQ(plus.Next(0, 1 << 30), minus.Next(0, 1 << 30));
}

}  // namespace
}  // namespace tessaro
