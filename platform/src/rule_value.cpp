#include "platform/rule_value.h"

#include <charconv>

namespace platform {

std::string RuleValue::Text() const {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const {
            char buffer[64];
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, d);
            return std::string(buffer, result.ptr);
        }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(Visitor{}, value_);
}

}  // namespace platform
