#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/vector2.h"
#include "engine/core/vector3.h"
#include "engine/ui/rect.h"

namespace engine {

class SceneObject;

// The rect of a UI object, placed in its parent's rect. The anchors are
// fractions of the parent rect; the anchored position is the offset of the
// pivot from the anchor reference point (the parent rect's point at
// lerp(anchorMin, anchorMax, pivot)). That position lives in the object's
// Transform local position, so moving either moves both. Changing anchors,
// pivot or size keeps the anchored position: the rect moves with its
// anchors, and children keep theirs when this rect resizes. A parent without
// a RectTransform, or with a Canvas, counts as the canvas rect.
class RectTransform : public Component {
public:
    // The object's RectTransform, added if it has none.
    static RectTransform& Of(SceneObject& object);

    Vector2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 anchor);
    Vector2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 anchor);
    Vector2 Pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot);
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 size);

    // sizeDelta + (anchorMax − anchorMin) × the parent's size.
    Vector2 Size() const;
    // In its own local space: the pivot is the origin.
    engine::Rect Rect() const;
    // The rect this one is anchored in, in the parent's local space.
    engine::Rect ParentRect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 (&corners)[4]) const;
    // Moves on whenever any rect's anchors, pivot or size change.
    static std::uint64_t Revision() { return revision_; }

protected:
    void OnAttached() override;

private:
    // Runs the change, then puts every descendant back at its anchored position.
    template <class Fn>
    void KeepingAnchoredPositions(Fn&& change);
    Vector2 AnchorReference() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    static inline std::uint64_t revision_ = 0;
};

}  // namespace engine
