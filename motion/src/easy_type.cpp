/*
 * Picks an easing function by its enum value at run time, so a motion routine can take the curve
 * as a parameter; at t = 0.5, EaseInQuad gives 0.25 and EaseOutQuad 0.75.
 */
#include "motion/easy_type.h"

namespace tessaro {

float EasyType::MatchedLerpType(LerpType lerpType, float t) {
    // Without a default label, compilers can warn when a new LerpType has no case here.
    switch (lerpType) {
        case LerpType::EaseInQuad: return EaseInQuad(t);
        case LerpType::EaseOutQuad: return EaseOutQuad(t);
        case LerpType::EaseInOutQuad: return EaseInOutQuad(t);
        case LerpType::EaseInCubic: return EaseInCubic(t);
        case LerpType::EaseOutCubic: return EaseOutCubic(t);
        case LerpType::EaseInOutCubic: return EaseInOutCubic(t);
        case LerpType::EaseInQuart: return EaseInQuart(t);
        case LerpType::EaseOutQuart: return EaseOutQuart(t);
        case LerpType::EaseInOutQuart: return EaseInOutQuart(t);
        case LerpType::EaseInQuint: return EaseInQuint(t);
        case LerpType::EaseOutQuint: return EaseOutQuint(t);
        case LerpType::EaseInOutQuint: return EaseInOutQuint(t);
        case LerpType::Liner: break;
    }
    return t;
}

}  // namespace tessaro
