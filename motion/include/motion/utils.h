#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "core/lerp_type.h"
#include "engine/core/routine.h"
#include "engine/core/vector2.h"
#include "engine/core/vector3.h"

namespace engine {
class Transform;
}

namespace tessaro {

// Motion routines and small helpers shared by gameplay and the HUD. Every
// routine ends early, without touching it again, if the moved object is destroyed.
class Utils {
public:
    // Time-based: follow the real frame time; the first change is made in the
    // frame the routine starts, and time <= 0 changes nothing.
    // World (x, y) from start to end; z becomes 0.
    static engine::Routine MoveToPositionRoutine(engine::Transform& transform,
                                                 engine::Vector2 startPosition,
                                                 engine::Vector2 endPosition, float time);
    // The same in the parent's space.
    static engine::Routine MoveToLocalPositionRoutine(engine::Transform& transform,
                                                      engine::Vector2 startPosition,
                                                      engine::Vector2 endPosition, float time);
    // World Euler angles, eased by the curve.
    static engine::Routine RotateToAngleRoutine(engine::Transform& transform,
                                                engine::Vector3 startRotation,
                                                engine::Vector3 endRotation, LerpType lerpType,
                                                float time);

    // Frame-counted: ceil(duration * 60) frames whatever the frame rate,
    // ending exactly on the target; duration <= 0 changes nothing.
    static constexpr float DefaultDuration = 0.2f;
    static constexpr float FramesPerSecond = 60.0f;
    static engine::Routine MoveTo(engine::Transform& transform, engine::Vector3 position,
                                  float duration = DefaultDuration);
    static engine::Routine MoveToLocal(engine::Transform& transform, engine::Vector3 position,
                                       float duration = DefaultDuration);
    static engine::Routine ScaleTo(engine::Transform& transform, engine::Vector3 scale,
                                   float duration = DefaultDuration);
    static engine::Routine RotateTo(engine::Transform& transform, engine::Vector3 rotation,
                                    float duration = DefaultDuration);

    // Speed-based: towards the position at `speed` units a second; a move
    // that stops making progress, or has 0.1 units or less to go, jumps there.
    static constexpr float SnapDistance = 0.1f;
    static engine::Routine MoveToPosition(engine::Transform& transform, engine::Vector3 position,
                                          float speed);
    // Along the parabola's points, then to the end point, then onSuccess.
    static engine::Routine MoveToPositionByParabola(engine::Transform& source,
                                                    const engine::Transform& startPoint,
                                                    const engine::Transform& endPoint,
                                                    int totalPoints, float entricity, float speed,
                                                    std::function<void()> onSuccess);
    // Points from the start towards the end (the end itself not included);
    // the two must differ in x.
    static std::vector<engine::Vector3> GetParabolicPositions(const engine::Transform& startPoint,
                                                              const engine::Transform& endPoint,
                                                              int totalPoints, float entricity);

    // True when a draw from 0 to 99 is at most `chance`: 0 still succeeds
    // once in a hundred, 99 and above always.
    static bool CanDoWithChance(float chance);
    // Whether the primary pointer is over any UI element.
    static bool IsPointerOverUiObject();

    template <class T>
    static void Swap(std::vector<T>& list, int index0, int index1) {
        std::swap(list.at(static_cast<std::size_t>(index0)),
                  list.at(static_cast<std::size_t>(index1)));
    }
};

}  // namespace tessaro
