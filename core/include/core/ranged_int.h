#pragma once

#include <cstdint>

namespace tessaro {

// An integer range, both ends included.
struct RangedInt {
    std::int32_t min = 0;
    std::int32_t max = 0;

    constexpr RangedInt() = default;
    constexpr RangedInt(std::int32_t minimum, std::int32_t maximum) : min(minimum), max(maximum) {}

    // From min to max, both included, through the game's one random entry point.
    std::int32_t GetIntRandomValue() const;
};

}  // namespace tessaro
