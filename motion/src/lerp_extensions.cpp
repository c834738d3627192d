#include "motion/lerp_extensions.h"

#include <algorithm>
#include <utility>

#include "engine/core/time.h"

namespace tessaro {
namespace {

// Hands the step the fraction of `duration` gone, once a frame until it is
// all gone. The step is kept in the routine's own frame: wrapping one
// function in another would allocate at every start (a health bar at every hit).
template <class Step>
engine::Routine Fractions(float duration, Step step) {
    float timer = 0.0f;
    while (timer < duration) {
        timer += engine::Time::DeltaTime();
        step(timer / duration);
        co_await engine::NextFrame();
    }
}

}  // namespace

engine::Routine LerpExtensions::Lerp(float duration, std::function<void(float)> action) {
    return Fractions(duration, std::move(action));
}

engine::Routine LerpExtensions::Lerp(engine::Behaviour* /*behaviour*/, float from, float to,
                                     float duration, std::function<void(float)> action) {
    return Fractions(duration, [from, to, action = std::move(action)](float fraction) {
        action(from + (to - from) * std::clamp(fraction, 0.0f, 1.0f));
    });
}

engine::Routine LerpExtensions::Lerp(engine::Behaviour* /*behaviour*/, engine::Vector3 from,
                                     engine::Vector3 to, float duration,
                                     std::function<void(engine::Vector3)> action) {
    return Fractions(duration, [from, to, action = std::move(action)](float fraction) {
        action(engine::Vector3::Lerp(from, to, fraction));
    });
}

}  // namespace tessaro
