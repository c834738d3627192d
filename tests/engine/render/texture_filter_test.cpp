#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/quaternion.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/ui_fixture.h"

using namespace engine;
using namespace ui_testing;

namespace {

// A picture 400 × 800 canvas units (100 × 200 pixels) at the canvas's centre,
// of a texture two texels high: black above white.
class TextureFilterTest : public UITest {
protected:
    static std::shared_ptr<Texture> BlackOverWhite() {
        return Texture::FromPixels(1, 2, {Black, White});
    }
    RawImage& AddRawImage(std::shared_ptr<Texture> texture) {
        auto& raw = AddRect("raw", {0, 0}, {400, 800}).sceneObject().AddComponent<RawImage>();
        raw.SetTexture(std::move(texture));
        return raw;
    }
    // The red channel where a point of the picture shows: `down` is the
    // fraction of its height from its top edge, on its vertical centre line.
    int GreyAt(const Graphic& picture, float down) {
        const Vector3 world =
            picture.transform().TransformPoint({0.0f, 400.0f - 800.0f * down, 0.0f});
        const Vector3 canvas = CanvasTransform().InverseTransformPoint(world);
        return static_cast<int>(PixelAtCanvas({canvas.x, canvas.y}) >> 24);
    }
    // What bilinear filtering shows there: flat to the texel centres at a
    // quarter and three quarters, a straight blend between them.
    static int BlendAt(float down) {
        const float t = std::clamp((down - 0.25f) / 0.5f, 0.0f, 1.0f);
        return static_cast<int>(std::lround(255.0f * t));
    }
};

constexpr float Probes[] = {0.1f, 0.2f, 0.35f, 0.5f, 0.65f, 0.8f, 0.95f};

TEST_F(TextureFilterTest, ARawImageBlendsBetweenTexelCentresHoweverItIsTurned) {
    const struct {
        const char* what;
        Vector3 euler;
        Vector3 scale;
    } cases[] = {
        {"upright", {0, 0, 0}, {1, 1, 1}},
        {"a quarter turn", {0, 0, 90}, {1, 1, 1}},
        {"turned 30 degrees", {0, 0, 30}, {1, 1, 1}},
        {"upside down", {0, 0, 180}, {1, 1, 1}},
        {"mirrored left to right", {0, 0, 0}, {-1, 1, 1}},
        {"mirrored and turned", {0, 0, 45}, {1, -1, 1}},
    };
    RawImage& raw = AddRawImage(BlackOverWhite());
    EXPECT_EQ(raw.GetTexture()->FilterMode(), Texture::Filter::Bilinear) << "the default";
    for (const auto& c : cases) {
        raw.transform().SetLocalEulerAngles(c.euler);
        raw.transform().SetLocalScale(c.scale);
        Render();
        // The picture turns and mirrors with its rect: its top stays at the rect's top.
        for (const float down : Probes) {
            EXPECT_NEAR(GreyAt(raw, down), BlendAt(down), 8) << c.what << " at " << down;
        }
    }
}

TEST_F(TextureFilterTest, PointFilteringKeepsTexelsWholeAndAChangeReachesADrawnTexture) {
    const auto texture = BlackOverWhite();
    RawImage& raw = AddRawImage(texture);
    Render();
    EXPECT_NEAR(GreyAt(raw, 0.5f), 128, 8);
    texture->SetFilterMode(Texture::Filter::Point);
    EXPECT_EQ(texture->FilterMode(), Texture::Filter::Point);
    Render();
    for (const float down : {0.1f, 0.3f, 0.45f, 0.55f, 0.7f, 0.9f}) {
        EXPECT_EQ(GreyAt(raw, down), down < 0.5f ? 0 : 255) << down;
    }
    texture->SetFilterMode(Texture::Filter::Bilinear);
    Render();
    EXPECT_NEAR(GreyAt(raw, 0.35f), BlendAt(0.35f), 8);
}

TEST_F(TextureFilterTest, AnUprightImageOfOneColourFollowsItsTexturesFilter) {
    const auto texture = BlackOverWhite();
    auto& image = AddImage("image", {0, 0}, {400, 800});
    image.SetSprite(Sprite::Create(texture));
    Render();
    EXPECT_NEAR(GreyAt(image, 0.35f), BlendAt(0.35f), 8);
    texture->SetFilterMode(Texture::Filter::Point);
    Render();
    EXPECT_EQ(GreyAt(image, 0.35f), 0);
    EXPECT_EQ(GreyAt(image, 0.65f), 255);
}

TEST_F(TextureFilterTest, ARawImageIsStillTintedAndBlendedByItsColour) {
    RawImage& raw = AddRawImage(BlackOverWhite());
    raw.SetColor({1.0f, 0.0f, 0.0f, 0.5f});
    Render();
    // Half of red over the black background at the white end; green never shows.
    const std::uint32_t seen = PixelAtCanvas({0, -350});
    EXPECT_NEAR(static_cast<int>(seen >> 24), 128, 3) << Hex(seen);
    EXPECT_EQ(static_cast<int>((seen >> 16) & 0xff), 0) << Hex(seen);
    EXPECT_EQ(Rgb(PixelAtCanvas({0, 350})), Rgb(Black));
}

TEST_F(TextureFilterTest, NewPixelsReachTheRendererAndAWrongCountIsRefused) {
    const auto texture = BlackOverWhite();
    RawImage& raw = AddRawImage(texture);
    texture->SetFilterMode(Texture::Filter::Point);
    Render();
    ASSERT_EQ(GreyAt(raw, 0.1f), 0);
    ASSERT_TRUE(texture->SetPixels({White, Black}));
    EXPECT_EQ(texture->PixelAt(0, 0), White);
    Render();
    EXPECT_EQ(GreyAt(raw, 0.1f), 255);
    EXPECT_EQ(GreyAt(raw, 0.9f), 0);

    LogCapture log;
    EXPECT_FALSE(texture->SetPixels({Red}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be set from 1 values"));
    EXPECT_EQ(texture->Pixels(), (std::vector<std::uint32_t>{White, Black}));
}

}  // namespace
