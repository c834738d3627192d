/*
 * Turns a behaviour on or off and starts or stops its routines, handing the work to the current
 * Runtime and its routine scheduler. The flag is kept here, but counting as active also needs a
 * living behaviour and an owner that is active in its hierarchy and not being destroyed.
 */
#include "engine/core/behaviour.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "routine_scheduler.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled || !IsAlive()) return;
    enabled_ = enabled;
    Runtime::SceneChanged();
    SceneObject& owner = sceneObject();
    // The flag is already stored, so only the Runtime call is skipped here.
    if (owner.pending_ || owner.destroying_ || !owner.ActiveInHierarchy()) return;
    Runtime& runtime = Runtime::Current();
    if (enabled) {
        if (awoken_) runtime.EnableBehaviour(*this);
    } else {
        runtime.DisableBehaviour(*this);
    }
}

bool Behaviour::IsActiveAndEnabled() const {
    return IsAlive() && enabled_ && !sceneObject().destroying_ && sceneObject().ActiveInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!IsActiveAndEnabled()) {
        Log::Warning("engine", "a routine cannot start on " + sceneObject().Name() +
                                   ": the behaviour is not active and enabled");
        // The empty handle tells the caller that nothing was started.
        return {};
    }
    Runtime& runtime = Runtime::Current();
    return runtime.Routines().Start(*this, std::move(routine), runtime.FrameCount());
}

void Behaviour::StopRoutine(RoutineHandle handle) { Runtime::Current().Routines().Stop(handle); }

void Behaviour::StopAllRoutines() { Runtime::Current().Routines().StopAll(*this); }

}  // namespace engine
