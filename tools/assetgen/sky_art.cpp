/*
 * Paints the three full-screen backgrounds from one routine, PaintSky, driven by a SkyMood holding
 * colours, a seed and switches. Layers go down from far to near: sky gradient, glow, optional
 * aurora, stars, optional moon, clouds, three hill ranges and a vignette. Each fill lands on top
 * of the earlier ones, so moving a step changes what hides what. Star placement and hill shapes
 * come from generators seeded by the mood, while the bright stars, clouds and moon have fixed
 * places.
 */
#include "assetgen/sky_art.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "assetgen/curve.h"
#include "assetgen/noise.h"

namespace assetgen {
namespace {

constexpr float W = SkyWidth;
constexpr float H = SkyHeight;
constexpr Color White{1.0f, 1.0f, 1.0f, 1.0f};

// A rolling skyline: a few long sine waves summed, closed below the picture.
Shape Hills(float baseY, float amplitude, float phase, std::uint64_t seed) {
    Random random(seed);
    // The first wave is roughly 700 to 1050 pixels long and the second 330 to 480, so a 540 pixel
    // wide picture shows only a rise or two.
    const float f1 = random.Between(0.006f, 0.009f);
    const float f2 = random.Between(0.013f, 0.019f);
    std::vector<Vec2> outline;
    // Runs 10 pixels past both sides, so the polygon's vertical edges and their lit crest stay out
    // of the picture.
    for (float x = -10.0f; x <= W + 10.0f; x += 6.0f) {
        // The weights add up to 1, which keeps the line within amplitude of baseY. Subtracting
        // turns a positive sine into a hill, as y grows downwards.
        const float y = baseY - amplitude * (0.65f * std::sin(x * f1 + phase) +
                                             0.35f * std::sin(x * f2 + phase * 2.3f));
        outline.push_back({x, y});
    }
    outline.push_back({W + 10.0f, H + 10.0f});
    outline.push_back({-10.0f, H + 10.0f});
    return Polygon(outline);
}

void Stars(Canvas& canvas, std::uint64_t seed) {
    // Each star takes four draws in the order x, y, size, brightness; adding or reordering a draw
    // rearranges the sky.
    Random random(seed);
    for (int i = 0; i < 140; ++i) {
        const float x = random.Between(4.0f, W - 4.0f);
        // Thicker towards the top, thinning out above the hills.
        const float y = std::pow(random.Between(0.0f, 1.0f), 1.5f) * (H * 0.78f);
        const float size = random.Between(0.55f, 1.5f);
        // Dims stars lower down: at y = 480 the factor is 1 - 0.3 = 0.7, and at the lowest
        // possible y, about 749, it is 0.53.
        const float brightness = random.Between(0.25f, 0.85f) * (1.0f - 0.6f * y / H);
        const Vec2 at{x, y};
        // A faint halo four times the star's radius, with 12% of its brightness, goes under the
        // sharp core.
        canvas.Fill(Circle(at, size * 4.0f), White,
                    {.opacity = brightness * 0.12f, .feather = 6.0f});
        canvas.Fill(Circle(at, size), White, {.opacity = brightness, .feather = 1.2f});
    }
    // A handful of bright ones with a faint cross.
    const Vec2 bright[] = {{78.0f, 96.0f},   {452.0f, 64.0f},  {392.0f, 250.0f},
                           {118.0f, 410.0f}, {486.0f, 488.0f}, {236.0f, 34.0f}};
    // These places don't depend on the seed, so the same six appear in every background.
    for (const Vec2 at : bright) {
        canvas.Fill(Circle(at, 9.0f), White, {.opacity = 0.12f, .feather = 10.0f});
        canvas.Fill(Capsule(at + Vec2{-7.0f, 0.0f}, at + Vec2{7.0f, 0.0f}, 0.5f), White,
                    {.opacity = 0.5f, .feather = 1.5f});
        canvas.Fill(Capsule(at + Vec2{0.0f, -7.0f}, at + Vec2{0.0f, 7.0f}, 0.5f), White,
                    {.opacity = 0.5f, .feather = 1.5f});
        canvas.Fill(Circle(at, 1.7f), White, {.opacity = 0.95f, .feather = 1.2f});
    }
}

void Clouds(Canvas& canvas) {
    const struct {
        Vec2 at;
        float width;
        float opacity;
    } clouds[] = {{{120.0f, 612.0f}, 150.0f, 0.07f},
                  {{430.0f, 680.0f}, 190.0f, 0.06f},
                  {{250.0f, 742.0f}, 240.0f, 0.05f},
                  {{470.0f, 300.0f}, 120.0f, 0.035f}};
    for (const auto& cloud : clouds) {
        const float w = cloud.width;
        // Joined into one shape before filling, so the overlaps aren't painted twice and don't
        // show as denser patches. All parts scale with the width: 150 gives an ellipse 150 by 27
        // with bumps of radius 18 and 22.5.
        const Shape puff = Union({Ellipse(cloud.at, {w * 0.5f, w * 0.09f}),
                                  Circle(cloud.at + Vec2{-w * 0.16f, -w * 0.06f}, w * 0.12f),
                                  Circle(cloud.at + Vec2{w * 0.1f, -w * 0.09f}, w * 0.15f)});
        canvas.Fill(puff, Rgb(0xB8C8FF), {.opacity = cloud.opacity, .feather = 26.0f});
    }
}

// Everything that differs between backgrounds; layout such as hill heights and the moon's place is
// fixed in PaintSky.
struct SkyMood {
    std::vector<ColorStop> sky;
    // Only red, green and blue are used; PaintSky sets its own alpha for each stop.
    Color glow;
    // Farthest range first, matching the order of the layers table.
    Color hills[3];
    Color crest;
    // Also seeds the hills, so changing it alters the skyline as well as the stars.
    std::uint64_t starSeed;
    bool moon;
    // A band of light across the upper sky; none when transparent.
    Color aurora;
};

Canvas PaintSky(const SkyMood& mood) {
    Canvas canvas(SkyWidth, SkyHeight);
    // The second argument is a half size, so this reaches from -270 to 810 across. The box's own
    // edges lie far outside the canvas and can't soften its border pixels.
    const Shape everything = RoundedBox({W * 0.5f, H * 0.5f}, {W, H}, 0.0f);
    canvas.Fill(everything, LinearGradient({0.0f, 0.0f}, {0.0f, H}, mood.sky));
    // A faint glow where the target turns lifts it off the sky.
    canvas.Fill(Circle({W * 0.5f, H * 0.33f}, 330.0f),
                RadialGradient({W * 0.5f, H * 0.33f}, 330.0f,
                               {{0.0f, Color{mood.glow.r, mood.glow.g, mood.glow.b, 0.16f}},
                                {0.5f, Color{mood.glow.r, mood.glow.g, mood.glow.b, 0.06f}},
                                {1.0f, Color{mood.glow.r, mood.glow.g, mood.glow.b, 0.0f}}}));
    if (mood.aurora.a > 0.0f) {
        // Curtains of light: a few tall soft ribbons along a gentle curve.
        for (int i = 0; i < 7; ++i) {
            // Seven centres, 70 pixels apart from 40 to 460. Each ribbon is 68 pixels wide, so its
            // wide feather blends it into its neighbours.
            const float x = 40.0f + 70.0f * static_cast<float>(i);
            const float y = 190.0f + 40.0f * std::sin(static_cast<float>(i) * 0.9f);
            // A negative angle leans the ribbon anticlockwise, as positive ones turn clockwise.
            const Shape curtain = Ellipse({x, y}, {34.0f, 120.0f}, Radians(-12.0f));
            // Brightest at 0.7 of the 240 pixel span, 48 pixels below the centre, and clear at
            // both ends. The clear stops keep the aurora's own red, green and blue and change only
            // alpha.
            canvas.Fill(
                curtain,
                LinearGradient({0.0f, y - 120.0f}, {0.0f, y + 120.0f},
                               {{0.0f, Color{mood.aurora.r, mood.aurora.g, mood.aurora.b, 0.0f}},
                                {0.7f, mood.aurora},
                                {1.0f, Color{mood.aurora.r, mood.aurora.g, mood.aurora.b, 0.0f}}}),
                {.opacity = 0.5f, .feather = 40.0f});
        }
    }
    // Painted after the aurora so the stars stay visible through it.
    Stars(canvas, mood.starSeed);
    if (mood.moon) {
        // A pale crescent moon, high in a corner, out of the way of the play.
        const Vec2 moon{438.0f, 132.0f};
        canvas.Fill(Circle(moon, 90.0f), RadialGradient(moon, 90.0f,
                                                        {{0.0f, Rgb(0xCFC8FF, 0.2f)},
                                                         {0.35f, Rgb(0xA9A0FF, 0.08f)},
                                                         {1.0f, Rgb(0xA9A0FF, 0.0f)}}));
        // The cut is a slightly smaller circle shifted up and to the right, leaving the lit part
        // at the lower left, about 16.6 pixels at its thickest.
        const Shape crescent =
            Subtract(Circle(moon, 24.0f), Circle(moon + Vec2{11.0f, -8.0f}, 21.0f));
        // The grown crescent goes first as a haze; the sharp one then covers its middle.
        canvas.Fill(Grow(crescent, 2.0f), Rgb(0xFFF6D8), {.opacity = 0.25f, .feather = 5.0f});
        canvas.Fill(crescent, LinearGradient(moon + Vec2{-24.0f, 0.0f}, moon + Vec2{10.0f, 0.0f},
                                             {{0.0f, Rgb(0xFFF6D8)}, {1.0f, Rgb(0xE8DDB0)}}));
    }
    // After the stars and moon, so clouds drift in front of them, and before the hills, which
    // cover whatever reaches the skyline.
    Clouds(canvas);
    // Hills in layers, the nearer ones darker, each with a thin lit crest.
    const struct {
        float baseY;
        float amplitude;
        float phase;
    } layers[] = {{800.0f, 26.0f, 0.6f}, {852.0f, 22.0f, 2.2f}, {906.0f, 16.0f, 4.1f}};
    // Raised by one per layer to give each range its own waves: seed 2024 leads to 2029, 2030 and
    // 2031.
    std::uint64_t seed = 5 + mood.starSeed;
    for (int i = 0; i < 3; ++i) {
        const auto& layer = layers[i];
        const Color color = mood.hills[i];
        const Shape hills = Hills(layer.baseY, layer.amplitude, layer.phase, seed++);
        // The hill painted next covers all but the outer 1.5 pixels, and that remainder is the lit
        // crest.
        canvas.Fill(Grow(hills, 1.5f), mood.crest, {.opacity = 0.28f, .feather = 2.0f});
        // Starts at the highest point the skyline can reach, 800 - 26 = 774 for the far range, and
        // darkens to the bottom of the picture.
        canvas.Fill(hills, LinearGradient({0.0f, layer.baseY - layer.amplitude}, {0.0f, H},
                                          {{0.0f, color}, {1.0f, Shade(color, 0.7f)}}));
    }
    // A soft vignette keeps the eye in the middle.
    canvas.Fill(everything, EllipticalGradient({W * 0.5f, H * 0.45f}, {W * 0.85f, H * 0.7f},
                                               {{0.0f, Grey(0.0f, 0.0f)},
                                                {0.7f, Grey(0.0f, 0.0f)},
                                                {1.0f, Grey(0.0f, 0.35f)}}));
    return canvas;
}

}  // namespace

// The transparent aurora colour is what switches the curtains off; its grey is never seen.
Canvas BackgroundSky() {
    return PaintSky({.sky = {{0.0f, Rgb(0x0D0A2B)},
                             {0.32f, Rgb(0x221A55)},
                             {0.6f, Rgb(0x27397A)},
                             {0.8f, Rgb(0x1F6A86)},
                             {1.0f, Rgb(0x1A8A8C)}},
                     .glow = Rgb(0x8C7CFF),
                     .hills = {Rgb(0x1B4C77), Rgb(0x153A63), Rgb(0x0F274A)},
                     .crest = Rgb(0x5FD3D0),
                     .starSeed = 2024,
                     .moon = true,
                     .aurora = Grey(0.0f, 0.0f)});
}

// Shares hill heights, amplitudes and phases with the other skies, but its own seed gives
// different wave lengths.
Canvas BackgroundDusk() {
    return PaintSky({.sky = {{0.0f, Rgb(0x1A0B2E)},
                             {0.35f, Rgb(0x4A1D5E)},
                             {0.62f, Rgb(0x8E3A6B)},
                             {0.82f, Rgb(0xD8675A)},
                             {1.0f, Rgb(0xF3A35C)}},
                     .glow = Rgb(0xFF9AC8),
                     .hills = {Rgb(0x5A2152), Rgb(0x431842), Rgb(0x2C0F2F)},
                     .crest = Rgb(0xFFB37A),
                     .starSeed = 77,
                     .moon = false,
                     .aurora = Grey(0.0f, 0.0f)});
}

// An aurora alpha above zero turns the curtains on and sets their peak strength, which PaintSky's
// fill opacity then lowers.
Canvas BackgroundAurora() {
    return PaintSky({.sky = {{0.0f, Rgb(0x04121F)},
                             {0.35f, Rgb(0x0B2A3F)},
                             {0.62f, Rgb(0x124A5A)},
                             {0.82f, Rgb(0x16656A)},
                             {1.0f, Rgb(0x1F8275)}},
                     .glow = Rgb(0x7CFFD4),
                     .hills = {Rgb(0x123F4E), Rgb(0x0D303D), Rgb(0x08202B)},
                     .crest = Rgb(0x8CFFD8),
                     .starSeed = 913,
                     .moon = true,
                     .aurora = Rgb(0x62F5B6, 0.55f)});
}

}  // namespace assetgen
