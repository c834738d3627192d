/*
 * Checks the ranges of the random draws and that a seed fixes the sequence. The generator is tried
 * alone, the Random front within a running engine.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/random.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

TEST(RandomGeneratorTest, IntegerDrawsStayInHalfOpenRangeAndReachBothEnds) {
    RandomGenerator random(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int n = random.Range(-3, 3);
        ASSERT_GE(n, -3);
        ASSERT_LT(n, 3);
        seen.insert(n);
    }
    EXPECT_EQ(seen, (std::set<int>{-3, -2, -1, 0, 1, 2}));
    // With an empty or reversed range the first bound comes back.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    // The width of this range is 2^32 - 1, too much for a signed int.
    const int wide = random.Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
}

TEST(RandomGeneratorTest, FloatDrawsIncludeBothEnds) {
    RandomGenerator random(11);
    float low = 1.0f;
    float high = 0.0f;
    // A stretch of 1e-4 at either end should be hit about 20 times in 200000 draws, so a miss
    // points to a fault rather than bad luck.
    for (int i = 0; i < 200000; ++i) {
        const float v = random.Range(2.0f, 4.0f);
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 4.0f);
        low = std::min(low, random.Value());
        high = std::max(high, random.Value());
    }
    EXPECT_LT(low, 1e-4f);
    EXPECT_GT(high, 1.0f - 1e-4f);
    EXPECT_EQ(random.Range(3.0f, 3.0f), 3.0f);
}

class RandomTest : public testing_support::EngineTest {};

TEST_F(RandomTest, ReseedingRepeatsTheSequence) {
    Random::InitState(42);
    std::vector<int> first;
    for (int i = 0; i < 10; ++i) first.push_back(Random::Range(0, 1000));
    Random::InitState(42);
    std::vector<int> second;
    for (int i = 0; i < 10; ++i) second.push_back(Random::Range(0, 1000));
    EXPECT_EQ(first, second);
    // Guards against a seed that is ignored.
    Random::InitState(43);
    std::vector<int> other;
    for (int i = 0; i < 10; ++i) other.push_back(Random::Range(0, 1000));
    EXPECT_NE(first, other);
}

}  // namespace
