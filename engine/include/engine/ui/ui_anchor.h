#pragma once

#include "engine/core/vector2.h"

namespace engine {

// The points of a parent's rect that widgets are placed from (see UiPlace),
// in fractions of it, y up.
struct UiAnchor {
    static constexpr Vector2 TopLeft{0.0f, 1.0f};
    static constexpr Vector2 Top{0.5f, 1.0f};
    static constexpr Vector2 TopRight{1.0f, 1.0f};
    static constexpr Vector2 Left{0.0f, 0.5f};
    static constexpr Vector2 Middle{0.5f, 0.5f};
    static constexpr Vector2 Right{1.0f, 0.5f};
    static constexpr Vector2 BottomLeft{0.0f, 0.0f};
    static constexpr Vector2 Bottom{0.5f, 0.0f};
    static constexpr Vector2 BottomRight{1.0f, 0.0f};
};

}  // namespace engine
