#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/core/vector2.h"
#include "engine/render/rect_int.h"
#include "engine/render/sprite_border.h"

namespace engine {

class Texture;

// A part of a texture to draw, with the point it is placed by, its scale and
// the border a sliced image keeps at its own size.
class Sprite {
    // Only the factories can name it, so only they can construct one.
    struct PassKey {
        explicit PassKey() = default;
    };

public:
    static constexpr float DefaultPixelsPerUnit = 100.0f;

    // rect is in texture pixels, origin at the top-left corner of the picture;
    // empty takes the whole texture. pivot is a fraction of the rect with
    // (0, 0) its bottom-left corner. Nothing (and an error) without a texture;
    // a negative border is refused with a warning and none is kept.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<engine::Texture> texture,
                                          RectInt rect = {}, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = DefaultPixelsPerUnit,
                                          SpriteBorder border = {});

    Sprite(PassKey, std::shared_ptr<engine::Texture> texture, RectInt rect, Vector2 pivot,
           float pixelsPerUnit, SpriteBorder border);

    const std::shared_ptr<engine::Texture>& Texture() const { return texture_; }
    // The rect as drawn: the whole texture when none was given, always within
    // the texture (so it decodes the texture if needed).
    RectInt Rect() const;
    Vector2 Pivot() const { return pivot_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    // Zero unless the sprite is made to be sliced.
    const SpriteBorder& Border() const { return border_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // Rect size over pixels per unit, in world units.
    Vector2 WorldSize() const;

private:
    std::shared_ptr<engine::Texture> texture_;
    RectInt rect_;
    Vector2 pivot_;
    float pixelsPerUnit_;
    SpriteBorder border_;
    std::string name_;
};

}  // namespace engine
