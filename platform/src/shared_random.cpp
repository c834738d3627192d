/*
 * A PCG generator: a 64-bit state advances by multiply and add, and each result is scrambled from
 * the state before the step. The same seed gives the same sequence, provided calls come in the
 * same order, since NextFloat also uses up one NextUInt.
 */
#include "platform/shared_random.h"

namespace platform {

SharedRandom::SharedRandom(std::uint64_t seed) {
    NextUInt();
    state_ += seed;
    NextUInt();
}

std::uint32_t SharedRandom::NextUInt() {
    const std::uint64_t old = state_;
    state_ = old * Multiplier + Increment;
    const auto x = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto r = static_cast<std::uint32_t>(old >> 59u);
    // Rotates right by r. The mask turns the left shift into 0 when r is 0, as shifting 32 bits by
    // 32 is undefined.
    return (x >> r) | (x << ((32u - r) & 31u));
}

float SharedRandom::NextFloat() {
    // Keeps the top 24 bits, which a float holds exactly, so the largest result is
    // 16777215/16777216 and 1 is never reached.
    return static_cast<float>(NextUInt() >> 8u) * (1.0f / 16777216.0f);
}

}  // namespace platform
