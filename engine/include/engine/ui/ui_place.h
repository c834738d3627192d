#pragma once

#include <string>

#include "engine/core/vector2.h"

namespace engine {

class SceneObject;
class Transform;

// Where a widget sits in its parent's rect, for screens built in code: in
// reference pixels (1080 × 1920, y up), anchors in fractions of the parent.
struct UiPlace {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position;
    Vector2 size{100.0f, 100.0f};

    static UiPlace Stretch() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}; }
    // Pinned by its own matching corner or edge to the anchor point.
    static UiPlace At(Vector2 anchor, Vector2 position, Vector2 size) {
        return {anchor, anchor, anchor, position, size};
    }
    // Centred on `position` from the anchor point.
    static UiPlace From(Vector2 anchor, Vector2 position, Vector2 size) {
        return {anchor, anchor, {0.5f, 0.5f}, position, size};
    }
    // Centred on `position` from the parent's centre.
    static UiPlace Centre(Vector2 position, Vector2 size) {
        return From({0.5f, 0.5f}, position, size);
    }
};

// A new object with a RectTransform placed so.
SceneObject& CreateWidget(const std::string& name, Transform* parent, const UiPlace& place);

}  // namespace engine
