/*
 * Paints the pictures of the home screen, each on a fresh canvas whose size comes from the header.
 * The round buttons start from the same glass disc and lay a raised symbol on it; the two promo
 * icons start from the tile that AppIcon paints and add their own emblem. Everything is layered
 * from back to front, so the order of the Fill calls decides what stays visible.
 */
#include "assetgen/home_art.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "assetgen/art_kit.h"
#include "assetgen/curve.h"

namespace assetgen {
namespace {

constexpr Color White{1.0f, 1.0f, 1.0f, 1.0f};

// A speaker facing right, its cone opening to the right of `c`.
Shape Speaker(Vec2 c) {
    const Shape box = RoundedBox(c + Vec2{-17.0f, 0.0f}, {8.0f, 10.0f}, 2.5f);
    const Shape cone = Polygon({c + Vec2{-13.0f, -10.0f}, c + Vec2{4.0f, -24.0f},
                                c + Vec2{4.0f, 24.0f}, c + Vec2{-13.0f, 10.0f}});
    // The box ends at c.x - 9 and the cone starts at c.x - 13, so they overlap and merge without a
    // seam before growing.
    return Grow(Union(box, cone), 1.0f);
}

Shape Wave(Vec2 c, float radius) {
    // An arc of 96 degrees centred on the direction to the right, where the cone opens.
    return Polyline(ArcPoints(c, {radius, radius}, Radians(-48.0f), Radians(48.0f), 20), 3.6f);
}

// The tile spans 88 pixels each way from its centre (100, 97), so it leaves 9 pixels above and 15
// below, where the shadow falls.
Canvas AppIcon(Color top, Color bottom) {
    Canvas canvas(PromoSize, PromoSize);
    const Vec2 c{PromoSize * 0.5f, PromoSize * 0.5f - 3.0f};
    const Shape tile = RoundedBox(c, {88.0f, 88.0f}, 40.0f);
    // The shadow and the ink rim are larger or shifted copies of the tile and must come before it,
    // or they would cover it.
    canvas.Fill(Moved(tile, {0.0f, 6.0f}), Grey(0.0f), {.opacity = 0.45f, .feather = 8.0f});
    canvas.Fill(Grow(tile, 3.0f), Ink);
    canvas.Fill(tile, LinearGradient(c - Vec2{0.0f, 88.0f}, c + Vec2{0.0f, 88.0f},
                                     {{0.0f, top}, {1.0f, bottom}}));
    // The ellipse reaches from above the tile down to its centre line, so the sheen covers the
    // upper half only; the intersection keeps it off the corners.
    canvas.Fill(Intersect(tile, Ellipse(c + Vec2{0.0f, -70.0f}, {120.0f, 70.0f})), White,
                {.opacity = 0.16f, .feather = 2.0f, .blend = Blend::Atop});
    return canvas;
}

}  // namespace

Canvas KnifeFlare() {
    Canvas canvas(KnifeFlareSize, KnifeFlareSize);
    const Vec2 c{KnifeFlareSize * 0.5f, KnifeFlareSize * 0.5f};
    // One pixel short of the canvas edge, so the glow is not cut off. Here that gives 210 - 1 =
    // 209.
    const float reach = KnifeFlareSize * 0.5f - 1.0f;
    canvas.Fill(Circle(c, reach), RadialGradient(c, reach,
                                                 {{0.0f, Grey(1.0f, 0.85f)},
                                                  {0.25f, Grey(1.0f, 0.45f)},
                                                  {0.6f, Grey(1.0f, 0.12f)},
                                                  {1.0f, Grey(1.0f, 0.0f)}}));
    // Twelve rays, alternately long and short, fading outwards.
    for (int i = 0; i < 12; ++i) {
        // Rays stand 30 degrees apart. Even ones reach 0.98 * 209, about 205 pixels, and odd ones
        // about 146.
        const float a = 2.0f * Pi * static_cast<float>(i) / 12.0f;
        const float length = (i % 2 == 0 ? 0.98f : 0.7f) * reach;
        const float half = i % 2 == 0 ? 0.075f : 0.055f;
        // The base sits 30 pixels out, inside the bright core, and is narrow: 0.075 radians at
        // that distance is about 2.25 pixels to either side.
        const Shape ray = Polygon({c + FromAngle(a - half, 30.0f), c + FromAngle(a, length),
                                   c + FromAngle(a + half, 30.0f)});
        // The gradient ends at this ray's own length, so short rays fade out at their tips as
        // well.
        canvas.Fill(
            ray, RadialGradient(c, length, {{0.0f, Grey(1.0f, 0.55f)}, {1.0f, Grey(1.0f, 0.0f)}}),
            {.feather = 6.0f});
    }
    return canvas;
}

Canvas UiRound() {
    Canvas canvas(UiRoundSize, UiRoundSize);
    GlassDisc(canvas, {UiRoundSize * 0.5f, UiRoundSize * 0.5f});
    return canvas;
}

Canvas UiSoundOn() {
    Canvas canvas(UiRoundSize, UiRoundSize);
    const Vec2 c{UiRoundSize * 0.5f - 6.0f, UiRoundSize * 0.5f};
    GlassDisc(canvas, {UiRoundSize * 0.5f, UiRoundSize * 0.5f});
    // Speaker and waves are joined into one shape before raising, so they get a single common
    // relief.
    const Shape symbol =
        Union({Speaker(c), Wave(c + Vec2{2.0f, 0.0f}, 15.0f), Wave(c + Vec2{2.0f, 0.0f}, 26.0f)});
    RaisedSymbol(canvas, symbol, Rgb(0x05040C));
    return canvas;
}

Canvas UiSoundOff() {
    Canvas canvas(UiRoundSize, UiRoundSize);
    const Vec2 c{UiRoundSize * 0.5f - 6.0f, UiRoundSize * 0.5f};
    GlassDisc(canvas, {UiRoundSize * 0.5f, UiRoundSize * 0.5f});
    // Stands at the same point as in UiSoundOn, so swapping the two pictures leaves the speaker in
    // place.
    const Shape speaker = Speaker(c);
    RaisedSymbol(canvas, speaker, Rgb(0x05040C));
    // A red cross where the waves were: silent at a glance.
    const Vec2 x = c + Vec2{22.0f, 0.0f};
    // The cross is raised separately because it has its own colour. Its centre is 22 pixels right
    // of c, clear of the cone, which ends at c.x + 5.
    const Shape cross = Union(Capsule(x + Vec2{-9.0f, -9.0f}, x + Vec2{9.0f, 9.0f}, 4.0f),
                              Capsule(x + Vec2{-9.0f, 9.0f}, x + Vec2{9.0f, -9.0f}, 4.0f));
    RaisedSymbol(canvas, cross, Rgb(0x05040C), Solid(Rgb(0xFF5A6A)));
    return canvas;
}

Canvas UiSlot() {
    Canvas canvas(UiSlotSize, UiSlotSize);
    const Vec2 c{UiSlotSize * 0.5f, UiSlotSize * 0.5f};
    const Shape tile = RoundedBox(c, {UiSlotSize * 0.5f - 4.0f, UiSlotSize * 0.5f - 4.0f}, 34.0f);
    canvas.Fill(tile, Grey(1.0f, 0.85f));
    // A brighter rim: the tile reads as a pane even at low alpha.
    canvas.Fill(Outline(Grow(tile, -2.0f), 2.0f), White);
    return canvas;
}

Canvas UiDot() {
    Canvas canvas(UiDotSize, UiDotSize);
    canvas.Fill(Circle({UiDotSize * 0.5f, UiDotSize * 0.5f}, UiDotSize * 0.5f - 4.0f), White);
    return canvas;
}

Canvas PromoPellmor() {
    // Pellmor: pearls to match; three glossy pearls on a sea-green tile.
    Canvas canvas = AppIcon(Rgb(0x39D6C0), Rgb(0x0E6D86));
    const struct {
        Vec2 at;
        float r;
        Color color;
    } pearls[] = {{{72.0f, 118.0f}, 30.0f, Rgb(0xFFD45C)},
                  {{130.0f, 118.0f}, 30.0f, Rgb(0xFF6B8B)},
                  {{101.0f, 68.0f}, 30.0f, Rgb(0xF4F1FF)}};
    // Centres lie about 58 apart while two radii make 60, so the pearls overlap slightly. Rim and
    // pearl are painted together in each pass, so a later pearl's ink rim separates it from the
    // earlier ones.
    for (const auto& pearl : pearls) {
        canvas.Fill(Grow(Circle(pearl.at, pearl.r), 3.0f), Ink);
        // The light centre sits up and left. The far edge is about 43 pixels from it, 0.9 of the
        // gradient's 48, so it gets nearly the darkest shade.
        canvas.Fill(Circle(pearl.at, pearl.r),
                    RadialGradient(pearl.at + Vec2{-9.0f, -10.0f}, pearl.r * 1.6f,
                                   {{0.0f, Mix(pearl.color, White, 0.6f)},
                                    {0.5f, pearl.color},
                                    {1.0f, Shade(pearl.color, 0.55f)}}));
        Gloss(canvas, pearl.at + Vec2{-10.0f, -11.0f}, {8.0f, 5.0f}, Radians(-35.0f), 0.85f, 2.5f);
    }
    return canvas;
}

Canvas PromoQuillan() {
    // Quillan: a word game; a quill on a warm tile.
    Canvas canvas = AppIcon(Rgb(0xFFB457), Rgb(0xD4473A));
    std::vector<Vec2> vane = {{58.0f, 150.0f}};
    // Starts on the point already in the list, which Append drops; the next curve likewise shares
    // the tip (150, 38).
    Append(vane, CubicBezier({58.0f, 150.0f}, {60.0f, 96.0f}, {96.0f, 46.0f}, {150.0f, 38.0f}));
    Append(vane, CubicBezier({150.0f, 38.0f}, {140.0f, 92.0f}, {108.0f, 132.0f}, {62.0f, 146.0f}));
    const Shape feather = Polygon(vane);
    canvas.Fill(Grow(feather, 3.0f), Ink);
    canvas.Fill(feather, LinearGradient({60.0f, 150.0f}, {150.0f, 40.0f},
                                        {{0.0f, Rgb(0xE8E4FF)}, {1.0f, White}}));
    // Begins at (44, 166), below the vane, so a bare end of the shaft sticks out of the feather.
    const Shape shaft = Polyline(
        CubicBezier({44.0f, 166.0f}, {78.0f, 120.0f}, {110.0f, 80.0f}, {146.0f, 42.0f}, 20), 2.4f);
    canvas.Fill(Grow(shaft, 1.5f), Ink);
    canvas.Fill(shaft, Rgb(0x6F5CC8));
    for (int i = 0; i < 5; ++i) {
        const float t = 0.25f + 0.13f * static_cast<float>(i);
        // Barbs start on a straight line that stands in for the curved shaft. The first, at t =
        // 0.25, starts at (81.5, 120); the last, at 0.77, near (126, 66).
        const Vec2 at = Lerp({60.0f, 146.0f}, {146.0f, 42.0f}, t);
        canvas.Fill(Capsule(at, at + Vec2{16.0f, 8.0f}, 1.2f), Rgb(0xB9B2E8), {.opacity = 0.8f});
    }
    return canvas;
}

}  // namespace assetgen
