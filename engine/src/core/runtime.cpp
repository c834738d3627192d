/*
 * Runs the engine frame by frame and owns the scenes, objects, routines, physics and settings.
 * RunFrame goes through fixed phases, from input to the end of the frame, calling behaviours
 * through lists sorted by registration order. Objects made inside a build scope get Awake and
 * OnEnable when the outermost scope closes; others get them on registration, if active. Destroying
 * happens in two steps: the callbacks run and the marks are set at once, while memory is released
 * in FreeDestroyed, so pointers held by lists and walks stay valid until then. Scene loads asked
 * for during a frame wait for its end.
 */
#include "engine/core/runtime.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/component_cast.h"
#include "engine/core/component_list.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_world.h"
#include "engine/render/texture.h"
#include "engine/storage/saved_files.h"
#include "engine/ui/ui_event_system.h"
#include "routine_scheduler.h"
#include "scratch_list.h"

namespace engine {
namespace {

// Set at the start of the constructor's body and cleared at the end of the destructor's, so there
// is at most one engine.
Runtime* current = nullptr;

constexpr const char* SettingsFileName = "settings.jsonl";
constexpr const char* DeviceIdFileName = "device-id";

// Depth-first, pre-order walk that stops at objects whose own flag is off.
template <class Fn>
void ForActiveTree(SceneObject& object, Fn&& fn) {
    if (!object.ActiveSelf()) return;
    fn(object);
    // Children may change during the callbacks: walk a copy.
    ScratchList<Transform*> children;
    children->assign(object.transform().Children().begin(), object.transform().Children().end());
    for (Transform* child : *children) {
        if (child->sceneObject().IsAlive()) ForActiveTree(child->sceneObject(), fn);
    }
}

// Unlike ForActiveTree, goes into inactive objects and does not skip destroyed ones; callers
// filter for themselves.
template <class Fn>
void ForTree(SceneObject& object, Fn&& fn) {
    fn(object);
    ScratchList<Transform*> children;
    children->assign(object.transform().Children().begin(), object.transform().Children().end());
    for (Transform* child : *children) ForTree(child->sceneObject(), fn);
}

// Appended to `found`.
void AddBehavioursOf(SceneObject& object, std::vector<Behaviour*>& found) {
    for (const auto& c : object.Components()) {
        // Destroyed components stay in their object's list until FreeDestroyed, hence the check.
        if (auto* b = ComponentCast<Behaviour>(c.get()); b && b->IsAlive()) found.push_back(b);
    }
}

}  // namespace

Runtime::Runtime(std::unique_ptr<Backend> backend, RuntimeOptions options)
    : backend_(std::move(backend)),
      options_(std::move(options)),
      scheduler_(std::make_unique<RoutineScheduler>()),
      physics_(std::make_unique<PhysicsWorld>()),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)),
      active_(std::make_unique<Scene>("", -1)) {
    assert(current == nullptr && "only one engine runs at a time");
    current = this;
    SceneChanged();
    if (options_.inMemory) {
        // In memory, the settings get an empty path and no data folder is made.
        settings_ = std::make_unique<StoredSettings>(std::filesystem::path());
    } else {
        std::error_code ec;
        if (options_.dataFolder.empty()) {
            // A working folder gone or unreadable leaves a relative one.
            const std::filesystem::path here = std::filesystem::current_path(ec);
            options_.dataFolder = (ec ? std::filesystem::path(".") : here) / "data";
            ec.clear();
        }
        std::filesystem::create_directories(options_.dataFolder, ec);
        if (ec) {
            Log::Error("engine", "cannot create the data folder " + options_.dataFolder.string() +
                                     ": " + ec.message());
        }
        settings_ = std::make_unique<StoredSettings>(options_.dataFolder / SettingsFileName);
    }
    // A seed of zero means none was chosen, and the backend's tick count is used; any other value
    // repeats the same random sequence.
    random_.Seed(options_.randomSeed != 0 ? options_.randomSeed
                                          : static_cast<std::uint64_t>(backend_->TickCountMs()));
}

Runtime::~Runtime() {
    // Objects go first, so their OnDisable / OnDestroy still see a running
    // engine. Those callbacks may make objects too: repeat, a bounded number of times.
    for (int pass = 0; pass < 8; ++pass) {
        std::vector<SceneObject*> roots;
        for (const auto& object : objects_) {
            if (object->IsAlive() && object->transform().Parent() == nullptr) {
                roots.push_back(object.get());
            }
        }
        if (roots.empty()) break;
        for (SceneObject* root : roots) {
            // Destroying one root runs callbacks that may destroy another in the list, so each is
            // checked again.
            if (root->IsAlive()) Destroy(*root);
        }
    }
    FreeDestroyed();
    scheduler_.reset();
    physics_.reset();
    settings_->Save();
    // Cleared last, so that whatever the teardown above calls can still reach Current().
    current = nullptr;
}

Runtime& Runtime::Current() {
    assert(current && "no engine is running");
    return *current;
}

bool Runtime::Exists() { return current != nullptr; }

// Keeps one behaviour's failure from ending the frame: an exception derived from std::exception is
// logged with the callback and object name, and the caller goes on to the next behaviour.
template <class Fn>
void Runtime::Call(Behaviour& behaviour, const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error("engine", std::string(what) + " of " + behaviour.sceneObject().Name() +
                                 " failed: " + e.what());
    }
}

// --- The frame -------------------------------------------------------------

void Runtime::RunFrame() {
    // While this is set, RequestLoad only notes the scene, so no callback has its scene replaced
    // while it runs.
    inFrame_ = true;
    // A negative duration counts as zero, and a long stall as no more than MaxFrameDuration.
    delta_ = std::clamp<Ticks>(backend_->NextFrameDuration(), 0, MaxFrameDuration);
    now_ += delta_;
    ++frameCount_;
    // Comes before anything that may resume a routine, as waits are stamped with this number and
    // ResumeFrameWaits compares against it.
    scheduler_->SetCurrentFrame(frameCount_);

    // 1. Input.
    SystemEvents events;
    backend_->ReadInput(input_, events);
    if (events.pause) NotifyPause(*events.pause);
    if (events.quit) quitRequested_ = true;
    UIEventSystem::Process();

    // 2. Physics.
    physicsAccumulator_ += delta_;
    int steps = 0;
    // Physics advances in whole fixed steps, and the remainder carries over to the next frame.
    // Steps over the limit still use up their time: with five due and a limit of three, three are
    // run and two are only subtracted.
    while (physicsAccumulator_ >= FixedStep) {
        physicsAccumulator_ -= FixedStep;
        if (++steps > MaxPhysicsStepsPerFrame) continue;  // drop the backlog of a long stall
        ++physicsSteps_;
        physics_->Step(static_cast<float>(TicksToSeconds(FixedStep)));
        // Once per step, not per frame, so a routine waiting on physics can wake several times in
        // a slow frame.
        scheduler_->ResumePhysicsStep();
    }

    // 3. Start, then Update.
    Walk(Starting, [this](Behaviour& b) {
        if (b.started_) return;
        // Set before the call, so a Start that throws is not tried again.
        b.started_ = true;
        walksStale_ = true;  // it leaves the list of those to start
        Call(b, "Start", [&b] { b.Start(); });
    });
    Walk(Updating, [this](Behaviour& b) {
        // A behaviour switched on after the Start walk is already listed here, but must get its
        // Start in a later frame first.
        if (!b.started_) return;
        Call(b, "Update", [&b] { b.Update(); });
        // Read after the call, as the flag can change during it. The list is not edited here
        // because Walk is still going over it.
        if (!b.updates_) walksStale_ = true;
    });

    // 4. Routines.
    scheduler_->ResumeFrameWaits(frameCount_, now_);

    // 5. LateUpdate.
    Walk(LateUpdating, [this](Behaviour& b) {
        if (!b.started_) return;
        Call(b, "LateUpdate", [&b] { b.LateUpdate(); });
        if (!b.lateUpdates_) walksStale_ = true;
    });

    // 6. Draw.
    backend_->Draw();

    // 7. End of frame.
    scheduler_->ResumeEndOfFrame();

    // 8. Removals, scene replacement, freeing, settings.
    inFrame_ = false;
    EndOfFrame();
}

RuntimeClock Runtime::Clock() const {
    return {now_, delta_, frameCount_, physicsAccumulator_, physicsSteps_, random_.State(), input_};
}

// Puts back what Clock() returned. Routines, objects and scenes are not touched, so waits keep the
// due times and frame numbers they had.
void Runtime::ResumeClock(const RuntimeClock& clock) {
    assert(!inFrame_ && "the clock is put back between frames");
    now_ = clock.now;
    delta_ = clock.delta;
    frameCount_ = clock.frameCount;
    physicsAccumulator_ = clock.physicsAccumulator;
    physicsSteps_ = clock.physicsSteps;
    random_.SetState(clock.random);
    input_ = clock.input;
    scheduler_->SetCurrentFrame(frameCount_);
}

void Runtime::RunFrames(int count) {
    for (int i = 0; i < count; ++i) RunFrame();
}

// Tests the condition before each frame and once more after the last, so with maxFrames of zero it
// is tested without running any frame.
bool Runtime::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        RunFrame();
    }
    return condition();
}

// The one test of membership: ListRunning adds by it and PruneWalks removes by it. Behaviours not
// yet started belong to the update lists too, which is why those walks check started_.
bool Runtime::Belongs(const Behaviour& b, int walk) {
    if (!b.IsAlive() || !b.running_) return false;
    switch (walk) {
        case Starting: return !b.started_;
        case Updating: return b.updates_;
        default: return b.lateUpdates_;
    }
}

template <class Fn>
void Runtime::Walk(int walk, Fn&& fn) {
    // Those registered from here on wait for the next pass; those switched
    // on ahead of the pass are met by it, as in a walk of every behaviour.
    const std::uint64_t limit = nextOrder_;
    WalkList& list = walks_[static_cast<std::size_t>(walk)];
    std::size_t i = 0;
    // Lets ListRunning move the index when a callback switches on a behaviour that sorts before
    // the current one.
    list.cursor = &i;
    for (; i < list.items.size(); ++i) {
        Behaviour& b = *list.items[i];
        // The list is sorted by order_, so everything after the first newcomer is new as well.
        if (b.order_ >= limit) break;
        // Behaviours switched off or destroyed stay listed until PruneWalks, so they are skipped
        // here.
        if (b.IsAlive() && b.running_) fn(b);
    }
    list.cursor = nullptr;
}

void Runtime::ListRunning(Behaviour& behaviour) {
    for (int walk = 0; walk < WalkCount; ++walk) {
        const auto bit = static_cast<std::uint8_t>(1u << walk);
        // The bit prevents a second entry when a behaviour is switched off and on again before its
        // old entry is pruned.
        if ((behaviour.listedIn_ & bit) != 0 || !Belongs(behaviour, walk)) continue;
        behaviour.listedIn_ |= bit;
        WalkList& list = walks_[static_cast<std::size_t>(walk)];
        const auto at = std::upper_bound(
            list.items.begin(), list.items.end(), behaviour.order_,
            [](std::uint64_t order, const Behaviour* b) { return order < b->order_; });
        const std::size_t index = static_cast<std::size_t>(at - list.items.begin());
        list.items.insert(at, &behaviour);
        // Keeps the walk on the same behaviour. With the cursor at 3, an insertion at 1 moves the
        // current one to 4, and without this step it would be called twice; an insertion at 4 is
        // simply met next.
        if (list.cursor && index <= *list.cursor) ++*list.cursor;
    }
}

void Runtime::PruneWalks() {
    for (int walk = 0; walk < WalkCount; ++walk) {
        WalkList& list = walks_[static_cast<std::size_t>(walk)];
        assert(!list.cursor && "pruned outside a walk");
        const auto bit = static_cast<std::uint8_t>(1u << walk);
        std::erase_if(list.items, [&](Behaviour* b) {
            if (Belongs(*b, walk)) return false;
            // Clearing the bit lets ListRunning add the behaviour again later.
            b->listedIn_ = static_cast<std::uint8_t>(b->listedIn_ & ~bit);
            return true;
        });
    }
    walksStale_ = false;
}

void Runtime::EndOfFrame() {
    RunDueRemovals();
    if (pendingLoad_) {
        // Cleared before loading, so a load requested by the scene's own builder is kept for the
        // end of the next frame.
        const SceneEntry* entry = std::exchange(pendingLoad_, nullptr);
        LoadNow(*entry);
    }
    FreeDestroyed();
    // FreeDestroyed prunes only when something was destroyed; this covers behaviours that merely
    // started or were switched off.
    if (walksStale_) PruneWalks();
    settings_->FlushIfDue(backend_->WallClockSeconds());
}

void Runtime::RunDueRemovals() {
    // Destroying can schedule more removals; take the due ones first.
    ScratchList<Ref<SceneObject>> due;
    std::erase_if(timedRemovals_, [&](const TimedRemoval& r) {
        // The object went some other way before its time, so the entry is dropped.
        if (!r.object) return true;
        if (now_ + DueTolerance < r.due) return false;
        due->push_back(r.object);
        return true;
    });
    for (auto& object : *due) {
        // Destroying an earlier object in the list may have taken this one with it.
        if (object) Destroy(*object);
    }
}

void Runtime::FreeDestroyed() {
    if (!anyDestroyed_) {
        retiredScenes_.clear();
        return;
    }
    anyDestroyed_ = false;
    // From here on the order matters: every list of plain pointers drops its dead entries before
    // the objects owning them are freed, and the scenes go last because objects still name them.
    PruneWalks();
    std::erase_if(behaviours_, [](Behaviour* b) { return !b->IsAlive(); });
    std::erase_if(components_, [](Component* c) { return !c->IsAlive(); });
    for (const auto& list : listsByType_) {
        if (list) list->Prune();
    }
    // Only components destroyed on their own leave a live object behind.
    for (SceneObject* owner : ownersOfDestroyedComponents_) {
        // Safe to ask because objects_ has not been pruned yet. The components of a dead owner are
        // freed along with it.
        if (owner->IsAlive()) {
            std::erase_if(owner->components_, [](const auto& c) { return !c->IsAlive(); });
        }
    }
    ownersOfDestroyedComponents_.clear();
    std::erase_if(objects_, [](const auto& o) { return !o->IsAlive(); });
    retiredScenes_.clear();
}

void Runtime::NotifyPause(bool paused) {
    if (paused) settings_->Save();
    // Callbacks may add behaviours, so the walk uses an index and stops at the count taken here;
    // newcomers are not told.
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour& b = *behaviours_[i];
        if (b.IsAlive() && b.running_) {
            Call(b, "OnApplicationPause", [&b, paused] { b.OnApplicationPause(paused); });
        }
    }
}

std::size_t Runtime::RunningRoutineCount() const { return scheduler_->CountRunning(); }

// --- Application -----------------------------------------------------------

void Runtime::SetTargetFrameRate(int fps) {
    targetFrameRate_ = fps;
    backend_->SetTargetFrameRate(fps);
}

std::string Runtime::DeviceId() {
    if (options_.inMemory) return std::string(32, '0');
    const auto path = options_.dataFolder / DeviceIdFileName;
    {
        std::ifstream in(path);
        std::string id;
        // Anything but a first line of exactly 32 characters is ignored, and a new identifier is
        // made.
        if (in && std::getline(in, id) && id.size() == 32) return id;
    }
    std::random_device device;
    std::ostringstream hex;
    for (int i = 0; i < 4; ++i) {
        // Eight hexadecimal digits and the terminating zero; four such parts make the 32
        // characters checked above.
        char part[9];
        std::snprintf(part, sizeof part, "%08x", device());
        hex << part;
    }
    std::string id = hex.str();
    const auto temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << id << '\n';
    }
    std::error_code ec;
    // The text is written beside the real file and then renamed over it, so the old file is not
    // truncated while writing. If the rename fails, the identifier is still returned, but later
    // calls will not find it.
    std::filesystem::rename(temporary, path, ec);
    if (ec) Log::Error("engine", "cannot store the device identifier in " + path.string());
    SavedFiles::Written();
    return id;
}

// --- Scenes ----------------------------------------------------------------

void Runtime::RegisterScene(std::string name, int buildIndex, SceneBuilder builder) {
    // Names and build indices both stay unique: an entry sharing either one with the new scene is
    // replaced.
    std::erase_if(sceneEntries_, [&](const SceneEntry& e) {
        return e.name == name || e.buildIndex == buildIndex;
    });
    sceneEntries_.push_back({std::move(name), buildIndex, std::move(builder)});
}

const Runtime::SceneEntry* Runtime::FindScene(std::string_view name) const {
    for (const auto& e : sceneEntries_) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

const Runtime::SceneEntry* Runtime::FindScene(int buildIndex) const {
    for (const auto& e : sceneEntries_) {
        if (e.buildIndex == buildIndex) return &e;
    }
    return nullptr;
}

bool Runtime::RequestLoad(std::string_view name) {
    return RequestLoad(FindScene(name), "named \"" + std::string(name) + "\"");
}

bool Runtime::RequestLoad(int buildIndex) {
    return RequestLoad(FindScene(buildIndex), "with build index " + std::to_string(buildIndex));
}

// True means the request was accepted, not that the scene is loaded. During a frame or a build it
// waits, and a later request replaces an earlier one.
bool Runtime::RequestLoad(const SceneEntry* entry, std::string_view what) {
    if (!entry) {
        Log::Error("engine", "there is no scene " + std::string(what));
        return false;
    }
    if (inFrame_ || Building()) {
        pendingLoad_ = entry;
    } else {
        LoadNow(*entry);
        FreeDestroyed();
    }
    return true;
}

void Runtime::LoadNow(const SceneEntry& entry) {
    std::unique_ptr<Scene> previous = std::exchange(active_, nullptr);
    active_ = std::make_unique<Scene>(entry.name, entry.buildIndex);
    // OnDisable and OnDestroy may make objects of their own; those land in
    // the new scene rather than in the one that is going.
    const std::vector<Transform*> roots = previous->roots_;
    // Goes over a copy, since destroying a root detaches it. Roots moved to the persistent scene
    // are not in this list and so survive.
    for (Transform* root : roots) {
        if (root->sceneObject().IsAlive()) Destroy(root->sceneObject());
    }
    // Kept until the destroyed objects that still name it are freed.
    retiredScenes_.push_back(std::move(previous));
    Texture::SceneReplaced();
    if (loadListener_) loadListener_(entry.name);
    // Closes when the function returns, so Awake and OnEnable run only after the builder has made
    // the whole scene.
    BuildScope scope;
    entry.builder(*active_);
}

Scene& Runtime::ActiveScene() { return *active_; }

// Works on the topmost ancestor, so keeping a child keeps its whole tree. LoadNow destroys the
// roots of the outgoing scene, and this one is no longer among them.
void Runtime::KeepAcrossLoads(SceneObject& object) {
    Transform& root = object.transform().Root();
    SceneObject& rootObject = root.sceneObject();
    if (rootObject.scene_ == persistent_.get()) return;
    std::erase(rootObject.scene_->roots_, &root);
    rootObject.scene_ = persistent_.get();
    persistent_->roots_.push_back(&root);
}

// --- Objects ---------------------------------------------------------------

SceneObject& Runtime::NewObject(std::string name, Transform* parent) {
    Scene* scene = parent ? &parent->sceneObject().GetScene() : active_.get();
    objects_.push_back(std::make_unique<SceneObject>(std::move(name), scene));
    SceneObject& object = *objects_.back();
    // Holds back the object's callbacks until CloseBuildScope.
    object.pending_ = Building();
    object.transform().AttachTo(parent, -1);
    return object;
}

void Runtime::RegisterComponent(Component& component) {
    components_.push_back(&component);
    for (const auto& list : listsByType_) {
        if (list) list->Offer(component);
    }
    SceneChanged();
    auto* behaviour = ComponentCast<Behaviour>(&component);
    if (!behaviour) return;
    // Numbers only grow, which gives the walks their order and lets them tell newcomers apart.
    behaviour->order_ = nextOrder_++;
    behaviours_.push_back(behaviour);
    SceneObject& owner = component.sceneObject();
    if (owner.pending_) {
        builtInScope_.push_back(behaviour);
        return;
    }
    // Outside a build, Awake and OnEnable run before this call returns, provided the object is
    // active.
    WakeAndEnable({behaviour});
}

// The list is made on first request from the components known so far; RegisterComponent offers it
// the later ones. Each list is held by pointer, so the reference returned outlives a resize of
// listsByType_.
ComponentList& Runtime::ListOfType(std::size_t slot, std::unique_ptr<ComponentList> (*make)()) {
    if (slot >= listsByType_.size()) listsByType_.resize(slot + 1);
    std::unique_ptr<ComponentList>& list = listsByType_[slot];
    if (!list) {
        list = make();
        for (Component* component : components_) list->Offer(*component);
    }
    return *list;
}

void Runtime::CloseBuildScope() {
    assert(buildDepth_ > 0);
    if (--buildDepth_ > 0) return;
    // Moved out first, as an Awake below may open a scope of its own and fill builtInScope_ again.
    std::vector<Behaviour*> built = std::move(builtInScope_);
    builtInScope_.clear();
    for (const auto& object : objects_) object->pending_ = false;
    WakeAndEnable(built);
}

void Runtime::WakeAndEnable(const std::vector<Behaviour*>& behaviours) {
    // Every Awake first, so that no OnEnable meets a neighbour not yet awake.
    for (Behaviour* b : behaviours) {
        if (b->IsAlive() && !b->awoken_ && b->sceneObject().ActiveInHierarchy()) {
            // Set before the call, so Awake runs at most once, even if it throws or leads back
            // here.
            b->awoken_ = true;
            Call(*b, "Awake", [b] { b->Awake(); });
        }
    }
    for (Behaviour* b : behaviours) {
        // Everything is checked again because an Awake above may have destroyed, disabled or
        // deactivated any of these.
        if (b->IsAlive() && b->awoken_ && b->enabled_ && b->sceneObject().ActiveInHierarchy()) {
            EnableBehaviour(*b);
        }
    }
}

void Runtime::Activate(SceneObject& root) {
    // A pending object gets its callbacks from CloseBuildScope instead.
    if (root.pending_) return;
    physics_->ObjectsChanged(root);
    ScratchList<Behaviour*> woken;
    // Gathered before any callback runs, as Awake and OnEnable may change the tree.
    ForActiveTree(root, [&](SceneObject& o) { AddBehavioursOf(o, *woken); });
    WakeAndEnable(*woken);
}

void Runtime::Deactivate(SceneObject& root) {
    if (root.pending_) return;
    physics_->ObjectsChanged(root);
    ScratchList<Behaviour*> stopping;
    ForTree(root, [&](SceneObject& o) { AddBehavioursOf(o, *stopping); });
    for (Behaviour* b : *stopping) {
        if (b->running_) DisableBehaviour(*b);
    }
}

void Runtime::EnableBehaviour(Behaviour& behaviour) {
    if (behaviour.running_) return;
    behaviour.running_ = true;
    // Has to follow the running_ flag, which Belongs tests.
    ListRunning(behaviour);
    SceneChanged();
    Call(behaviour, "OnEnable", [&behaviour] { behaviour.OnEnable(); });
}

void Runtime::DisableBehaviour(Behaviour& behaviour) {
    if (!behaviour.running_) return;
    behaviour.running_ = false;
    // The list entry stays for now, since a walk may be under way; Walk skips it by running_.
    walksStale_ = true;
    SceneChanged();
    scheduler_->StopAll(behaviour);
    Call(behaviour, "OnDisable", [&behaviour] { behaviour.OnDisable(); });
    // OnDisable may start nothing: the behaviour is no longer active.
    scheduler_->StopAll(behaviour);
}

void Runtime::Destroy(SceneObject& object) {
    // destroying_ stops a second round when OnDisable or OnDestroy destroys the same object again.
    if (!object.IsAlive() || object.destroying_) return;
    MarkDestroyed(object);
}

// The tree is flagged first, then every behaviour is disabled, and only then does the first
// OnDestroy run. The objects still count as alive during those callbacks and are marked dead
// afterwards.
void Runtime::MarkDestroyed(SceneObject& root) {
    physics_->ObjectsChanged(root);
    ScratchList<SceneObject*> tree;
    ForTree(root, [&](SceneObject& o) {
        if (o.IsAlive() && !o.destroying_) {
            o.destroying_ = true;
            tree->push_back(&o);
        }
    });
    ScratchList<Behaviour*> behaviours;
    for (SceneObject* o : *tree) AddBehavioursOf(*o, *behaviours);
    for (Behaviour* b : *behaviours) DisableBehaviour(*b);
    for (Behaviour* b : *behaviours) {
        // A behaviour that never woke, such as one on an object that was never active, gets no
        // OnDestroy.
        if (b->awoken_) Call(*b, "OnDestroy", [b] { b->OnDestroy(); });
        scheduler_->StopAll(*b);
    }
    root.transform().DetachFromParent();
    for (SceneObject* o : *tree) {
        for (const auto& c : o->components_) c->MarkDestroyed();
        o->MarkDestroyed();
    }
    // After the marks: OnDisable and OnDestroy may have looked things up.
    SceneChanged();
    ActivityChanged();
    anyDestroyed_ = true;
}

void Runtime::Destroy(Component& component) {
    if (!component.IsAlive()) return;
    if (auto* b = ComponentCast<Behaviour>(&component)) {
        DisableBehaviour(*b);
        if (b->awoken_) Call(*b, "OnDestroy", [b] { b->OnDestroy(); });
        scheduler_->StopAll(*b);
    }
    component.MarkDestroyed();
    physics_->ObjectsChanged(component.sceneObject());
    SceneChanged();
    ActivityChanged();
    // The owner lives on, so FreeDestroyed needs to know whose component list to clean.
    ownersOfDestroyedComponents_.push_back(&component.sceneObject());
    anyDestroyed_ = true;
}

// Counts from the current frame's time and acts at the end of the first frame that reaches it; a
// delay of zero requested during a frame means the end of that frame.
void Runtime::DestroyAfter(SceneObject& object, Ticks delay) {
    if (!object.IsAlive()) return;
    timedRemovals_.push_back({Ref<SceneObject>(object), now_ + delay});
}

}  // namespace engine
