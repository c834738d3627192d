/*
 * Checks which pixels an image paints: partial fills, sprites stretched or kept in proportion,
 * tints, and sprites cut into nine cells. Tests set properties, call Render and then probe the
 * frame at canvas positions, so a change shows in a probe only after the next Render. ImageTest
 * shares one white image on a small screen where four units make a pixel. SlicedImageTest works at
 * one pixel a unit with a picture whose corners, edges and middle differ in colour, so a probe
 * tells which cell it landed in. Some sliced cases are compared pixel for pixel with a simple
 * image instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "ui_fixture.h"

using namespace engine;
using namespace ui_testing;

namespace {

// A white image 400 canvas units square (100 pixels) at the canvas's centre.
class ImageTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        image_ = &AddImage("image", {0, 0}, {400, 400});
    }
    Image& TheImage() { return *image_; }
    // Whether the image shows at a point given in fractions of its half size
    // from its centre (x right, y up).
    bool ShowsAt(float x, float y) { return Rgb(PixelAtCanvas({x * 200, y * 200})) == Rgb(White); }

private:
    Image* image_ = nullptr;
};

TEST_F(ImageTest, AHorizontalFillShowsItsShareFromItsOrigin) {
    // The probes lie at 5%, 30%, 55% and 80% of the width from the left, so a quarter reaches the
    // first alone and a half the first two. From the right they lie at 95%, 70%, 45% and 20%, so a
    // quarter reaches just the last.
    const struct {
        float amount;
        int origin;
        std::vector<bool> shown;  // at -0.9, -0.4, 0.1, 0.6 of the half width
    } cases[] = {
        {0.0f, Image::OriginLeft, {false, false, false, false}},
        {0.25f, Image::OriginLeft, {true, false, false, false}},
        {0.5f, Image::OriginLeft, {true, true, false, false}},
        {0.85f, Image::OriginLeft, {true, true, true, true}},
        {0.25f, Image::OriginRight, {false, false, false, true}},
        {0.5f, Image::OriginRight, {false, false, true, true}},
        {1.0f, Image::OriginRight, {true, true, true, true}},
    };
    TheImage().SetType(ImageType::Filled);
    TheImage().SetFillMethod(FillMethod::Horizontal);
    for (const auto& c : cases) {
        TheImage().SetFillAmount(c.amount);
        TheImage().SetFillOrigin(c.origin);
        Render();
        const float xs[] = {-0.9f, -0.4f, 0.1f, 0.6f};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(ShowsAt(xs[i], 0.5f), c.shown[static_cast<std::size_t>(i)])
                << c.amount << " from " << c.origin << " at " << xs[i];
        }
    }
}

// Clockwise from the bottom goes by way of the left, so a quarter fills the bottom-left quadrant.
// The two extra probes stand about 21 and 69 degrees along that way: an eighth sweeps 45 degrees
// and shows the first of them only. The quadrant's own probe, at 63 degrees, is still dark then.
TEST_F(ImageTest, ARadialFillSweepsFromItsOriginInItsDirection) {
    // Probes in the quadrants (bottom-left, top-left, top-right, bottom-right),
    // clear of the diagonals, and two either side of the bottom-left diagonal.
    const struct {
        float amount;
        int origin;
        bool clockwise;
        std::vector<bool> quadrants;
        bool nearBottom, nearLeft;  // at (-0.3, -0.8) and (-0.8, -0.3)
    } cases[] = {
        {0.0f, Image::OriginBottom, true, {false, false, false, false}, false, false},
        {0.125f, Image::OriginBottom, true, {false, false, false, false}, true, false},
        {0.25f, Image::OriginBottom, true, {true, false, false, false}, true, true},
        {0.5f, Image::OriginBottom, true, {true, true, false, false}, true, true},
        {0.75f, Image::OriginBottom, true, {true, true, true, false}, true, true},
        {1.0f, Image::OriginBottom, true, {true, true, true, true}, true, true},
        {0.25f, Image::OriginBottom, false, {false, false, false, true}, false, false},
        {0.75f, Image::OriginBottom, false, {false, true, true, true}, false, false},
        {0.25f, Image::OriginTop, true, {false, false, true, false}, false, false},
        {0.25f, Image::Origin360Right, true, {false, false, false, true}, false, false},
        {0.25f, Image::Origin360Left, true, {false, true, false, false}, false, false},
        {0.5f, Image::Origin360Left, false, {true, false, false, true}, true, true},
    };
    TheImage().SetType(ImageType::Filled);
    TheImage().SetFillMethod(FillMethod::Radial360);
    for (const auto& c : cases) {
        TheImage().SetFillAmount(c.amount);
        TheImage().SetFillOrigin(c.origin);
        TheImage().SetFillClockwise(c.clockwise);
        Render();
        const std::vector<bool> seen{ShowsAt(-0.6f, -0.3f), ShowsAt(-0.6f, 0.3f),
                                     ShowsAt(0.6f, 0.3f), ShowsAt(0.6f, -0.3f)};
        EXPECT_EQ(seen, c.quadrants) << c.amount << " from " << c.origin << " cw " << c.clockwise;
        EXPECT_EQ(ShowsAt(-0.3f, -0.8f), c.nearBottom) << c.amount << " from " << c.origin;
        EXPECT_EQ(ShowsAt(-0.8f, -0.3f), c.nearLeft) << c.amount << " from " << c.origin;
    }
}

TEST_F(ImageTest, ASpriteIsStretchedOverTheRectAndTheOverrideDrawsInstead) {
    TheImage().SetSprite(QuadrantSprite());
    TheImage().rectTransform().SetSizeDelta({600, 300});  // 150 × 75 pixels
    Render();
    EXPECT_EQ(Rgb(PixelAtCanvas({-250, 120})), Rgb(Red));
    EXPECT_EQ(Rgb(PixelAtCanvas({250, 120})), Rgb(Green));
    EXPECT_EQ(Rgb(PixelAtCanvas({-250, -120})), Rgb(Blue));
    EXPECT_EQ(Rgb(PixelAtCanvas({250, -120})), Rgb(White));

    TheImage().SetOverrideSprite(SolidSprite(Green));
    Render();
    EXPECT_EQ(Rgb(PixelAtCanvas({-250, 120})), Rgb(Green));
    EXPECT_EQ(Rgb(PixelAtCanvas({250, -120})), Rgb(Green));
    // Clearing the override brings back the sprite, which stayed set beneath it.
    TheImage().SetOverrideSprite(nullptr);
    Render();
    EXPECT_EQ(Rgb(PixelAtCanvas({-250, 120})), Rgb(Red));
}

TEST_F(ImageTest, PreserveAspectFitsTheSpriteByThePivot) {
    TheImage().SetSprite(SolidSprite(Red, 16, 8));  // twice as wide as tall
    TheImage().SetPreserveAspect(true);
    // The sprite fills the 400-unit width at a height of 200, and the pivot shares out the spare
    // 200 units: none of it lies below the band for pivot y 0, half for 0.5 and all for 1.
    const struct {
        float pivotY;
        float redFrom, redTo;  // canvas y of the 400 × 200 band it keeps to
    } cases[] = {{0.5f, -100, 100}, {0.0f, -200, 0}, {1.0f, 0, 200}};
    for (const auto& c : cases) {
        // Keep the rect where it is while its pivot moves.
        RectTransform& rect = TheImage().rectTransform();
        rect.SetPivot({0.5f, c.pivotY});
        rect.SetAnchoredPosition({0, 400 * (c.pivotY - 0.5f)});
        Render();
        // Eight units are two pixels on this screen, which keeps the probes clear of a rounded
        // edge.
        EXPECT_EQ(Rgb(PixelAtCanvas({0, c.redFrom + 8})), Rgb(Red)) << c.pivotY;
        EXPECT_EQ(Rgb(PixelAtCanvas({0, c.redTo - 8})), Rgb(Red)) << c.pivotY;
        EXPECT_EQ(Rgb(PixelAtCanvas({0, c.redFrom - 8})), Rgb(Black)) << c.pivotY;
        EXPECT_EQ(Rgb(PixelAtCanvas({0, c.redTo + 8})), Rgb(Black)) << c.pivotY;
        EXPECT_EQ(Rgb(PixelAtCanvas({190, c.redFrom + 8})), Rgb(Red)) << "full width";
    }
}

TEST_F(ImageTest, ARawImageShowsItsWholeTextureOverItsRect) {
    // The image is white like one of the texture's quadrants, so left enabled it could pass for a
    // raw image that drew nothing there.
    TheImage().SetEnabled(false);
    auto& raw = AddRect("raw", {0, 0}, {400, 400}).sceneObject().AddComponent<RawImage>();
    raw.SetTexture(QuadrantSprite()->Texture());
    Render();
    EXPECT_EQ(Rgb(PixelAtCanvas({-100, 100})), Rgb(Red));
    EXPECT_EQ(Rgb(PixelAtCanvas({100, -100})), Rgb(White));
    EXPECT_EQ(Rgb(PixelAtCanvas({100, 100})), Rgb(Green));
    EXPECT_EQ(Rgb(PixelAtCanvas({-100, -100})), Rgb(Blue));
}

TEST_F(ImageTest, TheColourTintsTheSpriteAndItsAlphaBlends) {
    TheImage().SetColor({1, 0, 0, 0.5f});
    // Added later, the blue image would cover the red one, so it goes first among the siblings and
    // is drawn beneath. Half red over blue leaves about 128 red and 127 blue.
    AddImage("back", {0, 0}, {800, 800}, {0, 0, 1, 1}).transform().SetAsFirstSibling();
    Render();
    const std::uint32_t seen = PixelAtCanvas({0, 0});
    EXPECT_NEAR(static_cast<int>(seen >> 24), 128, 2) << Hex(seen);
    EXPECT_EQ(static_cast<int>((seen >> 16) & 0xff), 0) << Hex(seen);
    EXPECT_NEAR(static_cast<int>((seen >> 8) & 0xff), 127, 2) << Hex(seen);
}

// A 100-texel picture cut 40 | 20 | 40 both ways: corners top-left red,
// top-right green, bottom-left blue, bottom-right white; edges yellow; middle
// grey. On a 1080 × 1920 screen, a canvas unit is a pixel.
class SlicedImageTest : public UITest {
protected:
    static constexpr std::uint32_t Yellow = 0xffff00ff;
    static constexpr std::uint32_t Grey = 0x808080ff;

    void SetUp() override { UseScreen(1080, 1920); }

    // Row 0 is the top of the picture. The border only tells the sprite where to cut and does not
    // change the pixels, so an empty border gives the same picture uncut.
    static std::shared_ptr<Sprite> CutPicture(SpriteBorder border) {
        constexpr int Side = 100;
        std::vector<std::uint32_t> pixels(Side * Side);
        // Texels 0 .. 39 are band 0, 40 .. 59 band 1 and 60 .. 99 band 2, so a border of 40 falls
        // exactly on the changes of colour.
        const auto band = [](int at) { return at < 40 ? 0 : at < 60 ? 1 : 2; };
        for (int y = 0; y < Side; ++y) {
            for (int x = 0; x < Side; ++x) {
                const int column = band(x), row = band(y);
                std::uint32_t colour = Yellow;
                if (column == 1 && row == 1) colour = Grey;
                if (column != 1 && row != 1) {
                    colour = row == 0 ? (column == 0 ? Red : Green) : (column == 0 ? Blue : White);
                }
                pixels[static_cast<std::size_t>(y * Side + x)] = colour;
            }
        }
        return Sprite::Create(Texture::FromPixels(Side, Side, std::move(pixels)), {}, {0.5f, 0.5f},
                              Sprite::DefaultPixelsPerUnit, border);
    }

    // The frame's pixels over a canvas box (x, y from its lower-left corner).
    std::vector<std::uint32_t> PixelsOver(float x, float y, float width, float height) {
        // Reads the frame rendered last, bottom row first, one sample a unit, so two results
        // compare only when taken over the same box.
        std::vector<std::uint32_t> seen;
        for (float v = y; v < y + height; v += 1.0f) {
            for (float u = x; u < x + width; u += 1.0f) seen.push_back(PixelAtCanvas({u, v}));
        }
        return seen;
    }
};

// The rect spans x -300 .. 300 and y -200 .. 200, so 40-unit corners end at x ±260 and y ±160.
// Stretched whole, a corner would take 40% each way, 240 × 160 units, and (-255, 180) would be red
// instead of yellow.
TEST_F(SlicedImageTest, CornersKeepTheirSizeWhileEdgesAndMiddleStretch) {
    Image& image = AddImage("sliced", {0, 0}, {600, 400});
    image.SetSprite(CutPicture({40, 40, 40, 40}));
    image.SetType(ImageType::Sliced);
    Render();
    const struct {
        Vector2 at;
        std::uint32_t colour;
    } probes[] = {
        {{-280, 180}, Red},
        {{-265, 165}, Red},
        {{280, 180}, Green},
        {{-280, -180}, Blue},
        {{280, -180}, White},
        {{265, -165}, White},
        // Just past a corner: the edge, where a stretched picture would still be corner.
        {{-255, 180}, Yellow},
        {{-280, 155}, Yellow},
        {{255, -180}, Yellow},
        {{0, 185}, Yellow},
        {{-285, 0}, Yellow},
        {{285, 0}, Yellow},
        {{0, 0}, Grey},
        {{-255, 150}, Grey},
        {{255, -150}, Grey},
    };
    for (const auto& probe : probes) {
        EXPECT_EQ(Rgb(PixelAtCanvas(probe.at)), Rgb(probe.colour))
            << probe.at.x << "," << probe.at.y;
    }
    EXPECT_EQ(Rgb(PixelAtCanvas({0, 205})), Rgb(Black));
    EXPECT_EQ(Rgb(PixelAtCanvas({305, 0})), Rgb(Black));

    // At the picture's own size, sliced is the picture itself, the right way up.
    image.rectTransform().SetSizeDelta({100, 100});
    Render();
    // The box reaches 10 units past the picture on each side, so a cell that spills out of the
    // rect shows up too.
    const std::vector<std::uint32_t> sliced = PixelsOver(-60, -60, 120, 120);
    image.SetType(ImageType::Simple);
    Render();
    EXPECT_EQ(sliced, PixelsOver(-60, -60, 120, 120));

    // Tinted and faded by its group like any image.
    image.SetType(ImageType::Sliced);
    image.rectTransform().SetSizeDelta({600, 400});
    image.SetColor({1.0f, 0.0f, 1.0f, 1.0f});
    // The middle is grey, 128 a channel: half alpha over black leaves 64 in red and blue, and the
    // tint removes the green.
    image.sceneObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Render();
    const std::uint32_t middle = PixelAtCanvas({0, 0});
    EXPECT_NEAR(static_cast<int>(middle >> 24), 64, 2) << Hex(middle);
    EXPECT_EQ(static_cast<int>((middle >> 16) & 0xff), 0) << Hex(middle);
    EXPECT_NEAR(static_cast<int>((middle >> 8) & 0xff), 64, 2) << Hex(middle);
}

// Turned, the cells are no longer upright on the screen: they go as triangles.
TEST_F(SlicedImageTest, TurnedItsCornersTurnWithIt) {
    Image& image = AddImage("sliced", {0, 0}, {600, 400});
    image.SetSprite(CutPicture({40, 40, 40, 40}));
    image.SetType(ImageType::Sliced);
    image.transform().SetLocalEulerAngles({0, 0, 90});
    Render();
    // A quarter turn anticlockwise takes (x, y) to (-y, x).
    const struct {
        Vector2 at;
        std::uint32_t colour;
    } probes[] = {{{-180, -280}, Red}, {{180, 280}, White},    {{-180, 280}, Green},
                  {{180, -280}, Blue}, {{-180, -255}, Yellow}, {{0, 0}, Grey},
                  {{150, 255}, Grey},  {{215, 0}, Black}};
    // These are points of the upright picture, turned: red at (-280, 180) goes to (-180, -280).
    // The rect now spans x -200 .. 200, so (215, 0) lies outside it.
    for (const auto& probe : probes) {
        EXPECT_EQ(Rgb(PixelAtCanvas(probe.at)), Rgb(probe.colour))
            << probe.at.x << "," << probe.at.y;
    }
}

TEST_F(SlicedImageTest, CornersShrinkTogetherWhenTheRectIsTooSmallForThem) {
    Image& image = AddImage("sliced", {0, 0}, {60, 300});
    image.SetSprite(CutPicture({40, 40, 40, 40}));
    image.SetType(ImageType::Sliced);
    // Each axis shrinks by its own factor. Two corners need 80 units, so 60 across gives 40 × 60 /
    // 80 = 30 and 50 down gives 25, while a height of 300 leaves the full 40. With no width left
    // for the middle, the two side edges meet, and (4, 0) is yellow instead of grey.
    const struct {
        Vector2 size;
        std::vector<std::pair<Vector2, std::uint32_t>> probes;
    } cases[] = {
        // 30 units a side across, the full 40 down: the two corners meet in the middle.
        {{60, 300},
         {{{-25, 130}, Red},
          {{-4, 130}, Red},
          {{4, 130}, Green},
          {{25, 130}, Green},
          {{-4, -130}, Blue},
          {{4, -130}, White},
          {{-4, 105}, Yellow},
          {{4, 0}, Yellow}}},
        // 25 units each way.
        {{60, 50},
         {{{-4, 4}, Red},
          {{4, 4}, Green},
          {{-4, -4}, Blue},
          {{4, -4}, White},
          {{-26, 22}, Red},
          {{26, -22}, White}}},
    };
    for (const auto& c : cases) {
        image.rectTransform().SetSizeDelta(c.size);
        Render();
        for (const auto& [at, colour] : c.probes) {
            EXPECT_EQ(Rgb(PixelAtCanvas(at)), Rgb(colour))
                << c.size.x << "x" << c.size.y << " at " << at.x << "," << at.y;
        }
    }
}

TEST_F(SlicedImageTest, WithoutABorderItDrawsAsASimpleImage) {
    Image& image = AddImage("sliced", {0, 0}, {600, 400});
    image.SetSprite(CutPicture({}));
    image.SetType(ImageType::Sliced);
    Render();
    const std::vector<std::uint32_t> sliced = PixelsOver(-320, -220, 640, 440);
    image.SetType(ImageType::Simple);
    Render();
    EXPECT_EQ(sliced, PixelsOver(-320, -220, 640, 440));
    // Not a blank frame: the picture stretched whole, its corner a sixth of the rect.
    EXPECT_EQ(Rgb(PixelAtCanvas({-100, 120})), Rgb(Red));
}

// Off whole pixels, each cell rounded on its own would leave a dark line or,
// overlapping, a light one in a translucent image.
TEST_F(SlicedImageTest, CellsMeetWithoutAGapOrAnOverlapOffWholePixels) {
    Image& image = AddImage("sliced", {0.37f, 0.61f}, {600, 400}, {1.0f, 1.0f, 1.0f, 0.5f});
    // This sprite only supplies a white texture; the next one cuts that texture with a border.
    image.SetSprite(SolidSprite(White, 100, 100));
    image.SetSprite(Sprite::Create(image.GetSprite()->Texture(), {}, {0.5f, 0.5f},
                                   Sprite::DefaultPixelsPerUnit, {40, 40, 40, 40}));
    image.SetType(ImageType::Sliced);
    for (const float scale : {1.0f, 0.973f, 1.0371f}) {
        image.transform().SetLocalScale({scale, scale, 1.0f});
        Render();
        const auto expectHalfWhite = [&](Vector2 at) {
            // Half white over black is about 128. Two overlapping cells would give about 191, and
            // a gap 0.
            const int red = static_cast<int>(PixelAtCanvas(at) >> 24);
            return std::abs(red - 128) <= 3;
        };
        // The three rows run through the middle, top and bottom cells and cross the upright seams
        // near x ±260; the loop after this one crosses the level seams near y ±160. At the
        // smallest scale the rect still reaches about 291 units across and 194 up, so the scan
        // stays inside it.
        for (float x = -285.0f; x <= 285.0f; x += 1.0f) {
            for (const float y : {0.0f, 175.0f, -180.0f}) {
                // Stops at the first bad point, so that one bad seam does not report a failure for
                // each point along it.
                ASSERT_TRUE(expectHalfWhite({x, y}))
                    << "scale " << scale << " at " << x << "," << y;
            }
        }
        for (float y = -185.0f; y <= 185.0f; y += 1.0f) {
            for (const float x : {0.0f, 275.0f, -280.0f}) {
                ASSERT_TRUE(expectHalfWhite({x, y}))
                    << "scale " << scale << " at " << x << "," << y;
            }
        }
    }
}

}  // namespace
