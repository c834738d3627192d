// Match rules as a --rules file could hold them, read as the game reads that
// file (its bounds first), then the game's reading of them and the score
// bounds they allow. tools/fuzz lets inputs grow past the nesting bound.
#include <string>

#include "core/game_param.h"
#include "fuzz_support.h"
#include "platform/match_rules_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    std::string error;
    const auto rules =
        platform::ReadMatchRulesFile(fuzz::WriteFile("rules.json", fuzz::Bytes(data, size)), error);
    if (!rules) return 0;
    tessaro::GameParam::InitWith(*rules);
    (void)tessaro::GameParam::ScoreBounds();
    (void)tessaro::GameParam::totalLevelChanceValue();
    return 0;
}
