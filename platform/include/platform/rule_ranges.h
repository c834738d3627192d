#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// What the game accepts for each match rule: a whole number from `least` to
// `most` (and "isCash", true or false). The bounds keep a match finite (an
// hour at most, a lives row a screen can show) and its sums well inside what
// the game adds up; a value outside them takes the rule's default.
struct RuleRange {
    std::string_view key;
    std::int32_t least;
    std::int32_t most;
};

inline constexpr std::string_view IsCashRule = "isCash";

inline constexpr RuleRange RuleRanges[] = {
    {"time", 1, 3600},
    {"moves", 1, 10'000},
    {"lives", 1, 100},
    {"score_destroyed_enemy", 0, 1'000'000},
    {"score_destroyed_enemy_clear", 0, 1'000'000},
    {"score_hit_enemy", 0, 1'000'000},
    {"score_hit_enemy_bonus", 0, 1'000'000},
    {"moves_hit_enemy_bonus", 0, 1000},
    {"score_per_second_left", 0, 1'000'000},
    {"score_per_life_left", 0, 1'000'000},
    {"count_of_knives_for_clean_monster", 0, 1000},
    {"easy_level_chance", 0, 1'000'000},
    {"medium_level_chance", 0, 1'000'000},
    {"hard_level_chance", 0, 1'000'000},
};

// The range of a whole-number rule; nullptr for "isCash" and unknown keys.
constexpr const RuleRange* FindRuleRange(std::string_view key) {
    for (const RuleRange& range : RuleRanges) {
        if (range.key == key) return &range;
    }
    return nullptr;
}

}  // namespace platform
