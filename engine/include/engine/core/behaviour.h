#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {

// A component of game code. The engine calls it at fixed moments:
//
//   Awake              once, when its object is first active (at creation if it is)
//   OnEnable           each time it becomes enabled and active
//   Start              once, before its first Update, in the frame after it was enabled
//   Update             every frame while enabled and active
//   LateUpdate         every frame, after the routines have run
//   OnDisable          each time it stops being enabled and active, and before OnDestroy
//   OnDestroy          once, when it is destroyed (if it was ever awake)
//   OnTriggerEnter2D   when another collider enters a trigger area of its object, or
//                      its object's collider enters one (after the physics step)
//   OnApplicationPause when the system pauses (true) or resumes (false) the application
//
// Disabling it, deactivating its object or destroying it stops its routines.
class Collider2D;

class Behaviour : public Component {
public:
    Behaviour() = default;
    ~Behaviour() override = default;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an active object, and not destroyed.
    bool IsActiveAndEnabled() const;

    // Runs the routine's first step at once; refused (with a warning) on a
    // behaviour that is not active and enabled.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Reached only where no subclass has its own: the frame then stops
    // calling it. An override never calls these.
    virtual void Update() { updates_ = false; }
    virtual void LateUpdate() { lateUpdates_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

public:
    // Called by the physics world; `other` is the collider on the other side.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}

private:
    friend class Runtime;
    friend class SceneObject;

    bool enabled_ = true;
    bool awoken_ = false;
    bool running_ = false;  // between OnEnable and OnDisable
    bool started_ = false;
    bool updates_ = true;  // until the base Update is reached
    bool lateUpdates_ = true;
    std::uint8_t listedIn_ = 0;  // the runtime's walks it is listed in, a bit each
    std::uint64_t order_ = 0;    // registration order
};

}  // namespace engine
