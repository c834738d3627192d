/*
 * Finds live components by type, walking the per-type list from ComponentsOf rather than every
 * component.
 */
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/components_of_type.h"
#include "engine/core/scene_object.h"

namespace engine {

template <class T>
T* FindFirstObjectByType() {
    for (const auto& entry : ComponentsOf<T>().Entries()) {
        // The component's own enabled state isn't tested: a disabled behaviour on an active object
        // still matches.
        if (entry.component->IsAlive() && entry.component->sceneObject().ActiveInHierarchy())
            return entry.typed;
    }
    return nullptr;
}

// Every active object's component of type T, in creation order.
template <class T>
std::vector<T*> FindObjectsByType() {
    // Holds plain pointers, which don't read empty after Destroy as a Ref does.
    std::vector<T*> found;
    for (const auto& entry : ComponentsOf<T>().Entries()) {
        if (entry.component->IsAlive() && entry.component->sceneObject().ActiveInHierarchy())
            found.push_back(entry.typed);
    }
    return found;
}

}  // namespace engine
