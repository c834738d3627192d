/*
 * Keeps an object's own state and hands creation, destruction, activation and component
 * registration to the running Runtime. Whether an object is active in the hierarchy is cached
 * against a shared version number, which SetActive changes before asking again. A BuildScope keeps
 * the runtime's build scope open for as long as it lives.
 */
#include "engine/core/scene_object.h"

#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace engine {

SceneObject::SceneObject(std::string name, Scene* scene)
    : name_(std::move(name)), transform_(*this), scene_(scene) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetTag(std::string tag) {
    tag_ = std::move(tag);
    Runtime::SceneChanged();
}

bool SceneObject::ActiveInHierarchy() const {
    // Asked of every body, collider and behaviour every frame, and only
    // changed by what also moves the activity version.
    const std::uint64_t version = Runtime::ActivityVersion();
    if (activeKnownAt_ == version) return activeInHierarchy_;
    const Transform* parent = transform_.Parent();
    // The climb fills the parents' caches too, so a sibling asking next stops at the parent.
    activeInHierarchy_ = activeSelf_ && (!parent || parent->sceneObject().ActiveInHierarchy());
    activeKnownAt_ = version;
    return activeInHierarchy_;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active || !IsAlive()) return;
    const bool before = ActiveInHierarchy();
    activeSelf_ = active;
    Runtime::SceneChanged();
    // Must come before the second ActiveInHierarchy call, which would otherwise return the cached
    // old answer.
    Runtime::ActivityChanged();
    // Under an inactive parent the flag changes but the effective state does not, so no callbacks
    // are due.
    if (before == ActiveInHierarchy() || destroying_) return;
    if (active) {
        Runtime::Current().Activate(*this);
    } else {
        Runtime::Current().Deactivate(*this);
    }
}

Scene& SceneObject::GetScene() const {
    const Transform* t = &transform_;
    while (t->Parent()) t = t->Parent();
    return *t->sceneObject().scene_;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& added = *component;
    // The owner is set and the component stored before registration, which reads the owner and may
    // run Awake at once.
    added.owner_ = this;
    components_.push_back(std::move(component));
    added.OnAttached();
    Runtime::Current().RegisterComponent(added);
}

Transform& Component::transform() const { return owner_->transform(); }

SceneObject& CreateObject(std::string name, Transform* parent) {
    return Runtime::Current().NewObject(std::move(name), parent);
}

void Destroy(SceneObject& object) { Runtime::Current().Destroy(object); }

void Destroy(Component& component) { Runtime::Current().Destroy(component); }

void Destroy(SceneObject& object, float delay) {
    // Zero or less destroys immediately instead of waiting for the end of a frame.
    if (delay <= 0.0f) {
        Runtime::Current().Destroy(object);
    } else {
        Runtime::Current().DestroyAfter(object, SecondsToTicks(delay));
    }
}

BuildScope::BuildScope() { Runtime::Current().OpenBuildScope(); }

BuildScope::~BuildScope() { Runtime::Current().CloseBuildScope(); }

}  // namespace engine
