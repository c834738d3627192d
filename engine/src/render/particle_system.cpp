/*
 * Emits, moves and draws short-lived sprites. Update first ages and moves the live particles, then
 * adds new ones from the rate and the bursts while a cycle runs; Draw turns whatever is alive into
 * one batch of quads. Particles are kept in world space with their starting values, from which the
 * current size and colour are worked out at each step. Randomness comes from a generator held in
 * the system, so the order of draws decides the outcome.
 */
#include "engine/render/particle_system.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/matrix4x4.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/maths/portable_math.h"
#include "engine/render/render_context.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "quad_batch.h"

namespace engine {
namespace {

// Float times summed frame by frame land a hair short of a whole second.
constexpr float AgeTolerance = 1e-4f;
constexpr int SoftDotSide = 32;

// One dot for every system: held only while some system uses it.
std::shared_ptr<Sprite> SoftDot() {
    // Weak, so the dot goes with its last user and is painted again when next asked for.
    static std::weak_ptr<Sprite> shared;
    if (auto dot = shared.lock()) return dot;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(SoftDotSide) * SoftDotSide);
    // Pixels run from 0 to 31, so the middle lies between two of them, at 15.5.
    const float centre = (SoftDotSide - 1) / 2.0f;
    for (int y = 0; y < SoftDotSide; ++y) {
        for (int x = 0; x < SoftDotSide; ++x) {
            // Solid to half the radius, then fading out.
            const float dx = x - centre;
            const float dy = y - centre;
            const float d = std::sqrt(dx * dx + dy * dy) / (SoftDotSide / 2.0f);
            const float t = std::clamp((1.0f - d) * 2.0f, 0.0f, 1.0f);
            // Smoothstep, which eases both ends of the fade: at d = 0.75, t is 0.5 and alpha 128.
            // The corners lie past d = 1 and stay transparent. The colour is white so that a
            // particle's own colour shows unchanged.
            const auto alpha = static_cast<std::uint32_t>(std::lround(t * t * (3 - 2 * t) * 255));
            pixels[static_cast<std::size_t>(y) * SoftDotSide + static_cast<std::size_t>(x)] =
                0xffffff00u | alpha;
        }
    }
    auto dot = Sprite::Create(Texture::FromPixels(SoftDotSide, SoftDotSide, std::move(pixels)), {},
                              {0.5f, 0.5f}, static_cast<float>(SoftDotSide));
    dot->SetName("SoftDot");
    shared = dot;
    return dot;
}

}  // namespace

ParticleSystem::ParticleSystem() : sprite(SoftDot()) {}

void ParticleSystem::Play() {
    // Before the burst, since Emit counts live particles against the limit. The random state is
    // not reset, so a second Play continues the sequence instead of repeating it.
    Clear();
    emitting_ = true;
    cycleTime_ = 0.0f;
    rateCarry_ = 0.0f;
    Emit(emission.burstCount);
}

// Emission is left running; only the live particles go.
void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::OnEnable() {
    if (main.playOnAwake) Play();
}

void ParticleSystem::Update() {
    const float dt = Time::DeltaTime();
    // Ahead of any emission, so that new particles are first drawn where they started and not a
    // frame further on. It also runs after emission ends, letting the last ones live out their
    // time.
    Simulate(dt);
    if (!emitting_) return;
    const float duration = std::max(main.duration, 0.0f);
    const float before = cycleTime_;
    cycleTime_ += dt;
    if (emission.rateOverTime > 0.0f) {
        // Only the part of the frame inside the cycle emits, unless it loops.
        const float span =
            main.loop ? dt : std::min(cycleTime_, duration) - std::min(before, duration);
        // The fraction is carried over, or low rates would never emit: at 10 a second and 0.016 s
        // frames each adds 0.16, so the seventh reaches 1.12, emits one and keeps 0.12.
        rateCarry_ += emission.rateOverTime * span;
        const float whole = std::floor(rateCarry_);
        rateCarry_ -= whole;
        Emit(static_cast<int>(whole));
    }
    if (cycleTime_ + AgeTolerance < duration) return;
    if (main.loop && duration > 0.0f) {
        cycleTime_ = std::fmod(cycleTime_, duration);
        Emit(emission.burstCount);
    } else {
        emitting_ = false;
    }
}

void ParticleSystem::Simulate(float dt) {
    for (Particle& p : particles_) p.age += dt;
    // Must precede the loop below, which divides by lifetime: a particle with a lifetime of zero
    // is gone before it gets there.
    std::erase_if(particles_, [](const Particle& p) { return p.age + AgeTolerance >= p.lifetime; });
    const float gravity = Gravity * main.gravityModifier;
    // Exact for a constant pull, so a path does not depend on the frame rate.
    const Vector3 drop{0.0f, 0.5f * gravity * dt * dt, 0.0f};
    for (Particle& p : particles_) {
        p.position += p.velocity * dt + drop;
        // After the position, whose formula needs the velocity from the start of the step. From
        // rest under a pull of -10, two steps of 0.5 s and one of 1 s both end at -5.
        p.velocity.y += gravity * dt;
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        // Rebuilt from the start size, as scaling the last result would compound. With endScale
        // 0.5, a particle halfway through its life has 0.75 of its start size.
        p.size = p.startSize;
        if (sizeOverLifetime.enabled) p.size *= 1.0f + (sizeOverLifetime.endScale - 1.0f) * t;
        p.color = p.startColor;
        if (colorOverLifetime.enabled) {
            p.color.a *= 1.0f + (colorOverLifetime.endAlpha - 1.0f) * t;
        }
    }
}

void ParticleSystem::Emit(int count) {
    // What does not fit is dropped, not queued: with a limit of 100 and 95 alive, a request for 10
    // makes 5. The room is negative if the limit was lowered below the live count.
    count = std::min(count, main.maxParticles - ParticleCount());
    if (count <= 0) return;
    const Matrix4x4 toWorld = transform().LocalToWorldMatrix();
    constexpr float Radians = std::numbers::pi_v<float> / 180.0f;
    // The arc is centred on local up: 90 degrees gives angles from -45 to 45, and 360 the whole
    // circle.
    const float halfArc = std::clamp(shape.arcDegrees, 0.0f, 360.0f) / 2.0f;
    for (int i = 0; i < count; ++i) {
        const float angle = Range(-halfArc, halfArc) * Radians;
        // Counter-clockwise from local up.
        const Vector3 direction{-PortableMath::Sin(angle), PortableMath::Cos(angle), 0.0f};
        // sqrt spreads the starts evenly over the disc's area.
        const float distance = std::max(shape.radius, 0.0f) * std::sqrt(NextUnit());
        Particle p;
        // The transform is applied only at birth, so moving the emitter later leaves live
        // particles on their paths.
        p.position = toWorld.MultiplyPoint(direction * distance);
        // Normalized, so the transform's scale does not change the speed.
        p.velocity = toWorld.MultiplyVector(direction).Normalized() *
                     Range(main.startSpeedMin, main.startSpeedMax);
        p.startSize = Range(main.startSizeMin, main.startSizeMax);
        p.size = p.startSize;
        p.startColor = main.startColor;
        p.color = p.startColor;
        // Copied at birth: a later change to main.startLifetime reaches new particles only.
        p.lifetime = main.startLifetime;
        particles_.push_back(p);
    }
}

float ParticleSystem::NextUnit() {
    // SplitMix64: small, fast, and the same on every platform.
    std::uint64_t z = (randomState_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    // The top 24 bits, as many as a float holds exactly, give a value from 0 up to but not
    // including 1.
    return static_cast<float>(z >> 40) * (1.0f / 16777216.0f);
}

// Uses up one draw even when both ends are equal, so the sequence does not shift with the
// settings.
float ParticleSystem::Range(float low, float high) { return low + (high - low) * NextUnit(); }

void ParticleSystem::Draw(const RenderContext& context) {
    if (particles_.empty() || !sprite || !sprite->Texture()) return;
    const Texture& texture = *sprite->Texture();
    SDL_Texture* gpu = texture.GpuTexture(context.Renderer());
    const RectInt rect = sprite->Rect();
    if (!gpu || rect.IsEmpty()) return;
    const auto width = static_cast<float>(texture.Width());
    const auto height = static_cast<float>(texture.Height());
    const QuadBatch::Uv uv{static_cast<float>(rect.x) / width, static_cast<float>(rect.y) / height,
                           static_cast<float>(rect.x + rect.width) / width,
                           static_cast<float>(rect.y + rect.height) / height};
    // A particle's size is its width, and the height follows the sprite: a 64 by 32 rect at size 2
    // is drawn 2 by 1.
    const float aspect = static_cast<float>(rect.height) / static_cast<float>(rect.width);
    QuadBatch batch;
    for (const Particle& p : particles_) {
        const float halfWidth = p.size / 2.0f;
        const float halfHeight = halfWidth * aspect;
        const Vector3 c = p.position;
        // In the order QuadBatch expects, from the top-left clockwise. World y points up, so the
        // top corners add halfHeight.
        const Vector2 corners[4] = {context.WorldToPixel({c.x - halfWidth, c.y + halfHeight, c.z}),
                                    context.WorldToPixel({c.x + halfWidth, c.y + halfHeight, c.z}),
                                    context.WorldToPixel({c.x + halfWidth, c.y - halfHeight, c.z}),
                                    context.WorldToPixel({c.x - halfWidth, c.y - halfHeight, c.z})};
        batch.Add(corners, uv, QuadBatch::ColorBytes(p.color));
    }
    // All quads share one texture, so one call draws them, oldest first, with newer particles on
    // top.
    batch.Submit(context.Renderer(), gpu);
}

}  // namespace engine
