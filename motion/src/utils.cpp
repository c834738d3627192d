/*
 * Implements the motion routines as coroutines that change a transform once per frame and then
 * wait for the next one. Two templates carry most of the work: one counts frames, the other adds
 * up frame time, and the public methods supply the accessors to use. The parabola routine chains
 * speed-based moves through precomputed points. Each routine takes a Ref to the moved object
 * before its first wait and tests it before touching the transform again, since the object may be
 * destroyed while the routine is suspended.
 */
#include "motion/utils.h"

#include <algorithm>
#include <cmath>

#include "core/data.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/ui_raycast.h"
#include "motion/easy_type.h"

namespace tessaro {
namespace {

using engine::Quaternion;
using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

int FramesFor(float duration) {
    // In float, as the frame count is defined: 0.2 s is 12 frames, not 13.
    const float frames = duration * Utils::FramesPerSecond;
    return frames > 0.0f ? static_cast<int>(std::ceil(frames)) : 0;
}

// Interpolates something of the transform over a fixed number of frames.
template <class Value, class Read, class Write, class Mix>
engine::Routine FrameCounted(Transform& transform, Value target, float duration, Read read,
                             Write write, Mix mix) {
    const Ref<SceneObject> alive(transform.sceneObject());
    const int frames = FramesFor(duration);
    // Read once, before the first write: each frame is mixed from this value, so changes made by
    // others meanwhile are overwritten rather than added.
    const Value start = read(transform);
    for (int i = 0; i < frames; ++i) {
        if (!alive) co_return;
        // Counting from i + 1 makes the first frame move already and the last fraction exactly 1:
        // 12 frames run from 1/12 to 12/12.
        write(transform,
              mix(start, target, static_cast<float>(i + 1) / static_cast<float>(frames)));
        co_await engine::NextFrame();
    }
}

template <class Write>
engine::Routine TimedMove(Transform& transform, Vector2 start, Vector2 end, float time,
                          Write write) {
    const Ref<SceneObject> alive(transform.sceneObject());
    float timer = 0.0f;
    while (timer < time) {
        if (!alive) co_return;
        timer += engine::Time::DeltaTime();
        // The last fraction can pass 1: with time 0.1 and frames of 0.04 s it goes 0.4, 0.8, 1.2.
        // Where the move ends therefore depends on how Lerp treats such values.
        const Vector2 p = Vector2::Lerp(start, end, timer / time);
        write(transform, Vector3{p.x, p.y, 0.0f});
        co_await engine::NextFrame();
    }
}

}  // namespace

engine::Routine Utils::MoveToPositionRoutine(Transform& transform, Vector2 startPosition,
                                             Vector2 endPosition, float time) {
    return TimedMove(transform, startPosition, endPosition, time,
                     [](Transform& t, Vector3 p) { t.SetPosition(p); });
}

engine::Routine Utils::MoveToLocalPositionRoutine(Transform& transform, Vector2 startPosition,
                                                  Vector2 endPosition, float time) {
    return TimedMove(transform, startPosition, endPosition, time,
                     [](Transform& t, Vector3 p) { t.SetLocalPosition(p); });
}

engine::Routine Utils::RotateToAngleRoutine(Transform& transform, Vector3 startRotation,
                                            Vector3 endRotation, LerpType lerpType, float time) {
    const Ref<SceneObject> alive(transform.sceneObject());
    float timer = 0.0f;
    while (timer < time) {
        if (!alive) co_return;
        timer += engine::Time::DeltaTime();
        const float f = EasyType::MatchedLerpType(lerpType, timer / time);
        // The angles are mixed as plain numbers, so 350 to 10 degrees passes through 180 instead
        // of taking the 20 degree way round.
        transform.SetEulerAngles(Vector3::Lerp(startRotation, endRotation, f));
        co_await engine::NextFrame();
    }
}

engine::Routine Utils::MoveTo(Transform& transform, Vector3 position, float duration) {
    return FrameCounted(
        transform, position, duration, [](const Transform& t) { return t.Position(); },
        [](Transform& t, Vector3 v) { t.SetPosition(v); }, Vector3::Lerp);
}

engine::Routine Utils::MoveToLocal(Transform& transform, Vector3 position, float duration) {
    return FrameCounted(
        transform, position, duration, [](const Transform& t) { return t.LocalPosition(); },
        [](Transform& t, Vector3 v) { t.SetLocalPosition(v); }, Vector3::Lerp);
}

engine::Routine Utils::ScaleTo(Transform& transform, Vector3 scale, float duration) {
    return FrameCounted(
        transform, scale, duration, [](const Transform& t) { return t.LocalScale(); },
        [](Transform& t, Vector3 v) { t.SetLocalScale(v); }, Vector3::Lerp);
}

engine::Routine Utils::RotateTo(Transform& transform, Vector3 rotation, float duration) {
    // Works on the local rotation and mixes quaternions, so unlike RotateToAngleRoutine the path
    // does not follow the Euler angles given.
    return FrameCounted(
        transform, Quaternion::Euler(rotation), duration,
        [](const Transform& t) { return t.LocalRotation(); },
        [](Transform& t, Quaternion q) { t.SetLocalRotation(q); }, Quaternion::Lerp);
}

engine::Routine Utils::MoveToPosition(Transform& transform, Vector3 position, float speed) {
    const Ref<SceneObject> alive(transform.sceneObject());
    std::vector<float> seen;
    float d = Vector3::Distance(transform.Position(), position);
    // A distance met before, compared exactly, means no progress. At speed 0 and distance 1, the
    // first pass records 1, the move leaves it at 1, and the loop ends. In a normal run of 1 unit
    // a frame, 2.05 shrinks to 1.05, then 0.05, which is within the snap distance.
    while (std::find(seen.begin(), seen.end(), d) == seen.end() && d > SnapDistance) {
        seen.push_back(d);
        transform.SetPosition(Vector3::MoveTowards(transform.Position(), position,
                                                   speed * engine::Time::DeltaTime()));
        d = Vector3::Distance(transform.Position(), position);
        co_await engine::NextFrame();
        // Tested straight after the wait, because both another pass and the final jump below write
        // to the transform.
        if (!alive) co_return;
    }
    transform.SetPosition(position);
}

std::vector<Vector3> Utils::GetParabolicPositions(const Transform& startPoint,
                                                  const Transform& endPoint, int totalPoints,
                                                  float entricity) {
    const Vector3 start = startPoint.Position();
    const Vector3 end = endPoint.Position();
    const float dx = end.x - start.x;
    const float dy = end.y - start.y;
    // The curvature changes sign when the start is higher than the end; equal heights keep the
    // sign given.
    const float e = entricity * (start.y > end.y ? -1.0f : 1.0f);
    // Solves e * dx * dx + b * dx = dy, so the curve through the start also meets the end. For dx
    // = 4, dy = 2 and e = -0.5, b is 2.5; four points then have x offsets 0, 1, 2, 3 and y offsets
    // 0, 2, 3, 3, and x = 4 would give 2.
    const float b = (dy - e * dx * dx) / dx;
    std::vector<Vector3> points;
    for (int i = 0; i < totalPoints; ++i) {
        const float x = dx / static_cast<float>(totalPoints) * static_cast<float>(i);
        points.push_back(start + Vector3{x, e * x * x + b * x, 0.0f});
    }
    return points;
}

engine::Routine Utils::MoveToPositionByParabola(Transform& source, const Transform& startPoint,
                                                const Transform& endPoint, int totalPoints,
                                                float entricity, float speed,
                                                std::function<void()> onSuccess) {
    const Ref<SceneObject> alive(source.sceneObject());
    // The end point is read again after many frames, so it needs a Ref of its own; the start point
    // is used only while the points are computed.
    const Ref<SceneObject> end(endPoint.sceneObject());
    for (const Vector3& point :
         GetParabolicPositions(startPoint, endPoint, totalPoints, entricity)) {
        // The first point is the start itself, so a source standing elsewhere travels there first.
        co_await MoveToPosition(source, point, speed);
        if (!alive) co_return;
    }
    if (!end) co_return;
    // Uses the end's present position, so the last leg goes to where it is now, though the curve
    // was laid out for where it was.
    co_await MoveToPosition(source, endPoint.Position(), speed);
    if (!alive) co_return;
    // Reached only when both objects lasted; an early end reports nothing. The function must not
    // be empty.
    onSuccess();
}

bool Utils::CanDoWithChance(float chance) {
    const std::int32_t r = Data::GetRandomNumber(0, 100);
    // A chance of 30 accepts the draws 0 to 30, 31 of the 100; a negative one never succeeds.
    return static_cast<float>(r) <= chance;
}

bool Utils::IsPointerOverUiObject() {
    return !engine::UIRaycastAll(engine::Input::PointerPosition()).empty();
}

}  // namespace tessaro
