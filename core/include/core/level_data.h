#pragma once

#include <string>
#include <vector>

#include "core/lerp_type.h"
#include "core/ranged_int.h"

namespace engine {
class JsonReader;
}

namespace tessaro {

// One level description: the ranges and chances a concrete level is drawn from.
struct LevelData {
    // Designer's label; the game does not read it.
    std::string name;
    // The target's health: knives needed.
    RangedInt enemyHealth;
    // The target's turning speed, degrees per second.
    RangedInt rotatingSpeed;
    // Percent chance that the target carries bonus items, and how many.
    std::int32_t coinChance = 0;
    RangedInt coinsCount;
    // Percent chance of knives already stuck in the target, and how many.
    std::int32_t staticKnifeChance = 0;
    RangedInt staticKnivesCount;
    // Percent chance of obstacles, and how many.
    std::int32_t obstacleChance = 0;
    RangedInt obstaclesCount;
    // Easing curves the target may turn with.
    std::vector<LerpType> lerpTypes;

    static LevelData FromJson(engine::JsonReader& reader);
};

}  // namespace tessaro
