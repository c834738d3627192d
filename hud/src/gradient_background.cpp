/*
 * Draws a two-colour vertical gradient from a texture of two pixels, leaving the blend between
 * them to bilinear filtering. Awake creates the texture and SetColor refills it, so a SetColor
 * before Awake changes nothing.
 */
#include "hud/gradient_background.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/raw_image.h"

namespace tessaro {
namespace {

std::uint32_t Channel(float value) {
    // Clamping keeps a channel within 0 to 255, so the shifted bytes in Rgba cannot overlap; 0.5
    // gives 128.
    return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

std::uint32_t Rgba(engine::Color c) {
    return (Channel(c.r) << 24) | (Channel(c.g) << 16) | (Channel(c.b) << 8) | Channel(c.a);
}

}  // namespace

void GradientBackground::Awake() {
    backgroundTexture = engine::Texture::FromPixels(1, 2, {Rgba(topColor), Rgba(bottomColor)});
    if (backgroundTexture) {
        backgroundTexture->SetWrapMode(engine::Texture::Wrap::Clamp);
        backgroundTexture->SetFilterMode(engine::Texture::Filter::Bilinear);
    }
    SetColor(bottomColor, topColor);
}

// color1 is the bottom colour and color2 the top one.
void GradientBackground::SetColor(engine::Color color1, engine::Color color2) {
    if (!backgroundTexture) return;
    // Rows run from the top.
    backgroundTexture->SetPixels({Rgba(color2), Rgba(color1)});
    if (image) image->SetTexture(backgroundTexture);
}

}  // namespace tessaro
