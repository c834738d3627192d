#include "assetgen/art_kit.h"
#include "assetgen/curve.h"
#include "assetgen/target_art.h"

namespace assetgen {
namespace {

constexpr float OutlineWidth = 4.0f;
constexpr float RimWidth = 18.0f;
constexpr int StudCount = 16;

// A highlight that thins out at both ends, following the rim.
void RimHighlight(Canvas& canvas, Vec2 centre, float radius, float from, float to, float width,
                  float opacity) {
    const std::vector<Vec2> arc = ArcPoints(centre, {radius, radius}, from, to, 40);
    canvas.Fill(Polygon(Ribbon(arc, [width](float t) { return width * std::sin(Pi * t); })),
                Grey(1.0f), {.opacity = opacity, .feather = 1.5f, .blend = Blend::Atop});
}

}  // namespace

void PaintTargetBody(Canvas& canvas, Vec2 c) {
    const float rimOuter = TargetRadius - OutlineWidth;
    const float rimInner = rimOuter - RimWidth;
    const Vec2 light{-0.62f, -0.78f};

    canvas.Fill(Circle(c, TargetRadius), Grey(0.16f));
    // The rim band: a touch darker than the face, lit from the top-left.
    canvas.Fill(Circle(c, rimOuter),
                LinearGradient(c + light * rimOuter, c - light * rimOuter,
                               {{0.0f, Grey(0.8f)}, {0.5f, Grey(0.68f)}, {1.0f, Grey(0.52f)}}));
    // Studs around the rim make the turning readable even where the face is far.
    for (int i = 0; i < StudCount; ++i) {
        const float a = 2.0f * Pi * static_cast<float>(i) / StudCount;
        const Vec2 at = c + FromAngle(a, rimInner + RimWidth * 0.5f);
        canvas.Fill(Circle(at + Vec2{0.8f, 1.2f}, 4.6f), Grey(0.42f, 0.7f));
        canvas.Fill(Circle(at, 4.2f), RadialGradient(at + Vec2{-1.5f, -1.8f}, 6.0f,
                                                     {{0.0f, Grey(1.0f)}, {1.0f, Grey(0.72f)}}));
    }
    // A groove between rim and face.
    canvas.Fill(Circle(c, rimInner + 1.5f), Grey(0.48f));
    // The face: bright, falling off softly towards the lower right. It stays
    // below white so that the tinted highlights still stand out above it.
    canvas.Fill(Circle(c, rimInner),
                RadialGradient(c + light * 70.0f, rimInner * 1.75f,
                               {{0.0f, Grey(0.95f)}, {0.45f, Grey(0.89f)}, {1.0f, Grey(0.72f)}}));
    // Shade under the rim, deeper at the bottom-right where the light cannot reach.
    canvas.Fill(Subtract(Circle(c, rimInner), Circle(c + light * 9.0f, rimInner - 6.0f)),
                Grey(0.0f), {.opacity = 0.16f, .feather = 9.0f, .blend = Blend::Atop});
    // Light bounced from below keeps the lower edge from going flat.
    RimHighlight(canvas, c, rimInner - 12.0f, Radians(30.0f), Radians(110.0f), 5.0f, 0.22f);
    // Highlights: a glint along the rim and the glossy spot on the face.
    RimHighlight(canvas, c, rimOuter - 6.0f, Radians(190.0f), Radians(255.0f), 3.2f, 0.8f);
    Gloss(canvas, c + Vec2{-78.0f, -96.0f}, {60.0f, 28.0f}, Radians(-38.0f), 0.75f, 16.0f);
    Gloss(canvas, c + Vec2{-78.0f, -96.0f}, {34.0f, 12.0f}, Radians(-38.0f), 0.8f, 5.0f);
    Gloss(canvas, c + Vec2{-132.0f, -36.0f}, {9.0f, 9.0f}, 0.0f, 0.7f, 3.0f);
}

Canvas TargetBody() {
    Canvas canvas(TargetSize, TargetSize);
    PaintTargetBody(canvas, {TargetSize * 0.5f, TargetSize * 0.5f});
    return canvas;
}

}  // namespace assetgen
