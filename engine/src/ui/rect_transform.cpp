/*
 * Works out a UI element's rectangle from its parent's rect, its anchors, pivot and size delta,
 * and keeps its place in the object's Transform. Rects are computed afresh on each call, climbing
 * from parent to parent until the canvas rect ends the chain. The anchored position is not stored
 * either: it is the local position less AnchorReference, so the setters rewrite local positions
 * when an input to that reference changes.
 */
#include "engine/ui/rect_transform.h"

#include <utility>
#include <vector>

#include "engine/core/component_cast.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

// Without clamping: anchors outside 0..1 place rects outside the parent.
float Mix(float a, float b, float t) { return a + (b - a) * t; }

void CollectDescendants(const Transform& transform,
                        std::vector<std::pair<RectTransform*, Vector2>>& out) {
    for (const Transform* child : transform.Children()) {
        if (auto* rect = child->sceneObject().GetComponent<RectTransform>()) {
            out.emplace_back(rect, rect->AnchoredPosition());
        }
        // Goes on below children without a RectTransform too, since one may sit deeper down.
        CollectDescendants(*child, out);
    }
}

}  // namespace

void RectTransform::OnAttached() {
    // A second one would be ignored: everything reads the first.
    for (const auto& component : sceneObject().Components()) {
        auto* other = ComponentCast<RectTransform>(component.get());
        if (other && other != this && other->IsAlive()) {
            Log::Warning("ui", sceneObject().Name() +
                                   " already has a RectTransform; the one added later is ignored");
            return;
        }
    }
}

RectTransform& RectTransform::Of(SceneObject& object) {
    if (auto* rect = object.GetComponent<RectTransform>()) return *rect;
    return object.AddComponent<RectTransform>();
}

template <class Fn>
void RectTransform::KeepingAnchoredPositions(Fn&& change) {
    ++revision_;
    // Read before the change, because AnchoredPosition subtracts a reference built from the fields
    // change() alters. A new size or pivot also moves the references of rects below, so theirs are
    // saved as well.
    const Vector2 own = AnchoredPosition();
    std::vector<std::pair<RectTransform*, Vector2>> kept;
    CollectDescendants(transform(), kept);
    change();
    SetAnchoredPosition(own);
    for (const auto& [rect, position] : kept) rect->SetAnchoredPosition(position);
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    if (anchor == anchorMin_) return;
    KeepingAnchoredPositions([&] { anchorMin_ = anchor; });
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    if (anchor == anchorMax_) return;
    KeepingAnchoredPositions([&] { anchorMax_ = anchor; });
}

void RectTransform::SetPivot(Vector2 pivot) {
    if (pivot == pivot_) return;
    KeepingAnchoredPositions([&] { pivot_ = pivot; });
}

void RectTransform::SetSizeDelta(Vector2 size) {
    if (size == sizeDelta_) return;
    KeepingAnchoredPositions([&] { sizeDelta_ = size; });
}

Vector2 RectTransform::AnchoredPosition() const {
    return transform().LocalPosition().XY() - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    const Vector2 reference = AnchorReference();
    // The anchored position has no depth, so the present z is carried over.
    const float z = transform().LocalPosition().z;
    transform().SetLocalPosition({reference.x + position.x, reference.y + position.y, z});
}

Vector2 RectTransform::AnchorReference() const {
    const engine::Rect parent = ParentRect();
    // With a parent rect from x -50, 100 wide, anchors 0 and 1 and pivot 0.5 give -50 + 100 * 0.5
    // = 0; both anchors at 1 give 50, whatever the pivot.
    return {parent.x + parent.width * Mix(anchorMin_.x, anchorMax_.x, pivot_.x),
            parent.y + parent.height * Mix(anchorMin_.y, anchorMax_.y, pivot_.y)};
}

engine::Rect RectTransform::ParentRect() const {
    const Transform* parent = transform().Parent();
    if (!parent || parent->sceneObject().GetComponent<Canvas>()) return Canvas::CanvasRect();
    if (const auto* rect = parent->sceneObject().GetComponent<RectTransform>()) return rect->Rect();
    return Canvas::CanvasRect();
}

Vector2 RectTransform::Size() const {
    if (GetComponent<Canvas>()) return Canvas::CanvasRect().Size();
    const engine::Rect parent = ParentRect();
    // Anchors 0 and 1 in a parent 100 wide with a delta of -20 give 80; equal anchors leave the
    // delta as the whole size.
    return {sizeDelta_.x + (anchorMax_.x - anchorMin_.x) * parent.width,
            sizeDelta_.y + (anchorMax_.y - anchorMin_.y) * parent.height};
}

engine::Rect RectTransform::Rect() const {
    if (GetComponent<Canvas>()) return Canvas::CanvasRect();
    const Vector2 size = Size();
    // The pivot is the local origin: 80 wide at pivot 0.5 runs from -40 to 40.
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    const engine::Rect r = Rect();
    const Transform& t = transform();
    corners[0] = t.TransformPoint({r.XMin(), r.YMin()});
    corners[1] = t.TransformPoint({r.XMin(), r.YMax()});
    corners[2] = t.TransformPoint({r.XMax(), r.YMax()});
    corners[3] = t.TransformPoint({r.XMax(), r.YMin()});
}

}  // namespace engine
