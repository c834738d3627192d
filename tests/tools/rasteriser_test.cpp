/*
 * Fills shapes on small canvases and checks the pixels against areas and colours that can be
 * worked out by hand, covering edges, shape combinations, gradients, blending, byte output and
 * curves. A shape goes to Canvas::Fill with a colour or paint and optional blend settings, and the
 * result is read through At or ToRgba8. Pixel x spans x to x + 1, so an edge on a whole number
 * leaves no partly covered pixel.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "assetgen/canvas.h"
#include "assetgen/curve.h"

namespace assetgen {
namespace {

constexpr Color White{1.0f, 1.0f, 1.0f, 1.0f};

// For a shape painted in opaque white on an empty canvas, this sum is its area in pixels.
float AlphaSum(const Canvas& canvas) {
    float sum = 0.0f;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) sum += canvas.At(x, y).a;
    }
    return sum;
}

// The coverage expected is the share of the pixel lying left of the edge: an edge at 10.25 covers
// a quarter of pixel 10, which spans 10 to 11.
struct EdgeCase {
    float edge;
    int pixel;
    float coverage;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the struct's
// namespace; without it a failing parameter is printed as raw bytes.
void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << "edge " << c.edge << ", pixel " << c.pixel;
}

class EdgeCoverage : public testing::TestWithParam<EdgeCase> {};

// A straight edge covers each pixel by exactly the area inside it.
TEST_P(EdgeCoverage, EqualsTheAreaInsideTheEdge) {
    const EdgeCase c = GetParam();
    Canvas canvas(20, 3);
    // The second argument points out of the filled side, so everything with x below the edge is
    // inside.
    canvas.Fill(HalfPlane({c.edge, 0.0f}, {1.0f, 0.0f}), White);
    EXPECT_NEAR(canvas.At(c.pixel, 1).a, c.coverage, 1e-4f) << "edge at " << c.edge;
}

INSTANTIATE_TEST_SUITE_P(VerticalEdges, EdgeCoverage,
                         testing::Values(EdgeCase{10.0f, 9, 1.0f}, EdgeCase{10.0f, 10, 0.0f},
                                         EdgeCase{10.5f, 10, 0.5f}, EdgeCase{10.25f, 10, 0.25f},
                                         EdgeCase{10.75f, 10, 0.75f}, EdgeCase{10.75f, 11, 0.0f},
                                         EdgeCase{10.75f, 3, 1.0f}));

TEST(Rasteriser, CircleCoversItsArea) {
    Canvas canvas(80, 80);
    // The centre is off the pixel grid so that the edge crosses pixels at varied positions, and
    // the circle fits wholly on the canvas. The tolerance is 0.2 percent of about 2827, or under 6
    // pixels.
    canvas.Fill(Circle({40.3f, 39.6f}, 30.0f), White);
    EXPECT_NEAR(AlphaSum(canvas), Pi * 900.0f, Pi * 900.0f * 0.002f);
    EXPECT_FLOAT_EQ(canvas.At(40, 40).a, 1.0f);
    EXPECT_FLOAT_EQ(canvas.At(2, 2).a, 0.0f);
}

TEST(Rasteriser, PolygonIsFilledWhicheverWayItWinds) {
    const std::vector<Vec2> clockwise = {
        {2.0f, 2.0f}, {18.0f, 2.0f}, {18.0f, 18.0f}, {2.0f, 18.0f}};
    const std::vector<Vec2> anticlockwise(clockwise.rbegin(), clockwise.rend());
    for (const auto& points : {clockwise, anticlockwise}) {
        Canvas canvas(20, 20);
        canvas.Fill(Polygon(points), White);
        EXPECT_FLOAT_EQ(canvas.At(10, 10).a, 1.0f);
        EXPECT_FLOAT_EQ(canvas.At(0, 10).a, 0.0f);
        // The square runs from 2 to 18 each way, so its area is 16 × 16 = 256.
        EXPECT_NEAR(AlphaSum(canvas), 256.0f, 1e-2f);
    }
}

TEST(Rasteriser, ConcavePolygonLeavesItsNotchEmpty) {
    // An L: the top-right quarter is not part of it.
    Canvas canvas(20, 20);
    canvas.Fill(Polygon({{0.0f, 0.0f},
                         {10.0f, 0.0f},
                         {10.0f, 10.0f},
                         {20.0f, 10.0f},
                         {20.0f, 20.0f},
                         {0.0f, 20.0f}}),
                White);
    EXPECT_FLOAT_EQ(canvas.At(15, 5).a, 0.0f);
    EXPECT_FLOAT_EQ(canvas.At(5, 5).a, 1.0f);
    EXPECT_FLOAT_EQ(canvas.At(15, 15).a, 1.0f);
}

TEST(Rasteriser, SubtractCutsAHole) {
    Canvas canvas(30, 30);
    canvas.Fill(Subtract(Circle({15.0f, 15.0f}, 12.0f), Circle({15.0f, 15.0f}, 6.0f)), White);
    EXPECT_FLOAT_EQ(canvas.At(15, 15).a, 0.0f);
    // An offset of 8 falls in the ring between the radii 6 and 12, and 14 falls outside it.
    EXPECT_FLOAT_EQ(canvas.At(15 + 8, 15).a, 1.0f);
    EXPECT_FLOAT_EQ(canvas.At(15 + 14, 15).a, 0.0f);
}

TEST(Rasteriser, GrowAndOutlineMoveTheEdgeByTheirWidth) {
    Canvas grown(40, 3);
    // Growing by 4 moves the edge from 10 to 14, which makes pixel 13 the last one filled.
    grown.Fill(Grow(HalfPlane({10.0f, 0.0f}, {1.0f, 0.0f}), 4.0f), White);
    EXPECT_FLOAT_EQ(grown.At(13, 1).a, 1.0f);
    EXPECT_FLOAT_EQ(grown.At(14, 1).a, 0.0f);
    Canvas outline(40, 3);
    // The outline reaches 2 to either side of the edge at 20, so it covers 18 to 22, twice the
    // width given.
    outline.Fill(Outline(HalfPlane({20.0f, 0.0f}, {1.0f, 0.0f}), 2.0f), White);
    EXPECT_FLOAT_EQ(outline.At(17, 1).a, 0.0f);
    EXPECT_FLOAT_EQ(outline.At(18, 1).a, 1.0f);
    EXPECT_FLOAT_EQ(outline.At(21, 1).a, 1.0f);
    EXPECT_FLOAT_EQ(outline.At(22, 1).a, 0.0f);
}

TEST(Rasteriser, FeatheredEdgesAreSymmetricAboutTheEdge) {
    for (const float feather : {1.0f, 3.0f, 12.0f}) {
        // Coverage falls as the signed distance grows, so negative distances lie inside the shape
        // and the edge itself is half covered whatever the feather.
        EXPECT_FLOAT_EQ(Coverage(0.0f, feather), 0.5f);
        for (const float d : {0.2f, 0.9f, 2.5f, 7.0f}) {
            EXPECT_NEAR(Coverage(-d, feather) + Coverage(d, feather), 1.0f, 1e-5f);
            EXPECT_LE(Coverage(d, feather), Coverage(d * 0.5f, feather));
        }
    }
}

TEST(Rasteriser, LinearGradientHitsItsStops) {
    const Paint paint = LinearGradient(
        {0.0f, 0.0f}, {10.0f, 0.0f}, {{0.0f, Grey(0.0f)}, {0.5f, Grey(1.0f)}, {1.0f, Grey(0.5f)}});
    // Before the first stop and past the last, the end colours hold. Only the position along the
    // axis counts, so y = 7 has no effect: 2.5 is halfway from grey 0 to grey 1 and gives 0.5,
    // while 7.5 is halfway from 1 to 0.5 and gives 0.75.
    EXPECT_FLOAT_EQ(paint({-3.0f, 0.0f}).r, 0.0f);
    EXPECT_FLOAT_EQ(paint({2.5f, 7.0f}).r, 0.5f);
    EXPECT_FLOAT_EQ(paint({5.0f, 0.0f}).r, 1.0f);
    EXPECT_FLOAT_EQ(paint({7.5f, 0.0f}).r, 0.75f);
    EXPECT_FLOAT_EQ(paint({30.0f, 0.0f}).r, 0.5f);
}

TEST(Compositing, NormalBlendsOverWhatIsThere) {
    Canvas canvas(4, 4);
    // Radius 10 reaches far beyond the canvas, so each pixel is fully covered and edge coverage
    // plays no part in the blend.
    canvas.Fill(Circle({2.0f, 2.0f}, 10.0f), Color{0.0f, 0.0f, 1.0f, 1.0f});
    canvas.Fill(Circle({2.0f, 2.0f}, 10.0f), Color{1.0f, 0.0f, 0.0f, 1.0f}, {.opacity = 0.5f});
    const Color c = canvas.At(1, 1);
    EXPECT_FLOAT_EQ(c.r, 0.5f);
    EXPECT_FLOAT_EQ(c.b, 0.5f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
}

TEST(Compositing, HalfTransparentOverHalfTransparentKeepsStraightColour) {
    Canvas canvas(2, 2);
    canvas.Fill(Circle({1.0f, 1.0f}, 5.0f), Color{1.0f, 1.0f, 1.0f, 0.5f});
    canvas.Fill(Circle({1.0f, 1.0f}, 5.0f), Color{1.0f, 1.0f, 1.0f, 0.5f});
    const Color c = canvas.At(0, 0);
    // The second layer fills half of what the first left open: 0.5 + 0.5 × 0.5 = 0.75.
    // Premultiplied white is then 0.75 too, and dividing by alpha gives 1.0 back.
    EXPECT_FLOAT_EQ(c.a, 0.75f);
    EXPECT_FLOAT_EQ(c.r, 1.0f);  // no darkening from the transparent background
}

TEST(Compositing, AtopPaintsOnlyWherePaintIs) {
    Canvas canvas(20, 3);
    canvas.Fill(HalfPlane({10.0f, 0.0f}, {1.0f, 0.0f}), Color{1.0f, 1.0f, 1.0f, 0.5f});
    canvas.Fill(Circle({10.0f, 1.5f}, 100.0f), Color{0.0f, 0.0f, 0.0f, 1.0f},
                {.blend = Blend::Atop});
    // Opaque black replaces the colour but keeps the alpha of 0.5 beneath it; pixel 15 was empty
    // and stays so.
    EXPECT_FLOAT_EQ(canvas.At(3, 1).a, 0.5f);
    EXPECT_FLOAT_EQ(canvas.At(3, 1).r, 0.0f);
    EXPECT_FLOAT_EQ(canvas.At(15, 1).a, 0.0f);
}

TEST(Compositing, EraseTakesAwayAsMuchAsItCovers) {
    Canvas canvas(20, 3);
    canvas.Fill(Circle({10.0f, 1.5f}, 100.0f), White);
    // The edge at 10.5 half covers pixel 10, so half of its alpha goes.
    canvas.Fill(HalfPlane({10.5f, 0.0f}, {1.0f, 0.0f}), White, {.blend = Blend::Erase});
    EXPECT_FLOAT_EQ(canvas.At(5, 1).a, 0.0f);
    EXPECT_NEAR(canvas.At(10, 1).a, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(canvas.At(15, 1).a, 1.0f);
}

TEST(Compositing, LayerDrawnAtAnOffsetLandsThere) {
    Canvas layer(2, 2);
    layer.Fill(Circle({1.0f, 1.0f}, 5.0f), White);
    Canvas canvas(6, 6);
    canvas.Draw(layer, {}, 3, 4);
    // The layer's pixel (0, 0) lands on (3, 4) and its (1, 1) on (4, 5).
    EXPECT_FLOAT_EQ(canvas.At(3, 4).a, 1.0f);
    EXPECT_FLOAT_EQ(canvas.At(4, 5).a, 1.0f);
    EXPECT_FLOAT_EQ(canvas.At(2, 4).a, 0.0f);
    EXPECT_FLOAT_EQ(canvas.At(3, 3).a, 0.0f);
}

TEST(Output, BytesAreStraightAlpha) {
    Canvas canvas(2, 1);
    canvas.Fill(Circle({1.0f, 0.5f}, 5.0f), Color{1.0f, 0.5f, 0.0f, 0.5f});
    const std::vector<std::uint8_t> bytes = canvas.ToRgba8();
    ASSERT_EQ(bytes.size(), 8u);
    // Premultiplied output would give 128 for red here. Green and alpha are 0.5 × 255 = 127.5,
    // which rounds up to 128.
    EXPECT_EQ(bytes[0], 255);
    EXPECT_EQ(bytes[1], 128);
    EXPECT_EQ(bytes[2], 0);
    EXPECT_EQ(bytes[3], 128);
}

TEST(Output, DitherKeepsGreyGreyAndStaysWithinOneStep) {
    Canvas canvas(64, 64);
    // The gradient rises by just 0.02, about five byte steps over 64 pixels, so many pixels fall
    // between two levels, where dithering can change the rounding.
    canvas.Fill(
        Circle({32.0f, 32.0f}, 100.0f),
        LinearGradient({0.0f, 0.0f}, {64.0f, 0.0f}, {{0.0f, Grey(0.3f)}, {1.0f, Grey(0.32f)}}));
    const std::vector<std::uint8_t> plain = canvas.ToRgba8(false);
    const std::vector<std::uint8_t> dithered = canvas.ToRgba8(true);
    bool changedSomething = false;
    for (std::size_t i = 0; i < dithered.size(); i += 4) {
        // The three channels must shift together, or dithering would tint the grey.
        EXPECT_EQ(dithered[i], dithered[i + 1]);
        EXPECT_EQ(dithered[i], dithered[i + 2]);
        EXPECT_LE(std::abs(int{dithered[i]} - int{plain[i]}), 1);
        changedSomething = changedSomething || dithered[i] != plain[i];
    }
    EXPECT_TRUE(changedSomething);
    EXPECT_EQ(dithered, canvas.ToRgba8(true));
}

TEST(Curves, RibbonIsAsWideAsAsked) {
    Canvas canvas(40, 20);
    // The callback returns the half-width: 3 on either side of y = 10 fills 7 to 13, so rows 7 and
    // 12 are full while 5 and 14 stay empty.
    canvas.Fill(Polygon(Ribbon({{5.0f, 10.0f}, {35.0f, 10.0f}}, [](float) { return 3.0f; })),
                White);
    EXPECT_FLOAT_EQ(canvas.At(20, 7).a, 1.0f);
    EXPECT_FLOAT_EQ(canvas.At(20, 12).a, 1.0f);
    EXPECT_FLOAT_EQ(canvas.At(20, 5).a, 0.0f);
    EXPECT_FLOAT_EQ(canvas.At(20, 14).a, 0.0f);
}

TEST(Curves, BezierRunsFromFirstToLastPoint) {
    const std::vector<Vec2> points =
        CubicBezier({0.0f, 0.0f}, {1.0f, 5.0f}, {9.0f, 5.0f}, {10.0f, 0.0f}, 10);
    // Ten segments need eleven points. Point 5 is at t = 0.5, where each inner control point
    // weighs 3/8, so y is 2 × 3/8 × 5 = 3.75.
    ASSERT_EQ(points.size(), 11u);
    EXPECT_EQ(points.front(), (Vec2{0.0f, 0.0f}));
    EXPECT_EQ(points.back(), (Vec2{10.0f, 0.0f}));
    EXPECT_NEAR(points[5].y, 3.75f, 1e-5f);
}

}  // namespace
}  // namespace assetgen
