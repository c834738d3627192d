// Every catalogue the game reads: the first byte picks which, the rest is
// its JSON file, read as the game reads its catalogues (their bounds first).
// tools/fuzz lets inputs grow past the nesting bound.
#include <memory>

#include "core/knives_data.h"
#include "core/levels_data.h"
#include "core/monster_colors_data.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/runtime.h"
#include "engine/resources/resources.h"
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
    std::filesystem::create_directories(fuzz::Folder() / "resources" / "Data");
    fuzz::WriteFile("resources/Data/Fuzzed.json", fuzz::Bytes(data + 1, size - 1));
    // Each input read afresh, as a start reads its catalogues.
    engine::Runtime::Current().ResourceCache().clear();
    switch (data[0] % 4) {
        case 0: (void)engine::Resources::Load<tessaro::LevelsData>("Data/Fuzzed"); break;
        case 1: (void)engine::Resources::Load<tessaro::KnivesData>("Data/Fuzzed"); break;
        case 2: (void)engine::Resources::Load<tessaro::MonsterColorsData>("Data/Fuzzed"); break;
        default: {
            const auto tournaments =
                engine::Resources::Load<platform::TournamentsData>("Data/Fuzzed");
            if (!tournaments) break;
            for (const auto& tournament : tournaments->data) {
                (void)tournament.RulesSummary();
                (void)tournament.EntryText();
            }
        }
    }
    return 0;
}
