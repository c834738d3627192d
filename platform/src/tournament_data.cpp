/*
 * Reads one tournament from JSON and words its rules and entry fee for display. FromJson reads the
 * fields in turn, reports bad values to the reader under their key, and has CheckRules test the
 * rules before they are converted. RulesSummary and EntryText work only from the stored fields,
 * and both fall back to fixed words when there is nothing to list.
 */
#include "platform/tournament_data.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/resources/json_reader.h"
#include "platform/match_rules_json.h"
#include "platform/rule_ranges.h"

namespace platform {
namespace {

// Checks each rule against the known ranges, and the rules' own cash flag against the
// tournament's. The flag is optional for a tournament that is not for cash, but when present it
// must be a boolean and agree.
void CheckRules(engine::JsonReader& rules, bool isCash) {
    if (!rules.IsObject()) return;  // already refused by the reader
    for (const auto& [key, value] : rules.Value().items()) {
        if (key == IsCashRule) {
            if (!value.is_boolean()) {
                rules.Fail(key, "is " + value.dump() + ", not true or false");
            } else if (value.get<bool>() != isCash) {
                rules.Fail(key, std::string("is ") + value.dump() +
                                    " but the tournament's isCash is " +
                                    (isCash ? "true" : "false"));
            }
            // The cash flag has no number range, so it must not reach the lookup below.
            continue;
        }
        const RuleRange* rule = FindRuleRange(key);
        if (!rule) {
            rules.Fail(key, "is not a rule the game knows");
            continue;
        }
        // The type is tested first, so get is not called on text or null. A number written as 20.0
        // is refused too, since JSON parses it as a float.
        const bool whole = value.is_number_integer() && value.get<std::int64_t>() >= rule->least &&
                           value.get<std::int64_t>() <= rule->most;
        if (!whole) {
            rules.Fail(key, "is " + value.dump() + ", not a whole number from " +
                                std::to_string(rule->least) + " to " + std::to_string(rule->most));
        }
    }
    // Gameplay and the player's records go by the rules, not by the lobby's flag.
    if (isCash && !rules.Has(IsCashRule)) {
        rules.Fail(IsCashRule, "is missing; a cash tournament's rules must say isCash true");
    }
}

// Returns a pointer into the given rules, valid only while they stay unchanged, or null when the
// key is absent.
const RuleValue* Find(const MatchRules& rules, std::string_view key) {
    for (const auto& [name, value] : rules) {
        if (name == key) return &value;
    }
    return nullptr;
}

// Compares the count as text: "1" gives "1 life", while "0" and "3" give "0 lives" and "3 lives".
std::string Plural(const std::string& count, const char* one, const char* many) {
    return count + " " + (count == "1" ? one : many);
}

}  // namespace

std::string TournamentData::RulesSummary() const {
    std::string summary;
    const auto add = [&summary](const std::string& part) {
        // The separator goes before every part except the first.
        summary += (summary.empty() ? "" : " · ") + part;
    };
    if (const RuleValue* time = Find(rules, "time")) {
        const std::string text = time->Text();
        int seconds = 0;
        // Text that does not start with a number, or a negative time, adds no clock. 125 seconds
        // gives 125 / 60 = 2 and 125 % 60 = 5, shown as "2:05".
        if (std::sscanf(text.c_str(), "%d", &seconds) == 1 && seconds >= 0) {
            char clock[32];
            std::snprintf(clock, sizeof clock, "%d:%02d", seconds / 60, seconds % 60);
            add(clock);
        }
    }
    if (const RuleValue* lives = Find(rules, "lives")) add(Plural(lives->Text(), "life", "lives"));
    if (const RuleValue* moves = Find(rules, "moves"))
        add(Plural(moves->Text(), "knife", "knives"));
    return summary.empty() ? "Standard rules" : summary;
}

// A cash fee above zero wins over a points fee. A fee of zero counts as none, so a tournament with
// both at zero is "Free". A cash fee of 2.5 reads "$2.50".
std::string TournamentData::EntryText() const {
    if (cashEntryFee && *cashEntryFee > 0.0f) {
        char text[32];
        std::snprintf(text, sizeof text, "$%.2f", static_cast<double>(*cashEntryFee));
        return text;
    }
    if (pointsEntryFee && *pointsEntryFee > 0) {
        return *pointsEntryFee == 1 ? "1 point" : std::to_string(*pointsEntryFee) + " points";
    }
    return "Free";
}

TournamentData TournamentData::FromJson(engine::JsonReader& reader) {
    TournamentData tournament;
    tournament.name = reader.Text("name");
    if (reader.Has("name") && tournament.name.empty()) reader.Fail("name", "is empty");
    // Read before the fee and the rules, because both are checked against it.
    tournament.isCash = reader.Bool("isCash");
    // The fee stays unset when the key is absent, which keeps "no fee given" apart from a fee of
    // 0.
    if (reader.Has("cashEntryFee")) {
        const float fee = reader.Float("cashEntryFee");
        if (fee < 0.0f) reader.Fail("cashEntryFee", "is below 0");
        if (!tournament.isCash)
            reader.Fail("cashEntryFee", "is set on a tournament that is not played for cash");
        tournament.cashEntryFee = fee;
    }
    if (reader.Has("pointsEntryFee")) {
        const std::int32_t fee = reader.Int("pointsEntryFee");
        if (fee < 0) reader.Fail("pointsEntryFee", "is below 0");
        tournament.pointsEntryFee = fee;
    }
    engine::JsonReader rules = reader.Object("rules");
    CheckRules(rules, tournament.isCash);
    // The file's own order is not kept by the reader: the rules come in key order.
    tournament.rules =
        MatchRulesFromJson(nlohmann::ordered_json(rules.Value())).value_or(MatchRules{});
    return tournament;
}

}  // namespace platform
