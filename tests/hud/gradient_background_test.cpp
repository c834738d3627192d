/*
 * Checks the two-colour background by reading pixels of the rendered canvas and by looking at the
 * texture behind it. AddGradient builds the component on a full-canvas raw image, Render draws it,
 * and ColourAt samples the result at a given height. The gradient comes from a texture of only two
 * texels that the filter blends, which explains both the flat outer quarters and the slope between
 * them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/texture.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/ui_fixture.h"
#include "hud/gradient_background.h"

namespace tessaro {
namespace {

using namespace ui_testing;

// A gradient over the whole 1080 × 1920 canvas, drawn at 270 × 480.
class GradientBackgroundTest : public UITest {
protected:
    // A colour left out keeps the component's default, which is white at the bottom and black at
    // the top. The build scope delays start-up until image and colours are set.
    GradientBackground& AddGradient(std::optional<engine::Color> bottom = {},
                                    std::optional<engine::Color> top = {}) {
        engine::BuildScope scope;
        auto& raw = AddRect("Gradient", {0, 0}, {1080, 1920})
                        .sceneObject()
                        .AddComponent<engine::RawImage>();
        auto& gradient = raw.sceneObject().AddComponent<GradientBackground>();
        gradient.image = &raw;
        if (bottom) gradient.bottomColor = *bottom;
        if (top) gradient.topColor = *top;
        return gradient;
    }
    // The colour drawn at a height, as a fraction of the screen from its bottom.
    std::uint32_t ColourAt(float up) {
        // The canvas origin is its centre, so 0 maps to y = -960 and 0.1 to -768. Setting the
        // alpha byte leaves only the colour to compare.
        return PixelAtCanvas({0.0f, -960.0f + 1920.0f * up}) | 0xff;
    }
    static int RedOf(std::uint32_t rgba) { return static_cast<int>(rgba >> 24); }
};

TEST_F(GradientBackgroundTest, WhiteBelowBlackAboveFlatInTheOuterQuartersBlendedBetween) {
    const GradientBackground& gradient = AddGradient();
    Render();
    // Texel centres lie a quarter and three quarters up; beyond them clamping repeats the nearest
    // texel, so the colour stays flat.
    for (const float up : {0.02f, 0.12f, 0.24f}) EXPECT_EQ(Hex(ColourAt(up)), Hex(White)) << up;
    for (const float up : {0.76f, 0.88f, 0.98f}) EXPECT_EQ(Hex(ColourAt(up)), Hex(Black)) << up;
    // A straight blend between the texel centres, a quarter and three quarters up.
    for (const float up : {0.375f, 0.5f, 0.625f}) {
        // White fades over the middle half: 0.375 gives 191, 0.5 gives 128 and 0.625 gives 64. The
        // tolerance of 6 allows for sampling and rounding.
        const int expected = static_cast<int>(std::lround(255.0f * (0.75f - up) / 0.5f));
        const std::uint32_t seen = ColourAt(up);
        EXPECT_NEAR(RedOf(seen), expected, 6) << up << ": " << Hex(seen);
        EXPECT_EQ(seen >> 24, (seen >> 16) & 0xff) << "grey, " << Hex(seen);
        EXPECT_EQ(seen >> 24, (seen >> 8) & 0xff) << "grey, " << Hex(seen);
    }

    // The texture itself: two texels, the top one first, clamped and bilinear.
    const auto& texture = gradient.backgroundTexture;
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 1);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_EQ(texture->Pixels(), (std::vector<std::uint32_t>{Black, White}));
    EXPECT_EQ(texture->WrapMode(), engine::Texture::Wrap::Clamp);
    EXPECT_EQ(texture->FilterMode(), engine::Texture::Filter::Bilinear);
    EXPECT_EQ(gradient.image->GetTexture(), texture);
}

TEST_F(GradientBackgroundTest, SetColorRepaintsTheSameTextureAfterItWasDrawn) {
    GradientBackground& gradient =
        AddGradient(engine::Color{0, 0, 1, 1}, engine::Color{0, 1, 0, 1});
    Render();
    EXPECT_EQ(Hex(ColourAt(0.1f)), Hex(Blue));
    EXPECT_EQ(Hex(ColourAt(0.9f)), Hex(Green));
    // Keeps the texture that has already been drawn, to show below that SetColor repaints it and
    // does not replace it. The next render must therefore pick up changed pixels in a known
    // texture.
    const auto texture = gradient.backgroundTexture;

    // Bottom colour first, then top, while the texture stores the top texel first: hence white
    // before red in the pixels.
    gradient.SetColor({1, 0, 0, 1}, {1, 1, 1, 1});
    Render();
    EXPECT_EQ(gradient.backgroundTexture, texture);
    EXPECT_EQ(texture->Pixels(), (std::vector<std::uint32_t>{White, Red}));
    EXPECT_EQ(Hex(ColourAt(0.1f)), Hex(Red));
    EXPECT_EQ(Hex(ColourAt(0.9f)), Hex(White));
    // Halfway, half of white over red: red full, the others half.
    const std::uint32_t middle = ColourAt(0.5f);
    EXPECT_EQ(RedOf(middle), 255) << Hex(middle);
    EXPECT_NEAR(static_cast<int>((middle >> 16) & 0xff), 128, 6) << Hex(middle);
}

}  // namespace
}  // namespace tessaro
