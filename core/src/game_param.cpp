/*
 * Turns a match's rule table of text values into the typed parameters held in one static Fields
 * object. InitWith logs the table, warns of unknown keys, then runs the Init functions, which read
 * each key through RuleOrDefault or GetValueOrDefault, so a missing, malformed or out-of-range
 * value becomes the default and never stops the load. Values hands out the shared object and fills
 * it with defaults on first use. ScoreBounds then works from the stored fields, so it has to run
 * after the Init functions.
 */
#include "core/game_param.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/float_text.h"
#include "engine/core/log.h"
#include "engine/core/number_format.h"
#include "platform/rule_ranges.h"
#include "platform/rule_text.h"

namespace tessaro {
namespace {

constexpr std::string_view LogModule = "params";

// Kept outside Values so that RestoreInitialState can clear it.
bool initialised = false;

// Returns a view into the caller's text, so that text must outlive the result. All-blank input
// gives an empty view.
std::string_view Trim(std::string_view text) {
    // The cast matters: std::isspace is undefined for negative values, which a plain char may hold
    // for non-ASCII bytes.
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Keys match exactly, case included, and the first of any duplicates wins. The pointer is into the
// table, so it is good only while the table lives unchanged.
const platform::RuleValue* Find(const platform::MatchRules& table, std::string_view key) {
    const auto it = std::find_if(table.begin(), table.end(),
                                 [key](const auto& entry) { return entry.first == key; });
    return it == table.end() ? nullptr : &it->second;
}

std::optional<std::int32_t> ParseInt(std::string_view text) {
    text = Trim(text);
    // std::from_chars accepts a minus sign but no plus, so the plus is dropped here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: " +12 " gives 12, while "12x" and "12.5" stop early and are
    // refused. A number too large for 32 bits comes back as an error, not wrapped.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::optional<bool> ParseBool(std::string_view text) {
    text = Trim(text);
    // Only the text is lowered, so the word passed in must already be lower case. "TRUE" matches;
    // "1" and "yes" match neither word.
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
    // Infinity and NaN are refused, so a caller gets a finite number or its default.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

// A missing key gives the default silently; a key whose text does not parse gives it with a
// warning that names the expected kind.
template <class T, class Parse>
T Lookup(const platform::MatchRules& table, std::string_view key, T defaultValue, Parse parse,
         std::string_view kind) {
    const platform::RuleValue* value = Find(table, key);
    if (!value) return defaultValue;
    const std::string text = value->Text();
    // This tests whether parsing succeeded, not the value, so a parsed 0 or false is returned as
    // it is.
    if (const auto parsed = parse(text)) return *parsed;
    engine::Log::Warning(LogModule, "match rule \"" + std::string(key) + "\" has the value \"" +
                                        platform::BriefRuleText(text) + "\", which is not " +
                                        std::string(kind) + "; using the default");
    return defaultValue;
}

}  // namespace

// Returns the same object each time, so a reference stays usable after a later InitWith and shows
// the new values.
GameParam::Fields& GameParam::Values() {
    static Fields fields;
    if (!initialised) {
        // Set before InitWith, which itself calls Values; set afterwards, the two would call each
        // other without end.
        initialised = true;
        // The class's own initialisation: one rule, the default length.
        InitWith({{std::string(DurationKey), platform::RuleValue(Defaults.duration)}});
    }
    return fields;
}

// The fields keep their old values until the next call to Values, which refills them.
void GameParam::RestoreInitialState() { initialised = false; }

// Tables do not add up: a rule absent from this one goes back to its default, whatever an earlier
// table set.
void GameParam::InitWith(const platform::MatchRules& table) {
    Values();  // the first use initialises before these rules apply
    for (const auto& [key, value] : table) {
        engine::Log::Info(LogModule, "!TQ " + platform::BriefRuleText(key) + " " +
                                         platform::BriefRuleText(value.Text()));
    }
    for (const auto& [key, value] : table) {
        // The cash rule is let through by name because it is a true-or-false rule, read without a
        // range.
        if (key != platform::IsCashRule && !platform::FindRuleRange(key)) {
            engine::Log::Warning(LogModule, "match rule \"" + platform::BriefRuleText(key) +
                                                "\" (value \"" +
                                                platform::BriefRuleText(value.Text()) +
                                                "\") is not one the game knows; ignored");
        }
    }
    InitDuration(table);
    InitMoves(table);
    InitLives(table);
    InitGame(table);
    InitScores(table);
    InitLevel(table);
    const auto [lowest, highest] = ScoreBounds();
    if (highest > std::numeric_limits<std::int32_t>::max() ||
        lowest < std::numeric_limits<std::int32_t>::min()) {
        engine::Log::Warning(
            LogModule,
            "these match rules allow scores up to " +
                engine::FormatN0(static_cast<std::int64_t>(highest)) +
                ", past the largest the game keeps (2,147,483,647): a score stops there");
    }
}

// Both ends of the range are allowed, and a value outside is replaced by the default, not clamped
// to the nearer end. The default must itself lie in the range, since the warning looks the key up
// again and relies on finding it.
std::int32_t GameParam::RuleOrDefault(const platform::MatchRules& table, std::string_view key,
                                      std::int32_t defaultValue) {
    const std::int32_t value = GetValueOrDefault(table, key, defaultValue);
    const platform::RuleRange* range = platform::FindRuleRange(key);
    if (!range || (value >= range->least && value <= range->most)) return value;
    engine::Log::Warning(LogModule, "match rule \"" + std::string(key) + "\" has the value \"" +
                                        platform::BriefRuleText(Find(table, key)->Text()) +
                                        "\", outside its range " + std::to_string(range->least) +
                                        " to " + std::to_string(range->most) +
                                        "; using the default " + std::to_string(defaultValue));
    return defaultValue;
}

// Returns the lowest and highest score the current rules could give, as doubles so that the
// products cannot overflow 32 bits. These are outer limits: each throw is counted as earning
// everything at once.
std::pair<double, double> GameParam::ScoreBounds() {
    const Fields& f = Values();
    const double duration = std::max(0, f.duration);
    const bool knivesGiven =
        f.movesHitEnemyBonusValue > 0 || f.countOfKnivesForCleanMonsterValue > 0;
    // The extra one is the throw at time zero: 10 seconds at an interval of 0.5 would hold 21
    // throws.
    double throws = std::floor(duration / static_cast<double>(ShortestThrowInterval)) + 1.0;
    // The starting knives cap the throws only when no rule gives more during play.
    if (!knivesGiven) throws = std::min(throws, static_cast<double>(std::max(0, f.moves)));
    const double hit = f.scoreHitEnemyValue;
    const double bonus = f.scoreHitEnemyBonusValue;
    const double destroyedMost =
        std::max(f.scoreDestroyedEnemyValue, f.scoreDestroyedEnemyClearValue);
    const double destroyedLeast =
        std::min(f.scoreDestroyedEnemyValue, f.scoreDestroyedEnemyClearValue);
    const double time = duration * f.scorePerSecondLeftValue;
    const double lives = static_cast<double>(std::max(0, f.lives)) * f.scorePerLifeLeftValue;
    // With hit 10, bonus 5 and destroyed scores 20 and 30, the best throw is 20 + 5 + 30 = 55 and
    // the worst is 0. The clamps leave out terms of the wrong sign, so a negative score lowers
    // only the worst case.
    const double best =
        std::max(0.0, 2.0 * hit) + std::max(0.0, bonus) + std::max(0.0, destroyedMost);
    const double worst =
        std::min(0.0, 2.0 * hit) + std::min(0.0, bonus) + std::min(0.0, destroyedLeast);
    return {throws * worst + std::min(0.0, time) + std::min(0.0, lives),
            throws * best + std::max(0.0, time) + std::max(0.0, lives)};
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

// The type of the default picks the overload, so pass a std::string: a bare literal would convert
// to bool first. The text is returned untrimmed and unchecked.
std::string GameParam::GetValueOrDefault(const platform::MatchRules& table, std::string_view key,
                                         const std::string& defaultValue) {
    const platform::RuleValue* value = Find(table, key);
    return value ? value->Text() : defaultValue;
}

void GameParam::InitDuration(const platform::MatchRules& table) {
    Values().duration = RuleOrDefault(table, DurationKey, Defaults.duration);
}

void GameParam::InitMoves(const platform::MatchRules& table) {
    Fields& f = Values();
    f.moves = RuleOrDefault(table, MovesKey, Defaults.moves);
    f.countOfKnivesForCleanMonsterValue = RuleOrDefault(table, CountOfKnivesForCleanMonsterKey,
                                                        Defaults.countOfKnivesForCleanMonsterValue);
    f.movesHitEnemyBonusValue =
        RuleOrDefault(table, MovesHitEnemyBonusKey, Defaults.movesHitEnemyBonusValue);
}

void GameParam::InitLives(const platform::MatchRules& table) {
    Values().lives = RuleOrDefault(table, LivesKey, Defaults.lives);
}

// Read without RuleOrDefault, which handles whole numbers only.
void GameParam::InitGame(const platform::MatchRules& table) {
    Values().isCash = GetValueOrDefault(table, IsCashKey, Defaults.isCash);
}

void GameParam::InitScores(const platform::MatchRules& table) {
    Fields& f = Values();
    f.scoreDestroyedEnemyValue =
        RuleOrDefault(table, ScoreDestroyedEnemyKey, Defaults.scoreDestroyedEnemyValue);
    f.scoreDestroyedEnemyClearValue =
        RuleOrDefault(table, ScoreDestroyedEnemyClearKey, Defaults.scoreDestroyedEnemyClearValue);
    f.scoreHitEnemyValue = RuleOrDefault(table, ScoreHitEnemyKey, Defaults.scoreHitEnemyValue);
    f.scoreHitEnemyBonusValue =
        RuleOrDefault(table, ScoreHitEnemyBonusKey, Defaults.scoreHitEnemyBonusValue);
    f.scorePerSecondLeftValue =
        RuleOrDefault(table, ScorePerSecondLeftKey, Defaults.scorePerSecondLeftValue);
    f.scorePerLifeLeftValue =
        RuleOrDefault(table, ScorePerLifeLeftKey, Defaults.scorePerLifeLeftValue);
}

// The three chances are read independently; nothing here requires them to add up to a given total.
void GameParam::InitLevel(const platform::MatchRules& table) {
    Fields& f = Values();
    f.easyLevelChanceValue =
        RuleOrDefault(table, EasyLevelChanceKey, Defaults.easyLevelChanceValue);
    f.mediumLevelChanceValue =
        RuleOrDefault(table, MediumLevelChanceKey, Defaults.mediumLevelChanceValue);
    f.hardLevelChanceValue =
        RuleOrDefault(table, HardLevelChanceKey, Defaults.hardLevelChanceValue);
}

}  // namespace tessaro
