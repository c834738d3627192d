#pragma once

#include "engine/core/component.h"
#include "engine/render/drawable.h"

namespace engine {

// A component that draws its object in the world.
class Renderer : public Component, public Drawable {
public:
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    int DrawOrder() const override { return sortingOrder_; }
    // Enabled, not destroyed, and its object active in the hierarchy.
    bool IsDrawn() const override;

private:
    bool enabled_ = true;
    int sortingOrder_ = 0;
};

}  // namespace engine
