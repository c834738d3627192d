#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/text_layout.h"
#include "engine/ui/ui_vertex.h"
#include "text_settings.h"

namespace engine {

class GlyphAtlas;

// What a Text keeps between frames: its layout, the atlases its glyphs come
// from, and the vertices after the mesh effects.
class TextMesh {
public:
    static constexpr std::uint16_t NoAtlas = 0xffff;

    // Built for these settings; stale once they or an atlas's picture changed.
    bool IsCurrent(const TextSettings& current) const;

    TextSettings settings;
    bool built = false;
    TextLayout layout;
    // For each character, the atlas its quad samples, or NoAtlas.
    std::vector<std::uint16_t> quadAtlas;
    std::vector<std::shared_ptr<GlyphAtlas>> atlases;
    std::vector<std::uint32_t> generations;

    // The layout's vertices after the effects, and the effects that ran.
    std::vector<UIVertex> drawn;
    std::vector<std::uint64_t> effects;
    bool drawnCurrent = false;
};

}  // namespace engine
