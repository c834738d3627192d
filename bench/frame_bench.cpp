// One headless frame of a busy scene: 200 behaviours updating, 100 routines
// suspended. Two shapes of routine: ones woken every frame (motion) and ones
// asleep in a long wait (timers), which the scheduler must still walk past.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "scratch.h"

namespace {

class Spinner : public engine::Behaviour {
public:
    explicit Spinner(bool turns) : turns_(turns) {}
    void Begin(bool everyFrame) { StartRoutine(everyFrame ? EveryFrame() : LongWait()); }

protected:
    // Reading and writing Euler angles is what a turning target does each frame.
    void Update() override {
        if (!turns_) return;
        const engine::Vector3 e = transform().LocalEulerAngles();
        transform().SetLocalEulerAngles({e.x, e.y, e.z + 1.0f});
    }

private:
    bool turns_;
    engine::Routine EveryFrame() {
        while (true) co_await engine::NextFrame();
    }
    engine::Routine LongWait() { co_await engine::WaitForSeconds(1e6f); }
};

void Frame(benchmark::State& state, bool routinesWakeEveryFrame, bool behavioursTurn) {
    const auto folder = bench::ScratchPath("tessaro-bench-" + std::to_string(::getpid()));
    {
        engine::RuntimeOptions options;
        options.dataFolder = folder;
        options.randomSeed = 1;
        engine::Runtime runtime(std::make_unique<engine::HeadlessBackend>(), options);
        for (int i = 0; i < 200; ++i) {
            engine::SceneObject& object = engine::CreateObject("spinner " + std::to_string(i));
            Spinner& spinner = object.AddComponent<Spinner>(behavioursTurn);
            if (i < 100) spinner.Begin(routinesWakeEveryFrame);
        }
        runtime.RunFrames(2);
        for (auto _ : state) runtime.RunFrame();
        state.counters["routines"] = static_cast<double>(runtime.RunningRoutineCount());
    }
    bench::RemoveScratch(folder);
}

void BM_HeadlessFrame_RoutinesEveryFrame(benchmark::State& state) { Frame(state, true, true); }
void BM_HeadlessFrame_RoutinesWaiting(benchmark::State& state) { Frame(state, false, true); }
// The engine's own share: the same frame with behaviours that do nothing.
void BM_HeadlessFrame_EmptyUpdates(benchmark::State& state) { Frame(state, true, false); }

BENCHMARK(BM_HeadlessFrame_RoutinesEveryFrame);
BENCHMARK(BM_HeadlessFrame_RoutinesWaiting);
BENCHMARK(BM_HeadlessFrame_EmptyUpdates);

}  // namespace
