// The lookups game and engine code make every frame, in a scene the size of a
// match (about 550 components on 300 objects, most of them widgets): a find by
// type, the main camera, GetComponent on an object of several components.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/find.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "scratch.h"

namespace {

class Manager : public engine::Behaviour {};

class Scene {
public:
    Scene() : folder_(bench::ScratchPath("tessaro-lookup-bench-" + std::to_string(::getpid()))) {
        engine::RuntimeOptions options;
        options.dataFolder = folder_;
        options.resourcesFolder = std::filesystem::path(TESSARO_DATA_DIR) / "resources";
        options.randomSeed = 1;
        runtime_ =
            std::make_unique<engine::Runtime>(std::make_unique<engine::HeadlessBackend>(), options);
        engine::SceneObject& canvas = engine::CreateObject("canvas");
        canvas.AddComponent<engine::Canvas>();
        for (int i = 0; i < 300; ++i) {
            engine::SceneObject& widget =
                engine::CreateObject("widget " + std::to_string(i), &canvas.transform());
            if (i % 2 == 0) {
                widget.AddComponent<engine::Image>();
            } else {
                widget.AddComponent<engine::Text>();
            }
        }
        // Made last, as a match's camera and manager come after the screens.
        engine::SceneObject& camera = engine::CreateObject("camera");
        camera.SetTag(engine::Camera::MainCameraTag);
        camera.AddComponent<engine::Camera>();
        engine::SceneObject& manager = engine::CreateObject("manager");
        manager.AddComponent<engine::Image>();
        manager.AddComponent<engine::CanvasGroup>();
        manager.AddComponent<Manager>();
        manager_ = &manager;
        runtime_->RunFrames(2);
    }
    ~Scene() {
        runtime_.reset();
        bench::RemoveScratch(folder_);
    }
    const engine::SceneObject& ManagerObject() const { return *manager_; }

private:
    std::filesystem::path folder_;
    std::unique_ptr<engine::Runtime> runtime_;
    engine::SceneObject* manager_ = nullptr;
};

void BM_Lookup_FindFirstObjectByType(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) benchmark::DoNotOptimize(engine::FindFirstObjectByType<Manager>());
}
BENCHMARK(BM_Lookup_FindFirstObjectByType);

void BM_Lookup_CameraMain(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) benchmark::DoNotOptimize(engine::Camera::Main());
}
BENCHMARK(BM_Lookup_CameraMain);

// The asked type is the last of the object's components (RectTransform,
// Image, CanvasGroup, Manager).
void BM_Lookup_GetComponent(benchmark::State& state) {
    Scene scene;
    const engine::SceneObject& object = scene.ManagerObject();
    for (auto _ : state) benchmark::DoNotOptimize(object.GetComponent<Manager>());
}
BENCHMARK(BM_Lookup_GetComponent);

}  // namespace
