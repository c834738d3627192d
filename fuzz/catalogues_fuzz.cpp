// Every catalogue the game reads: the first byte picks which, the rest is
// its JSON file.
#include <memory>

#include <nlohmann/json.hpp>

#include "core/knives_data.h"
#include "core/levels_data.h"
#include "core/monster_colors_data.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/runtime.h"
#include "engine/resources/json_reader.h"
#include "fuzz_support.h"
#include "platform/tournaments_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    // The knives' pictures are looked up by name: an engine with an empty
    // resources folder, where every lookup fails as a missing file does.
    static const auto engine = [] {
        engine::RuntimeOptions options;
        options.inMemory = true;
        options.resourcesFolder = fuzz::Folder() / "resources";
        options.packagedFolder = fuzz::Folder() / "packaged";
        options.randomSeed = 1;
        return std::make_unique<engine::Runtime>(std::make_unique<engine::HeadlessBackend>(),
                                                 options);
    }();
    (void)engine;
    if (size < 1) return 0;
    const auto json = nlohmann::json::parse(fuzz::Bytes(data + 1, size - 1), nullptr, false);
    if (json.is_discarded()) return 0;
    std::vector<std::string> errors;
    engine::JsonReader reader(json, "fuzzed.json", errors);
    switch (data[0] % 4) {
        case 0: {
            const tessaro::LevelsData levels = tessaro::LevelsData::FromJson(reader);
            (void)levels;
            break;
        }
        case 1: (void)tessaro::KnivesData::FromJson(reader); break;
        case 2: (void)tessaro::MonsterColorsData::FromJson(reader); break;
        default: {
            const platform::TournamentsData tournaments =
                platform::TournamentsData::FromJson(reader);
            for (const auto& tournament : tournaments.data) {
                (void)tournament.RulesSummary();
                (void)tournament.EntryText();
            }
        }
    }
    return 0;
}
