/*
 * Each function paints one picture on a canvas of its own, sized by the header's constants, and
 * returns it by value; they share no state beyond the small helpers here. Shapes go down back to
 * front, so a later fill covers an earlier one, and most outlines are just a larger dark shape
 * laid underneath. Offsets are pixels from a centre point, with y growing downwards, so a negative
 * y is nearer the top. The order of the fills is part of the drawing: swapping two of them hides
 * one.
 */
#include "assetgen/summary_art.h"

#include "assetgen/art_kit.h"

namespace assetgen {
namespace {

constexpr Color White{1.0f, 1.0f, 1.0f, 1.0f};

Vec2 Centre(int size) { return {size * 0.5f, size * 0.5f}; }

}  // namespace

Canvas UiSubmit() {
    Canvas canvas(UiSubmitSize, UiSubmitSize);
    // The centre is 130, so the outer circle of radius 126 keeps 4 px clear at every edge.
    const Vec2 c = Centre(UiSubmitSize);
    // The same orange as the pill buttons: a face raised on a darker lip.
    canvas.Fill(Circle(c, 126.0f), Rgb(0x4A1F06));
    canvas.Fill(Circle(c, 121.5f), LinearGradient(c, c + Vec2{0.0f, 121.0f},
                                                  {{0.0f, Rgb(0xC9560E)}, {1.0f, Rgb(0x97400A)}}));
    // Lifting the face 6 px shows the lip mostly below: the face ends 109 px under the centre and
    // the lip at 121.5, leaving 12.5 px, while at the top only half a pixel is left.
    const Vec2 top = c + Vec2{0.0f, -6.0f};
    const Shape face = Circle(top, 115.0f);
    canvas.Fill(face, LinearGradient(
                          top - Vec2{0.0f, 115.0f}, top + Vec2{0.0f, 115.0f},
                          {{0.0f, Rgb(0xFFDF70)}, {0.5f, Rgb(0xFFB53C)}, {1.0f, Rgb(0xF7881F)}}));
    // A shape minus its copy moved up leaves a crescent along the bottom, here 8 px deep. Atop
    // keeps the feathered edge from spilling onto empty pixels.
    canvas.Fill(Subtract(face, Moved(face, {0.0f, -8.0f})), Rgb(0xAD5410),
                {.opacity = 0.35f, .feather = 6.0f, .blend = Blend::Atop});
    // Sheen on the upper part only; the label in the middle stays on plain colour.
    canvas.Fill(Intersect(Circle(top, 104.0f), Ellipse(top + Vec2{0.0f, -78.0f}, {110.0f, 44.0f})),
                LinearGradient(top - Vec2{0.0f, 104.0f}, top - Vec2{0.0f, 40.0f},
                               {{0.0f, Grey(1.0f, 0.4f)}, {1.0f, Grey(1.0f, 0.04f)}}));
    // The same trick the other way: the copy moves down, so a 4 px light edge stays at the top.
    canvas.Fill(Subtract(face, Moved(face, {0.0f, 4.0f})), Rgb(0xFFF6CF), {.opacity = 0.85f});
    canvas.Fill(Capsule(top + Vec2{-78.0f, -46.0f}, top + Vec2{-88.0f, -20.0f}, 5.0f), White,
                {.opacity = 0.7f});
    canvas.Fill(Circle(top + Vec2{-64.0f, -66.0f}, 5.0f), White, {.opacity = 0.8f});
    return canvas;
}

Canvas UiCountdownRing() {
    Canvas canvas(UiCountdownRingSize, UiCountdownRingSize);
    const Vec2 c = Centre(UiCountdownRingSize);
    // The inner radius must clear the submit button, whose circle is 126: with 140 the gap is 14
    // px.
    constexpr float Outer = 166.0f;
    constexpr float Inner = 140.0f;
    const Shape ring = Subtract(Circle(c, Outer), Circle(c, Inner));
    canvas.Fill(ring, Ink);
    // The band runs from 143 to 163, so 3 px of the dark ring stay visible on both sides.
    const Shape band = Subtract(Circle(c, Outer - 3.0f), Circle(c, Inner + 3.0f));
    canvas.Fill(band, LinearGradient(
                          c - Vec2{0.0f, Outer}, c + Vec2{0.0f, Outer},
                          {{0.0f, Rgb(0xFFF1A8)}, {0.45f, Rgb(0xFFCF4A)}, {1.0f, Rgb(0xF08A1C)}}));
    // A bright line along the middle of the band: it reads as polished metal.
    canvas.Fill(Outline(Circle(c, (Outer + Inner) * 0.5f + 3.0f), 2.0f), White,
                {.opacity = 0.45f, .feather = 2.0f, .blend = Blend::Atop});
    return canvas;
}

Canvas UiSummaryRow() {
    Canvas canvas(UiSummaryRowWidth, UiSummaryRowHeight);
    const Vec2 c{UiSummaryRowWidth * 0.5f, UiSummaryRowHeight * 0.5f};
    // The second argument is half the size: 40 - 2 = 38, a 2 px margin. The corners end 2 + 30 =
    // 32 px in, inside the 36 px border, so stretching the middle leaves them round.
    const Shape strip = RoundedBox(c, c - Vec2{2.0f, 2.0f}, 30.0f);
    canvas.Fill(strip, Grey(1.0f, 0.8f));
    // A fine rim, so the strip reads as a pane at any tint.
    canvas.Fill(Outline(Grow(strip, -1.5f), 1.5f), White);
    return canvas;
}

Canvas UiClock() {
    Canvas canvas(UiSummaryIconSize, UiSummaryIconSize);
    // Moved down 5 px to make room for the crown: its outline starts 2.5 px from the top, and the
    // body's ends 3 px from the bottom.
    const Vec2 c = Centre(UiSummaryIconSize) + Vec2{0.0f, 5.0f};
    // The crown and the two buttons of a stopwatch.
    const Shape crown = Union({RoundedBox(c + Vec2{0.0f, -36.0f}, {8.0f, 6.0f}, 2.5f),
                               Capsule(c + Vec2{0.0f, -30.0f}, c + Vec2{0.0f, -34.0f}, 3.5f),
                               Capsule(c + FromAngle(Radians(-50.0f), 30.0f),
                                       c + FromAngle(Radians(-50.0f), 35.0f), 4.0f)});
    // Painted before the body, whose outline then covers the inner ends of the stems and leaves no
    // gap.
    canvas.Fill(Grow(crown, 2.5f), Ink);
    canvas.Fill(crown, Rgb(0x2A8CDA));
    const Shape body = Circle(c, 31.0f);
    canvas.Fill(Grow(body, 3.0f), Ink);
    canvas.Fill(body, LinearGradient(c - Vec2{0.0f, 31.0f}, c + Vec2{0.0f, 31.0f},
                                     {{0.0f, Rgb(0x86F0F0)}, {1.0f, Rgb(0x2A8CDA)}}));
    const Shape face = Circle(c, 24.0f);
    canvas.Fill(face, LinearGradient(c - Vec2{0.0f, 24.0f}, c + Vec2{0.0f, 24.0f},
                                     {{0.0f, White}, {1.0f, Rgb(0xDCD8F4)}}));
    for (int i = 0; i < 12; ++i) {
        const float a = 2.0f * Pi * static_cast<float>(i) / 12.0f;
        // Ticks are 30 degrees apart; every third one starts further in, which marks the quarters.
        const float from = i % 3 == 0 ? 16.5f : 19.0f;
        canvas.Fill(Capsule(c + FromAngle(a, from), c + FromAngle(a, 21.0f), 1.3f), Ink,
                    {.opacity = 0.8f});
    }
    // Most of the minute gone: the hand well past the half.
    const Shape hand = Capsule(c, c + FromAngle(Radians(-150.0f), 17.0f), 2.4f);
    // Up is -90 degrees and angles grow clockwise, so -150 is 300 degrees past the top: 50 seconds
    // of 60.
    canvas.Fill(hand, Rgb(0xE8380F));
    canvas.Fill(Circle(c, 3.5f), Ink);
    Gloss(canvas, c + Vec2{-10.0f, -14.0f}, {9.0f, 5.0f}, Radians(-30.0f), 0.6f, 2.5f);
    return canvas;
}

Canvas UiTargetIcon() {
    Canvas canvas(UiSummaryIconSize, UiSummaryIconSize);
    const Vec2 c = Centre(UiSummaryIconSize);
    const Shape body = Circle(c, 36.0f);
    canvas.Fill(Grow(body, 3.0f), Ink);
    canvas.Fill(body, RadialGradient(
                          c + Vec2{-10.0f, -12.0f}, 52.0f,
                          {{0.0f, Rgb(0x9EE8FF)}, {0.55f, Rgb(0x4FA8F0)}, {1.0f, Rgb(0x2A5CC0)}}));
    canvas.Fill(Outline(Circle(c, 32.5f), 2.5f), Rgb(0x1A3C8A), {.opacity = 0.7f});
    // Two eyes and a grin, the face of the target a knife is thrown at.
    for (const float side : {-1.0f, 1.0f}) {
        const Vec2 eye = c + Vec2{side * 11.0f, -6.0f};
        canvas.Fill(Ellipse(eye, {7.0f, 8.5f}), White);
        // The pupil reaches 1.5 + 3.6 = 5.1 px sideways, within the white's 7, so it needs no
        // clipping.
        canvas.Fill(Circle(eye + Vec2{side * 1.5f, 1.5f}, 3.6f), Ink);
    }
    // HalfPlane keeps the side its normal points away from: with the normal up, what is left is
    // the ellipse below y = 10, flat on top.
    const Shape mouth = Intersect(Ellipse(c + Vec2{0.0f, 9.0f}, {14.0f, 10.0f}),
                                  HalfPlane(c + Vec2{0.0f, 10.0f}, {0.0f, -1.0f}));
    canvas.Fill(mouth, Ink);
    canvas.Fill(Intersect(mouth, Circle(c + Vec2{0.0f, 21.0f}, 7.0f)), Rgb(0xFF6B7D));
    Gloss(canvas, c + Vec2{-17.0f, -19.0f}, {8.0f, 5.0f}, Radians(-40.0f), 0.7f, 2.5f);
    return canvas;
}

}  // namespace assetgen
