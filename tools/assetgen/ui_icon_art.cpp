#include <algorithm>
#include <cmath>
#include <utility>

#include "assetgen/art_kit.h"
#include "assetgen/curve.h"
#include "assetgen/knife_parts.h"
#include "assetgen/ui_art.h"

namespace assetgen {
namespace {

constexpr Color White{1.0f, 1.0f, 1.0f, 1.0f};

constexpr Vec2 HeartCentre{UiHeartWidth * 0.5f, UiHeartHeight * 0.5f};
constexpr float HeartWidth = 86.0f;
constexpr float HeartOutline = 3.5f;

Shape UiHeartShape() { return Heart(HeartCentre, HeartWidth); }

// A stroke that thins towards both ends, like a brush mark.
Shape TaperedArc(Vec2 centre, float radius, float from, float to, float width) {
    const std::vector<Vec2> arc = ArcPoints(centre, {radius, radius}, from, to, 24);
    return Polygon(
        Ribbon(arc, [width](float t) { return width * (0.35f + 0.65f * std::sin(Pi * t)); }));
}

}  // namespace

Canvas UiHeartFull() {
    Canvas canvas(UiHeartWidth, UiHeartHeight);
    const Shape heart = UiHeartShape();
    const Vec2 c = HeartCentre;
    canvas.Fill(Grow(heart, HeartOutline), Rgb(0x550A1C));
    canvas.Fill(heart, LinearGradient(
                           {0.0f, c.y - 40.0f}, {0.0f, c.y + 40.0f},
                           {{0.0f, Rgb(0xFF7586)}, {0.5f, Rgb(0xF5334D)}, {1.0f, Rgb(0xC2132F)}}));
    // Shade inside the rim, deepest at the bottom: a puffy, rounded heart.
    canvas.Fill(Subtract(heart, Moved(Grow(heart, -7.0f), {2.0f, -5.0f})), Rgb(0x8A0620),
                {.opacity = 0.45f, .feather = 6.0f, .blend = Blend::Atop});
    // Light bounced up into the lower right.
    canvas.Fill(Intersect(Outline(Grow(heart, -4.0f), 1.6f),
                          HalfPlane(c + Vec2{14.0f, 10.0f}, {-1.0f, -1.0f})),
                Rgb(0xFF9AA6), {.opacity = 0.55f, .feather = 2.0f, .blend = Blend::Atop});
    // The shine on the left lobe and a sparkle above it.
    Gloss(canvas, c + Vec2{-20.0f, -18.0f}, {14.0f, 8.5f}, Radians(-38.0f), 0.55f, 6.0f);
    Gloss(canvas, c + Vec2{-21.0f, -18.0f}, {9.0f, 4.5f}, Radians(-38.0f), 0.9f, 2.0f);
    Gloss(canvas, c + Vec2{-6.0f, -26.0f}, {3.4f, 3.4f}, 0.0f, 0.9f, 1.5f);
    Gloss(canvas, c + Vec2{22.0f, -22.0f}, {6.0f, 3.0f}, Radians(30.0f), 0.35f, 2.5f);
    return canvas;
}

Canvas UiHeartEmpty() {
    Canvas canvas(UiHeartWidth, UiHeartHeight);
    const Shape heart = UiHeartShape();
    canvas.Fill(heart, Rgb(0x110E24, 0.5f));
    // A slot the heart would sit in: shade under the top edge, a faint lip at the bottom.
    canvas.Fill(Subtract(heart, Moved(heart, {0.0f, 6.0f})), Rgb(0x05040C),
                {.opacity = 0.35f, .feather = 5.0f});
    canvas.Fill(Subtract(Grow(heart, -2.0f), Moved(heart, {0.0f, -5.0f})), Rgb(0xB8BCD0),
                {.opacity = 0.18f, .feather = 3.0f});
    canvas.Fill(Outline(Grow(heart, HeartOutline * 0.5f), HeartOutline * 0.5f),
                LinearGradient({0.0f, 0.0f}, {0.0f, UiHeartHeight},
                               {{0.0f, Rgb(0xB4B8C8)}, {1.0f, Rgb(0x8A8EA2)}}));
    return canvas;
}

Canvas UiKnifeIcon() {
    Canvas k(UiKnifeIconWidth, UiKnifeIconHeight);
    // A stout kitchen knife like the one the player starts with, so the count reads as "knives".
    std::vector<Vec2> outline = {{15.0f, 80.0f}};
    Append(outline, QuadraticBezier({15.0f, 30.0f}, {15.0f, 12.0f}, {21.0f, 3.5f}));
    Append(outline, CubicBezier({21.0f, 3.5f}, {35.0f, 18.0f}, {41.0f, 38.0f}, {41.0f, 60.0f}));
    outline.push_back({41.0f, 80.0f});
    const Shape blade = Polygon(outline);
    const Shape bolster = RoundedBox({28.0f, 85.0f}, {14.5f, 5.5f}, 3.5f);
    const Shape handle = RoundedBox({28.0f, 113.0f}, {11.0f, 23.5f}, 9.0f);
    KnifeOutline(k, {blade, bolster, handle}, 3.0f);
    PaintBlade(k, blade, {{21.0f, 4.5f}, {29.0f, 40.0f}, {31.0f, 80.0f}}, true);
    BladeShine(k, {{17.6f, 24.0f}, {17.6f, 74.0f}}, 1.4f);
    k.Fill(RoundedBox({28.0f, 79.5f}, {13.0f, 3.0f}, 3.0f), Grey(0.0f),
           {.opacity = 0.35f, .feather = 6.0f, .blend = Blend::Atop});
    PaintBar(k, bolster, Silver);
    PaintGrip(k, handle, Rgb(0xE0323F), 17.0f, 39.0f);
    for (const float y : {100.0f, 113.0f, 126.0f}) Rivet(k, {28.0f, y}, 3.2f);
    return k;
}

Canvas UiPause() {
    Canvas canvas(UiPauseSize, UiPauseSize);
    const Vec2 c{UiPauseSize * 0.5f, UiPauseSize * 0.5f};
    GlassDisc(canvas, c);
    const Shape bars = Union(RoundedBox(c + Vec2{-13.0f, 0.0f}, {7.5f, 22.0f}, 4.0f),
                             RoundedBox(c + Vec2{13.0f, 0.0f}, {7.5f, 22.0f}, 4.0f));
    RaisedSymbol(canvas, bars, Rgb(0x05040C));
    return canvas;
}

Canvas UiClose() {
    Canvas canvas(UiCloseSize, UiCloseSize);
    const Vec2 c{UiCloseSize * 0.5f, UiCloseSize * 0.5f};
    // A face on a darker base, lit from above: it looks pressable.
    const Vec2 top = c + Vec2{0.0f, -3.0f};
    canvas.Fill(Circle(c, 53.0f), Rgb(0x4A0716));
    canvas.Fill(Circle(c, 49.5f), Rgb(0xA3112B));
    const Shape face = Circle(top, 46.5f);
    canvas.Fill(face, LinearGradient(
                          top - Vec2{0.0f, 46.0f}, top + Vec2{0.0f, 46.0f},
                          {{0.0f, Rgb(0xFF7474)}, {0.55f, Rgb(0xF23A45)}, {1.0f, Rgb(0xD8203A)}}));
    canvas.Fill(Subtract(face, Moved(face, {0.0f, 3.0f})), White, {.opacity = 0.55f});
    canvas.Fill(Intersect(Circle(top, 42.0f), Ellipse(top + Vec2{0.0f, -30.0f}, {48.0f, 26.0f})),
                LinearGradient(top - Vec2{0.0f, 42.0f}, top - Vec2{0.0f, 6.0f},
                               {{0.0f, Grey(1.0f, 0.3f)}, {1.0f, Grey(1.0f, 0.02f)}}));
    const Vec2 d1 = FromAngle(Radians(45.0f), 19.0f);
    const Vec2 d2 = FromAngle(Radians(135.0f), 19.0f);
    const Shape cross = Union(Capsule(top - d1, top + d1, 7.0f), Capsule(top - d2, top + d2, 7.0f));
    RaisedSymbol(canvas, cross, Rgb(0x6E0618));
    return canvas;
}

Canvas UiTapHint() {
    Canvas canvas(UiTapHintWidth, UiTapHintHeight);
    const Vec2 tip{64.0f, 50.0f};
    const Shape thumb = Capsule({60.0f, 134.0f}, {39.0f, 114.0f}, 12.0f);
    // The folded fingers show as a row of knuckles along the top of the fist.
    const std::vector<Shape> knuckles = {Circle({87.0f, 106.0f}, 11.5f),
                                         Circle({106.0f, 109.0f}, 11.0f),
                                         Circle({121.0f, 115.0f}, 9.5f)};
    std::vector<Shape> fistParts = knuckles;
    fistParts.push_back(RoundedBox({86.0f, 134.0f}, {37.0f, 26.0f}, 22.0f));
    const Shape fist = Union(fistParts);
    const Shape index = Capsule(tip + Vec2{0.0f, 13.5f}, {64.0f, 124.0f}, 13.5f);
    canvas.Fill(Grow(Union({thumb, fist, index}), 4.0f), Ink);
    const Paint skin =
        LinearGradient({40.0f, 40.0f}, {130.0f, 165.0f},
                       {{0.0f, White}, {0.6f, Rgb(0xF1F3FA)}, {1.0f, Rgb(0xCDD3E4)}});
    // Each part is shaded on its lower right, where the light does not reach.
    const auto paintPart = [&](const Shape& part, const Shape& line, const Shape& shaded) {
        canvas.Fill(line, Ink);
        canvas.Fill(part, skin);
        canvas.Fill(Intersect(shaded, Moved(Invert(part), {-5.0f, -3.5f})), Rgb(0x9AA3BF),
                    {.opacity = 0.5f, .feather = 4.0f});
    };
    // Back to front, each part with its own thin line so that they read apart where they overlap.
    paintPart(thumb, Grow(thumb, 2.0f), thumb);
    paintPart(fist, Grow(fist, 2.0f), fist);
    for (const auto& [from, to] : {std::pair{Vec2{96.5f, 101.0f}, Vec2{95.5f, 113.0f}},
                                   std::pair{Vec2{115.0f, 106.0f}, Vec2{113.5f, 117.0f}}}) {
        canvas.Fill(Capsule(from, to, 1.6f), Ink);
    }
    // The finger's line fades into the fist instead of closing round its base.
    const Shape aboveFist = HalfPlane({0.0f, 116.0f}, {0.0f, 1.0f});
    paintPart(index, Intersect(Grow(index, 2.0f), aboveFist), Intersect(index, aboveFist));
    Gloss(canvas, tip + Vec2{-5.0f, 18.0f}, {3.0f, 13.0f}, 0.0f, 0.9f, 2.0f);
    // The tap: ripples spreading from the fingertip.
    for (const auto& [r, half] : {std::pair{20.0f, 55.0f}, std::pair{33.0f, 45.0f}}) {
        const Shape arc = TaperedArc(tip, r, Radians(-90.0f - half), Radians(-90.0f + half), 3.2f);
        canvas.Fill(Grow(arc, 2.5f), Ink, {.opacity = 0.9f});
        canvas.Fill(arc, White);
    }
    return canvas;
}

}  // namespace assetgen
