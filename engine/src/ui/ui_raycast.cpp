#include "engine/ui/ui_raycast.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/find.h"

namespace engine {

std::vector<const UIRaycastTarget*> UIRaycastAll(Vector2 screenPosition) {
    std::vector<const UIRaycastTarget*> hits;
    for (Component* c : detail::AllComponents()) {
        if (!c->IsAlive()) continue;
        const auto* target = dynamic_cast<const UIRaycastTarget*>(c);
        if (!target) continue;
        if (const auto* b = dynamic_cast<const Behaviour*>(c); b && !b->IsActiveAndEnabled())
            continue;
        if (!c->sceneObject().ActiveInHierarchy()) continue;
        if (target->RaycastHit(screenPosition)) hits.push_back(target);
    }
    std::stable_sort(hits.begin(), hits.end(), [](const auto* a, const auto* b) {
        return a->RaycastOrder() > b->RaycastOrder();
    });
    return hits;
}

}  // namespace engine
