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

engine::Routine LerpExtensions::Lerp(engine::Behaviour* /*behaviour*/, float from, float to,
                                     float duration, std::function<void(float)> action) {
    std::function<void(float)> step = [from, to, action = std::move(action)](float fraction) {
        action(from + (to - from) * std::clamp(fraction, 0.0f, 1.0f));
    };
    engine::Routine fraction = Lerp(duration, std::move(step));
    co_await fraction;
}

engine::Routine LerpExtensions::Lerp(engine::Behaviour* /*behaviour*/, engine::Vector3 from,
                                     engine::Vector3 to, float duration,
                                     std::function<void(engine::Vector3)> action) {
    std::function<void(float)> step = [from, to, action = std::move(action)](float fraction) {
        action(engine::Vector3::Lerp(from, to, fraction));
    };
    engine::Routine fraction = Lerp(duration, std::move(step));
    co_await fraction;
}

}  // namespace tessaro
