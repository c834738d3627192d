#pragma once

namespace engine {

// One glyph of an atlas, in the atlas's pixels.
struct Glyph {
    // Its ink in the atlas, origin top-left; an empty box for blank glyphs.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // Left edge of the ink from the pen, and its top edge above the baseline.
    int left = 0;
    int top = 0;
    int advance = 0;

    bool HasInk() const { return width > 0 && height > 0; }
};

}  // namespace engine
