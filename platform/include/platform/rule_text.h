#pragma once

#include <string>
#include <string_view>

namespace platform {

// A rule's key or value as a warning names it: a few dozen characters at
// most, so that an outside file's 50 MB value is never copied into a log.
std::string BriefRuleText(std::string_view text);

}  // namespace platform
