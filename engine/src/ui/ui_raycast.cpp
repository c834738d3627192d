/*
 * Finds the targets under a screen point, nearest first. Targets enter a shared list when
 * constructed and leave it when destroyed; UIRaycastAll passes over the inactive ones, asks the
 * others for a hit and sorts the hits by raycast order, then by draw order.
 */
#include "engine/ui/ui_raycast.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/behaviour.h"
#include "engine/core/component_cast.h"
#include "engine/core/find.h"
#include "engine/ui/graphic.h"
#include "ui_draw_list.h"

namespace engine {
namespace {

std::vector<const UIRaycastTarget*>& Targets() {
    static std::vector<const UIRaycastTarget*> targets;
    return targets;
}

}  // namespace

UIRaycastTarget::UIRaycastTarget() { Targets().push_back(this); }

const Component* UIRaycastTarget::AsComponent() const {
    // The flag is separate so that a null result is remembered too. The first call must wait until
    // the object is fully constructed: during the base constructor the cast would fail, and that
    // answer would be kept.
    if (!componentKnown_) {
        component_ = dynamic_cast<const Component*>(this);
        componentKnown_ = true;
    }
    return component_;
}

UIRaycastTarget::~UIRaycastTarget() {
    auto& targets = Targets();
    // Usually among the newest.
    const auto it = std::find(targets.rbegin(), targets.rend(), this);
    // The base of the next reverse iterator is the forward iterator to the found element.
    if (it != targets.rend()) targets.erase(std::next(it).base());
}

std::vector<const UIRaycastTarget*> UIRaycastAll(Vector2 screenPosition) {
    std::vector<const UIRaycastTarget*> hits;
    int graphics = 0;
    for (const UIRaycastTarget* target : Targets()) {
        const Component* c = target->AsComponent();
        if (!c || !c->IsAlive()) continue;
        if (const auto* b = ComponentCast<Behaviour>(c); b && !b->IsActiveAndEnabled()) continue;
        if (!c->sceneObject().ActiveInHierarchy()) continue;
        if (target->RaycastHit(screenPosition)) {
            hits.push_back(target);
            if (ComponentCast<Graphic>(c)) ++graphics;
        }
    }
    // Within one raycast order, graphics drawn later are nearer; other
    // targets come after them.
    std::unordered_map<const UIRaycastTarget*, int> drawn;
    // Walking the whole UI is worth it only when draw order can matter: with two or more hits, at
    // least one of them a graphic.
    if (graphics > 0 && hits.size() > 1) {
        int index = 0;
        for (const Graphic* graphic : UIDrawList::All()) drawn[graphic] = index++;
    }
    const auto drawIndex = [&](const UIRaycastTarget* target) {
        const auto it = drawn.find(target);
        // Graphics count from 0, so -1 puts other targets behind them; ties keep the order of
        // construction.
        return it == drawn.end() ? -1 : it->second;
    };
    std::stable_sort(hits.begin(), hits.end(), [&](const auto* a, const auto* b) {
        if (a->RaycastOrder() != b->RaycastOrder()) return a->RaycastOrder() > b->RaycastOrder();
        return drawIndex(a) > drawIndex(b);
    });
    return hits;
}

}  // namespace engine
