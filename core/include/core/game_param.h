#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/rule_value.h"

namespace tessaro {
namespace detail {
// The parameters with their defaults.
struct GameParamFields {
    std::int32_t duration = 120;
    bool isCash = false;
    std::int32_t moves = 50;
    std::int32_t lives = 5;
    std::int32_t scoreDestroyedEnemyValue = 300;
    std::int32_t scoreDestroyedEnemyClearValue = 500;
    std::int32_t scoreHitEnemyValue = 100;
    std::int32_t scoreHitEnemyBonusValue = 150;
    std::int32_t movesHitEnemyBonusValue = 2;
    std::int32_t scorePerSecondLeftValue = 10;
    std::int32_t scorePerLifeLeftValue = 100;
    std::int32_t countOfKnivesForCleanMonsterValue = 3;
    std::int32_t easyLevelChanceValue = 10;
    std::int32_t mediumLevelChanceValue = 60;
    std::int32_t hardLevelChanceValue = 40;
};
}  // namespace detail

// The fifteen numbers and flags of one match, set from the platform's match
// rules. A key the rules lack takes its default; so does a value whose text
// does not parse, with a warning naming the key and the value, while the
// other keys still take theirs. The values live for the process and are
// replaced as a whole by every InitWith.
class GameParam {
public:
    // Match length in seconds.
    static std::int32_t duration() { return Values().duration; }
    // The match is played for cash.
    static bool isCash() { return Values().isCash; }
    // Knives at the start of the match.
    static std::int32_t moves() { return Values().moves; }
    // Lives at the start, and the ceiling for lives won by a bonus.
    static std::int32_t lives() { return Values().lives; }
    static std::int32_t scoreDestroyedEnemyValue() { return Values().scoreDestroyedEnemyValue; }
    static std::int32_t scoreDestroyedEnemyClearValue() {
        return Values().scoreDestroyedEnemyClearValue;
    }
    static std::int32_t scoreHitEnemyValue() { return Values().scoreHitEnemyValue; }
    static std::int32_t scoreHitEnemyBonusValue() { return Values().scoreHitEnemyBonusValue; }
    static std::int32_t movesHitEnemyBonusValue() { return Values().movesHitEnemyBonusValue; }
    static std::int32_t scorePerSecondLeftValue() { return Values().scorePerSecondLeftValue; }
    static std::int32_t scorePerLifeLeftValue() { return Values().scorePerLifeLeftValue; }
    static std::int32_t countOfKnivesForCleanMonsterValue() {
        return Values().countOfKnivesForCleanMonsterValue;
    }
    // Relative weights of the difficulty draw; they need not add up to 100.
    static std::int32_t easyLevelChanceValue() { return Values().easyLevelChanceValue; }
    static std::int32_t mediumLevelChanceValue() { return Values().mediumLevelChanceValue; }
    static std::int32_t hardLevelChanceValue() { return Values().hardLevelChanceValue; }
    static std::int32_t totalLevelChanceValue() {
        return easyLevelChanceValue() + mediumLevelChanceValue() + hardLevelChanceValue();
    }

    // Logs every key and value ("!TQ key value"), then sets every field. A
    // key the game does not know, or a whole-number value outside its range
    // (platform/rule_ranges.h), is warned of, naming key and value, and the
    // rule takes its default. So are rules that would let a score pass a
    // 32-bit number, where the score then stops.
    static void InitWith(const platform::MatchRules& table);

    // The time between two throws can be no shorter: the next knife takes
    // that long to come up (the match controller's KnifeMoveTime).
    static constexpr float ShortestThrowInterval = 0.05f;
    // The lowest and highest final scores the current values allow: a throw
    // every ShortestThrowInterval (or only the knives dealt, when nothing
    // gives knives), each a hit with a bonus and double damage that also
    // breaks a target, and every second and life left paid.
    static std::pair<double, double> ScoreBounds();

    static std::int32_t GetValueOrDefault(const platform::MatchRules& table, std::string_view key,
                                          std::int32_t defaultValue);
    static bool GetValueOrDefault(const platform::MatchRules& table, std::string_view key,
                                  bool defaultValue);
    static float GetValueOrDefault(const platform::MatchRules& table, std::string_view key,
                                   float defaultValue);
    static std::string GetValueOrDefault(const platform::MatchRules& table, std::string_view key,
                                         const std::string& defaultValue);

    // Back to the state before first use; the next read initialises anew.
    // Only tests need this: the game's values live for the process.
    static void RestoreInitialState();

private:
    static constexpr std::string_view DurationKey = "time";
    static constexpr std::string_view IsCashKey = "isCash";
    static constexpr std::string_view MovesKey = "moves";
    static constexpr std::string_view LivesKey = "lives";
    static constexpr std::string_view ScoreDestroyedEnemyKey = "score_destroyed_enemy";
    static constexpr std::string_view ScoreDestroyedEnemyClearKey = "score_destroyed_enemy_clear";
    static constexpr std::string_view ScoreHitEnemyKey = "score_hit_enemy";
    static constexpr std::string_view ScoreHitEnemyBonusKey = "score_hit_enemy_bonus";
    static constexpr std::string_view MovesHitEnemyBonusKey = "moves_hit_enemy_bonus";
    static constexpr std::string_view ScorePerSecondLeftKey = "score_per_second_left";
    static constexpr std::string_view ScorePerLifeLeftKey = "score_per_life_left";
    static constexpr std::string_view CountOfKnivesForCleanMonsterKey =
        "count_of_knives_for_clean_monster";
    static constexpr std::string_view EasyLevelChanceKey = "easy_level_chance";
    static constexpr std::string_view MediumLevelChanceKey = "medium_level_chance";
    static constexpr std::string_view HardLevelChanceKey = "hard_level_chance";

    using Fields = detail::GameParamFields;

    static constexpr Fields Defaults{};

    static Fields& Values();
    // A whole-number rule within its range, or its default with a warning.
    static std::int32_t RuleOrDefault(const platform::MatchRules& table, std::string_view key,
                                      std::int32_t defaultValue);
    static void InitDuration(const platform::MatchRules& table);
    static void InitMoves(const platform::MatchRules& table);
    static void InitLives(const platform::MatchRules& table);
    static void InitGame(const platform::MatchRules& table);
    static void InitScores(const platform::MatchRules& table);
    static void InitLevel(const platform::MatchRules& table);
};

}  // namespace tessaro
