#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/render/drawable.h"
#include "engine/render/particle.h"

namespace engine {

class Sprite;

// Bursts of particles, simulated in its Update on game time. Particles live in
// world space: they are emitted through the object's world matrix (an effect
// turned half round about x emits mirrored) and do not follow it afterwards.
// Its random draws come from a generator of its own with a fixed seed, so the
// same calls give the same particles whatever else the game draws.
class ParticleSystem : public Behaviour, public Drawable {
public:
    static constexpr float Gravity = -9.81f;
    static constexpr std::uint64_t DefaultSeed = 0x7e55a20b1a5c0ffeULL;

    struct MainModule {
        float duration = 1.0f;  // seconds of emission per cycle
        bool loop = false;
        float startLifetime = 1.0f;  // seconds, the same for every particle
        float startSpeedMin = 1.0f;
        float startSpeedMax = 3.0f;
        float startSizeMin = 0.1f;  // world units
        float startSizeMax = 0.3f;
        Color startColor = Color::White();
        float gravityModifier = 0.0f;  // times Gravity, on y
        int maxParticles = 200;
        bool playOnAwake = false;  // read each time the system is enabled
    } main;

    struct EmissionModule {
        int burstCount = 20;        // at the start of every cycle
        float rateOverTime = 0.0f;  // particles a second while the cycle runs
    } emission;

    // A circle about the object; directions within ±arcDegrees/2 of its local up.
    struct ShapeModule {
        float radius = 0.1f;
        float arcDegrees = 360.0f;
    } shape;

    struct ColorOverLifetimeModule {
        bool enabled = false;
        float endAlpha = 0.0f;  // alpha at the end of a life, as a factor of the start
    } colorOverLifetime;

    struct SizeOverLifetimeModule {
        bool enabled = false;
        float endScale = 0.0f;  // size at the end of a life, as a factor of the start
    } sizeOverLifetime;

    // A soft white dot unless replaced; drawn size × size (keeping its shape).
    std::shared_ptr<Sprite> sprite;
    int sortingOrder = 0;

    ParticleSystem();

    // For a constant start lifetime, that lifetime in seconds.
    float StartLifetimeMultiplier() const { return main.startLifetime; }
    void SetStartColor(Color color) { main.startColor = color; }

    // Starts a cycle: the burst at once, then the rate for the duration.
    // Playing again first clears what the last one left.
    void Play();
    void Clear();
    // Emitting, or particles still alive.
    bool IsPlaying() const { return emitting_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }

    int DrawOrder() const override { return sortingOrder; }
    bool IsDrawn() const override { return IsActiveAndEnabled(); }
    void Draw(const RenderContext& context) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Emit(int count);
    void Simulate(float dt);
    float NextUnit();
    float Range(float low, float high);

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float cycleTime_ = 0.0f;
    float rateCarry_ = 0.0f;  // fractions of a particle not yet emitted
    std::uint64_t randomState_ = DefaultSeed;
};

}  // namespace engine
