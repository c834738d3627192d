#include "ui_draw_list.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/core/component_cast.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/grid_layout.h"

namespace engine {
namespace {

// Starts at the parent, so a canvas does not count itself. A nested canvas is no root: its
// graphics are reached by the walk from the canvas above it.
bool HasCanvasAbove(const Canvas& canvas) {
    for (const Transform* t = canvas.transform().Parent(); t; t = t->Parent()) {
        if (t->sceneObject().GetComponent<Canvas>()) return true;
    }
    return false;
}

int Depth(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.Parent(); p; p = p->Parent()) ++depth;
    return depth;
}

// Depth first over active objects, children in sibling order.
template <class Fn>
void Walk(const SceneObject& object, Fn&& fn) {
    // An inactive object cuts off its whole subtree, so nothing below it is visited.
    if (!object.IsAlive() || !object.ActiveSelf()) return;
    fn(object);
    for (const Transform* child : object.transform().Children()) Walk(child->sceneObject(), fn);
}

// In attachment order, which is creation order.
std::vector<Canvas*>& CanvasList() {
    static std::vector<Canvas*> list;
    return list;
}

std::vector<GridLayout*>& GridList() {
    static std::vector<GridLayout*> list;
    return list;
}

// Moves on whenever a canvas or grid comes or goes.
std::uint64_t listRevision = 0;

}  // namespace

std::uint64_t UIDrawList::Revision() { return listRevision; }

void UIDrawList::Add(Canvas& canvas) {
    CanvasList().push_back(&canvas);
    ++listRevision;
}
void UIDrawList::Remove(const Canvas& canvas) {
    std::erase(CanvasList(), &canvas);
    ++listRevision;
}
void UIDrawList::Add(GridLayout& grid) {
    GridList().push_back(&grid);
    ++listRevision;
}
void UIDrawList::Remove(const GridLayout& grid) {
    std::erase(GridList(), &grid);
    ++listRevision;
}

namespace {

// Stable and without a buffer (std::stable_sort takes one): the lists are short.
template <class T, class Key>
void InsertionSort(std::vector<T>& items, Key key) {
    // Only a strictly smaller key moves forward, which keeps equals in their order: sorting orders
    // 1, 0, 1 come out as 0, 1, 1 with the two 1s still in creation order.
    for (std::size_t i = 1; i < items.size(); ++i) {
        T item = items[i];
        std::size_t j = i;
        for (; j > 0 && key(item) < key(items[j - 1]); --j) items[j] = items[j - 1];
        items[j] = item;
    }
}

}  // namespace

std::vector<Canvas*> UIDrawList::Canvases() {
    std::vector<Canvas*> canvases;
    Canvases(canvases);
    return canvases;
}

void UIDrawList::Canvases(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* canvas : CanvasList()) {
        if (canvas->IsActiveAndEnabled() && !HasCanvasAbove(*canvas)) out.push_back(canvas);
    }
    InsertionSort(out, [](const Canvas* canvas) { return canvas->SortingOrder(); });
}

void UIDrawList::Collect(const Canvas& canvas, std::vector<Graphic*>& out) {
    Walk(canvas.sceneObject(), [&](const SceneObject& object) {
        for (const auto& component : object.Components()) {
            auto* graphic = ComponentCast<Graphic>(component.get());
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
    // Asked every frame; which grids a canvas holds changes only with the
    // scene, an activation, or a grid or canvas come or gone.
    struct Plan {
        const Canvas* canvas = nullptr;
        std::uint64_t scene = 0;
        std::uint64_t activity = 0;
        std::vector<std::pair<int, GridLayout*>> grids;
    };
    static thread_local std::vector<Plan> plans;
    static thread_local std::uint64_t plannedRevision = ~0ull;
    if (plannedRevision != listRevision) {
        // A canvas gone may come back at its address.
        plans.clear();
        plannedRevision = listRevision;
    }
    auto plan = std::find_if(plans.begin(), plans.end(),
                             [&](const Plan& p) { return p.canvas == &canvas; });
    if (plan == plans.end()) {
        plans.emplace_back().canvas = &canvas;
        plan = std::prev(plans.end());
    }
    if (plan->scene != Runtime::SceneVersion() || plan->activity != Runtime::ActivityVersion()) {
        plan->scene = Runtime::SceneVersion();
        plan->activity = Runtime::ActivityVersion();
        plan->grids.clear();
        for (GridLayout* grid : GridList()) {
            if (!grid->IsAlive() || !grid->transform().IsChildOf(canvas.transform())) continue;
            if (grid->sceneObject().ActiveInHierarchy())
                plan->grids.emplace_back(Depth(grid->transform()), grid);
        }
        // Outer grids first: an inner grid lays out inside the cell the outer one gave it.
        InsertionSort(plan->grids,
                      [](const std::pair<int, GridLayout*>& entry) { return entry.first; });
    }
    for (const auto& [depth, grid] : plan->grids) grid->ApplyLayout();
}

}  // namespace engine
