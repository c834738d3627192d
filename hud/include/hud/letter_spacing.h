#pragma once

#include <vector>

#include "engine/ui/mesh_effect.h"

namespace tessaro {

// Spreads the letters of the Text on its object: each line's letters move
// apart by `spacing` hundredths of the font size, the line kept to its
// alignment (left, centre or right).
class LetterSpacing : public engine::MeshEffect {
public:
    // The tags that take up no room, skipped when letters are counted.
    static constexpr const char* SupportedTagRegexPattersn =
        "<b>|</b>|<i>|</i>|<size=.*?>|</size>|<color=.*?>|</color>|<material=.*?>|</material>";

    // Skips the tags, when the Text has rich text on too.
    bool useRichText = false;
    // Hundredths of the font size; set it through SetSpacing at run time.
    float m_spacing = 0.0f;

    float spacing() const { return m_spacing; }
    // A new value marks the Text for rebuilding; the same value does nothing.
    void SetSpacing(float value);

    void ModifyMesh(std::vector<engine::UIVertex>& vertices,
                    const engine::TextLayout& layout) override;

protected:
    void Start() override;
};

}  // namespace tessaro
