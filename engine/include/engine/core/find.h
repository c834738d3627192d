#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_cast.h"
#include "engine/core/scene_object.h"

namespace engine {
namespace detail {
// Every live component of the loaded scenes, in creation order.
const std::vector<Component*>& AllComponents();
}  // namespace detail

template <class T>
T* FindFirstObjectByType() {
    for (Component* c : detail::AllComponents()) {
        if (!c->IsAlive() || !c->sceneObject().ActiveInHierarchy()) continue;
        if (auto* t = ComponentCast<T>(c)) return t;
    }
    return nullptr;
}

// Every active object's component of type T, in creation order.
template <class T>
std::vector<T*> FindObjectsByType() {
    std::vector<T*> found;
    for (Component* c : detail::AllComponents()) {
        if (!c->IsAlive() || !c->sceneObject().ActiveInHierarchy()) continue;
        if (auto* t = ComponentCast<T>(c)) found.push_back(t);
    }
    return found;
}

}  // namespace engine
