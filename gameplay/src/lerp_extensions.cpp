#include "gameplay/lerp_extensions.h"

#include <algorithm>

#include "engine/core/time.h"

namespace tessaro {

engine::Routine LerpExtensions::Lerp(float duration, std::function<void(float)> action) {
    float timer = 0.0f;
    while (timer < duration) {
        timer += engine::Time::DeltaTime();
        action(timer / duration);
        co_await engine::NextFrame();
    }
}

// The same steps as Lerp(duration, action), written out: wrapping the action
// in another function would allocate at every start (a health bar at every hit).
engine::Routine LerpExtensions::Lerp(engine::Behaviour* /*behaviour*/, float from, float to,
                                     float duration, std::function<void(float)> action) {
    float timer = 0.0f;
    while (timer < duration) {
        timer += engine::Time::DeltaTime();
        action(from + (to - from) * std::clamp(timer / duration, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
}

engine::Routine LerpExtensions::Lerp(engine::Behaviour* /*behaviour*/, engine::Vector3 from,
                                     engine::Vector3 to, float duration,
                                     std::function<void(engine::Vector3)> action) {
    float timer = 0.0f;
    while (timer < duration) {
        timer += engine::Time::DeltaTime();
        action(engine::Vector3::Lerp(from, to, timer / duration));
        co_await engine::NextFrame();
    }
}

}  // namespace tessaro
