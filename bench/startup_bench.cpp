// Start-up to the first drawn frame in a window, against a bare SDL program
// that opens a window with the same video driver and draws one frame. Both
// on SDL's dummy video driver and the software renderer, so the figures do
// not depend on a display.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/data.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "scenes/scene_registry.h"
#include "scratch.h"

namespace {

void UseDummyDrivers() {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Timed from the start to the first presented frame; closing down (which
// waits for the audio thread) is left out of both.
void BM_BareSdlWindowFirstFrame(benchmark::State& state) {
    UseDummyDrivers();
    for (auto _ : state) {
        const auto start = Clock::now();
        SDL_Init(SDL_INIT_VIDEO);
        SDL_Window* window =
            SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                             SDL_WINDOW_ALLOW_HIGHDPI);
        SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        SDL_SetRenderDrawColor(renderer, 16, 18, 40, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        state.SetIterationTime(SecondsSince(start));
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_Quit();
    }
}
BENCHMARK(BM_BareSdlWindowFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseManualTime();

// The game as the program starts it: window, engine, the start-up scene,
// its first frame drawn (catalogues, fonts and sounds loaded on the way).
void BM_GameWindowFirstFrame(benchmark::State& state) {
    UseDummyDrivers();
    const std::filesystem::path folder =
        bench::ScratchPath("tessaro-bench-startup-" + std::to_string(::getpid()));
    for (auto _ : state) {
        tessaro::Data::RestoreInitialState();
        const auto start = Clock::now();
        engine::SdlBackend::Options options;
        options.softwareRenderer = true;
        auto window = engine::SdlBackend::Create(options);
        if (!window) {
            state.SkipWithError("no window on the dummy driver");
            break;
        }
        engine::RuntimeOptions runtimeOptions;
        runtimeOptions.dataFolder = folder;
        runtimeOptions.resourcesFolder = std::filesystem::path(TESSARO_DATA_DIR) / "resources";
        runtimeOptions.packagedFolder = std::filesystem::path(TESSARO_DATA_DIR) / "packaged";
        runtimeOptions.randomSeed = 1;
        engine::Runtime runtime(std::move(window), runtimeOptions);
        tessaro::scenes::RegisterScenes();
        engine::SceneManager::LoadScene("Init");
        runtime.RunFrame();  // the scene is built before it: this frame shows it
        state.SetIterationTime(SecondsSince(start));
    }
    bench::RemoveScratch(folder);
}
BENCHMARK(BM_GameWindowFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

}  // namespace
