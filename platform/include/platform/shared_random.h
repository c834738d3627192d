#pragma once

#include <cstdint>

namespace platform {

// The shared random generator of a platform match: both players of a match
// seed it with the match's seed and so draw the same values in the same order.
//
// It is PCG32 (PCG-XSH-RR, 64-bit state, 32-bit output) on stream 54:
//   increment = (54 << 1) | 1
//   step:   old = state; state = old * 6364136223846793005 + increment
//           x = ((old >> 18) ^ old) >> 27; r = old >> 59
//           output = rotate-right(x (32 bits), r)
//   seed s: state = 0; step; state += s; step
//   value:  (output >> 8) / 2^24, a float in [0, 1) that never reaches 1
class SharedRandom {
public:
    explicit SharedRandom(std::uint64_t seed);

    std::uint32_t NextUInt();
    // In [0, 1).
    float NextFloat();

private:
    static constexpr std::uint64_t Multiplier = 6364136223846793005ull;
    static constexpr std::uint64_t Increment = (54ull << 1) | 1ull;
    std::uint64_t state_ = 0;
};

}  // namespace platform
