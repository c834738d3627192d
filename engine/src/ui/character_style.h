#pragma once

#include "engine/core/color.h"

namespace engine {

// How one character of a text is drawn.
struct CharacterStyle {
    bool bold = false;
    bool italic = false;
    int size = 0;  // canvas pixels
    Color color;
    // Part of a rich-text tag: laid out with no size.
    bool isTag = false;
};

}  // namespace engine
