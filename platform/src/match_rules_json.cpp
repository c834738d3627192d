/*
 * Converts match rules between JSON and a list of key and value pairs, keeping their order, and
 * reads them from a file. The file reader checks the text's bounds, parses it, converts it with
 * MatchRulesFromJson and then drops entries the game has no use for. A file that fails as a whole
 * gives no rules and a message in error, while a single bad rule costs only itself and a warning.
 */
#include "platform/match_rules_json.h"

#include <fstream>
#include <iterator>

#include "engine/core/json_bounds.h"
#include "engine/core/log.h"
#include "platform/rule_ranges.h"
#include "platform/rule_text.h"

namespace platform {

std::optional<MatchRules> MatchRulesFromJson(const nlohmann::ordered_json& json) {
    if (!json.is_object()) return std::nullopt;
    MatchRules rules;
    for (const auto& [key, value] : json.items()) {
        if (value.is_null()) {
            rules.emplace_back(key, RuleValue());
        } else if (value.is_boolean()) {
            rules.emplace_back(key, RuleValue(value.get<bool>()));
        } else if (value.is_number_integer()) {
            // Asked before is_number, which is true of integers as well: 3 stays an integer and
            // 3.0 becomes a double.
            rules.emplace_back(key, RuleValue(value.get<std::int64_t>()));
        } else if (value.is_number()) {
            rules.emplace_back(key, RuleValue(value.get<double>()));
        } else if (value.is_string()) {
            rules.emplace_back(key, RuleValue(value.get<std::string>()));
        } else {
            // An array or object is kept as its JSON text, so [1, 2] becomes the string "[1,2]".
            rules.emplace_back(key, RuleValue(value.dump()));
        }
    }
    return rules;
}

nlohmann::ordered_json MatchRulesToJson(const MatchRules& rules) {
    nlohmann::ordered_json table = nlohmann::ordered_json::object();
    for (const auto& [key, value] : rules) table[key] = value.Json();
    return table;
}

std::optional<MatchRules> ReadMatchRulesFile(const std::filesystem::path& file,
                                             std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read the rules file " + file.string();
        return std::nullopt;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The bounds are checked on the raw text, before the parser does any work on it; an empty
    // answer means it is within them.
    if (const std::string past = engine::JsonBounds::Past(text); !past.empty()) {
        error = "the rules file " + file.string() + " " + past;
        return std::nullopt;
    }
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = "the rules file " + file.string() + " is not valid JSON";
        return std::nullopt;
    }
    std::optional<MatchRules> rules = MatchRulesFromJson(json);
    if (!rules) {
        error = "the rules file " + file.string() + " must hold a JSON object of rules";
        return rules;
    }
    // What the game does not know, or no rule's value could be, is left out
    // here, named in a few dozen characters: never copied into a log or a
    // replay (the game would ignore it, or take the default, all the same).
    constexpr std::size_t LongestValue = 64;
    for (auto it = rules->begin(); it != rules->end();) {
        const bool known = it->first == IsCashRule || FindRuleRange(it->first);
        const std::string value = it->second.Text();
        // A value of exactly 64 characters still passes.
        if (known && value.size() <= LongestValue) {
            ++it;
            continue;
        }
        engine::Log::Warning(
            "params", "the rules file " + file.string() + ": rule \"" + BriefRuleText(it->first) +
                          "\" (value \"" + BriefRuleText(value) + "\") " +
                          (known ? "is longer than any value of it" : "is not one the game knows") +
                          "; left out");
        // erase returns the entry after the removed one, so the loop must not step on by itself
        // here.
        it = rules->erase(it);
    }
    return rules;
}

}  // namespace platform
