#pragma once

#include <string_view>

#include "text_mesh.h"
#include "text_settings.h"

namespace engine {

// Lays a string out in its rect: one quad per code point, lines broken at
// line breaks and, when wrapping, at spaces (inside a word only when the
// word alone is too wide), then aligned.
class TextLayoutBuilder {
public:
    // Italic slant: horizontal shift per unit of height above the baseline.
    static constexpr float ItalicSlant = 0.21f;

    static void Build(std::string_view text, const TextSettings& settings, TextMesh& mesh);
};

}  // namespace engine
