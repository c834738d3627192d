/*
 * Checks how the effects manager pools its particle bursts and dresses each one when it is played.
 * The fixture builds a manager with both templates, and the tests call PlayParticle and step
 * frames to let bursts run out. A finished burst is switched off and kept, so the next call of the
 * same type can take it again. The colour comes from the shared Data::MainColor.
 */
#include <gtest/gtest.h>

#include "core/data.h"
#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"
#include "gameplay/effects_manager.h"
#include "scenes/game_templates.h"
#include "support/game_fixture.h"

namespace tessaro {
namespace {

class EffectsManagerTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        effects = &engine::CreateObject("EffectsManager").AddComponent<EffectsManager>();
        // Both templates are set before the first frame and before any PlayParticle call, which
        // makes its instances from them.
        effects->hitTargetParticleTemplate = &scenes::HitTargetParticleTemplate();
        effects->coinExplodeParticleTemplate = &scenes::CoinExplodeParticleTemplate();
        Frames(1);
    }
    EffectsManager* effects = nullptr;
};

TEST_F(EffectsManagerTest, BusyInstancesAreNotSharedAndFreeOnesAreReused) {
    effects->PlayParticle({1, 2}, Data::ParticleType::HitTarget);
    effects->PlayParticle({3, 4}, Data::ParticleType::HitTarget);
    EXPECT_EQ(effects->PoolSize(Data::ParticleType::HitTarget), 2u) << "two at once take two";
    Frames(40);  // the hit burst lives half a second
    effects->PlayParticle({5, 6}, Data::ParticleType::HitTarget);
    EXPECT_EQ(effects->PoolSize(Data::ParticleType::HitTarget), 2u) << "a free one is reused";
    // Each type has its own pool, so hit bursts leave the coin pool empty.
    EXPECT_EQ(effects->PoolSize(Data::ParticleType::CoinExplode), 0u);
}

TEST_F(EffectsManagerTest, HitBurstsTakeTheTargetsColourSitAtZeroAndAreTurnedOver) {
    // Set before the call, because the burst takes the colour when it is played.
    Data::MainColor = {0.2f, 0.4f, 0.6f, 1.0f};
    effects->PlayParticle({1, 2}, Data::ParticleType::HitTarget);
    const auto bursts = engine::FindObjectsByType<engine::ParticleSystem>();
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->main.startColor, Data::MainColor);
    EXPECT_EQ(bursts[0]->transform().Position(), (engine::Vector3{1, 2, 0}));
    // Turned over about the horizontal axis: its up points down.
    EXPECT_NEAR(bursts[0]->transform().Up().y, -1.0f, 1e-5f);
    EXPECT_TRUE(bursts[0]->IsPlaying());
    Frames(40);
    EXPECT_FALSE(bursts[0]->sceneObject().ActiveSelf()) << "freed once its lifetime is over";
    // A new target's colour reaches the next burst.
    Data::MainColor = {0.9f, 0.1f, 0.1f, 1.0f};
    effects->PlayParticle({0, 0}, Data::ParticleType::HitTarget);
    // The old pointer is still good because the burst was only deactivated. It shows the new
    // colour only if that same instance was reused; a second instance would leave it with the old
    // one.
    EXPECT_EQ(bursts[0]->main.startColor, Data::MainColor);
}

}  // namespace
}  // namespace tessaro
