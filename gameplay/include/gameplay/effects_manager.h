#pragma once

#include <vector>

#include "core/data.h"
#include "engine/core/ref.h"
#include "engine/core/vector2.h"
#include "infra/singleton.h"

namespace engine {
class ParticleSystem;
class Template;
}  // namespace engine

namespace tessaro {

// Plays short particle bursts from one pool of instances per type, reusing an
// instance once its burst is over.
class EffectsManager : public Singleton<EffectsManager> {
public:
    const engine::Template* hitTargetParticleTemplate = nullptr;
    const engine::Template* coinExplodeParticleTemplate = nullptr;
    const engine::Template* bossExplodeParticleTemplate = nullptr;

    void PlayParticle(engine::Vector2 position, Data::ParticleType particleType);
    // Plays one instance and frees it afterwards.
    engine::Routine PlayParticle(engine::Ref<engine::ParticleSystem> particle);

    std::size_t PoolSize(Data::ParticleType particleType) const;

private:
    engine::ParticleSystem* GetParticle(Data::ParticleType particleType);

    std::vector<engine::Ref<engine::ParticleSystem>> particlesHitTarget;
    std::vector<engine::Ref<engine::ParticleSystem>> particlesCoinExplode;
    std::vector<engine::Ref<engine::ParticleSystem>> particlesBossExplode;
};

}  // namespace tessaro
