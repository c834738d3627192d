/*
 * Paints the pieces of a knife as layers of filled shapes on the caller's canvas. No state is kept
 * between calls, so call order is stacking order: the outline goes first because it is a solid ink
 * silhouette, and the shine and the guard's shadow follow the blade because their Atop blend needs
 * paint beneath it.
 */
#include "assetgen/knife_parts.h"

#include "assetgen/art_kit.h"

namespace assetgen {

void KnifeOutline(Canvas& canvas, const std::vector<Shape>& parts, float width) {
    canvas.Fill(Grow(Union(parts), width), Ink);
}

void PaintBlade(Canvas& canvas, const Shape& blade, const std::vector<Vec2>& ridge,
                bool lightOnLeft, const Steel& steel) {
    const Box box = blade.bounds();
    canvas.Fill(blade, LinearGradient({0.0f, box.minY}, {0.0f, box.maxY},
                                      {{0.0f, Shade(steel.dark, 1.12f)}, {1.0f, steel.dark}}));
    // The ridge needs at least one point and must run from top to base. The far corners lie
    // outside the blade's box, so a ridge from y 0 to 120 closes at 130 and -10 and the blade
    // itself sets the facet's outer edge.
    std::vector<Vec2> side = ridge;
    const float far = lightOnLeft ? box.minX - 10.0f : box.maxX + 10.0f;
    side.push_back({far, ridge.back().y + 10.0f});
    side.push_back({far, ridge.front().y - 10.0f});
    const Shape lit = Intersect(blade, Polygon(side));
    canvas.Fill(lit, LinearGradient({0.0f, box.minY}, {0.0f, box.maxY},
                                    {{0.0f, steel.light},
                                     {0.6f, Shade(steel.light, 0.93f)},
                                     {1.0f, Shade(steel.light, 0.86f)}}));
    // The cutting edge is ground bright on the shaded side.
    const Shape band = Subtract(blade, Grow(blade, -1.8f));
    // Growing the lit facet by 1 before removing it keeps the glint clear of the ridge at tip and
    // base.
    canvas.Fill(Subtract(band, Grow(lit, 1.0f)), Color{1.0f, 1.0f, 1.0f, 1.0f}, {.opacity = 0.55f});
    canvas.Fill(Intersect(Polyline(ridge, 0.7f), blade), Color{1.0f, 1.0f, 1.0f, 1.0f},
                {.opacity = 0.35f});
}

void BladeShine(Canvas& canvas, const std::vector<Vec2>& line, float width, float opacity) {
    canvas.Fill(Polyline(line, width), Color{1.0f, 1.0f, 1.0f, 1.0f},
                {.opacity = opacity, .blend = Blend::Atop});
}

// The box reaches 3 pixels either side of guardTop before feathering, so a guard painted
// afterwards covers the lower half.
void GuardShadow(Canvas& canvas, float guardTop, float halfWidth) {
    canvas.Fill(RoundedBox({24.0f, guardTop}, {halfWidth, 3.0f}, 3.0f), Grey(0.0f),
                {.opacity = 0.35f, .feather = 6.0f, .blend = Blend::Atop});
}

void PaintBar(Canvas& canvas, const Shape& shape, Color metal) {
    const Box box = shape.bounds();
    canvas.Fill(shape, BarPaint(metal, box.minY, box.maxY));
    // A lit top edge.
    canvas.Fill(Subtract(shape, Moved(shape, {0.0f, 1.8f})), Color{1.0f, 1.0f, 1.0f, 1.0f},
                {.opacity = 0.6f});
}

void PaintGrip(Canvas& canvas, const Shape& handle, Color base, float left, float right) {
    canvas.Fill(handle, CylinderPaint(base, left, right));
}

void Rivet(Canvas& canvas, Vec2 at, float radius, Color metal) {
    canvas.Fill(Circle(at, radius + 1.0f), Shade(metal, 0.35f));
    // The highlight sits up and to the left. The opposite rim is about 1.57 radii away, so a
    // gradient of 1.6 radii nearly reaches its darkest stop there.
    canvas.Fill(Circle(at, radius),
                RadialGradient(at + Vec2{-radius * 0.4f, -radius * 0.4f}, radius * 1.6f,
                               {{0.0f, Shade(metal, 1.5f)}, {1.0f, Shade(metal, 0.7f)}}));
}

void Wraps(Canvas& canvas, const Shape& handle, float top, float bottom, int count, float slant,
           float halfWidth, Color color) {
    const float step = (bottom - top) / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        // Each band is centred in its slot: 6 bands from 130 to 190 have a step of 10 and centres
        // at 135, 145 and on to 185.
        const float y = top + step * (static_cast<float>(i) + 0.5f);
        const Shape band = Capsule({0.0f, y + slant}, {48.0f, y - slant}, halfWidth);
        canvas.Fill(Intersect(band, handle), Shade(color, 0.6f));
        // Shrinking by 0.8 and lifting by 0.6 leaves a dark edge of about 1.4 pixels below a level
        // band and 0.2 above.
        canvas.Fill(Intersect(Moved(Grow(band, -0.8f), {0.0f, -0.6f}), handle),
                    CylinderPaint(color, handle.bounds().minX, handle.bounds().maxX));
    }
}

void Gem(Canvas& canvas, Vec2 at, float radius, Color color) {
    canvas.Fill(Circle(at, radius + 1.2f), Ink);
    // The glow is centred to the lower right, opposite the sparkle, as if light had passed through
    // the stone.
    canvas.Fill(
        Circle(at, radius),
        RadialGradient(at + Vec2{radius * 0.3f, radius * 0.35f}, radius * 1.4f,
                       {{0.0f, Shade(color, 1.25f)}, {0.6f, color}, {1.0f, Shade(color, 0.55f)}}));
    canvas.Fill(Polygon({at + Vec2{-radius * 0.7f, -radius * 0.1f},
                         at + Vec2{-radius * 0.1f, -radius * 0.75f},
                         at + Vec2{radius * 0.15f, -radius * 0.2f}}),
                Color{1.0f, 1.0f, 1.0f, 1.0f}, {.opacity = 0.55f});
    canvas.Fill(Circle(at + Vec2{-radius * 0.35f, -radius * 0.4f}, radius * 0.22f),
                Color{1.0f, 1.0f, 1.0f, 1.0f});
}

}  // namespace assetgen
