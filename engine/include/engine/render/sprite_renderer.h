#pragma once

#include <memory>
#include <utility>

#include "engine/core/color.h"
#include "engine/render/renderer.h"

namespace engine {

class Sprite;

// Draws a sprite at its object: a quad of the sprite's world size, placed by
// its pivot and carried by the object's whole world matrix, so a turn about
// x or y foreshortens or mirrors it as it would in 3D.
class SpriteRenderer : public Renderer {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    // Multiplies the texture; its alpha blends.
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }

    void Draw(const RenderContext& context) override;

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::White();
};

}  // namespace engine
