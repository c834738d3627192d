#pragma once

#include "engine/core/color.h"
#include "engine/ui/rect.h"
#include "engine/ui/text_anchor.h"

namespace engine {

// Everything a text's layout depends on besides its string.
struct TextSettings {
    int fontSize = 0;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;
    bool richText = false;
    Color color;
    Rect rect;
    // Screen pixels per canvas unit: glyphs are made at fontSize × this.
    float scaleFactor = 1.0f;

    bool operator==(const TextSettings&) const = default;
};

}  // namespace engine
