#pragma once

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/core/ref.h"

namespace engine {
class RawImage;
class Texture;
}  // namespace engine

namespace tessaro {

// A vertical two-colour gradient: a texture of two texels, one above the
// other, stretched over a raw image with bilinear filtering.
class GradientBackground : public engine::Behaviour {
public:
    // The widget that shows the gradient.
    engine::Ref<engine::RawImage> image;
    engine::Color bottomColor = engine::Color::White();
    engine::Color topColor = engine::Color::Black();
    // 1 pixel wide, 2 high; made when the behaviour is created.
    std::shared_ptr<engine::Texture> backgroundTexture;

    // color1 at the bottom, color2 at the top; shown on `image`.
    void SetColor(engine::Color color1, engine::Color color2);

protected:
    void Awake() override;
};

}  // namespace tessaro
