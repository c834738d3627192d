#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/ui/mesh_effect.h"

namespace tessaro {

// Lays a two-colour gradient over every character of the Text on its object,
// multiplying the vertex colours. After changing a field at run time, mark
// the Text dirty.
class UITextGradient : public engine::MeshEffect {
public:
    // At the top of each character, at angle 0.
    engine::Color m_color1 = engine::Color::White();
    // At the bottom of each character, at angle 0.
    engine::Color m_color2 = engine::Color::White();
    // Degrees, -180 to 180; turns the gradient anticlockwise.
    float m_angle = 0.0f;

    void ModifyMesh(std::vector<engine::UIVertex>& vertices,
                    const engine::TextLayout& layout) override;
};

}  // namespace tessaro
