#include <gtest/gtest.h>

#include <cmath>
#include <vector>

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
    TheImage().SetOverrideSprite(nullptr);
    Render();
    EXPECT_EQ(Rgb(PixelAtCanvas({-250, 120})), Rgb(Red));
}

TEST_F(ImageTest, PreserveAspectFitsTheSpriteByThePivot) {
    TheImage().SetSprite(SolidSprite(Red, 16, 8));  // twice as wide as tall
    TheImage().SetPreserveAspect(true);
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
        EXPECT_EQ(Rgb(PixelAtCanvas({0, c.redFrom + 8})), Rgb(Red)) << c.pivotY;
        EXPECT_EQ(Rgb(PixelAtCanvas({0, c.redTo - 8})), Rgb(Red)) << c.pivotY;
        EXPECT_EQ(Rgb(PixelAtCanvas({0, c.redFrom - 8})), Rgb(Black)) << c.pivotY;
        EXPECT_EQ(Rgb(PixelAtCanvas({0, c.redTo + 8})), Rgb(Black)) << c.pivotY;
        EXPECT_EQ(Rgb(PixelAtCanvas({190, c.redFrom + 8})), Rgb(Red)) << "full width";
    }
}

TEST_F(ImageTest, ARawImageShowsThePartOfItsTextureItsUvRectPicks) {
    TheImage().SetEnabled(false);
    auto& raw = AddRect("raw", {0, 0}, {400, 400}).sceneObject().AddComponent<RawImage>();
    raw.SetTexture(QuadrantSprite()->Texture());
    Render();
    EXPECT_EQ(Rgb(PixelAtCanvas({-100, 100})), Rgb(Red));
    EXPECT_EQ(Rgb(PixelAtCanvas({100, -100})), Rgb(White));
    // The upper right quarter (uv origin at the bottom) over the whole rect.
    raw.SetUvRect({0.5f, 0.5f, 0.5f, 0.5f});
    Render();
    EXPECT_EQ(Rgb(PixelAtCanvas({-150, 150})), Rgb(Green));
    EXPECT_EQ(Rgb(PixelAtCanvas({150, -150})), Rgb(Green));
}

TEST_F(ImageTest, TheColourTintsTheSpriteAndItsAlphaBlends) {
    TheImage().SetColor({1, 0, 0, 0.5f});
    AddImage("back", {0, 0}, {800, 800}, {0, 0, 1, 1}).transform().SetAsFirstSibling();
    Render();
    const std::uint32_t seen = PixelAtCanvas({0, 0});
    EXPECT_NEAR(static_cast<int>(seen >> 24), 128, 2) << Hex(seen);
    EXPECT_EQ(static_cast<int>((seen >> 16) & 0xff), 0) << Hex(seen);
    EXPECT_NEAR(static_cast<int>((seen >> 8) & 0xff), 127, 2) << Hex(seen);
}

}  // namespace
