#pragma once

#include <filesystem>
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
// The rules a file holds (`--rules FILE`); nothing, with the one line that
// says why in `error`, when it cannot be read or holds no JSON object.
std::optional<MatchRules> ReadMatchRulesFile(const std::filesystem::path& file, std::string& error);

}  // namespace platform
