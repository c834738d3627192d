#pragma once

#include "engine/core/vector2.h"

namespace tessaro::scenes {

// Where things stand in the world (units; the camera shows 20 units of
// height around the origin): the target's centre and size, the knife's
// measures, and the drawing order of the layers.
struct Layout {
    static constexpr engine::Vector2 TargetCentre{0.0f, 2.5f};
    static constexpr float TargetRadius = 2.0f;
    // The knife's collider covers its blade, centred on the knife's position;
    // the handle is drawn below it.
    static constexpr engine::Vector2 KnifeBlade{0.3f, 1.2f};
    static constexpr float CameraHalfHeight = 10.0f;

    static constexpr int KnifeOrder = 5;  // behind the target
    static constexpr int TargetOrder = 10;
    static constexpr int FaceOrder = 11;
    static constexpr int RimObjectOrder = 12;
    static constexpr int PieceOrder = 15;
    static constexpr int ParticleOrder = 20;
};

}  // namespace tessaro::scenes
