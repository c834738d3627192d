#include "ui_draw_list.h"

#include <algorithm>

#include "engine/core/find.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/grid_layout.h"

namespace engine {
namespace {

bool HasCanvasAbove(const Canvas& canvas) {
    for (const Transform* t = canvas.transform().Parent(); t; t = t->Parent()) {
        if (t->sceneObject().GetComponent<Canvas>()) return true;
    }
    return false;
}

// Depth first over active objects, children in sibling order.
template <class Fn>
void Walk(const SceneObject& object, Fn&& fn) {
    if (!object.IsAlive() || !object.ActiveSelf()) return;
    fn(object);
    for (const Transform* child : object.transform().Children()) Walk(child->sceneObject(), fn);
}

}  // namespace

std::vector<Canvas*> UIDrawList::Canvases() {
    std::vector<Canvas*> canvases;
    for (Component* component : detail::AllComponents()) {
        if (!component->IsAlive()) continue;
        auto* canvas = dynamic_cast<Canvas*>(component);
        if (canvas && canvas->IsActiveAndEnabled() && !HasCanvasAbove(*canvas)) {
            canvases.push_back(canvas);
        }
    }
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->SortingOrder() < b->SortingOrder();
    });
    return canvases;
}

void UIDrawList::Collect(const Canvas& canvas, std::vector<Graphic*>& out) {
    Walk(canvas.sceneObject(), [&](const SceneObject& object) {
        for (const auto& component : object.Components()) {
            auto* graphic = dynamic_cast<Graphic*>(component.get());
            if (graphic && graphic->IsActiveAndEnabled()) out.push_back(graphic);
        }
    });
}

std::vector<Graphic*> UIDrawList::All() {
    std::vector<Graphic*> all;
    for (const Canvas* canvas : Canvases()) Collect(*canvas, all);
    return all;
}

void UIDrawList::ApplyLayouts(const Canvas& canvas) {
    std::vector<GridLayout*> grids;
    Walk(canvas.sceneObject(), [&](const SceneObject& object) {
        for (const auto& component : object.Components()) {
            auto* grid = dynamic_cast<GridLayout*>(component.get());
            if (grid && grid->IsAlive()) grids.push_back(grid);
        }
    });
    for (GridLayout* grid : grids) grid->ApplyLayout();
}

}  // namespace engine
