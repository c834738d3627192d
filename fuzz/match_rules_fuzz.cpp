// Match rules as a platform could send them: any JSON object, then the
// game's reading of them and the score bounds they allow.
#include <nlohmann/json.hpp>

#include "core/game_param.h"
#include "fuzz_support.h"
#include "platform/match_rules_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const auto json = nlohmann::ordered_json::parse(fuzz::Bytes(data, size), nullptr, false);
    if (json.is_discarded()) return 0;
    const auto rules = platform::MatchRulesFromJson(json);
    if (!rules) return 0;
    tessaro::GameParam::InitWith(*rules);
    (void)tessaro::GameParam::ScoreBounds();
    (void)tessaro::GameParam::totalLevelChanceValue();
    return 0;
}
