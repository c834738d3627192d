#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_cast.h"
#include "engine/core/component_list.h"
#include "engine/core/runtime.h"
#include "engine/core/type_slot.h"

namespace engine {

// Every component that is a T (T may be a base or an interface), in creation
// order, destroyed ones included until they are freed. The cast is paid once,
// when the component is attached, rather than on every find.
template <class T>
class ComponentsOfType final : public ComponentList {
public:
    struct Entry {
        Component* component;
        T* typed;
    };

    const std::vector<Entry>& Entries() const { return entries_; }

    void Offer(Component& component) override {
        if (T* typed = ComponentCast<T>(&component)) entries_.push_back({&component, typed});
    }
    void Prune() override {
        std::erase_if(entries_, [](const Entry& entry) { return !entry.component->IsAlive(); });
    }

private:
    std::vector<Entry> entries_;
};

// The running engine's list of components that are a T, made on first use.
template <class T>
const ComponentsOfType<T>& ComponentsOf() {
    ComponentList& list = Runtime::Current().ListOfType(
        TypeSlot<T>(),
        []() -> std::unique_ptr<ComponentList> { return std::make_unique<ComponentsOfType<T>>(); });
    // The slot is T's alone, so the list there is T's.
    return static_cast<const ComponentsOfType<T>&>(list);
}

}  // namespace engine
