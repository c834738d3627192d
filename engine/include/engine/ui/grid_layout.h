#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/vector2.h"
#include "engine/ui/text_anchor.h"

namespace engine {

// Lays the active direct children out in cells, row by row in sibling order:
// each child is anchored at the rect's top-left corner, sized to the cell
// and placed on it (its pivot is kept, so it still turns and scales about
// it). The block of cells is placed in the rect by the child alignment.
// Looked at every frame, after input and before drawing, and on
// ApplyLayout(); laid out again only when something it reads changed.
class GridLayout : public Component {
public:
    ~GridLayout() override;

    void SetCellSize(Vector2 size) {
        cellSize_ = size;
        ++settings_;
    }
    void SetSpacing(Vector2 spacing) {
        spacing_ = spacing;
        ++settings_;
    }
    // Columns; 0 puts as many in a row as fit the rect's width.
    void SetConstraintCount(int columns) {
        constraintCount_ = columns < 0 ? 0 : columns;
        ++settings_;
    }
    void SetChildAlignment(TextAnchor alignment) {
        childAlignment_ = alignment;
        ++settings_;
    }
    // Shrinking to fit: when the children at the cell size would overflow the
    // rect, cells and spacing shrink alike, as little as lets every child fit
    // (in as many rows as give the largest cells; the columns are then chosen
    // and the constraint count is not used). Never larger than the cell size.
    void SetShrinkToFit(bool shrink) {
        shrinkToFit_ = shrink;
        ++settings_;
    }

    void ApplyLayout();

protected:
    void OnAttached() override;

private:
    // What a layout reads: every rect, which objects are active and in what
    // order, its settings, its children's poses under it. The same as at the
    // end of the last layout, the children stand where it put them.
    struct Inputs {
        std::uint64_t rects = 0;
        std::uint64_t activity = 0;
        std::uint64_t scene = 0;
        std::uint64_t settings = 0;
        std::uint64_t children = 0;
        bool operator==(const Inputs&) const = default;
    };
    Inputs CurrentInputs() const;
    void LayOut();

    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_{0.0f, 0.0f};
    int constraintCount_ = 0;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    bool shrinkToFit_ = false;
    std::uint64_t settings_ = 0;
    std::optional<Inputs> laidOut_;
};

}  // namespace engine
