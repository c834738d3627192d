/*
 * Describes a rectangle of a texture together with its pivot, scale and border. Create checks its
 * input and repairs a bad scale or border, but gives null without a texture, which is why Rect can
 * use texture_ unchecked. The rectangle is stored as given and cut to the texture each time Rect
 * is called, and WorldSize follows that cut size.
 */
#include "engine/render/sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<engine::Texture> texture, RectInt rect,
                                       Vector2 pivot, float pixelsPerUnit, SpriteBorder border) {
    if (!texture) {
        Log::Error("render", "a sprite needs a texture");
        return nullptr;
    }
    // Written as a negated comparison so that NaN is caught as well as zero and negatives.
    if (!(pixelsPerUnit > 0.0f) || !std::isfinite(pixelsPerUnit)) {
        Log::Warning("render", "pixels per unit must be positive; using " +
                                   std::to_string(DefaultPixelsPerUnit));
        pixelsPerUnit = DefaultPixelsPerUnit;
    }
    if (border.IsNegative()) {
        Log::Warning("render", "a sprite's border cannot be negative; drawing it without one");
        border = {};
    }
    return std::make_shared<Sprite>(PassKey{}, std::move(texture), rect, pivot, pixelsPerUnit,
                                    border);
}

Sprite::Sprite(PassKey, std::shared_ptr<engine::Texture> texture, RectInt rect, Vector2 pivot,
               float pixelsPerUnit, SpriteBorder border)
    : texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit),
      border_(border) {}

RectInt Sprite::Rect() const {
    const int width = texture_->Width();
    const int height = texture_->Height();
    if (rect_.IsEmpty()) return {0, 0, width, height};
    // In 64 bits: x + width must not overflow on a careless rect.
    const auto clampTo = [](std::int64_t v, int limit) {
        return static_cast<int>(std::clamp<std::int64_t>(v, 0, limit));
    };
    const int left = clampTo(rect_.x, width);
    const int top = clampTo(rect_.y, height);
    const int right = clampTo(std::int64_t{rect_.x} + rect_.width, width);
    const int bottom = clampTo(std::int64_t{rect_.y} + rect_.height, height);
    // On a texture 100 wide, x 80 with width 50 is cut to a width of 20. A rect that starts at 120
    // has both edges clamped to 100 and comes out empty, which callers must check for.
    return {left, top, right - left, bottom - top};
}

Vector2 Sprite::WorldSize() const {
    const RectInt rect = Rect();
    return {static_cast<float>(rect.width) / pixelsPerUnit_,
            static_cast<float>(rect.height) / pixelsPerUnit_};
}

}  // namespace engine
