#pragma once

#include <array>
#include <cstdint>

namespace tessaro {

// Knuth's subtractive generator, in the exact form every copy of the game
// must share: two players who seed it alike draw the same sequence.
class SubtractiveRandom {
public:
    explicit SubtractiveRandom(std::int32_t seed);

    // lo + floor(sample × (hi − lo)): from lo to hi − 1; lo when lo = hi.
    std::int32_t Next(std::int32_t lo, std::int32_t hi);
    // A sample in [0, 1).
    double NextDouble();

private:
    static constexpr std::int32_t Big = 2147483647;
    std::int32_t InternalSample();

    std::array<std::int32_t, 56> table{};
    int next = 0;
    int nextPlus = 21;
};

}  // namespace tessaro
