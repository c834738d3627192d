#include <algorithm>
#include <cmath>

#include "assetgen/art_kit.h"
#include "assetgen/ui_art.h"

namespace assetgen {
namespace {

constexpr Color White{1.0f, 1.0f, 1.0f, 1.0f};

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// A rounded box whose ends are half circles.
Shape Pill(Vec2 centre, Vec2 halfSize) {
    return RoundedBox(centre, halfSize, std::min(halfSize.x, halfSize.y));
}

Shape WholePicture(int width, int height) {
    const Vec2 half{static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f};
    return RoundedBox(half, half, 0.0f);
}

struct ButtonColours {
    Color outline;
    Color lip;  // the darker base the face stands on
    Color top;
    Color middle;
    Color bottom;
    Color edge;  // the light along the top
};

void PaintButton(Canvas& canvas, const ButtonColours& colours) {
    const float w = static_cast<float>(UiButtonWidth);
    const float h = static_cast<float>(UiButtonHeight);
    const Vec2 c{w * 0.5f, h * 0.5f};
    const float halfWidth = w * 0.5f - 8.5f;
    const float lipDepth = 10.0f;
    const float baseHalfHeight = h * 0.5f - 8.5f;
    canvas.Fill(Pill(c, {w * 0.5f - 4.0f, h * 0.5f - 4.0f}), colours.outline);
    canvas.Fill(Pill(c, {halfWidth, baseHalfHeight}),
                LinearGradient({0.0f, c.y}, {0.0f, h - 8.0f},
                               {{0.0f, colours.lip}, {1.0f, Shade(colours.lip, 0.75f)}}));
    const float faceHalfHeight = baseHalfHeight - lipDepth * 0.5f;
    const Vec2 faceCentre = c - Vec2{0.0f, lipDepth * 0.5f};
    const Shape face = Pill(faceCentre, {halfWidth, faceHalfHeight});
    const float faceTop = faceCentre.y - faceHalfHeight;
    const float faceBottom = faceCentre.y + faceHalfHeight;
    canvas.Fill(face, LinearGradient(
                          {0.0f, faceTop}, {0.0f, faceBottom},
                          {{0.0f, colours.top}, {0.5f, colours.middle}, {1.0f, colours.bottom}}));
    // The lower edge of the face turns away from the light.
    canvas.Fill(Subtract(face, Moved(face, {0.0f, -7.0f})), Shade(colours.bottom, 0.7f),
                {.opacity = 0.35f, .feather = 6.0f, .blend = Blend::Atop});
    // A soft sheen over the top third only, so the label in the middle stays on plain colour.
    canvas.Fill(Pill({c.x, faceTop + 22.0f}, {halfWidth - 34.0f, 12.0f}), White,
                {.opacity = 0.22f, .feather = 10.0f, .blend = Blend::Atop});
    canvas.Fill(Subtract(face, Moved(face, {0.0f, 4.0f})), colours.edge, {.opacity = 0.85f});
    // Glints at the ends, away from the label.
    const float left = faceCentre.x - halfWidth;
    canvas.Fill(Capsule({left + 30.0f, faceTop + 30.0f}, {left + 20.0f, faceTop + 52.0f}, 4.0f),
                White, {.opacity = 0.7f});
    canvas.Fill(Circle({left + 40.0f, faceTop + 19.0f}, 4.0f), White, {.opacity = 0.8f});
    const float right = faceCentre.x + halfWidth;
    canvas.Fill(
        Capsule({right - 22.0f, faceBottom - 30.0f}, {right - 30.0f, faceBottom - 16.0f}, 3.0f),
        White, {.opacity = 0.3f});
}

}  // namespace

Canvas UiButton() {
    Canvas canvas(UiButtonWidth, UiButtonHeight);
    PaintButton(canvas, {.outline = Rgb(0x4A1F06),
                         .lip = Rgb(0xC9560E),
                         .top = Rgb(0xFFDF70),
                         .middle = Rgb(0xFFB53C),
                         .bottom = Rgb(0xF7881F),
                         .edge = Rgb(0xFFF6CF)});
    return canvas;
}

Canvas UiButtonSecondary() {
    Canvas canvas(UiButtonWidth, UiButtonHeight);
    PaintButton(canvas, {.outline = Rgb(0x0B1E4A),
                         .lip = Rgb(0x1A5AA8),
                         .top = Rgb(0x86F0F0),
                         .middle = Rgb(0x3CC3E0),
                         .bottom = Rgb(0x2A8CDA),
                         .edge = Rgb(0xE4FFFF)});
    return canvas;
}

namespace {

// Where a point of the sliced picture lands when the picture is stretched to
// `design`: within the border it stays put against its edge, in the middle it
// moves in proportion. A paint taken through it comes out as designed.
Vec2 AtDesignSize(Vec2 p, Vec2 size, Vec2 design, const Border& border) {
    const auto along = [](float at, float length, float designLength, float low, float high) {
        if (at <= low) return at;
        if (at >= length - high) return designLength - (length - at);
        return low + (at - low) * (designLength - low - high) / (length - low - high);
    };
    return {along(p.x, size.x, design.x, static_cast<float>(border.left),
                  static_cast<float>(border.right)),
            along(p.y, size.y, design.y, static_cast<float>(border.top),
                  static_cast<float>(border.bottom))};
}

Canvas PanelFor(int designHeight) {
    Canvas canvas(UiPanelWidth, UiPanelHeight);
    const float w = static_cast<float>(UiPanelWidth);
    const float h = static_cast<float>(UiPanelHeight);
    const Vec2 design{static_cast<float>(UiPanelDesignWidth), static_cast<float>(designHeight)};
    // Gradients and the glow are laid out at the design size.
    const auto designed = [size = Vec2{w, h}, design](Paint paint) -> Paint {
        return [paint = std::move(paint), size, design](Vec2 p) {
            return paint(AtDesignSize(p, size, design, UiPanelBorder));
        };
    };
    const float top = UiPanelTopMargin;
    const float bottom = h - UiPanelBottomMargin;
    const float designBottom = design.y - UiPanelBottomMargin;
    const Vec2 c{w * 0.5f, (top + bottom) * 0.5f};
    const Vec2 half{w * 0.5f - UiPanelSideMargin, (bottom - top) * 0.5f};
    const float r = UiPanelCornerRadius;
    const Shape body = RoundedBox(c, half, r);
    canvas.Fill(Moved(Grow(body, -6.0f), {0.0f, 14.0f}), Grey(0.0f),
                {.opacity = 0.5f, .feather = 22.0f});
    canvas.Fill(body, Ink);
    // The light border, brighter along the top where the light comes from.
    const Shape border = Grow(body, -2.5f);
    canvas.Fill(border, designed(LinearGradient({0.0f, top}, {0.0f, designBottom},
                                                {{0.0f, Rgb(0xD9CCFF)}, {1.0f, Rgb(0x9A86E6)}})));
    const Shape inside = Grow(body, -8.5f);
    canvas.Fill(inside,
                designed(LinearGradient(
                    {0.0f, top}, {0.0f, designBottom},
                    {{0.0f, Rgb(0x4C3799)}, {0.45f, Rgb(0x3A2980)}, {1.0f, Rgb(0x261A5C)}})));
    // A glow in the upper middle keeps the large body from looking flat.
    canvas.Fill(
        inside,
        designed(EllipticalGradient({design.x * 0.5f, top + 180.0f}, {520.0f, 420.0f},
                                    {{0.0f, Rgb(0x8A6CF0, 0.22f)}, {1.0f, Rgb(0x8A6CF0, 0.0f)}})),
        {.blend = Blend::Atop});
    // Shade just inside the border, deeper at the bottom: the body is sunk into its frame.
    canvas.Fill(Subtract(inside, Moved(Grow(inside, -10.0f), {0.0f, -5.0f})), Rgb(0x120A33),
                {.opacity = 0.45f, .feather = 14.0f, .blend = Blend::Atop});
    // A fine light line under the top of the border that dies out down the sides.
    canvas.Fill(Outline(Grow(inside, -2.5f), 1.2f),
                LinearGradient({0.0f, top}, {0.0f, top + r * 1.5f},
                               {{0.0f, Grey(1.0f, 0.3f)}, {1.0f, Grey(1.0f, 0.0f)}}));
    return canvas;
}

}  // namespace

Canvas UiPanel() { return PanelFor(UiPanelDesignHeight); }

Canvas UiPanelTall() { return PanelFor(UiPanelTallDesignHeight); }

Canvas UiBarFrame() {
    Canvas canvas(UiBarFrameWidth, UiBarFrameHeight);
    const Vec2 c{UiBarFrameWidth * 0.5f, UiBarFrameHeight * 0.5f};
    const Vec2 half{c.x - 1.0f, c.y - 1.0f};
    canvas.Fill(Pill(c, half), Ink);
    canvas.Fill(Pill(c, half - Vec2{2.0f, 2.0f}),
                LinearGradient({0.0f, 3.0f}, {0.0f, UiBarFrameHeight - 3.0f},
                               {{0.0f, Rgb(0xF4F1FF)}, {1.0f, Rgb(0xA9A2CF)}}));
    const Shape inside = Pill(c, half - Vec2{5.5f, 5.5f});
    const float insideTop = c.y - half.y + 5.5f;
    const float insideBottom = c.y + half.y - 5.5f;
    canvas.Fill(inside, LinearGradient({0.0f, insideTop}, {0.0f, insideBottom},
                                       {{0.0f, Rgb(0x0C0A1A)}, {1.0f, Rgb(0x241E42)}}));
    // A shadow under the top lip: the fill sits in a groove.
    canvas.Fill(Subtract(inside, Moved(inside, {0.0f, 5.0f})), Grey(0.0f),
                {.opacity = 0.55f, .feather = 4.0f, .blend = Blend::Atop});
    return canvas;
}

Canvas UiBarFill() {
    Canvas canvas(UiBarFillWidth, UiBarFillHeight);
    const float w = static_cast<float>(UiBarFillWidth);
    const float h = static_cast<float>(UiBarFillHeight);
    const Vec2 c{w * 0.5f, h * 0.5f};
    const Shape bar = Pill(c, {c.x - 0.5f, c.y - 0.5f});
    // Colour changes only from top to bottom, so any part of it shown from the left looks the same.
    canvas.Fill(bar, LinearGradient({0.0f, 0.0f}, {0.0f, h},
                                    {{0.0f, Rgb(0xFFB23E)},
                                     {0.42f, Rgb(0xFF6A2A)},
                                     {0.75f, Rgb(0xF23A2C)},
                                     {1.0f, Rgb(0xC41A2A)}}));
    canvas.Fill(Subtract(bar, Moved(bar, {0.0f, -4.0f})), Rgb(0x8E0E22),
                {.opacity = 0.6f, .feather = 2.5f, .blend = Blend::Atop});
    // The gloss: a bright band across the top with a soft lower edge.
    canvas.Fill(Pill({c.x, 11.0f}, {c.x - 12.0f, 5.0f}), Rgb(0xFFF1C8),
                {.opacity = 0.7f, .feather = 5.0f, .blend = Blend::Atop});
    canvas.Fill(Subtract(bar, Moved(bar, {0.0f, 2.5f})), Rgb(0xFFE6B0),
                {.opacity = 0.8f, .blend = Blend::Atop});
    return canvas;
}

Canvas UiBanner() {
    Canvas canvas(UiBannerWidth, UiBannerHeight);
    const float w = static_cast<float>(UiBannerWidth);
    const float h = static_cast<float>(UiBannerHeight);
    constexpr float Fade = 48.0f;
    canvas.Fill(WholePicture(UiBannerWidth, UiBannerHeight), [h](Vec2 p) {
        const float edge = std::min(p.y, h - p.y);
        return Grey(0.06f, 0.7f * Smooth(edge / Fade));
    });
    // The lines fade out at the ends too, so the strip has no hard corners.
    const Paint line = [w](Vec2 p) { return Grey(0.95f, Smooth(std::min(p.x, w - p.x) / 160.0f)); };
    for (const float y : {30.0f, h - 30.0f}) {
        const Shape stroke = Capsule({0.0f, y}, {w, y}, 1.5f);
        canvas.Fill(Grow(stroke, 3.0f), line, {.opacity = 0.25f, .feather = 6.0f});
        canvas.Fill(stroke, line, {.opacity = 0.9f});
    }
    return canvas;
}

Canvas UiShield() {
    Canvas canvas(UiShieldSize, UiShieldSize);
    canvas.Fill(WholePicture(UiShieldSize, UiShieldSize), White);
    return canvas;
}

}  // namespace assetgen
