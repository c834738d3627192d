/*
 * Texts of up to 40 come back whole; longer ones keep their first 40 and gain the full length, as
 * in "... (55 characters)".
 */
#include "platform/rule_text.h"

namespace platform {

std::string BriefRuleText(std::string_view text) {
    constexpr std::size_t Most = 40;
    if (text.size() <= Most) return std::string(text);
    return std::string(text.substr(0, Most)) + "... (" + std::to_string(text.size()) +
           " characters)";
}

}  // namespace platform
