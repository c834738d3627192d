/*
 * Paints the knives, tip up, one function per knife, with Knife choosing by index. The painters
 * share a layout: the tip is at y = 1, the blade ends at y = 120, and guard and handle follow
 * below. Each builds its shapes, hands them to KnifeOutline first, and then paints over that:
 * blade, shine, the guard's shadow, and finally guard, grip and trim. Holes are erased after the
 * outline, since a later fill would close them again.
 */
#include "assetgen/knife_art.h"

#include <cmath>

#include "assetgen/art_kit.h"
#include "assetgen/curve.h"
#include "assetgen/knife_parts.h"
#include "assetgen/noise.h"

namespace assetgen {
namespace {

// Symmetric mirrors about this line, so a half outline has to start on it for the tip to close.
// Chef and Katana centre their handles on 24.5 instead, to suit their uneven blades.
constexpr float X = 24.0f;  // the knife's axis
constexpr Color White{1.0f, 1.0f, 1.0f, 1.0f};

// A symmetric outline from half of it, drawn down the left from the tip.
std::vector<Vec2> Symmetric(std::vector<Vec2> left) {
    // The mirror is built as a separate list before anything is added. It begins with the
    // reflected lowest point and climbs back to the tip: a half ending at (14, 120) continues at
    // (34, 120).
    Append(left, MirroredX(left, X));
    return left;
}

void Chef(Canvas& k) {
    // The outline runs up the left, over the tip and down the right. The jump from y = 120 to the
    // curve's start at y = 34 becomes the straight back of the blade.
    std::vector<Vec2> outline = {{14.0f, 120.0f}};
    Append(outline, QuadraticBezier({14.0f, 34.0f}, {14.0f, 8.0f}, {18.0f, 1.0f}));
    Append(outline, CubicBezier({18.0f, 1.0f}, {30.0f, 16.0f}, {35.0f, 42.0f}, {35.0f, 74.0f}));
    outline.push_back({35.0f, 120.0f});
    const Shape blade = Polygon(outline);
    // Bolster and handle centre on 24.5, halfway between the blade's sides at 14 and 35.
    const Shape bolster = RoundedBox({24.5f, 125.0f}, {12.5f, 5.0f}, 3.0f);
    const Shape handle = RoundedBox({24.5f, 163.0f}, {10.0f, 34.0f}, 8.0f);
    KnifeOutline(k, {blade, bolster, handle});
    PaintBlade(k, blade, {{18.0f, 2.0f}, {25.0f, 40.0f}, {27.0f, 120.0f}}, true);
    BladeShine(k, {{16.6f, 22.0f}, {16.6f, 112.0f}});
    // The shadow goes on after the blade and before the bolster, so it falls on the steel and the
    // bolster lies over it.
    GuardShadow(k, 118.0f, 11.0f);
    PaintBar(k, bolster, Silver);
    // The last two numbers are the handle's left and right edges, here 24.5 - 10 and 24.5 + 10.
    // They must follow the shape when its width changes, or the rounding no longer fits.
    PaintGrip(k, handle, Rgb(0xE0323F), 14.5f, 34.5f);
    // Spaced 20 apart around the handle's middle at y = 163.
    for (const float y : {143.0f, 163.0f, 183.0f}) Rivet(k, {24.5f, y}, 3.0f);
}

void Dagger(Canvas& k) {
    std::vector<Vec2> half = {{X, 1.0f}};
    Append(half, CubicBezier({X, 1.0f}, {19.0f, 20.0f}, {12.0f, 48.0f}, {12.0f, 84.0f}));
    // Only the left half is listed; the widest part, x = 12 at y = 84, becomes 24 pixels across
    // after mirroring.
    half.push_back({14.0f, 120.0f});
    const Shape blade = Polygon(Symmetric(half));
    const Shape guard = Capsule({6.0f, 124.0f}, {42.0f, 124.0f}, 4.5f);
    const Shape handle = Capsule({X, 133.0f}, {X, 180.0f}, 7.0f);
    const Shape pommel = Circle({X, 189.0f}, 8.0f);
    KnifeOutline(k, {blade, guard, handle, pommel});
    PaintBlade(k, blade, {{X, 2.0f}, {X, 120.0f}}, true);
    // A dark fuller down the middle.
    k.Fill(Capsule({X + 1.2f, 30.0f}, {X + 1.2f, 112.0f}, 1.6f), Grey(0.35f), {.opacity = 0.5f});
    BladeShine(k, {{20.0f, 28.0f}, {17.0f, 60.0f}, {16.0f, 110.0f}}, 1.0f);
    GuardShadow(k, 118.0f, 12.0f);
    PaintGrip(k, handle, Rgb(0x2F6FE0), 17.0f, 31.0f);
    Wraps(k, handle, 133.0f, 183.0f, 5, 3.0f, 2.2f, Gold);
    // The handle's rounded top starts at y = 126, inside the guard, which reaches down to 128.5.
    // Painting the guard after the grip and wraps hides that end.
    PaintBar(k, guard, Gold);
    k.Fill(Circle({6.0f, 124.0f}, 2.2f), Shade(Gold, 1.4f));
    k.Fill(Circle({42.0f, 124.0f}, 2.2f), Shade(Gold, 1.4f));
    Gem(k, {X, 124.0f}, 3.6f, Rgb(0xE0323F));
    // The gradient's centre is 3 pixels up and left of the pommel's, so the gold looks lit from
    // there.
    k.Fill(pommel, RadialGradient({21.0f, 186.0f}, 12.0f,
                                  {{0.0f, Shade(Gold, 1.5f)}, {1.0f, Shade(Gold, 0.6f)}}));
}

void Crescent(Canvas& k) {
    // Both edges bow to the left and meet at the tip (27, 1), which gives the crescent its lean.
    std::vector<Vec2> outline =
        CubicBezier({15.0f, 120.0f}, {3.0f, 84.0f}, {4.0f, 30.0f}, {27.0f, 1.0f});
    Append(outline, CubicBezier({27.0f, 1.0f}, {19.0f, 34.0f}, {24.0f, 84.0f}, {33.0f, 120.0f}));
    const Shape blade = Polygon(outline);
    const Shape guard = RoundedBox({X, 125.0f}, {14.0f, 5.0f}, 5.0f);
    const Shape handle = RoundedBox({X, 160.0f}, {8.0f, 31.0f}, 7.0f);
    const Shape cap = RoundedBox({X, 193.0f}, {10.0f, 5.0f}, 4.0f);
    KnifeOutline(k, {blade, guard, handle, cap});
    // The ridge runs between the two edges and ends at x = 24, midway between the blade's corners
    // at 15 and 33. If the edges are reshaped, it has to be moved with them.
    const std::vector<Vec2> ridge =
        CubicBezier({27.0f, 2.0f}, {13.0f, 34.0f}, {13.0f, 84.0f}, {24.0f, 120.0f}, 20);
    PaintBlade(k, blade, ridge, true);
    BladeShine(k, CubicBezier({18.0f, 22.0f}, {10.0f, 44.0f}, {8.0f, 78.0f}, {13.0f, 110.0f}, 20),
               1.1f);
    GuardShadow(k, 119.0f, 12.0f);
    PaintGrip(k, handle, Rgb(0x8E44DD), 16.0f, 32.0f);
    for (const float y : {140.0f, 160.0f, 180.0f}) {
        // Bands are 10 to each side but the handle only 8; clipping to the handle grown by 1 lets
        // them stand one pixel proud and follow its outline.
        PaintBar(k, Intersect(RoundedBox({X, y}, {10.0f, 2.2f}, 1.5f), Grow(handle, 1.0f)), Gold);
    }
    PaintBar(k, guard, Gold);
    Gem(k, {X, 125.0f}, 3.2f, Rgb(0x35D0C0));
    PaintBar(k, cap, Gold);
}

void Saw(Canvas& k) {
    std::vector<Vec2> outline = {{13.0f, 120.0f}, {13.0f, 14.0f}};
    Append(outline, QuadraticBezier({13.0f, 14.0f}, {14.0f, 3.0f}, {21.0f, 1.0f}, 8));
    outline.push_back({35.0f, 18.0f});
    for (float y = 22.0f; y < 114.0f; y += 9.0f) {
        // Each tooth juts out 5.5 pixels over a drop of 2 and slopes back over the next 7.
        // Starting at 22 in steps of 9, the last begins at 112, which makes eleven teeth.
        outline.push_back({35.0f, y});
        outline.push_back({40.5f, y + 2.0f});
    }
    outline.push_back({35.0f, 116.0f});
    outline.push_back({35.0f, 120.0f});
    const Shape blade = Polygon(outline);
    const Shape guard = RoundedBox({X, 124.5f}, {14.0f, 4.5f}, 2.0f);
    const Shape handle = RoundedBox({X, 163.0f}, {9.0f, 34.0f}, 6.0f);
    KnifeOutline(k, {blade, guard, handle});
    PaintBlade(k, blade, {{21.0f, 2.0f}, {24.0f, 20.0f}, {24.0f, 120.0f}}, true, DarkSteel);
    BladeShine(k, {{15.0f, 20.0f}, {15.0f, 112.0f}}, 1.0f);
    // Holes that lighten a saw blade.
    for (const float y : {36.0f, 64.0f, 92.0f}) {
        // The ink disc goes on first and the smaller erased one after it, which leaves a dark rim
        // 1.4 wide around a see-through hole. Both must follow PaintBlade, which would cover them.
        k.Fill(Circle({20.0f, y}, 3.8f), Ink);
        k.Fill(Circle({20.0f, y}, 2.4f), White, {.blend = Blend::Erase});
    }
    GuardShadow(k, 119.0f, 11.0f);
    PaintBar(k, guard, Gunmetal);
    const Shape grip = handle;
    PaintGrip(k, grip, Rgb(0x17B8A6), 15.0f, 33.0f);
    for (float y = 138.0f; y < 192.0f; y += 10.0f) {
        // Clipped because the bars are one pixel wider than the handle on either side.
        k.Fill(Intersect(RoundedBox({X, y}, {10.0f, 2.4f}, 2.0f), handle), Shade(Ink, 1.6f));
    }
}

void Cleaver(Canvas& k) {
    std::vector<Vec2> outline = {{6.0f, 120.0f}, {6.0f, 14.0f}};
    Append(outline, QuadraticBezier({6.0f, 14.0f}, {6.0f, 7.0f}, {14.0f, 5.5f}, 8));
    Append(outline, QuadraticBezier({14.0f, 5.5f}, {30.0f, 3.0f}, {40.0f, 1.0f}, 8));
    Append(outline, QuadraticBezier({40.0f, 1.0f}, {42.5f, 1.0f}, {42.5f, 5.0f}, 6));
    outline.push_back({42.5f, 120.0f});
    const Shape hole = Circle({14.0f, 18.0f}, 4.5f);
    // The paint skips the hole, while KnifeOutline below gets the uncut polygon; the hole is
    // opened later by erasing.
    const Shape blade = Subtract(Polygon(outline), hole);
    const Shape collar = RoundedBox({X, 124.5f}, {9.0f, 5.0f}, 2.5f);
    const Shape handle = RoundedBox({X, 162.0f}, {8.5f, 35.0f}, 7.0f);
    KnifeOutline(k, {Polygon(outline), collar, handle});
    PaintBlade(k, blade, {{36.0f, 0.0f}, {36.0f, 120.0f}}, true);
    // The thick spine.
    k.Fill(Intersect(RoundedBox({8.0f, 62.0f}, {2.5f, 60.0f}, 2.0f), blade), Grey(0.45f),
           {.opacity = 0.45f});
    BladeShine(k, {{12.0f, 30.0f}, {12.0f, 112.0f}}, 1.2f);
    BladeShine(k, {{16.0f, 6.6f}, {36.0f, 3.4f}}, 0.8f, 0.8f);
    // The ring lies across the hole's edge. Erasing the hole next removes its inner half and any
    // ink beneath, so the two lines cannot be swapped.
    k.Fill(Outline(hole, 1.6f), Ink);
    k.Fill(hole, White, {.blend = Blend::Erase});
    GuardShadow(k, 119.0f, 17.0f);
    PaintBar(k, collar, Gunmetal);
    // Wood: streaks bent by noise.
    const Paint wood = [](Vec2 p) {
        // The noise is stretched: x is scaled by 0.35 and y by 0.03, so it changes over ten times
        // faster across the handle than along it, and the streaks run lengthwise.
        const float grain = Fractal({p.x * 0.35f, p.y * 0.03f}, 17u, 3);
        // The noise shifts the phase of a sine across x, which bends the streaks. The result stays
        // between 0 and 1: 0 gives the dark brown and 1 the light one.
        const float streak = 0.5f + 0.5f * std::sin(p.x * 1.3f + grain * 9.0f);
        return Mix(Rgb(0x7A4020), Rgb(0xD0925A), streak);
    };
    k.Fill(handle, wood);
    // Light is laid over the finished wood, since a plain grip colour would hide the grain. 15.5
    // and 32.5 are the handle's edges.
    k.Fill(handle, CylinderLight(15.5f, 32.5f), {.blend = Blend::Atop});
    for (const float y : {146.0f, 176.0f}) Rivet(k, {X, y}, 3.2f, Gold);
}

void Kunai(Canvas& k) {
    std::vector<Vec2> half = {{X, 1.0f}};
    Append(half, CubicBezier({X, 1.0f}, {20.0f, 20.0f}, {12.0f, 52.0f}, {12.5f, 72.0f}));
    // Continues from (12.5, 72), near the widest part, and draws the blade in to x = 19.5 at its
    // foot, which makes the leaf shape.
    Append(half, CubicBezier({12.5f, 72.0f}, {13.0f, 92.0f}, {19.0f, 104.0f}, {19.5f, 120.0f}));
    const Shape blade = Polygon(Symmetric(half));
    const Shape collar = RoundedBox({X, 123.0f}, {7.0f, 4.0f}, 2.0f);
    const Shape handle = RoundedBox({X, 154.0f}, {5.5f, 27.0f}, 3.0f);
    const Shape ring = Outline(Circle({X, 189.0f}, 6.5f), 2.4f);
    // The ring is passed as a full disc of radius 6.5 + 2.4 = 8.9, its outer edge.
    KnifeOutline(k, {blade, collar, handle, Circle({X, 189.0f}, 8.9f)});
    // Opens the middle again. The ring's inner edge is at 6.5 - 2.4 = 4.1, so erasing only 2.9
    // keeps an ink line of 1.2 inside it.
    k.Fill(Circle({X, 189.0f}, 2.9f), White, {.blend = Blend::Erase});
    PaintBlade(k, blade, {{X, 2.0f}, {X, 120.0f}}, true, DarkSteel);
    BladeShine(k, {{20.5f, 24.0f}, {16.0f, 60.0f}, {16.0f, 80.0f}}, 1.1f);
    GuardShadow(k, 119.0f, 8.0f);
    PaintBar(k, collar, Gunmetal);
    PaintGrip(k, handle, Rgb(0x25252E), 18.5f, 29.5f);
    Wraps(k, handle, 128.0f, 182.0f, 9, 2.5f, 1.7f, Rgb(0x4A4A5C));
    // Red ties at both ends of the cord.
    for (const float y : {130.0f, 178.0f}) {
        // Growing the handle by 0.5 makes the ties slightly thicker than the cord they hold; 18
        // and 30 are the resulting edges.
        k.Fill(Intersect(RoundedBox({X, y}, {7.0f, 2.6f}, 1.0f), Grow(handle, 0.5f)),
               CylinderPaint(Rgb(0xE63946), 18.0f, 30.0f));
    }
    k.Fill(ring, CylinderPaint(Gunmetal, 15.0f, 33.0f));
}

void Katana(Canvas& k) {
    std::vector<Vec2> outline =
        CubicBezier({19.0f, 120.0f}, {18.0f, 84.0f}, {18.0f, 40.0f}, {21.0f, 10.0f}, 20);
    Append(outline, QuadraticBezier({21.0f, 10.0f}, {22.5f, 3.0f}, {27.0f, 1.0f}, 8));
    // A straight cut from the tip (27, 1) to here forms the angled point, before the long edge
    // begins.
    outline.push_back({30.5f, 13.0f});
    Append(outline,
           CubicBezier({30.5f, 13.0f}, {30.5f, 40.0f}, {30.5f, 84.0f}, {30.0f, 120.0f}, 20));
    const Shape blade = Polygon(outline);
    const Shape collar = RoundedBox({24.5f, 116.5f}, {6.5f, 3.5f}, 1.5f);
    const Shape tsuba = Ellipse({24.5f, 124.5f}, {16.0f, 5.0f});
    const Shape handle = RoundedBox({24.5f, 160.0f}, {7.0f, 31.0f}, 4.0f);
    const Shape cap = RoundedBox({24.5f, 193.5f}, {7.5f, 4.0f}, 3.0f);
    KnifeOutline(k, {blade, tsuba, handle, cap, collar});
    PaintBlade(k, blade, {{27.0f, 2.0f}, {25.5f, 13.0f}, {24.0f, 40.0f}, {24.0f, 120.0f}}, true);
    // The wavy temper line along the edge.
    std::vector<Vec2> hamon;
    for (float y = 16.0f; y <= 112.0f; y += 2.0f) {
        // The line swings between x = 26.7 and 28.5, short of the cutting edge near 30.5, with a
        // wave about every 15 pixels.
        hamon.push_back({27.6f + 0.9f * std::sin(y * 0.42f), y});
    }
    k.Fill(Polyline(hamon, 0.8f), White, {.opacity = 0.7f});
    BladeShine(k, {{20.2f, 20.0f}, {19.6f, 60.0f}, {20.0f, 108.0f}}, 0.9f);
    // Unlike the collars of the other knives, this one sits on the blade above the guard, so it is
    // painted before the shadow in order to be shaded too.
    PaintBar(k, collar, Gold);
    GuardShadow(k, 120.0f, 12.0f);
    PaintBar(k, tsuba, Rgb(0x3A3140));
    k.Fill(Outline(tsuba, 1.2f), Gold);
    // Pink cord crossed over a white grip leaves white diamonds.
    PaintGrip(k, handle, Rgb(0xF6EEF3), 17.5f, 31.5f);
    for (float y = 134.0f; y < 190.0f; y += 10.0f) {
        // Two strands cross at each y, the second and darker one on top. They run past the
        // handle's edges and are clipped to it. With crossings 10 apart the white grip stays bare
        // between them, so it must be painted first.
        k.Fill(Intersect(Capsule({16.0f, y - 4.0f}, {33.0f, y + 4.0f}, 2.2f), handle),
               CylinderPaint(Rgb(0xF06BA8), 17.5f, 31.5f));
        k.Fill(Intersect(Capsule({16.0f, y + 4.0f}, {33.0f, y - 4.0f}, 2.2f), handle),
               CylinderPaint(Rgb(0xE0528F), 17.5f, 31.5f));
    }
    PaintBar(k, cap, Rgb(0x3A3140));
}

void Royal(Canvas& k) {
    std::vector<Vec2> half = {{X, 1.0f}};
    Append(half, CubicBezier({X, 1.0f}, {18.0f, 14.0f}, {14.0f, 28.0f}, {14.0f, 44.0f}));
    for (float y = 46.0f; y <= 112.0f; y += 3.0f) {
        // The wave counts from y = 44, where the curve above ends, so its sine starts at 0 and the
        // edge joins without a step. Mirrored, the blade's width varies between 17.2 and 22.8.
        half.push_back({14.0f + 1.4f * std::sin((y - 44.0f) * 0.19f), y});
    }
    half.push_back({16.0f, 120.0f});
    const Shape blade = Polygon(Symmetric(half));
    // The parts are merged so that the guard gets one outline and one run of light instead of
    // four.
    const Shape guard =
        Union({RoundedBox({X, 124.5f}, {15.0f, 4.0f}, 4.0f), Circle({7.0f, 121.0f}, 4.5f),
               Circle({41.0f, 121.0f}, 4.5f), Circle({X, 124.5f}, 6.5f)});
    const Shape handle = RoundedBox({X, 156.0f}, {6.5f, 26.0f}, 5.0f);
    const Shape pommel = Circle({X, 189.0f}, 9.0f);
    KnifeOutline(k, {blade, guard, handle, pommel});
    PaintBlade(k, blade, {{X, 2.0f}, {X, 120.0f}}, true);
    // A gold inlay down the middle, ending in a diamond.
    const Shape inlay =
        Union(RoundedBox({X, 76.0f}, {1.6f, 36.0f}, 1.6f),
              Polygon({{X, 28.0f}, {X + 4.0f, 36.0f}, {X, 44.0f}, {X - 4.0f, 36.0f}}));
    // The dark copy, one pixel larger, goes beneath the gold and stays visible as a rim.
    k.Fill(Grow(inlay, 1.0f), Shade(Gold, 0.45f));
    k.Fill(inlay, LinearGradient({X - 4.0f, 0.0f}, {X + 4.0f, 0.0f},
                                 {{0.0f, Shade(Gold, 1.45f)}, {1.0f, Shade(Gold, 0.8f)}}));
    BladeShine(k, {{20.0f, 20.0f}, {17.0f, 50.0f}, {17.0f, 108.0f}}, 1.0f);
    GuardShadow(k, 118.0f, 12.0f);
    PaintGrip(k, handle, Gold, 17.5f, 30.5f);
    Wraps(k, handle, 132.0f, 182.0f, 6, 2.5f, 1.6f, Shade(Gold, 0.8f));
    PaintBar(k, guard, Gold);
    Gem(k, {X, 124.5f}, 4.6f, Rgb(0xE0233A));
    k.Fill(pommel, RadialGradient({21.0f, 186.0f}, 13.0f,
                                  {{0.0f, Shade(Gold, 1.5f)}, {1.0f, Shade(Gold, 0.6f)}}));
    Gem(k, {X, 189.0f}, 5.5f, Rgb(0x2F6FE0));
}

void Jungle(Canvas& k) {
    std::vector<Vec2> outline = {{14.0f, 120.0f}};
    // Saw teeth on the back for cutting through vines.
    for (float y = 100.0f; y > 56.0f; y -= 7.0f) {
        // The outline climbs the left side here, so y falls. Each tooth goes out to x = 10.5 and
        // comes back at the next y, 7 higher; from 100 down to 58 that makes seven.
        outline.push_back({14.0f, y});
        outline.push_back({10.5f, y - 3.5f});
    }
    outline.push_back({14.0f, 52.0f});
    outline.push_back({14.0f, 38.0f});
    Append(outline, QuadraticBezier({14.0f, 38.0f}, {18.0f, 16.0f}, {22.0f, 1.0f}, 10));
    Append(outline, CubicBezier({22.0f, 1.0f}, {36.0f, 22.0f}, {37.5f, 52.0f}, {36.0f, 82.0f}));
    outline.push_back({34.5f, 120.0f});
    const Shape blade = Polygon(outline);
    const Shape guard = Capsule({9.0f, 124.5f}, {39.0f, 124.5f}, 4.2f);
    std::vector<Vec2> gripOutline = {{15.0f, 130.0f}, {33.0f, 130.0f}};
    for (float y = 134.0f; y <= 186.0f; y += 2.0f) {
        // Finger grooves on the right side only: x runs between 34 and 30, with a ridge about
        // every 17 pixels. The left side is the straight line that closes the polygon.
        gripOutline.push_back({32.0f + 2.0f * std::cos((y - 134.0f) * 0.36f), y});
    }
    Append(gripOutline, QuadraticBezier({33.0f, 188.0f}, {33.0f, 197.0f}, {24.0f, 197.0f}, 8));
    Append(gripOutline, QuadraticBezier({24.0f, 197.0f}, {15.0f, 197.0f}, {15.0f, 188.0f}, 8));
    const Shape handle = Polygon(gripOutline);
    KnifeOutline(k, {blade, guard, handle});
    PaintBlade(k, blade, {{22.0f, 2.0f}, {28.0f, 40.0f}, {28.0f, 120.0f}}, true);
    // The fuller.
    k.Fill(Capsule({19.0f, 44.0f}, {19.0f, 108.0f}, 1.8f), Grey(0.3f), {.opacity = 0.45f});
    // A thin bright line right beside the dark one makes it read as a groove catching light.
    k.Fill(Capsule({20.2f, 44.0f}, {20.2f, 108.0f}, 0.6f), White, {.opacity = 0.6f});
    BladeShine(k, {{16.0f, 40.0f}, {16.0f, 50.0f}}, 0.8f, 0.7f);
    GuardShadow(k, 119.0f, 12.0f);
    PaintBar(k, guard, Gunmetal);
    PaintGrip(k, handle, Rgb(0x3FAE4A), 15.0f, 34.0f);
    for (const float y : {150.0f, 168.0f}) {
        k.Fill(Intersect(RoundedBox({X, y}, {12.0f, 2.0f}, 1.0f), handle), Shade(Ink, 1.4f));
    }
    // Painted rather than erased, so this spot stays solid, unlike the holes in the saw.
    k.Fill(Circle({X, 189.0f}, 2.8f), Ink);
}

void Frost(Canvas& k) {
    // Listed by hand, down the right side and up the left; the sides differ on purpose, so
    // Symmetric is not used.
    const std::vector<Vec2> outline = {
        {X, 1.0f},       {31.5f, 24.0f},  {28.5f, 32.0f},  {35.0f, 60.0f},  {31.0f, 68.0f},
        {34.0f, 104.0f}, {30.0f, 120.0f}, {18.0f, 120.0f}, {14.0f, 102.0f}, {18.0f, 94.0f},
        {13.0f, 62.0f},  {17.5f, 52.0f},  {15.5f, 26.0f}};
    const Shape blade = Polygon(outline);
    const Shape guard = Union({RoundedBox({X, 125.0f}, {14.0f, 3.5f}, 3.0f),
                               Polygon({{10.0f, 122.0f}, {3.0f, 116.0f}, {8.0f, 128.0f}}),
                               Polygon({{38.0f, 122.0f}, {45.0f, 116.0f}, {40.0f, 128.0f}})});
    const Shape handle = RoundedBox({X, 158.0f}, {7.0f, 28.0f}, 5.0f);
    const Shape pommel =
        Polygon({{X, 184.0f}, {X + 8.0f, 191.0f}, {X, 199.0f}, {X - 8.0f, 191.0f}});
    KnifeOutline(k, {blade, guard, handle, pommel});
    PaintBlade(k, blade, {{X, 2.0f}, {24.5f, 60.0f}, {23.5f, 120.0f}}, true, Ice);
    // Crystal facets catch the light at different angles.
    const Color frost{0.85f, 0.97f, 1.0f, 1.0f};
    // Each facet takes two neighbouring corners of the outline and one inner point at x = 24. When
    // a corner of the blade moves, the facet that shares it has to move as well.
    k.Fill(Intersect(blade, Polygon({{15.5f, 26.0f}, {X, 40.0f}, {17.5f, 52.0f}})), frost,
           {.opacity = 0.8f});
    k.Fill(Intersect(blade, Polygon({{31.0f, 68.0f}, {X, 80.0f}, {34.0f, 104.0f}})), Rgb(0x2F8FC8),
           {.opacity = 0.6f});
    k.Fill(Intersect(blade, Polygon({{18.0f, 94.0f}, {X, 108.0f}, {14.0f, 102.0f}})), frost,
           {.opacity = 0.6f});
    BladeShine(k, {{21.0f, 14.0f}, {18.0f, 40.0f}}, 1.0f);
    BladeShine(k, {{17.0f, 64.0f}, {19.0f, 90.0f}}, 1.0f);
    // A four-pointed sparkle around (27, 49): arms of 5 pixels, with the notches between them only
    // 1 pixel out in x and y.
    k.Fill(Polygon({{27.0f, 44.0f},
                    {28.0f, 48.0f},
                    {32.0f, 49.0f},
                    {28.0f, 50.0f},
                    {27.0f, 54.0f},
                    {26.0f, 50.0f},
                    {22.0f, 49.0f},
                    {26.0f, 48.0f}}),
           White);
    GuardShadow(k, 119.0f, 12.0f);
    PaintBar(k, guard, Silver);
    PaintGrip(k, handle, Silver, 17.0f, 31.0f);
    Wraps(k, handle, 132.0f, 184.0f, 6, 2.5f, 1.5f, Rgb(0x5CC8F0));
    k.Fill(pommel,
           LinearGradient({16.0f, 184.0f}, {32.0f, 199.0f},
                          {{0.0f, Rgb(0xE8FBFF)}, {0.5f, Rgb(0x7FD3F5)}, {1.0f, Rgb(0x2F8FC8)}}));
    Gem(k, {X, 125.0f}, 3.4f, Rgb(0x5CC8F0));
}

}  // namespace

// An index of 9 gives Frost, and so does any number without a case, negatives included, so a new
// knife needs its own case. The app icon draws 0, 3 and 6, and renumbering those changes it.
Canvas Knife(int index) {
    Canvas k(KnifeWidth, KnifeHeight);
    switch (index) {
        case 0: Chef(k); break;
        case 1: Dagger(k); break;
        case 2: Crescent(k); break;
        case 3: Saw(k); break;
        case 4: Cleaver(k); break;
        case 5: Kunai(k); break;
        case 6: Katana(k); break;
        case 7: Royal(k); break;
        case 8: Jungle(k); break;
        default: Frost(k); break;
    }
    return k;
}

}  // namespace assetgen
