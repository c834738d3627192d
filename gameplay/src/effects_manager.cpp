/*
 * Plays short particle bursts from one pool per effect type. PlayParticle takes an idle system
 * from GetParticle, places and colours it, and starts a routine that switches it on and later off
 * again. An inactive scene object is what marks a system as free, so switching it off is what
 * returns it to the pool.
 */
#include "gameplay/effects_manager.h"

#include "engine/core/scene_object.h"
#include "engine/core/template.h"
#include "engine/render/particle_system.h"

namespace tessaro {

std::size_t EffectsManager::PoolSize(Data::ParticleType particleType) const {
    switch (particleType) {
        case Data::ParticleType::HitTarget: return particlesHitTarget.size();
        case Data::ParticleType::CoinExplode: return particlesCoinExplode.size();
        case Data::ParticleType::BossExplode: return particlesBossExplode.size();
    }
    return 0;
}

engine::ParticleSystem* EffectsManager::GetParticle(Data::ParticleType particleType) {
    // The hit effect's pool and template are the starting choice, so a type the switch does not
    // know would also use them.
    std::vector<engine::Ref<engine::ParticleSystem>>* pool = &particlesHitTarget;
    const engine::Template* original = hitTargetParticleTemplate;
    switch (particleType) {
        case Data::ParticleType::HitTarget: break;
        case Data::ParticleType::CoinExplode:
            pool = &particlesCoinExplode;
            original = coinExplodeParticleTemplate;
            break;
        case Data::ParticleType::BossExplode:
            pool = &particlesBossExplode;
            original = bossExplodeParticleTemplate;
            break;
    }
    for (const auto& pooled : *pool) {
        // Entries whose object has been destroyed are passed over. If no idle one is left, a new
        // system is made and added, so the pool grows only when its usable entries are busy.
        if (pooled && !pooled->sceneObject().ActiveSelf()) return pooled.Get();
    }
    if (!original) return nullptr;
    engine::SceneObject& object =
        engine::Instantiate(*original, engine::Vector3::Zero(), engine::Quaternion::Identity());
    engine::ParticleSystem* particle = object.GetComponent<engine::ParticleSystem>();
    if (!particle) return nullptr;
    pool->emplace_back(particle);
    // A new system is handed out switched off, just like a reused one; the playing routine
    // activates it.
    object.SetActive(false);
    return particle;
}

void EffectsManager::PlayParticle(engine::Vector2 position, Data::ParticleType particleType) {
    engine::ParticleSystem* particle = GetParticle(particleType);
    if (!particle) return;
    particle->transform().SetPosition({position.x, position.y, 0.0f});
    if (particleType != Data::ParticleType::BossExplode) {
        // Turned over about the horizontal axis.
        particle->transform().SetEulerAngles({180.0f, 0.0f, 0.0f});
    }
    if (particleType == Data::ParticleType::HitTarget) particle->main.startColor = Data::MainColor;
    // On the manager, so the burst plays out even if whoever asked is gone.
    StartRoutine(PlayParticle(engine::Ref<engine::ParticleSystem>(particle)));
}

engine::Routine EffectsManager::PlayParticle(engine::Ref<engine::ParticleSystem> particle) {
    if (!particle) co_return;
    particle->sceneObject().SetActive(true);
    particle->Play();
    co_await engine::WaitForSeconds(particle->StartLifetimeMultiplier());
    // The system may be destroyed during the wait, so the reference is tested again before it is
    // switched off.
    if (particle) particle->sceneObject().SetActive(false);
}

}  // namespace tessaro
