#pragma once

namespace engine {
class Template;
}

namespace tessaro::scenes {

// The stored objects the Game scene makes at run time. Each lives for the
// process, so the behaviours that keep a pointer to one never outlive it.
const engine::Template& EnemyTemplate();
const engine::Template& DynamicKnifeTemplate();
const engine::Template& StaticKnifeTemplate();
const engine::Template& StoneObstacleTemplate();
const engine::Template& SpikeObstacleTemplate();
const engine::Template& LifeCoinTemplate();
const engine::Template& KnifeCoinTemplate();
const engine::Template& DoubleDamageCoinTemplate();
const engine::Template& HitTargetParticleTemplate();
const engine::Template& CoinExplodeParticleTemplate();
const engine::Template& BossExplodeParticleTemplate();
const engine::Template& ScoreLabelTemplate();
const engine::Template& MovesLabelTemplate();
const engine::Template& LivesLabelTemplate();

}  // namespace tessaro::scenes
