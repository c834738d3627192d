#pragma once

#include <cstdint>

namespace tessaro {

// Easing curves, stored per level in the level catalogue.
enum class LerpType : std::int32_t {
    Liner = 0,
    EaseInQuad = 1,
    EaseOutQuad = 2,
    EaseInOutQuad = 3,
    EaseInCubic = 4,
    EaseOutCubic = 5,
    EaseInOutCubic = 6,
    EaseInQuart = 7,
    EaseOutQuart = 8,
    EaseInOutQuart = 9,
    EaseInQuint = 10,
    EaseOutQuint = 11,
    EaseInOutQuint = 12,
};

// The curve's name as the catalogues write it ("EaseInQuad").
const char* ToString(LerpType type);

}  // namespace tessaro
