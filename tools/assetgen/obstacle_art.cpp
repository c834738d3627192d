/*
 * Paints two obstacles, a boulder and a plate with three spikes, each on a fresh canvas that it
 * returns. Both build their geometry first, lay a grown ink copy under it as the outline, then add
 * colour, light and small details from back to front. The noise seeds are fixed, so repeated calls
 * give the same picture.
 */
#include "assetgen/obstacle_art.h"

#include <cmath>

#include "assetgen/art_kit.h"
#include "assetgen/curve.h"
#include "assetgen/noise.h"

namespace assetgen {
namespace {

// The base is measured from the bottom but y grows downwards, hence the flip: 90 * 0.88 puts the
// ground at y 79.2.
constexpr float Ground = ObstacleSize * (1.0f - ObstacleBase);
constexpr Color White{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

Canvas ObstacleStone() {
    Canvas canvas(ObstacleSize, ObstacleSize);
    // A lumpy boulder: a wobbling radius around a centre, flattened where it sits.
    const Vec2 centre{45.0f, 52.0f};
    std::vector<Vec2> outline;
    for (int i = 0; i < 72; ++i) {
        const float a = 2.0f * Pi * static_cast<float>(i) / 72.0f;
        // The noise is sampled around a circle, so the last point leads back to the first without
        // a seam in the outline.
        const float wobble = Fractal({std::cos(a) * 1.6f + 3.0f, std::sin(a) * 1.6f + 3.0f}, 9u, 3);
        // Noise in 0..1 scales the radius by 0.82 to 1.12. At its widest that is 41.4 pixels from
        // x 45, which with 3 pixels of ink still fits the 90 pixel canvas.
        Vec2 p = centre + Scale(FromAngle(a), {37.0f, 38.0f}) * (0.82f + 0.3f * wobble);
        // Points lower than y 87.2 are pulled up to it, which makes the flat underside; the radius
        // alone could reach about 94.6.
        p.y = std::min(p.y, Ground + 8.0f);
        outline.push_back(p);
    }
    const Shape rock = Polygon(outline);
    canvas.Fill(Grow(rock, 3.0f), Ink);
    canvas.Fill(rock, LinearGradient(
                          {20.0f, 18.0f}, {72.0f, 86.0f},
                          {{0.0f, Rgb(0xC3C8D2)}, {0.5f, Rgb(0x9499A8)}, {1.0f, Rgb(0x5E6272)}}));
    // Mottled stone.
    const Paint speckle = [](Vec2 p) {
        // Opacity grows with the distance from 0.5, so light and dark patches fade out where they
        // meet: 0.7 gives white at 0.1, 0.3 gives black at 0.1. The 0.12 scale spaces the patches
        // about 8 pixels apart.
        const float n = Fractal(p * 0.12f, 4u, 4);
        return Grey(n > 0.5f ? 1.0f : 0.0f, std::abs(n - 0.5f) * 0.5f);
    };
    canvas.Fill(rock, speckle, {.blend = Blend::Atop});
    // A lit upper facet and a shaded lower one give it planes.
    canvas.Fill(
        Intersect(
            rock,
            Polygon(
                {{10.0f, 40.0f}, {30.0f, 14.0f}, {58.0f, 12.0f}, {50.0f, 34.0f}, {22.0f, 52.0f}})),
        White, {.opacity = 0.22f, .feather = 3.0f, .blend = Blend::Atop});
    // Atop holds the feathered edge within the paint already there, so the softening cannot tint
    // the empty canvas around the rock.
    canvas.Fill(
        Intersect(
            rock,
            Polygon(
                {{50.0f, 34.0f}, {84.0f, 44.0f}, {84.0f, 92.0f}, {40.0f, 92.0f}, {46.0f, 62.0f}})),
        Grey(0.0f), {.opacity = 0.18f, .feather = 3.0f, .blend = Blend::Atop});
    // Cracks, each with a lit lip below it.
    const std::vector<std::vector<Vec2>> cracks = {
        {{30.0f, 15.0f}, {34.0f, 26.0f}, {31.0f, 34.0f}, {37.0f, 44.0f}},
        {{34.0f, 26.0f}, {42.0f, 30.0f}},
        {{80.0f, 50.0f}, {70.0f, 55.0f}, {64.0f, 66.0f}, {56.0f, 70.0f}},
        {{64.0f, 66.0f}, {68.0f, 76.0f}},
        {{14.0f, 62.0f}, {22.0f, 66.0f}, {26.0f, 74.0f}}};
    // The lip goes down before its crack so that the dark line stays on top. Side cracks start on
    // a point of a longer one, such as 34, 26, to join it.
    for (const auto& crack : cracks) {
        std::vector<Vec2> lip;
        for (const Vec2 p : crack) lip.push_back(p + Vec2{0.8f, 1.6f});
        canvas.Fill(Polyline(lip, 1.0f), White, {.opacity = 0.35f, .blend = Blend::Atop});
        canvas.Fill(Polyline(crack, 1.3f), Ink, {.opacity = 0.85f, .blend = Blend::Atop});
    }
    Gloss(canvas, {30.0f, 26.0f}, {12.0f, 6.0f}, Radians(-30.0f), 0.5f, 5.0f);
    // Where it is sunk into the body.
    canvas.Fill(HalfPlane({0.0f, Ground + 4.0f}, {0.0f, -1.0f}), Grey(0.0f),
                {.opacity = 0.35f, .feather = 8.0f, .blend = Blend::Atop});
    return canvas;
}

Canvas ObstacleSpike() {
    Canvas canvas(ObstacleSize, ObstacleSize);
    struct Cone {
        float baseX;
        float halfWidth;
        Vec2 tip;
    };
    // Order matters: the last cone is treated as the front one and gets its own outline, and
    // coneShapes is filled in the same order so that one index serves both lists.
    const Cone cones[] = {{22.0f, 11.0f, {14.0f, 30.0f}},
                          {68.0f, 11.0f, {76.0f, 30.0f}},
                          {45.0f, 15.0f, {45.0f, 5.0f}}};
    // The plate spans Ground - 3.5 to Ground + 9.5 and is painted after the cones, so it hides
    // their feet at Ground + 1.
    const float foot = Ground + 1.0f;
    const Shape plate = RoundedBox({45.0f, Ground + 3.0f}, {38.0f, 6.5f}, 5.0f);
    std::vector<Shape> parts{plate};
    std::vector<Shape> coneShapes;
    // The curves run from left foot to tip to right foot, and the polygon closes along the base.
    // Control points at 0.35 of the half width lie inside the straight edge, which bends the sides
    // inwards.
    for (const Cone& c : cones) {
        // Slightly concave sides make a sharper, meaner spike.
        std::vector<Vec2> outline =
            QuadraticBezier({c.baseX - c.halfWidth, foot},
                            {c.baseX - c.halfWidth * 0.35f, foot - 18.0f}, c.tip, 12);
        Append(outline, QuadraticBezier(c.tip, {c.baseX + c.halfWidth * 0.35f, foot - 18.0f},
                                        {c.baseX + c.halfWidth, foot}, 12));
        coneShapes.push_back(Polygon(outline));
        parts.push_back(coneShapes.back());
    }
    canvas.Fill(Grow(Union(parts), 3.0f), Ink);
    for (std::size_t i = 0; i < coneShapes.size(); ++i) {
        const Cone& c = cones[i];
        const Shape& cone = coneShapes[i];
        // The front cone is outlined over the ones behind it.
        if (i + 1 == coneShapes.size()) canvas.Fill(Grow(cone, 2.2f), Ink);
        // Two facets: lit left, shaded right, split along the cone's axis.
        canvas.Fill(cone, LinearGradient(c.tip, {c.baseX, foot},
                                         {{0.0f, Rgb(0x8C95A6)}, {1.0f, Rgb(0x4A5262)}}));
        // The right edge follows the axis from tip to base. The other corners are 40 pixels to the
        // left and 2 below the foot, well outside the cone, so the intersection keeps its true
        // left side.
        const Shape lit = Intersect(cone, Polygon({c.tip,
                                                   {c.baseX, foot + 2.0f},
                                                   {c.baseX - 40.0f, foot + 2.0f},
                                                   {c.tip.x - 40.0f, c.tip.y}}));
        canvas.Fill(lit, LinearGradient(c.tip, {c.baseX - c.halfWidth, foot},
                                        {{0.0f, Rgb(0xF2F5FA)}, {1.0f, Rgb(0xA7B0C0)}}));
        // The glint aims at a point 0.45 of the half width left of the base centre. It runs from
        // about 0.1 (0.12 * 0.85) to 0.85 of the way down, clear of both tip and plate.
        const Vec2 along = Lerp(c.tip, {c.baseX - c.halfWidth * 0.45f, foot}, 0.85f);
        canvas.Fill(Capsule(Lerp(c.tip, along, 0.12f), along, 0.9f), White, {.opacity = 0.85f});
    }
    // The plate bolted to the body, with its own shine and shadow.
    canvas.Fill(plate, BarPaint(Rgb(0x5A6270), Ground - 3.5f, Ground + 9.5f));
    canvas.Fill(Subtract(plate, Moved(plate, {0.0f, 1.8f})), White, {.opacity = 0.5f});
    // The plate covers x 7 to 83, so the outer bolts sit 7 pixels from its ends and the third in
    // the middle.
    for (const float x : {14.0f, 45.0f, 76.0f}) {
        const Vec2 at{x, Ground + 3.0f};
        canvas.Fill(Circle(at, 3.0f), Ink);
        canvas.Fill(Circle(at, 2.0f),
                    RadialGradient(at + Vec2{-0.8f, -0.8f}, 3.0f,
                                   {{0.0f, Rgb(0xE6EAF0)}, {1.0f, Rgb(0x7A8394)}}));
    }
    return canvas;
}

}  // namespace assetgen
