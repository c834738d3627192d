#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/rule_value.h"

namespace platform {

// The rules held by a JSON object, in the object's own order; nested
// arrays and objects pass as their JSON text. Nothing when it is not an object.
std::optional<MatchRules> MatchRulesFromJson(const nlohmann::ordered_json& json);
// The other way: a JSON object in the rules' order, each value as the platform sent it.
nlohmann::ordered_json MatchRulesToJson(const MatchRules& rules);

}  // namespace platform
