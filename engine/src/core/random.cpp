/*
 * Produces repeatable pseudo-random numbers with xoshiro128**, its state filled by SplitMix64. The
 * generator can be used alone, while the static Random functions share the one in the current
 * Runtime, so each draw there shifts what later callers get.
 */
#include "engine/core/random.h"

#include "engine/core/runtime.h"

namespace engine {
namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must lie between 1 and 31, as shifting by 32 is undefined.
std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

// An all-zero state would yield zeros forever. SplitMix maps different inputs to different
// outputs, so a and b cannot both be zero, whatever the seed.
void RandomGenerator::Seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    const std::uint64_t a = SplitMix(x);
    const std::uint64_t b = SplitMix(x);
    s_ = {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32),
          static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(b >> 32)};
}

std::uint32_t RandomGenerator::NextUInt() {
    const std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    // Saved now because s_[1] changes before this is used.
    const std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

std::int32_t RandomGenerator::Range(std::int32_t min, std::int32_t max) {
    // An empty or reversed range uses up no draw.
    if (max <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Lemire's multiply-and-reject: unbiased for any span.
    std::uint64_t m = static_cast<std::uint64_t>(NextUInt()) * span;
    std::uint32_t low = static_cast<std::uint32_t>(m);
    if (low < span) {
        // For a span of 6 the threshold is 4, the remainder of 2^32 by 6, so low parts 0 to 3 are
        // drawn again.
        const std::uint32_t threshold = static_cast<std::uint32_t>((0x100000000ull - span) % span);
        while (low < threshold) {
            m = static_cast<std::uint64_t>(NextUInt()) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<std::int32_t>(min + static_cast<std::int64_t>(m >> 32));
}

float RandomGenerator::Value() {
    // 24 random bits over 2^24 - 1 steps reach both 0 and 1 exactly.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

// Value can be exactly 1, so max can come up here, unlike in the integer version.
float RandomGenerator::Range(float min, float max) { return min + (max - min) * Value(); }

std::int32_t Random::Range(std::int32_t min, std::int32_t max) {
    return Runtime::Current().Random().Range(min, max);
}
float Random::Range(float min, float max) { return Runtime::Current().Random().Range(min, max); }
float Random::Value() { return Runtime::Current().Random().Value(); }
void Random::InitState(std::int32_t seed) {
    Runtime::Current().Random().Seed(static_cast<std::uint32_t>(seed));
}

}  // namespace engine
