#pragma once

#include "engine/core/color.h"
#include "engine/core/vector3.h"

namespace engine {

// One live particle of a ParticleSystem, in world space.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float startSize = 0.0f;
    // After the size and colour over lifetime, as drawn.
    float size = 0.0f;
    Color startColor;
    Color color;
    float age = 0.0f;  // seconds
    float lifetime = 0.0f;
};

}  // namespace engine
