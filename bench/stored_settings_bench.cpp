/*
 * Measures two costs of the settings store: changing one value in memory, and changing it and then
 * saving the file. Each benchmark makes its own folder, opens a store on a file inside it and
 * fills it with the same keys before the timed loop, so setup stays out of the figures. The store
 * is declared after the folder and is therefore destroyed first, before its directory is removed.
 */
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/storage/stored_settings.h"
#include "scratch.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own, removed afterwards.
class BenchFolder {
public:
    explicit BenchFolder(const std::string& name)
        : path_(bench::ScratchPath("tessaro-bench-" + name + "-" + std::to_string(::getpid()))) {
        // A process id can come round again, so a leftover folder is cleared first and the store
        // starts without old keys.
        bench::RemoveScratch(path_);
        std::error_code ignored;
        fs::create_directories(path_, ignored);
    }
    ~BenchFolder() { bench::RemoveScratch(path_); }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    fs::path File() const { return path_ / "settings.jsonl"; }

private:
    fs::path path_;
};

// About what the game keeps: scores, volumes, dates, flags.
void FillLikeTheGame(engine::StoredSettings& store) {
    // 8 + 6 + 6 gives twenty distinct keys.
    for (int i = 0; i < 8; ++i) store.SetInt("level " + std::to_string(i) + " best", 100 * i);
    for (int i = 0; i < 6; ++i) store.SetFloat("volume " + std::to_string(i), 0.1f * i);
    for (int i = 0; i < 6; ++i) store.SetString("last date " + std::to_string(i), "2026-12-22");
}

void BM_StoredSettingsSetInMemory(benchmark::State& state) {
    const BenchFolder folder("set");
    engine::StoredSettings store(folder.File());
    FillLikeTheGame(store);
    std::int32_t score = 0;
    for (auto _ : state) {
        store.SetInt("level 3 best", ++score);
        benchmark::DoNotOptimize(store);
    }
}
BENCHMARK(BM_StoredSettingsSetInMemory);

// The whole atomic write: temporary file, fsync, rename, fsync of the folder.
void BM_StoredSettingsSaveTwentyKeys(benchmark::State& state) {
    const BenchFolder folder("save");
    engine::StoredSettings store(folder.File());
    FillLikeTheGame(store);
    std::int32_t score = 0;
    for (auto _ : state) {
        // The key is one of the eight levels already filled in, so the value changes on every pass
        // while the count stays at twenty.
        store.SetInt("level 3 best", ++score);
        if (!store.Save()) {
            state.SkipWithError("Save failed");
            break;
        }
    }
    state.counters["keys"] = static_cast<double>(store.Size());
}
BENCHMARK(BM_StoredSettingsSaveTwentyKeys)->Unit(benchmark::kMicrosecond);

}  // namespace
