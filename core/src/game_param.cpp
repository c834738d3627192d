#include "core/game_param.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/core/float_text.h"
#include "engine/core/log.h"

namespace tessaro {
namespace {

constexpr std::string_view LogModule = "params";

bool initialised = false;

std::string_view Trim(std::string_view text) {
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

const platform::RuleValue* Find(const platform::MatchRules& table, std::string_view key) {
    const auto it = std::find_if(table.begin(), table.end(),
                                 [key](const auto& entry) { return entry.first == key; });
    return it == table.end() ? nullptr : &it->second;
}

std::optional<std::int32_t> ParseInt(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::optional<bool> ParseBool(std::string_view text) {
    text = Trim(text);
    const auto equalsIgnoringCase = [text](std::string_view word) {
        return text.size() == word.size() &&
               std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == b;
               });
    };
    if (equalsIgnoringCase("true")) return true;
    if (equalsIgnoringCase("false")) return false;
    return std::nullopt;
}

std::optional<float> ParseFloat(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const std::optional<float> value = engine::ParseFloat(text);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

template <class T, class Parse>
T Lookup(const platform::MatchRules& table, std::string_view key, T defaultValue, Parse parse,
         std::string_view kind) {
    const platform::RuleValue* value = Find(table, key);
    if (!value) return defaultValue;
    const std::string text = value->Text();
    if (const auto parsed = parse(text)) return *parsed;
    engine::Log::Warning(LogModule, "match rule \"" + std::string(key) + "\" has the value \"" +
                                        text + "\", which is not " + std::string(kind) +
                                        "; using the default");
    return defaultValue;
}

}  // namespace

GameParam::Fields& GameParam::Values() {
    static Fields fields;
    if (!initialised) {
        initialised = true;
        // The class's own initialisation: one rule, the default length.
        InitWith({{std::string(DurationKey), platform::RuleValue(Defaults.duration)}});
    }
    return fields;
}

void GameParam::RestoreInitialState() { initialised = false; }

void GameParam::InitWith(const platform::MatchRules& table) {
    Values();  // the first use initialises before these rules apply
    for (const auto& [key, value] : table) {
        engine::Log::Info(LogModule, "!TQ " + key + " " + value.Text());
    }
    InitDuration(table);
    InitMoves(table);
    InitLives(table);
    InitGame(table);
    InitScores(table);
    InitLevel(table);
}

std::int32_t GameParam::GetValueOrDefault(const platform::MatchRules& table, std::string_view key,
                                          std::int32_t defaultValue) {
    return Lookup(table, key, defaultValue, ParseInt, "a whole number");
}

bool GameParam::GetValueOrDefault(const platform::MatchRules& table, std::string_view key,
                                  bool defaultValue) {
    return Lookup(table, key, defaultValue, ParseBool, "True or False");
}

float GameParam::GetValueOrDefault(const platform::MatchRules& table, std::string_view key,
                                   float defaultValue) {
    return Lookup(table, key, defaultValue, ParseFloat, "a number");
}

std::string GameParam::GetValueOrDefault(const platform::MatchRules& table, std::string_view key,
                                         const std::string& defaultValue) {
    const platform::RuleValue* value = Find(table, key);
    return value ? value->Text() : defaultValue;
}

void GameParam::InitDuration(const platform::MatchRules& table) {
    Values().duration = GetValueOrDefault(table, DurationKey, Defaults.duration);
}

void GameParam::InitMoves(const platform::MatchRules& table) {
    Fields& f = Values();
    f.moves = GetValueOrDefault(table, MovesKey, Defaults.moves);
    f.countOfKnivesForCleanMonsterValue = GetValueOrDefault(
        table, CountOfKnivesForCleanMonsterKey, Defaults.countOfKnivesForCleanMonsterValue);
    f.movesHitEnemyBonusValue =
        GetValueOrDefault(table, MovesHitEnemyBonusKey, Defaults.movesHitEnemyBonusValue);
}

void GameParam::InitLives(const platform::MatchRules& table) {
    Values().lives = GetValueOrDefault(table, LivesKey, Defaults.lives);
}

void GameParam::InitGame(const platform::MatchRules& table) {
    Values().isCash = GetValueOrDefault(table, IsCashKey, Defaults.isCash);
}

void GameParam::InitScores(const platform::MatchRules& table) {
    Fields& f = Values();
    f.scoreDestroyedEnemyValue =
        GetValueOrDefault(table, ScoreDestroyedEnemyKey, Defaults.scoreDestroyedEnemyValue);
    f.scoreDestroyedEnemyClearValue = GetValueOrDefault(table, ScoreDestroyedEnemyClearKey,
                                                        Defaults.scoreDestroyedEnemyClearValue);
    f.scoreHitEnemyValue = GetValueOrDefault(table, ScoreHitEnemyKey, Defaults.scoreHitEnemyValue);
    f.scoreHitEnemyBonusValue =
        GetValueOrDefault(table, ScoreHitEnemyBonusKey, Defaults.scoreHitEnemyBonusValue);
    f.scorePerSecondLeftValue =
        GetValueOrDefault(table, ScorePerSecondLeftKey, Defaults.scorePerSecondLeftValue);
    f.scorePerLifeLeftValue =
        GetValueOrDefault(table, ScorePerLifeLeftKey, Defaults.scorePerLifeLeftValue);
}

void GameParam::InitLevel(const platform::MatchRules& table) {
    Fields& f = Values();
    f.easyLevelChanceValue =
        GetValueOrDefault(table, EasyLevelChanceKey, Defaults.easyLevelChanceValue);
    f.mediumLevelChanceValue =
        GetValueOrDefault(table, MediumLevelChanceKey, Defaults.mediumLevelChanceValue);
    f.hardLevelChanceValue =
        GetValueOrDefault(table, HardLevelChanceKey, Defaults.hardLevelChanceValue);
}

}  // namespace tessaro
