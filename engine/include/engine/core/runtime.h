#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/backend.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/core/runtime_clock.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/storage/stored_settings.h"

namespace engine {

class Behaviour;
class Component;
class ComponentList;
class PhysicsWorld;
class RoutineScheduler;
class Scene;
class SceneObject;
class Transform;

struct RuntimeOptions {
    // Stored settings, the device identifier and the game's own files.
    std::filesystem::path dataFolder;
    // Seed of the engine's generator; 0 takes one from the backend's clock.
    std::uint64_t randomSeed = 0;
    // Assets loaded by name (catalogues, sprites): Resources::Load looks here.
    std::filesystem::path resourcesFolder;
    // The packaged data folder: files the game reads by relative path.
    std::filesystem::path packagedFolder;
    // Nothing reaches the disk: stored settings live in memory, no data folder
    // is made (a replay checked or watched must not touch the player's files).
    bool inMemory = false;
};

// The running engine: objects, scenes, routines, time, input and settings.
// Exactly one exists while the game (or a test) runs; the static facades
// (Time, Input, SceneManager, ...) reach it through Current().
//
// One frame, in this order:
//   1. input is read (and system pauses delivered to OnApplicationPause)
//   2. fixed physics steps of 1/60 s: bodies follow their transforms, the world
//      steps, dynamic bodies write back, trigger entries are delivered; then
//      routines waiting for the step resume
//   3. Start for behaviours enabled since the last frame, then Update, in creation order
//   4. routines resume: next-frame waits, elapsed second waits, true conditions
//   5. LateUpdate
//   6. the backend draws
//   7. end-of-frame waits resume
//   8. due timed removals run, a requested scene load replaces the scenes,
//      destroyed objects are freed, stored settings are written if due
class Runtime {
public:
    static constexpr int MaxPhysicsStepsPerFrame = 8;
    static constexpr Ticks FixedStep = TicksPerSecond / 60;
    // A frame never advances game time by more than this, however long it took.
    static constexpr Ticks MaxFrameDuration = TicksPerSecond / 3;

    Runtime(std::unique_ptr<Backend> backend, RuntimeOptions options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool Exists();

    void RunFrame();
    void RunFrames(int count);
    // Runs frames until the condition holds (tested before each frame) or
    // maxFrames have run; true when it held.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames);

    Backend& GetBackend() { return *backend_; }
    StoredSettings& Settings() { return *settings_; }
    RandomGenerator& Random() { return random_; }
    InputState& Input() { return input_; }
    PhysicsWorld& Physics() { return *physics_; }
    // Assets loaded by name, kept for the run (see Resources).
    std::map<std::string, std::shared_ptr<const void>, std::less<>>& ResourceCache() {
        return resourceCache_;
    }
    const RuntimeOptions& Options() const { return options_; }

    Ticks Now() const { return now_; }
    Ticks Delta() const { return delta_; }
    std::int64_t FrameCount() const { return frameCount_; }
    // The clocks, the generator and the input as they stand; put back between
    // frames, they make the frames that follow run as they ran after `clock`.
    RuntimeClock Clock() const;
    void ResumeClock(const RuntimeClock& clock);
    // Told of each scene load as it happens, before the scene is built.
    using LoadListener = std::function<void(std::string_view scene)>;
    void SetLoadListener(LoadListener listener) { loadListener_ = std::move(listener); }

    // Application state.
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps);
    std::string DeviceId();

    // Scenes.
    void RegisterScene(std::string name, int buildIndex, SceneBuilder builder);
    bool RequestLoad(std::string_view name);
    bool RequestLoad(int buildIndex);
    Scene& ActiveScene();
    Scene& PersistentScene() { return *persistent_; }
    void KeepAcrossLoads(SceneObject& object);

    // Objects (used by SceneObject, Behaviour and the free functions).
    SceneObject& NewObject(std::string name, Transform* parent);
    void RegisterComponent(Component& component);
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    void DestroyAfter(SceneObject& object, Ticks delay);
    void Activate(SceneObject& root);
    void Deactivate(SceneObject& root);
    void EnableBehaviour(Behaviour& behaviour);
    // The three walks of a frame, each over the running behaviours it concerns.
    enum WalkKind { Starting, Updating, LateUpdating, WalkCount };
    struct WalkList {
        std::vector<Behaviour*> items;  // in registration order
        std::size_t* cursor = nullptr;  // the walk in progress, if any
    };
    static bool Belongs(const Behaviour& behaviour, int walk);
    template <class Fn>
    void Walk(int walk, Fn&& fn);
    void ListRunning(Behaviour& behaviour);
    void PruneWalks();
    void DisableBehaviour(Behaviour& behaviour);
    void OpenBuildScope() { ++buildDepth_; }
    void CloseBuildScope();
    bool Building() const { return buildDepth_ > 0; }
    const std::vector<Component*>& AllComponents() const { return components_; }
    // The list in `slot` (see ComponentsOf), made by `make` and filled with
    // the components there are when first asked for.
    ComponentList& ListOfType(std::size_t slot, std::unique_ptr<ComponentList> (*make)());
    RoutineScheduler& Routines() { return *scheduler_; }
    std::size_t RunningRoutineCount() const;
    void NotifyPause(bool paused);

    // Moves on whenever a find by type or the main camera may answer
    // differently: a component attached or destroyed, a behaviour enabled or
    // disabled, an object made, activated, deactivated, moved in its hierarchy
    // or re-tagged, an engine started. It never repeats within the
    // process, so a lookup cached against it cannot outlive what it names.
    static std::uint64_t SceneVersion() { return sceneVersion_; }
    static void SceneChanged() { ++sceneVersion_; }
    // Moves on whenever an object may have become active or inactive in its
    // hierarchy, or a component or object died: activated, deactivated,
    // moved in its hierarchy, destroyed. Rarer than the scene version, which
    // a behaviour's every enable moves; never repeats within the process.
    static std::uint64_t ActivityVersion() { return activityVersion_; }
    static void ActivityChanged() { ++activityVersion_; }

private:
    struct SceneEntry {
        std::string name;
        int buildIndex;
        SceneBuilder builder;
    };
    struct TimedRemoval {
        Ref<SceneObject> object;
        Ticks due;
    };

    const SceneEntry* FindScene(std::string_view name) const;
    const SceneEntry* FindScene(int buildIndex) const;
    bool RequestLoad(const SceneEntry* entry, std::string_view what);
    void LoadNow(const SceneEntry& entry);
    void EndOfFrame();
    void RunDueRemovals();
    void FreeDestroyed();
    void MarkDestroyed(SceneObject& root);
    void WakeAndEnable(const std::vector<Behaviour*>& behaviours);
    template <class Fn>
    void Call(Behaviour& behaviour, const char* what, Fn&& fn);

    std::unique_ptr<Backend> backend_;
    RuntimeOptions options_;
    std::unique_ptr<StoredSettings> settings_;
    RandomGenerator random_;
    InputState input_;
    std::unique_ptr<RoutineScheduler> scheduler_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::map<std::string, std::shared_ptr<const void>, std::less<>> resourceCache_;

    Ticks now_ = 0;
    Ticks delta_ = 0;
    Ticks physicsAccumulator_ = 0;
    std::int64_t frameCount_ = 0;
    std::int64_t physicsSteps_ = 0;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    int targetFrameRate_ = -1;

    std::vector<SceneEntry> sceneEntries_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::vector<std::unique_ptr<Scene>> retiredScenes_;
    const SceneEntry* pendingLoad_ = nullptr;

    // Creation order is the order of Start, Update and finds.
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> components_;
    std::vector<std::unique_ptr<ComponentList>> listsByType_;
    std::vector<Behaviour*> behaviours_;
    // What a frame walks: the running behaviours still to start, and those
    // with an Update and a LateUpdate of their own. Entries that no longer
    // belong stay until the end of the frame.
    std::array<WalkList, WalkCount> walks_;
    std::uint64_t nextOrder_ = 0;
    bool walksStale_ = false;
    std::vector<Behaviour*> builtInScope_;
    std::vector<TimedRemoval> timedRemovals_;
    // Freed with the other destroyed objects, so never dangling here.
    std::vector<SceneObject*> ownersOfDestroyedComponents_;
    int buildDepth_ = 0;
    bool anyDestroyed_ = false;
    LoadListener loadListener_;

    static inline std::uint64_t sceneVersion_ = 1;
    static inline std::uint64_t activityVersion_ = 1;
};

}  // namespace engine
