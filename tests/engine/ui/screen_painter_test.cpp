/*
 * Renders small frames with ScreenPainter and checks the pixels that come out. Paint registers the
 * test's callback as a render pass and renders one frame at once; the callback does the drawing,
 * and the test then reads single pixels with At or the bounds of bright ones with Ink. Coordinates
 * run y up throughout, as the painter takes them, and At turns them into the canvas's rows. The
 * tests cover the placing and measuring of words, blending, sliced pictures and partly filled
 * bars.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../render/render_fixture.h"
#include "engine/render/render_context.h"
#include "engine/render/render_passes.h"
#include "engine/ui/screen_painter.h"

using namespace engine;
using namespace render_testing;

namespace {

// Areas and probe points in the tests are written for this size.
constexpr int Width = 200;
constexpr int Height = 120;

// The painter draws from a pass of its own, as a program's overlay does.
class ScreenPainterTest : public RenderTest {
protected:
    void TearDown() override {
        // The pass draws with painter_ and may hold references to a test's locals, so it goes
        // before the rest is torn down.
        RenderPasses::Remove(token_);
        RenderTest::TearDown();
    }
    const SoftwareCanvas& Paint(std::function<void(const RenderContext&)> paint) {
        // The last pass must go before the next Render. Callbacks capture locals by reference, and
        // those may be gone by now, as the loop variables of the previous case are; the old
        // drawing would also show in the new frame.
        RenderPasses::Remove(token_);
        token_ = RenderPasses::Add(1000, std::move(paint));
        return Render(Width, Height);
    }
    // Pixels are asked for y up, as the painter takes them.
    static std::uint32_t At(const SoftwareCanvas& frame, int x, int y) {
        // Row 0 of the canvas is the top one, so y 0 here reads row 119.
        return frame.PixelAt(x, Height - 1 - y);
    }
    // The box of every pixel brighter than the black the frame starts as, y up.
    static Rect Ink(const SoftwareCanvas& frame) {
        // The box starts inside out, so the first bright pixel sets all four sides, and an x1
        // still at -1 means that none was found.
        int x0 = Width, y0 = Height, x1 = -1, y1 = -1;
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                // The top byte is red, which is enough for white words on black. Edge pixels less
                // than half lit do not count.
                if ((At(frame, x, y) >> 24) < 128) continue;
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        }
        if (x1 < 0) return {};
        // Both ends are pixels inside the box, hence the + 1: a single pixel gives a width of 1.
        return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
                static_cast<float>(y1 - y0 + 1)};
    }

    ScreenPainter painter_{std::filesystem::path(TESSARO_TEST_DATA_DIR) / "resources" / "Fonts"};
    RenderPasses::Token token_ = 0;
};

TEST_F(ScreenPainterTest, WordsStandWhereTheirAnchorPutsThem) {
    const Rect area{10.0f, 10.0f, 180.0f, 100.0f};
    const struct {
        TextAnchor anchor;
        float left, bottom;  // where the ink's centre falls, in thirds of the area
    } cases[] = {
        {TextAnchor::UpperLeft, 0, 2},   {TextAnchor::MiddleCenter, 1, 1},
        {TextAnchor::LowerRight, 2, 0},  {TextAnchor::MiddleLeft, 0, 1},
        {TextAnchor::UpperCenter, 1, 2},
    };
    for (const auto& c : cases) {
        const Rect ink = Ink(Paint([&](const RenderContext& context) {
            painter_.Words(context, "HH", area, 20, true, Color::White(), c.anchor);
        }));
        ASSERT_GT(ink.width, 0.0f) << static_cast<int>(c.anchor);
        const Vector2 centre = ink.Center();
        // A third is 60 pixels wide and about 33 high, so LowerRight needs a centre with x in 130
        // .. 190 and y in 10 .. 43.
        EXPECT_EQ(static_cast<int>((centre.x - area.x) / (area.width / 3.0f)), c.left)
            << static_cast<int>(c.anchor);
        EXPECT_EQ(static_cast<int>((centre.y - area.y) / (area.height / 3.0f)), c.bottom)
            << static_cast<int>(c.anchor);
        // The cast above rounds towards zero, so a centre a little left of the area would still
        // count as third 0; this check rules that out.
        EXPECT_GE(ink.x, area.x);
        EXPECT_LE(ink.XMax(), area.XMax());
        // Capitals 20 pixels high ink about three quarters of that.
        EXPECT_NEAR(ink.height, 15.0f, 3.0f);
    }
}

TEST_F(ScreenPainterTest, WordsTakeTheWidthTheyAreMeasuredAt) {
    // The last text ends in a multiplication sign, which is not ASCII, so measuring and drawing
    // must agree on that too.
    for (const std::string text : {"Watch again", "0:42 / 2:00", "4\u00d7"}) {
        float measured = 0.0f;
        const Rect ink = Ink(Paint([&](const RenderContext& context) {
            // Set during Paint, which renders before it returns, so the value is ready for the
            // checks below.
            measured = painter_.WordsWidth(text, 18, true);
            painter_.Words(context, text, {0.0f, 0.0f, 200.0f, 120.0f}, 18, true, Color::White(),
                           TextAnchor::MiddleLeft);
        }));
        EXPECT_GT(measured, 10.0f) << text;
        // The advance runs a little past the last glyph's ink.
        EXPECT_NEAR(ink.width, measured, 4.0f) << text;
    }
}

TEST_F(ScreenPainterTest, ShapesBlendOverTheFrame) {
    const SoftwareCanvas& frame = Paint([&](const RenderContext& context) {
        painter_.Fill(context, {0.0f, 0.0f, 100.0f, 120.0f}, Color::White());
        // This fill spans x 50 .. 150, half over the white and half over the black. Probes at 75
        // and 125 read one of each: red falls from 255 to about 127 over white, and blue rises
        // from 0 to about 127 over black.
        painter_.Fill(context, {50.0f, 0.0f, 100.0f, 120.0f}, {0.0f, 0.0f, 1.0f, 0.5f});
        const Vector2 triangle[3] = {{150.0f, 10.0f}, {190.0f, 10.0f}, {170.0f, 50.0f}};
        painter_.Polygon(context, triangle, {1.0f, 0.0f, 0.0f, 1.0f});
    });
    EXPECT_EQ(Hex(At(frame, 20, 60)), Hex(White));
    // Half blue over white, and over black: a blend, never the fill's alpha written through.
    const std::uint32_t overWhite = At(frame, 75, 60);
    const std::uint32_t overBlack = At(frame, 125, 60);
    EXPECT_NEAR(static_cast<int>(overWhite >> 24), 127, 2) << Hex(overWhite);
    EXPECT_GE(overWhite & 0xffU, 250U) << Hex(overWhite);
    EXPECT_NEAR(static_cast<int>((overBlack >> 8) & 0xffU), 127, 2) << Hex(overBlack);
    EXPECT_EQ(overBlack >> 24, 0U) << Hex(overBlack);
    EXPECT_EQ(Hex(At(frame, 170, 20)), Hex(Red)) << "inside the triangle";
    // Inside the triangle's bounding box but outside its edges: at y 48 it spans just x 169 ..
    // 171.
    EXPECT_EQ(Hex(At(frame, 152, 48)), Hex(Black)) << "beside it";
}

// A picture with a red rim of 4 texels round a blue middle.
std::shared_ptr<Sprite> Framed(bool sliced) {
    constexpr int Side = 16;
    std::vector<std::uint32_t> pixels(Side * Side);
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            // The same on all four sides, so the picture looks alike whichever way its rows run.
            const bool rim = x < 4 || y < 4 || x >= Side - 4 || y >= Side - 4;
            pixels[y * Side + x] = rim ? Red : Blue;
        }
    }
    return Sprite::Create(Texture::FromPixels(Side, Side, std::move(pixels)), {}, {0.5f, 0.5f},
                          100.0f, sliced ? SpriteBorder{4, 4, 4, 4} : SpriteBorder{});
}

TEST_F(ScreenPainterTest, ASlicedPictureKeepsItsCornersAndABarFillsFromTheLeft) {
    const auto sliced = Framed(true);
    const auto plain = Framed(false);
    const SoftwareCanvas& frame = Paint([&](const RenderContext& context) {
        // Corners of 4 texels at 2 pixels each: an 8 pixel rim all round.
        painter_.Picture(context, *sliced, {0.0f, 60.0f, 160.0f, 40.0f}, Color::White(), 2.0f);
        // Half of 160 fills x 0 .. 80. The picture is cut there and not squeezed: at full width a
        // texel is 10 pixels, so x 60 shows texel 6, which is blue, while squeezed into 80 pixels
        // it would show texel 12, the red rim.
        painter_.PictureLeft(context, *plain, {0.0f, 0.0f, 160.0f, 40.0f}, 0.5f);
    });
    // The probe at x 12 tells slicing from plain stretching: 16 texels over 160 pixels would make
    // the rim 40 pixels wide and that point red.
    const struct {
        int x, y;
        std::uint32_t expected;
        const char* where;
    } probes[] = {
        {3, 63, Red, "a corner"},          {80, 97, Red, "the top rim, stretched"},
        {80, 80, Blue, "the middle"},      {12, 80, Blue, "just inside the rim"},
        {156, 80, Red, "the right rim"},   {60, 20, Blue, "the bar's fill"},
        {100, 20, Black, "past its half"},
    };
    for (const auto& p : probes) EXPECT_EQ(Hex(At(frame, p.x, p.y)), Hex(p.expected)) << p.where;
}

}  // namespace
