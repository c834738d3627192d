#pragma once

#include <functional>

#include "engine/core/routine.h"
#include "engine/core/vector3.h"

namespace engine {
class Behaviour;
}

namespace tessaro {

class LerpExtensions {
public:
    // Calls action(timer / duration) once per frame, from the frame it starts
    // until the timer reaches the duration; the fraction is not clamped, so
    // the last call gets 1 or a little more. Nothing is called for duration <= 0.
    static engine::Routine Lerp(float duration, std::function<void(float)> action);
    // The same, passing from + (to - from) * fraction with the fraction
    // clamped, so it ends exactly on `to`. The behaviour is not used.
    static engine::Routine Lerp(engine::Behaviour* behaviour, float from, float to, float duration,
                                std::function<void(float)> action);
    static engine::Routine Lerp(engine::Behaviour* behaviour, engine::Vector3 from,
                                engine::Vector3 to, float duration,
                                std::function<void(engine::Vector3)> action);
};

}  // namespace tessaro
