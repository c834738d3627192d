#include "assetgen/icon_art.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "assetgen/art_kit.h"
#include "assetgen/knife_art.h"
#include "assetgen/target_art.h"

namespace assetgen {
namespace {

constexpr float Layout = 256.0f;
constexpr Color White{1.0f, 1.0f, 1.0f, 1.0f};
// The first monster of the game, in its own colours.
constexpr Color BodyColor = Rgb(0xE8574F);
constexpr Color FaceColor = Rgb(0xFFE9A8);

struct Stamp {
    // The point of the source picture that lands on `at`.
    Vec2 pivot;
    Vec2 at;
    float scale = 1.0f;
    // Turns the picture clockwise.
    float angle = 0.0f;
    // Multiplies the picture, as the game tints its sprites.
    Color tint = White;
};

// Lays a sprite of the game on the icon the way the game would draw it:
// scaled, turned and tinted. Shrinking is averaged over several samples a
// pixel, or fine lines such as the studs of the rim would flicker apart.
void Draw(Canvas& canvas, const Canvas& source, const Stamp& stamp) {
    const float reach = stamp.scale * Length(Vec2{static_cast<float>(source.width()),
                                                  static_cast<float>(source.height())});
    const int samples = stamp.scale < 0.75f ? 4 : 2;
    const float share = 1.0f / static_cast<float>(samples * samples);
    const int fromX = std::max(0, static_cast<int>(stamp.at.x - reach));
    const int toX = std::min(canvas.width(), static_cast<int>(stamp.at.x + reach) + 1);
    const int fromY = std::max(0, static_cast<int>(stamp.at.y - reach));
    const int toY = std::min(canvas.height(), static_cast<int>(stamp.at.y + reach) + 1);
    for (int y = fromY; y < toY; ++y) {
        for (int x = fromX; x < toX; ++x) {
            Color sum{};
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const Vec2 p{
                        static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) * (1.0f / samples),
                        static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) * (1.0f / samples)};
                    const Vec2 local =
                        Rotated(p - stamp.at, -stamp.angle) / stamp.scale + stamp.pivot;
                    const Color c = source.Sample(local);
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
                }
            }
            const float alpha = sum.a * share * stamp.tint.a;
            if (alpha <= 0.0f) continue;
            const Color top{sum.r * share * stamp.tint.r * stamp.tint.a,
                            sum.g * share * stamp.tint.g * stamp.tint.a,
                            sum.b * share * stamp.tint.b * stamp.tint.a, alpha};
            const Color& under = canvas.PremultipliedAt(x, y);
            canvas.SetPremultiplied(
                x, y,
                {top.r + under.r * (1.0f - alpha), top.g + under.g * (1.0f - alpha),
                 top.b + under.b * (1.0f - alpha), top.a + under.a * (1.0f - alpha)});
        }
    }
}

// Angle that turns a picture's up towards the direction.
float UpTowards(Vec2 direction) { return std::atan2(direction.x, -direction.y); }

// The tile sits a little high, leaving room for its shadow.
constexpr Vec2 TileCentre{128.0f, 126.0f};
constexpr float TileHalf = 113.0f;

Shape Tile(float k) { return RoundedBox(TileCentre * k, Vec2{TileHalf, TileHalf} * k, 52.0f * k); }

void PaintTile(Canvas& canvas, const Shape& tile, float k) {
    const Vec2 centre = TileCentre * k;
    const float half = TileHalf * k;
    canvas.Fill(Moved(tile, {0.0f, 4.0f * k}), Grey(0.0f), {.opacity = 0.4f, .feather = 5.0f * k});
    canvas.Fill(Grow(tile, 2.5f * k), Ink);
    // The play screen's night sky, deep at the top and teal where the hills would be.
    canvas.Fill(tile, LinearGradient(centre - Vec2{0.0f, half}, centre + Vec2{0.0f, half},
                                     {{0.0f, Rgb(0x0D0A2B)},
                                      {0.4f, Rgb(0x221A55)},
                                      {0.75f, Rgb(0x27397A)},
                                      {1.0f, Rgb(0x1F6A86)}}));
    // A few stars where the target leaves the sky open; fixed, so the bytes never change.
    const struct {
        Vec2 at;
        float radius;
        float opacity;
    } stars[] = {{{42.0f, 44.0f}, 2.2f, 0.9f},  {{204.0f, 40.0f}, 1.6f, 0.8f},
                 {{222.0f, 92.0f}, 2.0f, 0.7f}, {{30.0f, 150.0f}, 1.5f, 0.6f},
                 {{186.0f, 22.0f}, 1.2f, 0.6f}, {{64.0f, 210.0f}, 1.4f, 0.45f},
                 {{226.0f, 160.0f}, 1.3f, 0.5f}};
    for (const auto& star : stars) {
        canvas.Fill(Circle(star.at * k, star.radius * k * 2.6f), Rgb(0xCFC8FF),
                    {.opacity = star.opacity * 0.25f, .feather = 3.0f * k});
        canvas.Fill(Circle(star.at * k, std::max(star.radius * k, 0.6f)), Rgb(0xFFF6D8),
                    {.opacity = star.opacity});
    }
}

// Chips of the body thrown out where the blade went in.
void PaintSplinters(Canvas& canvas, Vec2 entry, Vec2 outward, float k) {
    const struct {
        float turn;
        float from;
        float length;
        float width;
    } splinters[] = {{-1.05f, 12.0f, 13.0f, 2.0f},
                     {-0.62f, 15.0f, 9.0f, 1.6f},
                     {0.72f, 13.0f, 11.0f, 1.8f},
                     {1.12f, 16.0f, 8.0f, 1.4f}};
    for (const auto& splinter : splinters) {
        const Vec2 d = Rotated(outward, splinter.turn);
        const Vec2 a = entry + d * (splinter.from * k);
        const Vec2 b = entry + d * ((splinter.from + splinter.length) * k);
        canvas.Fill(Capsule(a, b, splinter.width * k), Rgb(0xFFE3A0), {.opacity = 0.9f});
    }
}

}  // namespace

Canvas AppIcon(int size) {
    if (size < 16) throw std::invalid_argument("an icon of " + std::to_string(size) + " pixels");
    const float k = static_cast<float>(size) / Layout;
    Canvas canvas(size, size);
    const Shape tile = Tile(k);
    PaintTile(canvas, tile, k);
    // What stands on the tile is cut at its edge, as if seen through a window.
    Canvas scene(size, size);

    const Vec2 centre = Vec2{110.0f, 102.0f} * k;
    const float radius = 70.0f * k;
    const float bodyScale = radius / TargetRadius;
    // The knife just thrown, from the lower right, sunk a little way into the body.
    const Vec2 outward = FromAngle(Radians(45.0f));
    const Vec2 entry = centre + outward * radius;
    const Vec2 tip = entry - outward * (30.0f * k);

    // Moonlight behind the target lifts it off the sky.
    scene.Fill(Circle(centre, radius * 1.6f), RadialGradient(centre, radius * 1.6f,
                                                             {{0.0f, Rgb(0x8C7CFF, 0.55f)},
                                                              {0.55f, Rgb(0x8C7CFF, 0.22f)},
                                                              {1.0f, Rgb(0x8C7CFF, 0.0f)}}));

    // Two thrown before it, smaller: the target has been hit already.
    const struct {
        int index;
        float angle;
    } earlier[] = {{3, -140.0f}, {6, -40.0f}};
    for (const auto& stuck : earlier) {
        const Vec2 d = FromAngle(Radians(stuck.angle));
        Draw(scene, Knife(stuck.index),
             {.pivot = {KnifeWidth * 0.5f, 0.0f},
              .at = centre + d * (radius - 24.0f * k),
              .scale = 0.36f * k,
              .angle = UpTowards(-d)});
    }
    Draw(scene, Knife(0),
         {.pivot = {KnifeWidth * 0.5f, 0.0f},
          .at = tip,
          .scale = 0.62f * k,
          .angle = UpTowards(-outward)});

    scene.Fill(Circle(centre + Vec2{0.0f, 5.0f * k}, radius), Grey(0.0f),
               {.opacity = 0.45f, .feather = 10.0f * k});
    const Vec2 bodyPivot{TargetSize * 0.5f, TargetSize * 0.5f};
    const float spin = Radians(-12.0f);
    Draw(scene, TargetBody(),
         {.pivot = bodyPivot, .at = centre, .scale = bodyScale, .angle = spin, .tint = BodyColor});
    Draw(scene, TargetFace(0),
         {.pivot = bodyPivot, .at = centre, .scale = bodyScale, .angle = spin, .tint = FaceColor});
    PaintSplinters(scene, entry, outward, k);
    scene.Fill(Invert(tile), White, {.blend = Blend::Erase});
    canvas.Draw(scene);
    return canvas;
}

}  // namespace assetgen
