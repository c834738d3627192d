// Recording a match and checking its replay: what recording costs a frame
// (allocations), and how fast a replay verifies against the same match
// simulated without one, start-up included.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "allocation_counter.h"
#include "app/command_line.h"
#include "app/program.h"
#include "balance/bot.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/replay/recording_backend.h"
#include "engine/replay/replay.h"
#include "hud/tutorial_panel.h"
#include "platform/analytics_service.h"
#include "platform/social_sdk.h"
#include "platform/tournament_platform.h"
#include "replay/match_recorder.h"
#include "replay/replay_session.h"
#include "replay/replay_verifier.h"
#include "scenes/scene_registry.h"
#include "scratch.h"

namespace {

namespace fs = std::filesystem;

const tessaro::replay::GameDataFolders& Data() {
    static const tessaro::replay::GameDataFolders data{fs::path(TESSARO_DATA_DIR) / "resources",
                                                       fs::path(TESSARO_DATA_DIR) / "packaged"};
    return data;
}

void Clean() {
    tessaro::replay::RestoreGameStatics();
    platform::SetTournament(nullptr);
    platform::SetSocial(nullptr);
    platform::SetAnalytics(nullptr);
}

// One platform match by the perfect player, as `tessaro --headless` plays it,
// in a data folder of its own; its replay. `perFrame` runs after every frame.
template <class PerFrame>
fs::path RecordMatch(const fs::path& folder, const platform::MatchRules& rules, PerFrame&& perFrame,
                     const char* bot = "perfect") {
    Clean();
    bench::RemoveScratch(folder);
    tessaro::app::CommandLine options;
    options.headless = true;
    options.bot = bot;
    options.dataDir = folder;
    options.rules = rules;
    int exitCode = 0;
    {
        auto program = tessaro::app::Program::Start(options, exitCode);
        while (program && program->Step()) perFrame();
    }
    Clean();
    std::error_code error;
    const fs::directory_iterator first(folder / "replays", error);
    return !error && first != fs::directory_iterator() ? first->path() : fs::path();
}

// Allocations the recorder makes after each frame of a match (closing the
// frame, the checkpoint once a second, the chunk appended to the journal),
// the perfect player throwing; the game's own frames are not counted.
void BM_RecordingAllocationsPerFrame(benchmark::State& state) {
    const fs::path folder = bench::ScratchPath("tessaro-bench-rec-" + std::to_string(::getpid()));
    bench::RemoveScratch(folder);
    Clean();
    auto headless = std::make_unique<engine::HeadlessBackend>();
    engine::HeadlessBackend& taps = *headless;
    auto recording = std::make_unique<engine::RecordingBackend>(std::move(headless));
    engine::RecordingBackend& backend = *recording;
    engine::RuntimeOptions options;
    options.dataFolder = folder;
    options.randomSeed = 7;
    options.resourcesFolder = Data().resources;
    options.packagedFolder = Data().packaged;
    auto runtime = std::make_unique<engine::Runtime>(std::move(recording), options);
    tessaro::TutorialPanel::SetShouldShowTutorialOnStart(false);
    tessaro::scenes::RegisterScenes();
    tessaro::replay::MatchRecorder recorder(backend, Data().resources, std::nullopt);
    runtime->SetLoadListener([&recorder](std::string_view scene) { recorder.SceneLoading(scene); });
    platform::MatchDescription match;
    match.name = "Bench";
    recorder.MatchBegins(match, {{"time", 600}, {"moves", 5000}}, 1, folder / "bench.tsr");
    engine::SceneManager::LoadScene("Game");
    tessaro::balance::PerfectBot bot;
    for (int i = 0; i < 120; ++i) {
        runtime->RunFrame();
        recorder.AfterFrame();
        bot.AfterFrame(taps);
    }
    std::uint64_t allocations = 0;
    std::uint64_t frames = 0;
    std::uint64_t quiet = 0;
    for (auto _ : state) {
        runtime->RunFrame();
        const std::uint64_t before = AllocationCount();
        recorder.AfterFrame();
        const std::uint64_t made = AllocationCount() - before;
        bot.AfterFrame(taps);
        allocations += made;
        quiet += made == 0 ? 1 : 0;
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["frames_without_any"] = static_cast<double>(quiet) / static_cast<double>(frames);
    recorder.Close();
    runtime.reset();
    Clean();
    bench::RemoveScratch(folder);
}
BENCHMARK(BM_RecordingAllocationsPerFrame)->Iterations(3000);

engine::Ticks ReplayTicks(const engine::Replay& replay) {
    engine::Ticks total = 0;
    for (const auto& frame : replay.frames) total += frame.duration;
    return total;
}

// A two-minute match (its summary included) verified from its replay,
// start-up included: how many times faster than it was played.
void BM_VerifyTwoMinuteMatch(benchmark::State& state) {
    const fs::path folder =
        bench::ScratchPath("tessaro-bench-verify-" + std::to_string(::getpid()));
    const fs::path replay = RecordMatch(folder, {{"time", 120}, {"moves", 400}}, [] {});
    const auto read = engine::ReadReplayFile(replay);
    if (!read.replay) {
        state.SkipWithError(read.error.c_str());
        return;
    }
    double matchSeconds = 0.0;
    double verifySeconds = 0.0;
    const tessaro::replay::ReplayVerifier verifier(Data());
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        const auto result = verifier.Verify(replay);
        verifySeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (result.verdict != tessaro::replay::ReplayVerifier::Verdict::Ok) {
            state.SkipWithError(result.line.c_str());
            break;
        }
        matchSeconds += engine::TicksToSeconds(ReplayTicks(*read.replay));
        Clean();
    }
    state.counters["match_seconds"] = matchSeconds / static_cast<double>(state.iterations());
    state.counters["verify_times_real_time"] = matchSeconds / verifySeconds;
    std::error_code sizeError;
    state.counters["replay_bytes"] = static_cast<double>(fs::file_size(replay, sizeError));
    bench::RemoveScratch(folder);
}
BENCHMARK(BM_VerifyTwoMinuteMatch)->Unit(benchmark::kMillisecond)->Iterations(5);

// The size of a two-minute match's replay as a person plays it on a phone:
// the random player's pace of taps (about two a second, with five lives to
// spare), frames from a 60 Hz display that misses one frame in fifty, timed
// to a tenth of a millisecond and handed out in whole milliseconds as the
// window does.
void BM_ReplaySizeOfAPhoneMatch(benchmark::State& state) {
    const fs::path folder = bench::ScratchPath("tessaro-bench-size-" + std::to_string(::getpid()));
    double bytes = 0.0;
    double seconds = 0.0;
    for (auto _ : state) {
        std::uint32_t x = 12345;
        engine::Ticks owed = 0;
        const fs::path replay = RecordMatch(
            folder, {{"time", 120}, {"lives", 60}, {"moves", 400}},
            [&] {
                x = x * 1664525u + 1013904223u;
                const double ms = ((x >> 8) % 50 == 0 ? 33.333 : 16.667) +
                                  (static_cast<int>((x >> 16) % 7) - 3) * 0.1;
                auto& recording = dynamic_cast<engine::RecordingBackend&>(
                    engine::Runtime::Current().GetBackend());
                dynamic_cast<engine::HeadlessBackend&>(recording.Inner())
                    .SetFrameDuration(
                        engine::FrameQuantum::Take(engine::SecondsToTicks(ms / 1000.0), owed));
            },
            "random");
        const auto read = engine::ReadReplayFile(replay);
        std::error_code sizeError;
        bytes += static_cast<double>(fs::file_size(replay, sizeError));
        seconds += read.replay ? engine::TicksToSeconds(ReplayTicks(*read.replay)) : 0.0;
    }
    state.counters["replay_bytes"] = bytes / static_cast<double>(state.iterations());
    state.counters["match_seconds"] = seconds / static_cast<double>(state.iterations());
    bench::RemoveScratch(folder);
}
BENCHMARK(BM_ReplaySizeOfAPhoneMatch)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
