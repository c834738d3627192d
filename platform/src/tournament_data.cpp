/*
 * Reads a tournament from JSON, checks it, and puts its rules, entry fee and prizes into words.
 * FromJson takes the fields through the reader, with CheckRules holding the rules to known names
 * and ranges and ReadPrizes checking the prize table. A bad value is reported with Fail and
 * reading goes on, so one pass can report several problems, and a tournament is returned even
 * then: callers have to ask the reader whether it failed. The text methods share one order of
 * fees: cash above zero, then points above zero, then free.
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

void CheckRules(engine::JsonReader& rules, bool isCash) {
    if (!rules.IsObject()) return;  // already refused by the reader
    for (const auto& [key, value] : rules.Value().items()) {
        if (key == IsCashRule) {
            // Only a real JSON boolean will do: 1 or "true" is refused, not converted.
            if (!value.is_boolean()) {
                rules.Fail(key, "is " + value.dump() + ", not true or false");
            } else if (value.get<bool>() != isCash) {
                rules.Fail(key, std::string("is ") + value.dump() +
                                    " but the tournament's isCash is " +
                                    (isCash ? "true" : "false"));
            }
            // This rule is a flag, so it must not go on to the number range check below.
            continue;
        }
        const RuleRange* rule = FindRuleRange(key);
        if (!rule) {
            rules.Fail(key, "is not a rule the game knows");
            continue;
        }
        // The type is tested first, because get would throw on a string and cut 2.5 down to 2. A
        // value written 3.0 is refused too, as JSON reads it as a fraction.
        const bool whole = value.is_number_integer() && value.get<std::int64_t>() >= rule->least &&
                           value.get<std::int64_t>() <= rule->most;
        if (!whole) {
            rules.Fail(key, "is " + value.dump() + ", not a whole number from " +
                                std::to_string(rule->least) + " to " + std::to_string(rule->most));
        }
    }
    // Gameplay and the player's records go by the rules, not by the lobby's flag.
    if (isCash && !rules.Has(IsCashRule)) {
        // A tournament not played for cash may leave this rule out.
        rules.Fail(IsCashRule, "is missing; a cash tournament's rules must say isCash true");
    }
}

// Gives null for a rule that is not set. The pointer leads into `rules`, so it must not outlive
// them.
const RuleValue* Find(const MatchRules& rules, std::string_view key) {
    for (const auto& [name, value] : rules) {
        if (name == key) return &value;
    }
    return nullptr;
}

std::string Plural(const std::string& count, const char* one, const char* many) {
    return count + " " + (count == "1" ? one : many);
}

}  // namespace

// Names time, lives and knives, in that order, and passes over other rules. A time of 90, 3 lives
// and 7 moves give "1:30 · 3 lives · 7 knives".
std::string TournamentData::RulesSummary() const {
    std::string summary;
    const auto add = [&summary](const std::string& part) {
        summary += (summary.empty() ? "" : " · ") + part;
    };
    if (const RuleValue* time = Find(rules, "time")) {
        const std::string text = time->Text();
        int seconds = 0;
        // A time that does not start with a number, or is negative, is left out of the summary.
        if (std::sscanf(text.c_str(), "%d", &seconds) == 1 && seconds >= 0) {
            char clock[32];
            // The seconds are padded to two digits, so 125 is "2:05"; there is no hours part, so
            // 3600 is "60:00".
            std::snprintf(clock, sizeof clock, "%d:%02d", seconds / 60, seconds % 60);
            add(clock);
        }
    }
    if (const RuleValue* lives = Find(rules, "lives")) add(Plural(lives->Text(), "life", "lives"));
    if (const RuleValue* moves = Find(rules, "moves"))
        add(Plural(moves->Text(), "knife", "knives"));
    return summary.empty() ? "Standard rules" : summary;
}

// A fee of zero counts the same as no fee: both fall through to "Free".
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

// Takes the fees in EntryText's order, so that the prizes are worked out from the fee the player
// is shown.
double TournamentData::EntryFee() const {
    if (cashEntryFee && *cashEntryFee > 0.0f) return static_cast<double>(*cashEntryFee);
    if (pointsEntryFee && *pointsEntryFee > 0) return static_cast<double>(*pointsEntryFee);
    return 0.0;
}

// Paid places are multiples of the entry fee. With 4, 2.5 and 1.5 paid, a $2 entry gives "Prizes
// $8.00 · $5.00 · $3.00", 10 points give "Prizes 40 · 25 · 15 points", and a free entry gives
// "Prizes 4× · 2.5× · 1.5× the entry".
std::string TournamentData::PrizesText() const {
    if (!prizes || prizes->paid.empty()) return "";
    const double fee = EntryFee();
    const bool cash = cashEntryFee && *cashEntryFee > 0.0f;
    std::string text = "Prizes ";
    for (std::size_t i = 0; i < prizes->paid.size(); ++i) {
        const double prize = static_cast<double>(prizes->paid[i]) * fee;
        char one[48];
        if (fee <= 0.0) {
            std::snprintf(one, sizeof one, "%g\u00d7", static_cast<double>(prizes->paid[i]));
        } else if (cash) {
            std::snprintf(one, sizeof one, "$%.2f", prize);
        } else {
            std::snprintf(one, sizeof one, "%.0f", prize);
        }
        text += (i ? " \u00b7 " : "") + std::string(one);
    }
    // Points are named once, after the last amount, while each cash amount carries its own dollar
    // sign.
    if (fee > 0.0 && !cash) text += " points";
    if (fee <= 0.0) text += " the entry";
    return text;
}

namespace {

// "prizes": {"field": 10, "paid": [4, 2.5, 1.5]}: places paid, best first,
// never more than the field's entries in all.
std::optional<PrizeTable> ReadPrizes(engine::JsonReader& reader) {
    // Prizes are optional: a tournament without them is not an error, and PrizesText is then
    // empty.
    if (!reader.Has("prizes")) return std::nullopt;
    engine::JsonReader prizes = reader.Object("prizes");
    if (!prizes.IsObject()) return std::nullopt;
    PrizeTable table;
    table.field = prizes.Int("field");
    if (table.field < 2 || table.field > 10000)
        prizes.Fail("field", "is " + std::to_string(table.field) + ", not from 2 to 10000 players");
    prizes.List(
        "paid",
        [&](engine::JsonReader& place) {
            const nlohmann::json& value = place.Value();
            // The number test must come first, since get throws on other types. The negated
            // comparisons would turn away a NaN as well.
            if (!value.is_number() || !(value.get<double>() >= 0.0) ||
                !(value.get<double>() <= 10000.0)) {
                place.Fail("is " + value.dump() + ", not a number of entry fees from 0 to 10000");
                return;
            }
            table.paid.push_back(value.get<float>());
        },
        true);
    double total = 0.0;
    for (std::size_t i = 0; i < table.paid.size(); ++i) {
        total += static_cast<double>(table.paid[i]);
        // Equal neighbours are allowed, so places may share the same prize.
        if (i > 0 && table.paid[i] > table.paid[i - 1])
            prizes.Fail("paid", "pays place " + std::to_string(i + 1) + " more than place " +
                                    std::to_string(i));
    }
    if (static_cast<std::int64_t>(table.paid.size()) > table.field)
        prizes.Fail("paid", "pays more places than the field has players");
    // The small slack is for rounding, as fractions such as 0.1 are not exact in binary. A field
    // of 10 paying 4, 2.5 and 1.5 hands out 8 entries and passes.
    if (total > static_cast<double>(table.field) + 1e-6)
        prizes.Fail("paid", "pays more than the field's entries (" + std::to_string(table.field) +
                                ") in all");
    return table;
}

}  // namespace

TournamentData TournamentData::FromJson(engine::JsonReader& reader) {
    TournamentData tournament;
    tournament.name = reader.Text("name");
    if (reader.Has("name") && tournament.name.empty()) reader.Fail("name", "is empty");
    // Read before the cash fee and the rules, as both are checked against it.
    tournament.isCash = reader.Bool("isCash");
    if (reader.Has("cashEntryFee")) {
        const float fee = reader.Float("cashEntryFee");
        if (fee < 0.0f) reader.Fail("cashEntryFee", "is below 0");
        if (!tournament.isCash)
            reader.Fail("cashEntryFee", "is set on a tournament that is not played for cash");
        // Kept even when refused above; a fee that is absent leaves the optional unset.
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
    tournament.prizes = ReadPrizes(reader);
    return tournament;
}

}  // namespace platform
