#pragma once

#include "engine/core/color.h"

namespace engine {

// The colours every screen's words share. A screen's own colours go in a
// palette derived from this one, so that all are named alike.
struct UiPalette {
    static constexpr Color Text{1.0f, 1.0f, 1.0f, 1.0f};
    // Titles, records, what stands out.
    static constexpr Color Gold{1.0f, 0.86f, 0.42f, 1.0f};
    // Captions and second lines.
    static constexpr Color Soft{0.82f, 0.85f, 1.0f, 1.0f};
};

}  // namespace engine
