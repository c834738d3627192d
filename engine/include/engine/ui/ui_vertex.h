#pragma once

#include "engine/core/color.h"
#include "engine/core/vector2.h"

namespace engine {

// One corner of a UI quad.
struct UIVertex {
    // Canvas units, in the local space of the widget's rect (origin at its pivot).
    Vector2 position;
    Color color;
    // Fraction of the texture, v down from its top edge.
    Vector2 uv;
};

}  // namespace engine
