#pragma once

#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/component_class.h"
#include "engine/core/type_slot.h"

namespace engine {

// dynamic_cast<T*>(component), with whether the component's class converts
// looked up instead of worked out: libstdc++ compares class names all the way
// up the class tree for every miss, and finds by type spent a fifth of a frame
// on it. Exact, because a component holds one Component (AddComponent could
// not attach it otherwise), so its class alone decides the answer.
template <class T>
T* ComponentCast(Component* component) {
    if (!component) return nullptr;
    if constexpr (std::is_base_of_v<std::remove_cv_t<T>, Component>) {
        return component;
    } else {
        const std::size_t slot = TypeSlot<std::remove_cv_t<T>>();
        ComponentClass& kind = component->Class();
        ComponentClass::Converts answer = kind.To(slot);
        if (answer == ComponentClass::Converts::Unknown) {
            const bool converts = dynamic_cast<T*>(component) != nullptr;
            kind.Learn(slot, converts);
            answer = converts ? ComponentClass::Converts::Yes : ComponentClass::Converts::No;
        }
        if (answer == ComponentClass::Converts::No) return nullptr;
        // Interfaces beside Component still need the real cast to find themselves.
        if constexpr (requires { static_cast<T*>(component); }) {
            return static_cast<T*>(component);
        } else {
            return dynamic_cast<T*>(component);
        }
    }
}

template <class T>
const T* ComponentCast(const Component* component) {
    return ComponentCast<const T>(const_cast<Component*>(component));
}

}  // namespace engine
