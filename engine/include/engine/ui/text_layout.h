#pragma once

#include <vector>

#include "engine/ui/ui_vertex.h"

namespace engine {

// A laid-out string: four vertices per character (code point) of the string,
// in the order top-left, top-right, bottom-right, bottom-left, so character i
// owns vertices 4i .. 4i + 3. Spaces, line breaks and rich-text tags get
// zero-area quads at the pen position on the baseline.
struct TextLayout {
    std::vector<UIVertex> vertices;

    struct Line {
        int firstCharacter;
        int characterCount;  // including its trailing spaces and line break
        float top;           // y of its top edge, in the rect's space
        float height;
        float width;                // of its visible characters
        bool wrappedAutomatically;  // ends where wrapping broke it, not at a line break
    };
    std::vector<Line> lines;
};

}  // namespace engine
