/*
 * Turns a rule's value, held as one of several types, into plain text or into JSON. Both methods
 * visit the same variant, so a type added to it has to be handled in both visitors.
 */
#include "platform/rule_value.h"
#include "engine/core/float_text.h"

#include <charconv>

namespace platform {

std::string RuleValue::Text() const {
    struct Visitor {
        // A value that was not set gives empty text here, but an explicit null in Json.
        std::string operator()(std::monostate) const { return {}; }
        // Capitalised, unlike the true and false that Json writes.
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const { return engine::ShortestText(d); }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(Visitor{}, value_);
}

nlohmann::ordered_json RuleValue::Json() const {
    struct Visitor {
        nlohmann::ordered_json operator()(std::monostate) const { return nullptr; }
        nlohmann::ordered_json operator()(bool b) const { return b; }
        // Whole numbers and doubles have separate overloads, so an integer does not pass through a
        // double and lose digits.
        nlohmann::ordered_json operator()(std::int64_t i) const { return i; }
        nlohmann::ordered_json operator()(double d) const { return d; }
        nlohmann::ordered_json operator()(const std::string& s) const { return s; }
    };
    return std::visit(Visitor{}, value_);
}

}  // namespace platform
