/*
 * Paints four small pictures, each on its own canvas that starts out clear. Each one is layered
 * from back to front: a darker shape grown past the edge as the outline, the body in a gradient,
 * then shading and highlights on top. Most coordinates are plain pixels measured for the present
 * canvas sizes, so changing a size constant means placing the details again.
 */
#include "assetgen/bonus_art.h"

#include <cmath>

#include "assetgen/art_kit.h"
#include "assetgen/curve.h"

namespace assetgen {
namespace {

constexpr Color White{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Vec2 C{BonusSize * 0.5f, BonusSize * 0.5f};

// A flame: round at the bottom, licking up to a tip that leans to one side.
Shape Flame(Vec2 base, float width, float height, float lean) {
    // The outline runs from the tip down the right side, round the bottom, up to the lick and back
    // to the tip. Each curve starts where the last one ended, so the outline stays joined.
    const float r = width * 0.5f;
    const Vec2 tip = base + Vec2{lean, -height};
    std::vector<Vec2> outline =
        CubicBezier(tip, tip + Vec2{r * 0.2f, height * 0.3f}, base + Vec2{r * 1.15f, -r * 1.7f},
                    base + Vec2{r, -r * 0.2f});
    // With both control points at 0.75 r, the curve sinks to about 0.51 r below the base: a flame
    // 40 wide reaches some 10 pixels under its base point.
    Append(outline, CubicBezier(base + Vec2{r, -r * 0.2f}, base + Vec2{r, r * 0.75f},
                                base + Vec2{-r, r * 0.75f}, base + Vec2{-r, -r * 0.2f}));
    // A second, smaller lick on the left side.
    const Vec2 lick = base + Vec2{-r * 0.95f, -height * 0.55f};
    Append(outline, CubicBezier(base + Vec2{-r, -r * 0.2f}, base + Vec2{-r * 1.1f, -r * 0.9f},
                                lick + Vec2{-r * 0.1f, r * 0.5f}, lick));
    Append(outline, CubicBezier(lick, lick + Vec2{r * 0.35f, r * 0.35f},
                                base + Vec2{-r * 0.1f, -height * 0.45f}, tip));
    return Polygon(outline);
}

void PaintFlame(Canvas& canvas, Vec2 base, float width, float height, float lean) {
    const Shape outer = Flame(base, width, height, lean);
    canvas.Fill(Grow(outer, 3.0f), Rgb(0x7A1A05));
    canvas.Fill(outer, LinearGradient(base + Vec2{0.0f, -height}, base + Vec2{0.0f, width * 0.4f},
                                      {{0.0f, Rgb(0xFF7A1A)}, {1.0f, Rgb(0xE8380F)}}));
    // Hotter layers nested towards the bottom, where a flame burns brightest.
    const Vec2 heart = base + Vec2{0.0f, width * 0.12f};
    // Shrinking about a point just below the base keeps the layers gathered at the bottom. For a
    // flame 40 wide and 60 high that point is 4.8 below the base, so this layer's tip drops from
    // 60 to about 42 above it.
    canvas.Fill(Scaled(outer, heart, 0.72f),
                LinearGradient(base + Vec2{0.0f, -height}, base,
                               {{0.0f, Rgb(0xFFB12B)}, {1.0f, Rgb(0xFF8E1F)}}));
    canvas.Fill(Scaled(outer, heart, 0.46f), Rgb(0xFFE14D));
    canvas.Fill(Scaled(outer, heart + Vec2{0.0f, 2.0f}, 0.22f), Rgb(0xFFF8D6));
    Gloss(canvas, base + Vec2{-width * 0.22f, -height * 0.45f}, {width * 0.07f, height * 0.16f},
          Radians(18.0f), 0.5f, 2.5f);
}

}  // namespace

Canvas BonusLife() {
    Canvas canvas(BonusSize, BonusSize);
    // Half the width plus the outline is 35 + 3 = 38 of the 42 pixels from centre to edge, which
    // leaves room for the soft edge.
    const Shape heart = Heart(C, 70.0f);
    canvas.Fill(Grow(heart, 3.0f), Rgb(0x6E0F1F));
    // The gradient spans nearly the heart's own height, which runs from about 10 to 74.
    canvas.Fill(heart, LinearGradient(
                           {0.0f, 12.0f}, {0.0f, 74.0f},
                           {{0.0f, Rgb(0xFF6B7D)}, {0.55f, Rgb(0xF2304A)}, {1.0f, Rgb(0xC81632)}}));
    // Light inside the rim, shade at the bottom: a puffy, rounded heart.
    canvas.Fill(Subtract(heart, Moved(Grow(heart, -5.0f), {1.5f, -3.0f})), Rgb(0x8E0A22),
                {.opacity = 0.35f, .feather = 4.0f, .blend = Blend::Atop});
    // The glosses come after the rim shade, or it would dull them.
    Gloss(canvas, {25.0f, 26.0f}, {10.0f, 6.5f}, Radians(-35.0f), 0.85f, 3.0f);
    Gloss(canvas, {36.0f, 20.0f}, {3.2f, 3.2f}, 0.0f, 0.8f, 1.5f);
    Gloss(canvas, {60.0f, 52.0f}, {6.0f, 2.2f}, Radians(-50.0f), 0.35f, 2.0f);
    return canvas;
}

Canvas BonusKnife() {
    Canvas canvas(BonusSize, BonusSize);
    const Color gold = Rgb(0xF5B82E);
    canvas.Fill(Circle(C, 38.5f), Rgb(0x7A4B00));
    canvas.Fill(Circle(C, 36.0f),
                LinearGradient({14.0f, 10.0f}, {70.0f, 74.0f},
                               {{0.0f, Rgb(0xFFE27A)}, {0.5f, gold}, {1.0f, Rgb(0xC7820E)}}));
    // Milled ridges round the edge of the coin.
    for (int i = 0; i < 36; ++i) {
        // One ridge every 10 degrees. The round cap ends at 35 + 0.9 = 35.9, just inside the gold
        // disc of radius 36.
        const float a = 2.0f * Pi * static_cast<float>(i) / 36.0f;
        canvas.Fill(Capsule(C + FromAngle(a, 32.0f), C + FromAngle(a, 35.0f), 0.9f), Rgb(0x9A6206),
                    {.opacity = 0.45f, .blend = Blend::Atop});
    }
    // The face, sunk a little: dark on the lit side, light on the other.
    canvas.Fill(Circle(C, 29.5f), LinearGradient({20.0f, 18.0f}, {64.0f, 66.0f},
                                                 {{0.0f, Rgb(0xB8780A)}, {1.0f, Rgb(0xFFE89A)}}));
    // This disc is 2 pixels smaller than the one below, which stays visible as a thin ring. The
    // gradient's centre is moved up and left, so the light seems to come from there.
    canvas.Fill(Circle(C, 27.5f),
                RadialGradient(C + Vec2{-8.0f, -10.0f}, 44.0f,
                               {{0.0f, Rgb(0xFFE680)}, {0.6f, gold}, {1.0f, Rgb(0xE09A18)}}));
    // The knife emblem, embossed: a light edge below-right, the shape in deep gold.
    const Vec2 axis = Normalized({1.0f, -1.0f});
    const Vec2 across = Perp(axis);
    // Along the axis the emblem runs from 23 ahead of the centre to 3 + 19 + 4.2 = 26.2 behind it,
    // within the face of radius 27.5.
    const Vec2 tip = C + axis * 23.0f;
    const Vec2 guardAt = C - axis * 3.0f;
    std::vector<Vec2> bladeOutline = {guardAt + across * 5.0f};
    Append(bladeOutline, QuadraticBezier(guardAt + across * 5.0f + axis * 12.0f,
                                         guardAt + across * 5.0f + axis * 20.0f, tip, 10));
    // The polygon's two straight sides meet at this corner, so one edge of the blade is curved and
    // the other straight.
    bladeOutline.push_back(guardAt - across * 5.0f);
    const Shape blade = Polygon(bladeOutline);
    const Shape guard = Capsule(guardAt + across * 9.0f, guardAt - across * 9.0f, 2.6f);
    const Shape grip = Capsule(guardAt - axis * 4.0f, guardAt - axis * 15.0f, 3.4f);
    const Shape pommel = Circle(guardAt - axis * 19.0f, 4.2f);
    const Shape emblem = Union({blade, guard, grip, pommel});
    canvas.Fill(Moved(emblem, {1.2f, 1.5f}), Rgb(0xFFF3C4));
    canvas.Fill(emblem, Rgb(0xA9650A));
    // The half plane splits the blade along its axis, so only one long half is lightened and the
    // blade seems to have a ridge.
    canvas.Fill(Intersect(Grow(blade, -1.4f), HalfPlane(guardAt, across)), Rgb(0xD18E1C));
    // A shine sweeping across the top-left.
    const std::vector<Vec2> arc =
        ArcPoints(C, {32.0f, 32.0f}, Radians(195.0f), Radians(255.0f), 20);
    // The sine brings the ribbon's width to 0 at both ends and to 2.2 in the middle.
    canvas.Fill(Polygon(Ribbon(arc, [](float t) { return 2.2f * std::sin(Pi * t); })), White,
                {.opacity = 0.9f});
    Gloss(canvas, C + Vec2{-14.0f, -16.0f}, {9.0f, 4.0f}, Radians(-45.0f), 0.45f, 3.0f);
    return canvas;
}

Canvas BonusDouble() {
    Canvas canvas(BonusSize, BonusSize);
    PaintFlame(canvas, {30.0f, 60.0f}, 34.0f, 52.0f, -5.0f);
    // Drawn second, so the larger flame overlaps the smaller one. Its tip is at y = 4 and its
    // outline adds 3, which leaves 1 pixel to the top edge.
    PaintFlame(canvas, {50.0f, 64.0f}, 40.0f, 60.0f, 4.0f);
    return canvas;
}

Canvas BonusPiece() {
    Canvas canvas(BonusPieceSize, BonusPieceSize);
    const Shape shard =
        Polygon({{6.0f, 9.0f}, {17.0f, 3.5f}, {24.0f, 12.0f}, {19.0f, 24.0f}, {9.0f, 21.0f}});
    // Only greys are used, so multiplying by a tint gives shades of that tint.
    canvas.Fill(Grow(shard, 1.8f), Grey(0.45f));
    canvas.Fill(shard, LinearGradient({6.0f, 4.0f}, {22.0f, 24.0f},
                                      {{0.0f, Grey(1.0f)}, {1.0f, Grey(0.75f)}}));
    // The triangle shares an edge with the shard; the intersection keeps this facet from spilling
    // over the outline.
    canvas.Fill(Intersect(shard, Polygon({{6.0f, 9.0f}, {17.0f, 3.5f}, {15.0f, 13.0f}})), White,
                {.opacity = 0.8f});
    return canvas;
}

}  // namespace assetgen
