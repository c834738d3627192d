/*
 * Checks where GridLayout puts its children and when it does so. The fixture builds one grid with
 * five cells parked far outside it at 1 × 1, so a cell that was not laid out shows at once. Tests
 * change the grid or its cells, then either run frames, which lay out what changed, or call
 * ApplyLayout directly, and compare corners in the grid's own space. A last test uses a separate
 * row that shrinks its cells to fit.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "ui_fixture.h"

using namespace engine;
using namespace ui_testing;

namespace {

// A 500 × 300 grid, centred, with five cells of 80 × 60 and spacing 10 × 20.
class GridLayoutTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // Grid and cells belong to the scene; the fixture just keeps pointers to them.
        RectTransform& rect = AddRect("grid", {0, 0}, {500, 300});
        grid_ = &rect.sceneObject().AddComponent<GridLayout>();
        grid_->SetCellSize({80, 60});
        grid_->SetSpacing({10, 20});
        for (int i = 0; i < 5; ++i) {
            cells_.push_back(
                &AddRect("cell " + std::to_string(i), {999, 999}, {1, 1}, &rect.transform()));
        }
    }
    GridLayout& Grid() { return *grid_; }
    // The top-left corner of a cell, in the grid's space.
    Vector2 CornerOf(int i) const {
        // Rect() is measured from the cell's pivot, so adding the local position gives the true
        // edge whatever the pivot is. That lets a test change a pivot and still compare corners.
        const RectTransform& cell = *cells_[static_cast<std::size_t>(i)];
        const Vector2 at = cell.transform().LocalPosition().XY();
        return {at.x + cell.Rect().XMin(), at.y + cell.Rect().YMax()};
    }
    RectTransform& Cell(int i) { return *cells_[static_cast<std::size_t>(i)]; }

private:
    GridLayout* grid_ = nullptr;
    std::vector<RectTransform*> cells_;
};

// Cells step by 80 + 10 across and 60 + 20 down. With a column count of 0 the width decides: five
// cells take 5 * 80 + 4 * 10 = 440 of 500, and a sixth would need 530.
TEST_F(GridLayoutTest, CellsGoRowByRowFromTheUpperLeft) {
    // The grid spans x -250 .. 250, y -150 .. 150.
    const struct {
        const char* what;
        int columns;
        TextAnchor alignment;
        std::vector<Vector2> corners;
    } cases[] = {
        {"as many as fit: five",
         0,
         TextAnchor::UpperLeft,
         {{-250, 150}, {-160, 150}, {-70, 150}, {20, 150}, {110, 150}}},
        {"three columns",
         3,
         TextAnchor::UpperLeft,
         {{-250, 150}, {-160, 150}, {-70, 150}, {-250, 70}, {-160, 70}}},
        {"three columns, centred",
         3,
         TextAnchor::MiddleCenter,
         {{-130, 70}, {-40, 70}, {50, 70}, {-130, -10}, {-40, -10}}},
        {"a row of five, centred",
         5,
         TextAnchor::MiddleCenter,
         {{-220, 30}, {-130, 30}, {-40, 30}, {50, 30}, {140, 30}}},
        {"three columns, lower right",
         3,
         TextAnchor::LowerRight,
         {{-10, -10}, {80, -10}, {170, -10}, {-10, -90}, {80, -90}}},
    };
    for (const auto& c : cases) {
        Grid().SetConstraintCount(c.columns);
        Grid().SetChildAlignment(c.alignment);
        // The setters are followed by a frame, in which the canvas lays the grid out again.
        Frames(1);
        for (int i = 0; i < 5; ++i) {
            const Vector2 corner = CornerOf(i);
            EXPECT_NEAR(corner.x, c.corners[static_cast<std::size_t>(i)].x, 1e-3f)
                << c.what << " " << i;
            EXPECT_NEAR(corner.y, c.corners[static_cast<std::size_t>(i)].y, 1e-3f)
                << c.what << " " << i;
            EXPECT_EQ(Cell(i).Size(), (Vector2{80, 60}));
        }
    }
}

TEST_F(GridLayoutTest, OnlyActiveChildrenTakeCellsAndTheirPivotsStay) {
    // Five columns keep everything in one row, so x alone tells which place a cell got.
    Grid().SetConstraintCount(5);
    // With cell 1 off, cells 0, 2, 3 and 4 take places 0 to 3, which puts cell 2 at -250 + 90 =
    // -160 and cell 4 at -250 + 3 * 90 = 20.
    Cell(1).sceneObject().SetActive(false);
    Cell(2).SetPivot({0, 0});
    Grid().ApplyLayout();
    EXPECT_NEAR(CornerOf(2).x, -160, 1e-3f) << "in the second cell";
    EXPECT_EQ(Cell(2).Pivot(), (Vector2{0, 0}));
    // The layout sets the anchors to the grid's upper left corner but leaves the pivot as it was
    // given.
    EXPECT_EQ(Cell(2).AnchorMin(), (Vector2{0, 1}));
    EXPECT_NEAR(CornerOf(4).x, -70 + 90, 1e-3f);
    // The order is now 2, 3, 4, 0, so cell 0 moves from the first place to the fourth.
    Cell(0).transform().SetAsLastSibling();
    Grid().ApplyLayout();
    EXPECT_NEAR(CornerOf(0).x, -250 + 3 * 90, 1e-3f) << "sibling order";
}

// Laid out only when something it reads changed, so a frame where nothing
// did leaves the cells untouched; a cell moved away, a narrower rect or a
// cell switched off are laid out again at once.
TEST_F(GridLayoutTest, LaysOutAgainOnlyWhenWhatItReadsChanges) {
    Frames(1);
    // The stamp shows whether the transform was set at all, which comparing positions would miss
    // if the same values were written again.
    const std::uint64_t stamp = Cell(3).transform().WorldStamp();
    Frames(3);
    EXPECT_EQ(Cell(3).transform().WorldStamp(), stamp) << "nothing changed, nothing set";

    // Here a cell changes and the grid does not, so the layout must also notice its children's
    // positions. Place 3 in a row of five is at -250 + 3 * 90 = 20.
    Cell(3).transform().SetLocalPosition({999, 999, 0});
    Frames(1);
    EXPECT_NEAR(CornerOf(3).x, 20, 1e-3f) << "put back in its cell";

    // 300 holds three cells (260) but not four (350). Cell 3 becomes the first of the second row,
    // at x -150 and y 150 - 80 = 70.
    RectTransform::Of(Grid().sceneObject()).SetSizeDelta({300, 300});
    Frames(1);
    EXPECT_NEAR(CornerOf(3).x, -150, 1e-3f) << "three a row in 300";
    EXPECT_NEAR(CornerOf(3).y, 70, 1e-3f);

    // Places close up: cell 3 is now third in the first row, at -150 + 2 * 90 = 30.
    Cell(0).sceneObject().SetActive(false);
    Frames(1);
    EXPECT_NEAR(CornerOf(3).x, 30, 1e-3f) << "a cell on: the third of the first row";
    EXPECT_NEAR(CornerOf(3).y, 150, 1e-3f);

    // Which grids a canvas holds is found again when the scene changes: one
    // that was off through frames lays out once it is switched on.
    RectTransform& late = AddRect("late grid", {0, 0}, {500, 300});
    late.sceneObject().AddComponent<GridLayout>().SetCellSize({80, 60});
    RectTransform& lateCell = AddRect("late cell", {999, 999}, {1, 1}, &late.transform());
    late.sceneObject().SetActive(false);
    // These frames pass while the grid is off, so it has to be found after it is switched on, not
    // when it was added.
    Frames(2);
    late.sceneObject().SetActive(true);
    Frames(1);
    EXPECT_NEAR(lateCell.transform().LocalPosition().x + lateCell.Rect().XMin(), -250, 1e-3f)
        << "a grid switched on lays out";
}

// A row of hearts as the match shows them, 560 × 88 with cells of 96 × 88:
// whatever the count, every cell stays in the rect, at one size of the same
// shape, full size while they fit.
TEST_F(UITest, AGridThatShrinksToFitKeepsEveryChildInsideItsRect) {
    RectTransform& rect = AddRect("row", {0, 0}, {560, 88});
    auto& grid = rect.sceneObject().AddComponent<GridLayout>();
    grid.SetCellSize({96, 88});
    grid.SetSpacing({10, 0});
    grid.SetChildAlignment(TextAnchor::MiddleLeft);
    grid.SetShrinkToFit(true);
    std::vector<RectTransform*> cells;
    // A width of 0 means that the exact size is not checked. Five cells take 5 * 96 + 4 * 10 = 520
    // of 560 and stay at 96. Six need 626, so cells and spacing shrink by 560 / 626, to about 85.9
    // wide; ten need 1050 and come to 51.2.
    const struct {
        int count;
        float width;  // of each cell
    } cases[] = {{1, 96},
                 {5, 96},
                 {6, 560.0f / (6 * 96 + 5 * 10) * 96},
                 {10, 560.0f / (10 * 96 + 9 * 10) * 96},
                 {37, 0},
                 {100, 0}};
    for (const auto& c : cases) {
        // Cells carry over from case to case and none is removed, so the counts in the table must
        // rise.
        while (static_cast<int>(cells.size()) < c.count) {
            cells.push_back(&AddRect("heart " + std::to_string(cells.size()), {999, 999}, {1, 1},
                                     &rect.transform()));
        }
        Frames(1);
        const Vector2 size = cells[0]->Size();
        if (c.width > 0) {
            EXPECT_NEAR(size.x, c.width, 1e-2f) << c.count;
        }
        EXPECT_LE(size.x, 96.0f) << c.count;
        // Width and height shrink by the same factor, so the shape of 96 × 88 is kept.
        EXPECT_NEAR(size.y / size.x, 88.0f / 96.0f, 1e-3f) << c.count;
        for (int i = 0; i < c.count; ++i) {
            const RectTransform& cell = *cells[static_cast<std::size_t>(i)];
            EXPECT_EQ(cell.Size(), size) << c.count;
            const Vector2 at = cell.transform().LocalPosition().XY();
            // The row is centred on its origin, so its edges are at ±280 and ±44; the small slack
            // is for float rounding.
            EXPECT_GE(at.x + cell.Rect().XMin(), -280.0f - 1e-3f) << c.count << " " << i;
            EXPECT_LE(at.x + cell.Rect().XMax(), 280.0f + 1e-3f) << c.count << " " << i;
            EXPECT_GE(at.y + cell.Rect().YMin(), -44.0f - 1e-3f) << c.count << " " << i;
            EXPECT_LE(at.y + cell.Rect().YMax(), 44.0f + 1e-3f) << c.count << " " << i;
        }
    }
}

}  // namespace
