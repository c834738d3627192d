// A busy match frame without drawing, and a whole match simulated headless,
// both on the game's real scene and templates.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "balance/bot.h"
#include "core/data.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/template.h"
#include "engine/core/time.h"
#include "gameplay/effects_manager.h"
#include "gameplay/enemy_controller.h"
#include "gameplay/game_manager.h"
#include "hud/tutorial_panel.h"
#include "scenes/game_templates.h"
#include "scenes/scene_registry.h"
#include "scratch.h"

namespace {

// The game running headless, set up for one benchmark. The constructor boots the runtime and plays
// frames until the match is under way, so a benchmark that builds a Match before its loop leaves
// start-up out of its timings. Game data and the current runtime are reached without an object, so
// keep one Match alive at a time.
struct Match {
    // The process id keeps two bench processes apart. Matches within one process share the path,
    // and each removes it when it ends.
    std::filesystem::path folder =
        bench::ScratchPath("tessaro-bench-match-" + std::to_string(::getpid()));
    // Borrowed: the runtime owns the backend, so this is valid only while `runtime` lives.
    engine::HeadlessBackend* backend = nullptr;
    std::unique_ptr<engine::Runtime> runtime;

    Match() {
        // Game data is static and would carry over from an earlier Match in the same process.
        tessaro::Data::RestoreInitialState();
        auto owned = std::make_unique<engine::HeadlessBackend>();
        // Taken before the move into the runtime below, which leaves `owned` null.
        backend = owned.get();
        engine::RuntimeOptions options;
        options.dataFolder = folder;
        // A fixed seed, so that repeated runs draw the same random numbers.
        options.randomSeed = 7;
        options.resourcesFolder = std::filesystem::path(TESSARO_DATA_DIR) / "resources";
        runtime = std::make_unique<engine::Runtime>(std::move(owned), options);
        // A returning player: the first-match tutorial is not in the way.
        tessaro::TutorialPanel::SetShouldShowTutorialOnStart(false);
        // Scenes are loaded by name, so they are registered before "Game" is asked for.
        tessaro::scenes::RegisterScenes();
        engine::SceneManager::LoadScene("Game");
        runtime->RunUntil(
            [] { return tessaro::Data::CurrentGameState() == tessaro::Data::GameState::Playing; },
            10);
    }
    ~Match() {
        // The runtime goes first because the folder is its data folder. Left to the members' own
        // destruction, it would go only after this body had removed the folder.
        runtime.reset();
        bench::RemoveScratch(folder);
    }
};

// A target with eight attached objects and twenty stuck knives, particles playing.
void BM_BusyMatchFrame(benchmark::State& state) {
    Match match;
    tessaro::GameManager* game = engine::FindFirstObjectByType<tessaro::GameManager>();
    tessaro::EnemyController* enemy = game->CurrentEnemy();
    engine::Transform& target = enemy->transform();
    // Taken in turn by i % 4, so each template appears twice, on opposite sides: i = 1 at 45
    // degrees and i = 5 at 225.
    const engine::Template* rim[] = {
        &tessaro::scenes::StoneObstacleTemplate(), &tessaro::scenes::SpikeObstacleTemplate(),
        &tessaro::scenes::LifeCoinTemplate(), &tessaro::scenes::KnifeCoinTemplate()};
    for (int i = 0; i < 8; ++i) {
        const float angle = 45.0f * static_cast<float>(i);
        const engine::Quaternion turn = engine::Quaternion::Euler(0, 0, angle);
        // One rotation gives both the place and the facing: it swings the offset (0, 2) around the
        // target's centre and turns the object by the same angle, so its own up axis points
        // outward. Parenting it afterwards makes it follow the target.
        engine::SceneObject& object = engine::Instantiate(
            *rim[i % 4], target.Position() + turn * engine::Vector3{0, 2, 0}, turn);
        object.transform().SetParent(&target, true);
    }
    // Twenty steps of 18 degrees close the circle. With the offset of 9 and the half turn, knife 0
    // stands at 189 degrees and knife 1 at 207, each 1.6 units from the centre, inside the items'
    // 2.
    for (int i = 0; i < 20; ++i) {
        const float angle = 18.0f * static_cast<float>(i) + 9.0f;
        const engine::Quaternion turn = engine::Quaternion::Euler(0, 0, angle + 180.0f);
        engine::SceneObject& knife =
            engine::Instantiate(tessaro::scenes::DynamicKnifeTemplate(),
                                target.Position() + turn * engine::Vector3{0, 1.6f, 0}, turn);
        knife.transform().SetParent(&target, true);
    }
    tessaro::EffectsManager* effects = engine::FindFirstObjectByType<tessaro::EffectsManager>();
    int frame = 0;
    for (auto _ : state) {
        // Both effects start again on frames 0, 20, 40 and so on, within the timed loop, so the
        // cost of starting them is part of the average frame.
        if (frame++ % 20 == 0) {
            effects->PlayParticle({0, 1}, tessaro::Data::ParticleType::HitTarget);
            effects->PlayParticle({1, 3}, tessaro::Data::ParticleType::CoinExplode);
        }
        match.runtime->RunFrame();
    }
}
BENCHMARK(BM_BusyMatchFrame);

// A whole match (at most 120 s of game time) played by the perfect player,
// start-up included, reported as a multiple of real time.
void BM_WholeMatchPerfectBot(benchmark::State& state) {
    // Both sums run over all iterations, so the ratio below is total over total, not a mean of
    // ratios.
    double gameSeconds = 0.0;
    double realSeconds = 0.0;
    for (auto _ : state) {
        // Started before the Match is built, so that booting counts. The Match is destroyed after
        // the clock is read again, so its teardown is missing from `realSeconds` but present in
        // the library's own time.
        const auto start = std::chrono::steady_clock::now();
        Match match;
        tessaro::balance::PerfectBot bot;
        while (engine::Time::TimeSinceStart() < 120.0f &&
               engine::SceneManager::GetActiveScene().Name() != "GameOver") {
            // The bot looks at the finished frame, so what it does can only affect the next one.
            match.runtime->RunFrame();
            bot.AfterFrame(*match.backend);
        }
        gameSeconds += engine::Time::TimeSinceStart();
        realSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // For example, 240 game seconds simulated in 2 real seconds give 120.
    state.counters["times_real_time"] = gameSeconds / realSeconds;
    state.counters["game_seconds"] = gameSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WholeMatchPerfectBot)->Unit(benchmark::kMillisecond)->Iterations(3);

// Heap allocations of match frames in a steady stretch, the perfect player
// throwing: per frame on average, the share of frames that make none, and
// by what happened in the frame: a throw, a hit (points scored), a new level
// (the target broken or built), or none of these.
void BM_AllocationsPerMatchFrame(benchmark::State& state) {
    Match match;
    tessaro::balance::PerfectBot bot;
    // Warm-up, uncounted, so that the costs of a match's opening stay out of the figures.
    for (int i = 0; i < 120; ++i) {
        match.runtime->RunFrame();
        bot.AfterFrame(*match.backend);
    }
    std::uint64_t allocations = 0;
    std::uint64_t frames = 0;
    std::uint64_t quietFrames = 0;
    std::uint64_t largest = 0;
    std::vector<std::uint64_t> hits;
    std::vector<std::uint64_t> throws;
    std::uint64_t between = 0;            // frames with none of the events
    std::uint64_t betweenAllocating = 0;  // of those, the ones that allocate
    std::uint64_t betweenAllocations = 0;
    for (auto _ : state) {
        // Values from before the frame; comparing them with those after it tells what happened in
        // it.
        const std::int32_t score = tessaro::Data::Score();
        const std::int32_t moves = tessaro::Data::MovesCount();
        const std::int32_t health = tessaro::Data::EnemyHealth();
        const auto gameState = tessaro::Data::CurrentGameState();
        // The frame's own, not the player's looking around.
        const std::uint64_t before = AllocationCount();
        match.runtime->RunFrame();
        // The counter only accumulates, so a frame's share is the difference of two readings.
        const std::uint64_t made = AllocationCount() - before;
        bot.AfterFrame(*match.backend);
        allocations += made;
        quietFrames += made == 0 ? 1 : 0;
        largest = std::max(largest, made);
        ++frames;
        // Health falls with hits, so a rise, say from 1 to 6, means a fresh target. Such frames
        // stay in the totals and in `largest` but are kept out of the three groups below, which
        // they would distort.
        const bool newLevel =
            tessaro::Data::CurrentGameState() != gameState || tessaro::Data::EnemyHealth() > health;
        if (newLevel) continue;
        // Score is tested first, so a frame with both a hit and a throw counts as a hit.
        if (tessaro::Data::Score() != score) {
            // Growing these vectors may allocate too, but after `made` was taken and before the
            // next reading, so it is not counted.
            hits.push_back(made);
        } else if (tessaro::Data::MovesCount() != moves) {
            throws.push_back(made);
        } else {
            ++between;
            betweenAllocating += made > 0 ? 1 : 0;
            betweenAllocations += made;
        }
    }
    // Takes a copy, so sorting leaves the caller's order alone. For an even count it gives the
    // upper of the middle two: 1, 2, 3, 4 gives 3.
    const auto median = [](std::vector<std::uint64_t> values) {
        if (values.empty()) return 0.0;
        std::sort(values.begin(), values.end());
        return static_cast<double>(values[values.size() / 2]);
    };
    // The empty case is separate because max_element would return the end, which must not be
    // dereferenced.
    const auto most = [](const std::vector<std::uint64_t>& values) {
        return values.empty()
                   ? 0.0
                   : static_cast<double>(*std::max_element(values.begin(), values.end()));
    };
    // At least 1, so that a run without allocations reports 0 instead of dividing by zero. With
    // 600 frames, 540 of them quiet, and 300 allocations, the figures are 0.5 per frame and 5 per
    // allocating frame.
    const auto busyFrames = static_cast<double>(std::max<std::uint64_t>(frames - quietFrames, 1));
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["frames_without_any"] =
        static_cast<double>(quietFrames) / static_cast<double>(frames);
    state.counters["per_frame_with_any"] = static_cast<double>(allocations) / busyFrames;
    state.counters["largest_in_a_frame"] = static_cast<double>(largest);  // a new level
    state.counters["hit_frames"] = static_cast<double>(hits.size());
    state.counters["hit_median"] = median(hits);
    state.counters["hit_most"] = most(hits);
    state.counters["throw_frames"] = static_cast<double>(throws.size());
    state.counters["throw_median"] = median(throws);
    state.counters["throw_most"] = most(throws);
    state.counters["between_frames"] = static_cast<double>(between);
    state.counters["between_allocating"] = static_cast<double>(betweenAllocating);
    state.counters["between_allocations"] = static_cast<double>(betweenAllocations);
}
// A fixed count measures the same stretch of the match whatever the speed of the machine.
BENCHMARK(BM_AllocationsPerMatchFrame)->Iterations(600);

// Heap allocations of steady play with no input at all: the target turning,
// the knife waiting, the clock and the HUD counting down. The aim is none.
void BM_AllocationsSteadyFrame(benchmark::State& state) {
    Match match;
    for (int i = 0; i < 120; ++i) match.runtime->RunFrame();
    std::uint64_t allocations = 0;
    std::uint64_t frames = 0;
    std::uint64_t allocating = 0;
    for (auto _ : state) {
        const std::uint64_t before = AllocationCount();
        match.runtime->RunFrame();
        const std::uint64_t made = AllocationCount() - before;
        allocations += made;
        allocating += made > 0 ? 1 : 0;
        ++frames;
    }
    // Totals rather than averages: a single allocation in 1800 frames shows as 1, not as a
    // fraction near zero.
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["frames_allocating"] = static_cast<double>(allocating);
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_AllocationsSteadyFrame)->Iterations(1800);

}  // namespace
