#pragma once

#include <vector>

#include "engine/core/vector2.h"

namespace engine {

class Component;

// A component that can catch the pointer: UI widgets implement it.
class UIRaycastTarget {
public:
    // Every target is listed while it exists, in creation order, so that a
    // ray cast looks at targets only rather than at every component.
    UIRaycastTarget();
    virtual ~UIRaycastTarget();
    UIRaycastTarget(const UIRaycastTarget&) = delete;
    UIRaycastTarget& operator=(const UIRaycastTarget&) = delete;
    // Whether the pointer at this screen position (pixels, origin bottom-left) hits it.
    virtual bool RaycastHit(Vector2 screenPosition) const = 0;
    // Higher is drawn later, so nearer the player.
    virtual int RaycastOrder() const { return 0; }
    // The target as a component, or nullptr; cast once, at its first ray cast.
    const Component* AsComponent() const;

private:
    mutable const Component* component_ = nullptr;
    mutable bool componentKnown_ = false;
};

// Every active UI target under the screen position, the topmost first.
std::vector<const UIRaycastTarget*> UIRaycastAll(Vector2 screenPosition);

}  // namespace engine
