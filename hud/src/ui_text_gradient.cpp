/*
 * Multiplies a two-colour gradient into the vertex colours of text, in place, so the text's own
 * tint and alpha still count.
 */
#include "hud/ui_text_gradient.h"

#include <algorithm>
#include <cstddef>

#include "hud/ui_gradient_utils.h"

namespace tessaro {

void UITextGradient::ModifyMesh(std::vector<engine::UIVertex>& vertices,
                                const engine::TextLayout& /*layout*/) {
    if (!Enabled()) return;
    const engine::Vector2 dir = UIGradientUtils::RotationDir(m_angle);
    // Every character quad gets the whole gradient, so its own unit square is the frame.
    const UIGradientUtils::Matrix2x3 localPositionMatrix =
        UIGradientUtils::LocalPositionMatrix({0.0f, 0.0f, 1.0f, 1.0f}, dir);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        // Relies on the vertices coming in whole quads of four, in the order of VerticePositions.
        const engine::Vector2 corner = UIGradientUtils::VerticePositions[i % 4];
        // Turned corners can leave the range: at 45 degrees the corner (1, 1) gives 0.707 + 0.707
        // - 0.207 = 1.207, cut to 1.
        const float t = std::clamp((localPositionMatrix * corner).y, 0.0f, 1.0f);
        const engine::Color blend = engine::Color::Lerp(m_color2, m_color1, t);
        engine::Color& color = vertices[i].color;
        color = {color.r * blend.r, color.g * blend.g, color.b * blend.b, color.a * blend.a};
    }
}

}  // namespace tessaro
