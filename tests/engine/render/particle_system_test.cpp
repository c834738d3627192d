/*
 * Plays particle effects for a set number of frames and compares the number, motion, look and
 * drawing of the particles with computed values. Settings are plain fields written before Play,
 * which emits the burst at once; each frame then ages and moves what is alive, and Particles()
 * shows the result. Many expectations lean on the defaults: a burst of 20, a lifetime of one
 * second and no steady emission. The drawing tests render the scene and read single pixels.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"
#include "render_fixture.h"

using namespace engine;
using namespace render_testing;

namespace {

class ParticleSystemTest : public RenderTest {
protected:
    // Straight up from the object's origin at a fixed speed, so paths can be computed.
    ParticleSystem& AddStraightUp(Vector3 position = {}, float speed = 2.0f) {
        // With no radius and no arc, each particle starts at the origin with the same heading, and
        // equal speed limits leave nothing to chance in its path.
        SceneObject& object = CreateObject("effect");
        object.transform().SetPosition(position);
        auto& system = object.AddComponent<ParticleSystem>();
        system.shape.radius = 0;
        system.shape.arcDegrees = 0;
        system.main.startSpeedMin = speed;
        system.main.startSpeedMax = speed;
        return system;
    }
};

TEST_F(ParticleSystemTest, BurstEmitsAtOnceUpToTheMaximum) {
    const struct {
        // The maximum caps the burst, so 30 of at most 10 gives 10, and a negative burst counts as
        // none.
        int burst, maximum, expected;
    } cases[] = {{20, 200, 20}, {30, 10, 10}, {0, 200, 0}, {5, 0, 0}, {-3, 200, 0}};
    for (const auto& c : cases) {
        auto& system = CreateObject("effect").AddComponent<ParticleSystem>();
        system.emission.burstCount = c.burst;
        system.main.maxParticles = c.maximum;
        // Adding the component does not start it.
        EXPECT_FALSE(system.IsPlaying());
        system.Play();
        EXPECT_EQ(system.ParticleCount(), c.expected) << c.burst << " of at most " << c.maximum;
        // Holds with no particles too, because the effect's duration has yet to run out.
        EXPECT_TRUE(system.IsPlaying());
    }
}

TEST_F(ParticleSystemTest, ParticlesMoveWithTheirSpeedAndGravity) {
    const struct {
        float speed, gravityModifier;
        int frames;
    } cases[] = {{2, 0, 30}, {2, 1, 30}, {5, 0.5f, 45}, {0, 2, 20}};
    for (const auto& c : cases) {
        StartEngine();
        ParticleSystem& system = AddStraightUp({1, -3, 0}, c.speed);
        system.main.gravityModifier = c.gravityModifier;
        system.Play();
        Frames(c.frames);
        const float t = static_cast<float>(c.frames) / 60.0f;
        const float g = -9.81f * c.gravityModifier;
        // The default burst, all still alive after at most 0.75 s. It also keeps the loop below
        // from passing on an empty list.
        ASSERT_EQ(system.ParticleCount(), 20);
        for (const Particle& p : system.Particles()) {
            EXPECT_NEAR(p.position.x, 1.0f, 1e-4f);
            // This is the exact parabola, not the sum of Euler steps. For speed 2 and full gravity
            // over half a second y is −3 + 1 − 1.226 = −3.226; semi-implicit steps would end 0.041
            // lower, far outside the tolerance.
            EXPECT_NEAR(p.position.y, -3.0f + c.speed * t + 0.5f * g * t * t, 1e-3f);
            EXPECT_NEAR(p.velocity.y, c.speed + g * t, 1e-3f);
            EXPECT_NEAR(p.age, t, 1e-4f);
        }
    }
}

TEST_F(ParticleSystemTest, StartsLieOnTheShapeAndHeadWithinTheArc) {
    SceneObject& object = CreateObject("effect");
    object.transform().SetPosition({2, 1, 0});
    auto& system = object.AddComponent<ParticleSystem>();
    system.shape.radius = 0.5f;
    system.shape.arcDegrees = 90;
    system.emission.burstCount = 100;
    system.main.startSizeMin = 0.2f;
    system.main.startSizeMax = 0.4f;
    // No frame runs after this, so the positions read below are still the starting points.
    system.Play();
    // Each starts at the far end of the range of a unit vector's x, so any heading can replace it.
    float smallestX = 1, largestX = -1;
    for (const Particle& p : system.Particles()) {
        const Vector3 offset = p.position - Vector3{2, 1, 0};
        EXPECT_LE(offset.Magnitude(), 0.5f + 1e-5f);
        const float speed = p.velocity.Magnitude();
        // The speed limits are left at their defaults, 1 to 3, which also makes the division below
        // well defined.
        EXPECT_GE(speed, 1.0f - 1e-5f);
        EXPECT_LE(speed, 3.0f + 1e-5f);
        const Vector3 heading = p.velocity / speed;
        // Within 45° of up.
        EXPECT_GE(heading.y, std::cos(3.14159265f / 4) - 1e-4f);
        smallestX = std::min(smallestX, heading.x);
        largestX = std::max(largestX, heading.x);
        EXPECT_GE(p.startSize, 0.2f);
        EXPECT_LE(p.startSize, 0.4f);
    }
    // Both sides of the arc are used.
    EXPECT_LT(smallestX, -0.5f);
    // At 45° the x of a heading is 0.707, and 0.5 is 30° from up, so some of the hundred particles
    // must head into the outer third of each side.
    EXPECT_GT(largestX, 0.5f);
}

TEST_F(ParticleSystemTest, TurningTheEffectTurnsItsEmission) {
    const struct {
        Vector3 euler;
        // Where the effect's local up points after the turn; a positive angle about z turns it
        // towards −x.
        Vector3 heading;
    } cases[] = {{{0, 0, 0}, {0, 1, 0}},
                 {{180, 0, 0}, {0, -1, 0}},
                 {{0, 0, 90}, {-1, 0, 0}},
                 {{0, 0, -90}, {1, 0, 0}}};
    for (const auto& c : cases) {
        ParticleSystem& system = AddStraightUp();
        system.transform().SetEulerAngles(c.euler);
        system.Play();
        for (const Particle& p : system.Particles()) {
            // The factor 2 is the default speed of AddStraightUp. Velocities are in world axes, so
            // the turn shows in them directly.
            EXPECT_NEAR(p.velocity.x, 2 * c.heading.x, 1e-4f);
            EXPECT_NEAR(p.velocity.y, 2 * c.heading.y, 1e-4f);
        }
    }
}

TEST_F(ParticleSystemTest, ParticlesDieAfterTheirLifetimeAndPlayingEnds) {
    ParticleSystem& system = AddStraightUp();
    system.main.startLifetime = 0.5f;
    system.main.duration = 0.2f;
    EXPECT_FLOAT_EQ(system.StartLifetimeMultiplier(), 0.5f);
    system.Play();
    Frames(27);  // 0.45 s
    EXPECT_EQ(system.ParticleCount(), 20);
    // The 0.2 s duration is over, but living particles keep the effect playing.
    EXPECT_TRUE(system.IsPlaying());
    Frames(6);  // 0.55 s
    EXPECT_EQ(system.ParticleCount(), 0);
    // Playing ends once both the duration is over and the last particle is gone.
    EXPECT_FALSE(system.IsPlaying());
}

TEST_F(ParticleSystemTest, TheLifetimeIsTheWaitOfAWholeBurst) {
    // What a pool of effects relies on: after StartLifetimeMultiplier seconds
    // nothing of the burst is left.
    for (const float lifetime : {0.25f, 1.0f, 1.5f}) {
        ParticleSystem& system = AddStraightUp();
        system.main.startLifetime = lifetime;
        system.main.duration = lifetime;
        system.Play();
        // A lifetime of 0.25 s is 15 frames. Rounding guards against a product just below a whole
        // number, which a plain cast would cut by a frame. Particles must be gone on the very
        // frame their age reaches the lifetime, not one later.
        Frames(static_cast<int>(std::lround(system.StartLifetimeMultiplier() * 60)));
        EXPECT_FALSE(system.IsPlaying()) << lifetime;
        EXPECT_EQ(system.ParticleCount(), 0);
    }
}

TEST_F(ParticleSystemTest, PlayingAgainStartsAFreshBurst) {
    ParticleSystem& system = AddStraightUp();
    system.Play();
    Frames(20);
    // Twenty frames at 2 units/s come to about 0.67.
    const float travelled = system.Particles().front().position.y;
    EXPECT_GT(travelled, 0.5f);
    system.Play();
    // The old burst is dropped, not added to, or there would be 40.
    EXPECT_EQ(system.ParticleCount(), 20);
    for (const Particle& p : system.Particles()) {
        EXPECT_FLOAT_EQ(p.position.y, 0.0f);
        EXPECT_FLOAT_EQ(p.age, 0.0f);
    }
    // Two seconds, long enough for the effect to finish, so the last Play starts it from a full
    // stop.
    Frames(120);
    EXPECT_FALSE(system.IsPlaying());
    system.Play();
    EXPECT_EQ(system.ParticleCount(), 20);
}

TEST_F(ParticleSystemTest, ClearRemovesParticlesAndEmissionGoesOn) {
    ParticleSystem& system = AddStraightUp();
    system.emission.rateOverTime = 60;
    system.main.duration = 10;
    system.Play();
    Frames(10);
    const int emitted = system.ParticleCount();
    // The burst of 20 plus 60 a second for ten frames. One either way allows for a particle
    // falling due right at the edge of a frame.
    EXPECT_NEAR(emitted, 30, 1);
    system.Clear();
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_TRUE(system.IsPlaying());
    Frames(10);
    // The burst is not repeated after Clear, so whatever is here came from the steady rate.
    EXPECT_GT(system.ParticleCount(), 0) << "emission goes on";
}

TEST_F(ParticleSystemTest, RateEmitsOnlyForTheDurationUnlessLooping) {
    const struct {
        bool loop;
        // Without looping, emission stops at 1 s with 20 out; with it, the rate runs on to 20 ×
        // 1.5 = 30.
        int expected;  // after 1.5 s of 20 a second, for a 1 s cycle with no burst
    } cases[] = {{false, 20}, {true, 30}};
    for (const auto& c : cases) {
        ParticleSystem& system = AddStraightUp();
        system.emission.burstCount = 0;
        system.emission.rateOverTime = 20;
        system.main.duration = 1;
        // Longer than the test, so none die and the count is the total emitted.
        system.main.startLifetime = 10;
        system.main.loop = c.loop;
        system.Play();
        Frames(90);
        EXPECT_NEAR(system.ParticleCount(), c.expected, 1) << c.loop;
        // True without looping as well, since the emitted particles are still alive.
        EXPECT_TRUE(system.IsPlaying());
    }
}

TEST_F(ParticleSystemTest, FadesAndShrinksOverItsLifetime) {
    ParticleSystem& system = AddStraightUp();
    system.main.startSizeMin = system.main.startSizeMax = 0.4f;
    system.main.startColor = {1, 0.5f, 0, 0.8f};
    system.colorOverLifetime.enabled = true;
    system.sizeOverLifetime.enabled = true;
    system.sizeOverLifetime.endScale = 0.5f;
    system.Play();
    Frames(30);  // half the life
    for (const Particle& p : system.Particles()) {
        // Halfway, the scale lies midway between 1 and 0.5, so the size is 0.4 × 0.75 = 0.3.
        EXPECT_NEAR(p.size, 0.3f, 1e-3f);
        // The fade runs down to nothing and multiplies the start alpha: 0.8 × 0.5 = 0.4. The other
        // channels keep their values.
        EXPECT_NEAR(p.color.a, 0.4f, 1e-3f);
        EXPECT_FLOAT_EQ(p.color.g, 0.5f);
    }
}

TEST_F(ParticleSystemTest, SameCallsGiveTheSameParticlesAndLeaveTheEngineGeneratorAlone) {
    // A separate copy of the generator's state, compared with the engine's own at the end.
    RandomGenerator before = Engine().Random();
    auto burst = [&] {
        auto& system = CreateObject("effect").AddComponent<ParticleSystem>();
        system.Play();
        Frames(5);
        // The list is returned by value, so the first burst can be compared after the second has
        // run.
        return system.Particles();
    };
    const auto first = burst();
    // A second object has to give the same burst, so the sequence must not depend on which object
    // plays or how many played before.
    const auto second = burst();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].position, second[i].position);
        EXPECT_EQ(first[i].velocity, second[i].velocity);
    }
    // And the particles of one burst differ from each other.
    EXPECT_NE(first[0].velocity, first[1].velocity);
    // Equal next numbers show that neither burst drew from the engine's generator.
    EXPECT_EQ(before.NextUInt(), Engine().Random().NextUInt());
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsWhenEnabled) {
    SceneObject* object = nullptr;
    ParticleSystem* system = nullptr;
    {
        // The object starts only when this scope closes. playOnAwake is set after AddComponent,
        // and so is still in time.
        BuildScope scope;
        object = &CreateObject("effect");
        system = &object->AddComponent<ParticleSystem>();
        system->main.playOnAwake = true;
    }
    EXPECT_EQ(system->ParticleCount(), 20);
    // Lets the first burst die out, so the 20 counted at the end can only be new ones.
    Frames(120);
    EXPECT_FALSE(system->IsPlaying());
    object->SetActive(false);
    object->SetActive(true);
    // Each activation plays the effect again, not just the first.
    EXPECT_EQ(system->ParticleCount(), 20);
}

TEST_F(ParticleSystemTest, DrawsItsParticlesAmongSpritesBySortingOrder) {
    const struct {
        int particleOrder;
        std::uint32_t expected;
    } cases[] = {{1, 0xff0000ff}, {-1, Blue}};
    AddCamera();
    AddSprite("behind or in front", SolidSprite(Blue, 4));
    // At speed 0 the particles stay on the point whose pixel is read.
    ParticleSystem& system = AddStraightUp({0, 0, 0}, 0);
    // Two units across, so the dot's edge is at 1 and the point at 0.9 lies in its soft rim.
    system.main.startSizeMin = system.main.startSizeMax = 2;
    system.SetStartColor({1, 0, 0, 1});
    for (const auto& c : cases) {
        system.sortingOrder = c.particleOrder;
        // Playing again replaces the particles of the case before, so they do not pile up.
        system.Play();
        Render();
        // The dot is opaque in its middle.
        EXPECT_EQ(Hex(PixelAtWorld(0, 0)), Hex(c.expected)) << c.particleOrder;
        // Its soft edge lets the sprite show through.
        if (c.particleOrder > 0) {
            EXPECT_NE(Hex(PixelAtWorld(0.9f, 0)), Hex(c.expected));
        }
    }
}

TEST_F(ParticleSystemTest, AnInactiveEffectNeitherMovesNorDraws) {
    AddCamera();
    ParticleSystem& system = AddStraightUp({0, 0, 0}, 1);
    system.main.startSizeMin = system.main.startSizeMax = 2;
    system.SetStartColor({1, 0, 0, 1});
    system.Play();
    system.sceneObject().SetActive(false);
    Frames(10);
    // The particles are kept but frozen: front() needs one to be there, and ten frames have not
    // aged it.
    EXPECT_FLOAT_EQ(system.Particles().front().age, 0.0f);
    Render();
    // Nothing else is in the scene, so the middle must show the bare background.
    EXPECT_EQ(Hex(PixelAtWorld(0, 0)), Hex(Grey));
}

}  // namespace
