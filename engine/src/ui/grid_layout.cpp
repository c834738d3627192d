#include "engine/ui/grid_layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "ui_draw_list.h"

namespace engine {

GridLayout::~GridLayout() { UIDrawList::Remove(*this); }

void GridLayout::OnAttached() {
    RectTransform::Of(sceneObject());
    UIDrawList::Add(*this);
}

GridLayout::Inputs GridLayout::CurrentInputs() const {
    Inputs inputs{RectTransform::Revision(), Runtime::ActivityVersion(), Runtime::SceneVersion(),
                  settings_, 0};
    for (const Transform* child : transform().Children())
        inputs.children = std::max(inputs.children, child->StampBelow(transform()));
    return inputs;
}

void GridLayout::ApplyLayout() {
    if (!IsAlive()) return;
    // Asked every frame; laid out only when something it reads changed.
    if (laidOut_ && *laidOut_ == CurrentInputs()) return;
    LayOut();
    laidOut_ = CurrentInputs();
}

void GridLayout::LayOut() {
    const Rect rect = RectTransform::Of(sceneObject()).Rect();
    // The list keeps its storage from one layout to the next.
    static thread_local std::vector<RectTransform*> children;
    children.clear();
    for (const Transform* child : transform().Children()) {
        SceneObject& object = child->sceneObject();
        if (object.IsAlive() && object.ActiveSelf()) children.push_back(&RectTransform::Of(object));
    }
    const int count = static_cast<int>(children.size());
    if (count == 0) return;

    Vector2 cell = cellSize_;
    Vector2 spacing = spacing_;
    int columns = constraintCount_;
    if (columns <= 0) {
        const float step = cell.x + spacing.x;
        columns = step > 0.0f
                      ? static_cast<int>(std::floor((rect.width + spacing.x + 0.001f) / step))
                      : count;
    }
    columns = std::clamp(columns, 1, count);
    if (shrinkToFit_) {
        // The scale each number of rows allows; the largest wins.
        const auto scaleFor = [&](int rows) {
            const int across = (count + rows - 1) / rows;
            const float width = across * cellSize_.x + (across - 1) * spacing_.x;
            const float height = rows * cellSize_.y + (rows - 1) * spacing_.y;
            return std::min(width > 0.0f ? rect.width / width : 1.0f,
                            height > 0.0f ? rect.height / height : 1.0f);
        };
        int bestRows = 1;
        float best = scaleFor(1);
        for (int rows = 2; rows <= count; ++rows) {
            if (const float scale = scaleFor(rows); scale > best) {
                best = scale;
                bestRows = rows;
            }
        }
        const float scale = std::clamp(best, 0.0f, 1.0f);
        if (scale < 1.0f) {
            cell = cellSize_ * scale;
            spacing = spacing_ * scale;
            columns = (count + bestRows - 1) / bestRows;
        }
    }
    const int rows = (count + columns - 1) / columns;
    const Vector2 required{columns * cell.x + (columns - 1) * spacing.x,
                           rows * cell.y + (rows - 1) * spacing.y};
    const int anchor = static_cast<int>(childAlignment_);
    // Offsets of the block from the rect's top-left corner, x right and y down.
    const float startX = (rect.width - required.x) * static_cast<float>(anchor % 3) * 0.5f;
    // The anchor's row (0 upper, 1 middle, 2 lower), a whole number.
    const int anchorRow = anchor / 3;
    const float startY = (rect.height - required.y) * static_cast<float>(anchorRow) * 0.5f;

    for (int i = 0; i < count; ++i) {
        const int column = i % columns;
        const int row = i / columns;
        const float x = startX + static_cast<float>(column) * (cell.x + spacing.x);
        const float y = startY + static_cast<float>(row) * (cell.y + spacing.y);
        RectTransform& child = *children[static_cast<std::size_t>(i)];
        child.SetAnchorMin({0.0f, 1.0f});
        child.SetAnchorMax({0.0f, 1.0f});
        child.SetSizeDelta(cell);
        const Vector2 pivot = child.Pivot();
        // Anchored at the grid's top-left corner: the anchored position is
        // measured from there. Set straight on the transform, and only when it
        // moved, since this runs every frame.
        const Vector3 now = child.transform().LocalPosition();
        const Vector3 placed{rect.x + x + cell.x * pivot.x,
                             rect.y + rect.height - (y + cell.y * (1.0f - pivot.y)), now.z};
        if (placed != now) child.transform().SetLocalPosition(placed);
    }
}

}  // namespace engine
