// The floor under a whole match: the bare Box2D world of a match's bodies
// (bare_match_world.h) stepped as many times as a two-minute match with its
// summary (8155 frames of 1/60 s), without and with a broken target's debris,
// as the perfect player's matches have it.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bare_match_world.h"

namespace {

constexpr int MatchFrames = 8155;

void MatchFloor(benchmark::State& state, bool debris) {
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bench::BareMatchWorld world;
        for (int frame = 0; frame < MatchFrames; ++frame) world.Frame(frame, debris);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double matchSeconds = MatchFrames * static_cast<double>(bench::MatchGeometry::Step);
    state.counters["times_real_time"] =
        matchSeconds * static_cast<double>(state.iterations()) / seconds;
}

void BM_MatchFloor_BareBox2D(benchmark::State& state) { MatchFloor(state, false); }
void BM_MatchFloor_BareBox2DWithDebris(benchmark::State& state) { MatchFloor(state, true); }

}  // namespace

BENCHMARK(BM_MatchFloor_BareBox2D)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MatchFloor_BareBox2DWithDebris)->Unit(benchmark::kMillisecond)->Iterations(5);
