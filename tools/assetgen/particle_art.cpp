/*
 * Draws the two white particle pictures, whose shape lives in alpha alone. Both fill a circle with
 * the falloff from Glow, which dies out at Reach; the spark uses a dimmer, tighter glow and adds a
 * star and a soft core.
 */
#include "assetgen/particle_art.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

constexpr Vec2 C{ParticleSize * 0.5f, ParticleSize * 0.5f};
// 15.5 on the 32 pixel canvas, leaving half a pixel between the circle and the picture's border.
constexpr float Reach = ParticleSize * 0.5f - 0.5f;

// A bell-shaped falloff that reaches exactly zero at the edge.
float Glow(float distance, float sharpness) {
    const float t = std::clamp(distance / Reach, 0.0f, 1.0f);
    const float edge = 1.0f - t * t;
    return std::exp(-sharpness * t * t) * edge * edge;
}

}  // namespace

Canvas ParticleSoft() {
    Canvas canvas(ParticleSize, ParticleSize);
    canvas.Fill(Circle(C, Reach), [](Vec2 p) { return Grey(1.0f, Glow(Length(p - C), 2.2f)); },
                {.feather = 0.5f});
    return canvas;
}

Canvas ParticleSpark() {
    Canvas canvas(ParticleSize, ParticleSize);
    canvas.Fill(Circle(C, Reach),
                [](Vec2 p) { return Grey(1.0f, 0.45f * Glow(Length(p - C), 5.0f)); },
                {.feather = 0.5f});
    // Four points with curved waists, thinning to needle tips.
    std::vector<Vec2> star;
    for (int i = 0; i < 160; ++i) {
        const float a = 2.0f * Pi * static_cast<float>(i) / 160.0f;
        // Peaks at 0, 90, 180 and 270 degrees, where the radius is 2.6 + 12.9 = 15.5; at 45
        // degrees it falls to the 2.6 waist.
        const float arm = std::pow(std::abs(std::cos(2.0f * a)), 10.0f);
        star.push_back(C + FromAngle(a, 2.6f + (Reach - 2.6f) * arm));
    }
    canvas.Fill(Polygon(star), Grey(1.0f));
    canvas.Fill(Circle(C, 3.2f), Grey(1.0f), {.feather = 2.0f});
    return canvas;
}

}  // namespace assetgen
