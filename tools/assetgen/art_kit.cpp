/*
 * Builds the shapes, gradients and layered fills that the pictures have in common. The gradients
 * are set in canvas pixels, so callers pass the real edges of the thing they colour. The drawing
 * helpers stack fills from back to front and depend on that order, because a later fill covers an
 * earlier one. Nothing is kept between calls; the result goes straight into the caller's canvas.
 */
#include "assetgen/art_kit.h"

#include <cmath>

namespace assetgen {

Shape Heart(Vec2 centre, float width) {
    std::vector<Vec2> points;
    // The raw curve runs from -16 to 16 in x, so dividing by 32 gives exactly the width asked for.
    const float scale = width / 32.0f;
    for (int i = 0; i < 160; ++i) {
        const float t = 2.0f * Pi * static_cast<float>(i) / 160.0f;
        const float s = std::sin(t);
        const float x = 16.0f * s * s * s;
        const float y = 13.0f * std::cos(t) - 5.0f * std::cos(2.0f * t) -
                        2.0f * std::cos(3.0f * t) - std::cos(4.0f * t);
        // The curve's y points up and the canvas's points down, hence the minus. Raw y runs from
        // -17 at the point to about 12 at the lobes; taking off 2.5 centres it, 14.5 either way.
        points.push_back(centre + Vec2{x, -y - 2.5f} * scale);
    }
    return Polygon(points);
}

void FillOutlined(Canvas& canvas, const Shape& shape, const Paint& fill, Color outline,
                  float width) {
    // The grown shape also lies under the whole interior, so a translucent fill lets the outline
    // colour through.
    canvas.Fill(Grow(shape, width), outline);
    canvas.Fill(shape, fill);
}

void Gloss(Canvas& canvas, Vec2 centre, Vec2 radii, float angle, float opacity, float softness) {
    // Atop keeps the alpha already there, so the surface must be painted before its gloss.
    canvas.Fill(Ellipse(centre, radii, angle), Color{1.0f, 1.0f, 1.0f, 1.0f},
                {.opacity = opacity, .feather = softness, .blend = Blend::Atop});
}

Paint CylinderPaint(Color base, float left, float right) {
    return LinearGradient({left, 0.0f}, {right, 0.0f},
                          {{0.0f, Shade(base, 0.62f)},
                           {0.22f, Shade(base, 1.18f)},
                           {0.36f, Shade(base, 1.05f)},
                           {0.7f, Shade(base, 0.88f)},
                           {1.0f, Shade(base, 0.58f)}});
}

Paint CylinderLight(float left, float right) {
    return LinearGradient({left, 0.0f}, {right, 0.0f},
                          {{0.0f, Grey(0.0f, 0.45f)},
                           {0.22f, Grey(1.0f, 0.3f)},
                           {0.36f, Grey(1.0f, 0.0f)},
                           {0.7f, Grey(0.0f, 0.1f)},
                           {1.0f, Grey(0.0f, 0.5f)}});
}

Paint BarPaint(Color base, float top, float bottom) {
    return LinearGradient({0.0f, top}, {0.0f, bottom},
                          {{0.0f, Shade(base, 1.3f)},
                           {0.35f, Shade(base, 1.05f)},
                           {0.75f, Shade(base, 0.85f)},
                           {1.0f, Shade(base, 0.6f)}});
}

void RaisedSymbol(Canvas& canvas, const Shape& symbol, Color shadow, const Paint& paint) {
    canvas.Fill(Moved(symbol, {0.0f, 2.5f}), shadow, {.opacity = 0.55f, .feather = 3.0f});
    canvas.Fill(symbol, paint);
}

void RaisedSymbol(Canvas& canvas, const Shape& symbol, Color shadow) {
    RaisedSymbol(canvas, symbol, shadow,
                 LinearGradient({0.0f, symbol.bounds().minY}, {0.0f, symbol.bounds().maxY},
                                {{0.0f, Grey(1.0f)}, {1.0f, Rgb(0xE4E6F2)}}));
}

void GlassDisc(Canvas& canvas, Vec2 c) {
    canvas.Fill(Circle(c, 57.0f), Ink, {.opacity = 0.9f});
    canvas.Fill(Circle(c, 54.5f),
                LinearGradient(c - Vec2{0.0f, 54.0f}, c + Vec2{0.0f, 54.0f},
                               {{0.0f, Rgb(0x4A4480, 0.88f)}, {1.0f, Rgb(0x18142F, 0.88f)}}));
    // The ellipse ends at -40 + 38, 2 pixels above the centre; the circle trims its top and sides.
    canvas.Fill(Intersect(Circle(c, 50.0f), Ellipse(c + Vec2{0.0f, -40.0f}, {62.0f, 38.0f})),
                LinearGradient(c - Vec2{0.0f, 50.0f}, c,
                               {{0.0f, Grey(1.0f, 0.24f)}, {1.0f, Grey(1.0f, 0.04f)}}));
    canvas.Fill(Outline(Circle(c, 52.5f), 2.2f),
                LinearGradient(c - Vec2{0.0f, 54.0f}, c + Vec2{0.0f, 54.0f},
                               {{0.0f, Rgb(0xF2F0FF)}, {1.0f, Rgb(0x9C96D0, 0.85f)}}));
}

}  // namespace assetgen
