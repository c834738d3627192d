#pragma once

namespace engine {

class Component;

// The components of one type, in creation order (see ComponentsOfType). The
// engine offers it each component as it is attached and prunes it before
// destroyed ones are freed, so a find by type walks only its own kind.
class ComponentList {
public:
    ComponentList() = default;
    virtual ~ComponentList() = default;
    ComponentList(const ComponentList&) = delete;
    ComponentList& operator=(const ComponentList&) = delete;

    // Keeps the component if it is of the list's type.
    virtual void Offer(Component& component) = 0;
    // Forgets the destroyed ones.
    virtual void Prune() = 0;
};

}  // namespace engine
