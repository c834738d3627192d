#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/core/component_cast.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

// A node of a scene: a name, a tag, an active flag, a transform and the
// components attached to it. Owned by the engine on behalf of its scene.
class SceneObject : public Object {
public:
    // Use CreateObject; the constructor is public only for the engine's storage.
    SceneObject(std::string name, Scene* scene);
    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    // Its own flag.
    bool ActiveSelf() const { return activeSelf_; }
    // Its own flag and every ancestor's.
    bool ActiveInHierarchy() const;
    // Runs OnEnable / OnDisable over the subtree at once.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& GetScene() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (!c->IsAlive()) continue;
            if (auto* t = ComponentCast<T>(c.get())) return t;
        }
        return nullptr;
    }

    // Components of type T on this object and its descendants, depth first,
    // this object first. Inactive objects are skipped unless asked for.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren<T>(*this, includeInactive, found);
        return found;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        const auto all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class Runtime;
    friend class Transform;
    friend class Behaviour;

    void Attach(std::unique_ptr<Component> component);
    template <class T>
    static void CollectInChildren(const SceneObject& object, bool includeInactive,
                                  std::vector<T*>& found) {
        if (!includeInactive && !object.ActiveInHierarchy()) return;
        for (const auto& c : object.components_) {
            if (!c->IsAlive()) continue;
            if (auto* t = ComponentCast<T>(c.get())) found.push_back(t);
        }
        for (const Transform* child : object.transform_.Children()) {
            CollectInChildren<T>(child->sceneObject(), includeInactive, found);
        }
    }

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    mutable bool activeInHierarchy_ = true;
    mutable std::uint64_t activeKnownAt_ = 0;  // the scene version it was found at
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_;          // meaningful on roots; children report their root's
    bool pending_ = false;  // built inside an unfinished BuildScope: no callbacks yet
    bool destroying_ = false;
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

// Makes an empty, active object at the root of the active scene, or under `parent`.
SceneObject& CreateObject(std::string name, Transform* parent = nullptr);

// Marks the object and its subtree destroyed at once: routines stop, OnDisable
// and OnDestroy run, every Ref reads empty. The memory goes at the end of the frame.
void Destroy(SceneObject& object);
void Destroy(Component& component);
// Destroys the object after `delay` seconds of game time, at the end of that frame.
void Destroy(SceneObject& object, float delay);

// The first active object's component of type T, in creation order.
template <class T>
T* FindFirstObjectByType();

// While one lives, new objects get no Awake / OnEnable; when the outermost
// scope ends, Awake runs on every new behaviour of an active object, then
// OnEnable on every enabled one, in creation order. Scene builders and
// template instantiation run inside one.
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace engine

#include "engine/core/find.h"
