#pragma once

#include "core/lerp_type.h"

namespace tessaro {

// The easing curves, for any t: nothing is clamped, and t < 0.5 picks the
// first half of the in-out curves (0.5 itself the second).
class EasyType {
public:
    static float Liner(float t) { return t; }
    static float EaseInQuad(float t) { return t * t; }
    static float EaseOutQuad(float t) { return t * (2 - t); }
    static float EaseInOutQuad(float t) { return t < 0.5f ? 2 * t * t : (4 - 2 * t) * t - 1; }
    static float EaseInCubic(float t) { return t * t * t; }
    static float EaseOutCubic(float t) { return (t - 1) * (t - 1) * (t - 1) + 1; }
    static float EaseInOutCubic(float t) {
        return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
    }
    static float EaseInQuart(float t) { return t * t * t * t; }
    static float EaseOutQuart(float t) { return 1 - Pow4(t - 1); }
    static float EaseInOutQuart(float t) { return t < 0.5f ? 8 * Pow4(t) : 1 - 8 * Pow4(t - 1); }
    static float EaseInQuint(float t) { return Pow4(t) * t; }
    static float EaseOutQuint(float t) { return 1 + Pow4(t - 1) * (t - 1); }
    static float EaseInOutQuint(float t) {
        return t < 0.5f ? 16 * Pow4(t) * t : 1 + 16 * Pow4(t - 1) * (t - 1);
    }

    // The curve of that name; t itself for Liner and for values outside the list.
    static float MatchedLerpType(LerpType lerpType, float t);

private:
    static float Pow4(float t) { return t * t * t * t; }
};

}  // namespace tessaro
