#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

// One value of the match rules, as the platform sent it. The game reads
// every value through its text form, so the integer 7 and the text "7" are
// the same to it.
class RuleValue {
public:
    RuleValue() = default;                    // an absent value: empty text
    RuleValue(bool value) : value_(value) {}  // NOLINT
    RuleValue(int value) : value_(static_cast<std::int64_t>(value)) {}  // NOLINT
    RuleValue(std::int64_t value) : value_(value) {}                    // NOLINT
    RuleValue(double value) : value_(value) {}                          // NOLINT
    RuleValue(std::string value) : value_(std::move(value)) {}          // NOLINT
    RuleValue(const char* value) : value_(std::string(value)) {}        // NOLINT

    // "True" / "False" for booleans, shortest round-trip digits for numbers.
    std::string Text() const;
    // As the platform sent it: a JSON boolean, number or string (null when absent).
    nlohmann::ordered_json Json() const;

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string> value_;
};

// The match rules: text keys to values, in the platform's own order.
using MatchRules = std::vector<std::pair<std::string, RuleValue>>;

}  // namespace platform
