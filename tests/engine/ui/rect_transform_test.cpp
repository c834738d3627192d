/*
 * Checks how a RectTransform turns anchors, pivot, size delta and anchored position into a local
 * position and a rect, against numbers worked out by hand. The fixture hangs a parent on the
 * canvas and a child on the parent; tests change the rects through their setters and read the
 * result back from Transform and Rect. The position is held in the Transform, so some tests also
 * go the other way, moving the Transform and reading the anchored position. The rest cover
 * resizing a parent, world coordinates and an object's second RectTransform.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "ui_fixture.h"

using namespace engine;
using namespace ui_testing;

namespace {

// Compares the axes separately within 0.001, since fractions such as 0.2f are not exact in binary.
// The checks are non-fatal, so a wrong x still lets y and the later cases report.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// A 400 × 200 parent, centred on the canvas, and a child in it.
class RectTransformTest : public UITest {
protected:
    void SetUp() override {
        // The base SetUp comes first because AddRect needs its canvas.
        UITest::SetUp();
        parent_ = &AddRect("parent", {0, 0}, {400, 200});
        child_ = &AddRect("child", {0, 0}, {100, 100}, &parent_->transform());
    }
    RectTransform& Parent() { return *parent_; }
    RectTransform& Child() { return *child_; }

private:
    RectTransform* parent_ = nullptr;
    RectTransform* child_ = nullptr;
};

TEST_F(RectTransformTest, AnchoredPositionIsThePivotsOffsetFromTheAnchors) {
    const struct {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        Vector2 local, size;
        Rect rect;
    } cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 50},
         {10, 20},
         {10, 20},
         {100, 50},
         {-50, -25, 100, 50}},
        {"bottom-left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {100, 50},
         {5, 5},
         {-195, -95},
         {100, 50},
         {0, 0, 100, 50}},
        {"top-right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {100, 50},
         {-10, -10},
         {190, 90},
         {100, 50},
         {-100, -50, 100, 50}},
        {"stretched both ways",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-20, -40},
         {0, 0},
         {0, 0},
         {380, 160},
         {-190, -80, 380, 160}},
        {"stretched across, pivot on the left",
         {0, 0.5f},
         {1, 0.5f},
         {0, 0.5f},
         {0, 30},
         {0, 0},
         {-200, 0},
         {400, 30},
         {0, -15, 400, 30}},
        {"part of the parent, pivot bottom-right",
         {0.2f, 0},
         {0.6f, 1},
         {1, 0},
         {10, 0},
         {3, 4},
         {43, -96},
         {170, 200},
         {-170, 0, 170, 200}},
    };
    for (const auto& c : cases) {
        // The cases share one child, and each leaves it shifted by (7, -3), so the five inputs are
        // set afresh every time.
        RectTransform& child = Child();
        child.SetAnchorMin(c.anchorMin);
        child.SetAnchorMax(c.anchorMax);
        child.SetPivot(c.pivot);
        child.SetSizeDelta(c.sizeDelta);
        child.SetAnchoredPosition(c.anchored);
        // The reference point lies between the anchors at the pivot's fraction, and the anchored
        // position is added to it. In the last case the anchors span x -120 to 40; pivot x 1 picks
        // 40, and 40 + 3 = 43. In y, pivot 0 picks -100, and -100 + 4 = -96.
        ExpectNear(child.transform().LocalPosition().XY(), c.local, c.what);
        // The size is the span between the anchors plus the size delta: in the last case 0.4 × 400
        // + 10 = 170.
        ExpectNear(child.Size(), c.size, c.what);
        // The rect is relative to the pivot, so its minimum is minus pivot times size: -1 × 170 =
        // -170 in the last case.
        ExpectNear(child.Rect().Min(), c.rect.Min(), c.what);
        ExpectNear(child.Rect().Size(), c.rect.Size(), c.what);
        // The transform is where the anchored position lives.
        child.transform().SetLocalPosition({c.local.x + 7, c.local.y - 3, 0});
        ExpectNear(child.AnchoredPosition(), {c.anchored.x + 7, c.anchored.y - 3}, c.what);
    }
}

TEST_F(RectTransformTest, AnchorPivotAndSizeChangesKeepTheAnchoredPosition) {
    RectTransform& child = Child();
    child.SetAnchorMin({0, 0});
    child.SetAnchorMax({1, 1});
    child.SetSizeDelta({0, 0});
    child.SetAnchoredPosition({0, 0});
    // Stretched over the parent; moving the pivot keeps it there.
    child.SetPivot({0, 0});
    // The local position did move, from the parent's centre to its corner (-200, -100), because
    // the pivot now picks that corner. Adding it to the rect's minimum and maximum gives the edges
    // in the parent's space.
    ExpectNear(child.AnchoredPosition(), {0, 0}, "pivot");
    ExpectNear(child.transform().LocalPosition().XY() + child.Rect().Min(), {-200, -100}, "pivot");
    ExpectNear(child.transform().LocalPosition().XY() + child.Rect().Max(), {200, 100}, "pivot");

    child.SetAnchoredPosition({12, -8});
    // Between these two calls the anchors span 0.5 to 1; the anchored position has to survive that
    // state too.
    child.SetAnchorMin({0.5f, 0.5f});
    child.SetAnchorMax({0.5f, 0.5f});
    child.SetSizeDelta({50, 60});
    ExpectNear(child.AnchoredPosition(), {12, -8}, "anchors and size");
    ExpectNear(child.transform().LocalPosition().XY(), {12, -8}, "anchors and size");
}

TEST_F(RectTransformTest, ABannerSlidesInByInterpolatingItsAnchors) {
    // Directly on the canvas: its parent rect is the canvas, 1080 × 1920.
    RectTransform& banner = AddRect("banner", {0, 0}, {0, 0});
    const struct {
        float t;
        float left, right;
    } cases[] = {{0.0f, -1620, -540}, {0.5f, -1080, 0}, {1.0f, -540, 540}};
    for (const auto& c : cases) {
        // Both anchors move by the same amount, so the width stays 1080, and anchors outside 0 to
        // 1 must not be clamped. At t = 0 the left edge is -540 - 1080 = -1620.
        banner.SetAnchorMin({-1 + c.t, 0});
        banner.SetAnchorMax({c.t, 1});
        const Vector2 at = banner.transform().LocalPosition().XY();
        EXPECT_NEAR(at.x + banner.Rect().XMin(), c.left, 1e-3f) << c.t;
        EXPECT_NEAR(at.x + banner.Rect().XMax(), c.right, 1e-3f) << c.t;
        EXPECT_NEAR(at.y + banner.Rect().YMin(), -960, 1e-3f) << c.t;
        EXPECT_NEAR(at.y + banner.Rect().YMax(), 960, 1e-3f) << c.t;
    }
}

TEST_F(RectTransformTest, ChildrenKeepTheirAnchoredPositionsWhenTheParentResizes) {
    RectTransform& child = Child();
    child.SetAnchorMin({1, 1});
    child.SetAnchorMax({1, 1});
    child.SetAnchoredPosition({-10, -10});
    RectTransform& grandchild = AddRect("grandchild", {0, 0}, {20, 20}, &child.transform());
    grandchild.SetAnchorMin({0, 0});
    grandchild.SetAnchorMax({0, 0});
    grandchild.SetAnchoredPosition({4, 4});

    Parent().SetSizeDelta({600, 300});
    // The parent's top-right corner is now (300, 150), and ten units in from it is (290, 140).
    ExpectNear(child.transform().LocalPosition().XY(), {290, 140}, "child");
    child.SetSizeDelta({200, 100});
    // The child's bottom-left corner is now (-100, -50) from its centred pivot; adding (4, 4)
    // gives (-96, -46).
    ExpectNear(grandchild.transform().LocalPosition().XY(), {-96, -46}, "grandchild");
}

TEST_F(RectTransformTest, MovingTheTransformInTheWorldMovesTheRect) {
    // 20 world units over 1920 canvas units: one world unit is 96 canvas units.
    RectTransform& widget = AddRect("widget", {0, 0}, {100, 100});
    widget.transform().SetPosition({1.5f, -2.0f, 0});
    // 1.5 × 96 = 144 and -2 × 96 = -192.
    ExpectNear(widget.AnchoredPosition(), {144, -192}, "world to anchored");
    widget.SetAnchoredPosition({-96, 480});
    ExpectNear(widget.transform().Position().XY(), {-1, 5}, "anchored to world");

    Vector3 corners[4];
    widget.GetWorldCorners(corners);
    ExpectNear(corners[0].XY(), {-1 - 50 / 96.0f, 5 - 50 / 96.0f}, "bottom-left corner");
    ExpectNear(corners[2].XY(), {-1 + 50 / 96.0f, 5 + 50 / 96.0f}, "top-right corner");
}

TEST_F(RectTransformTest, AGraphicBringsOneAndASecondIsReportedAndIgnored) {
    SceneObject& object = CreateObject("widget", &CanvasTransform());
    auto& image = object.AddComponent<Image>();
    RectTransform* first = object.GetComponent<RectTransform>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(&image.rectTransform(), first);
    LogCapture log;
    // The call still returns a component to work on, so giving it another size shows that the
    // first one's (100, 100) is left alone.
    object.AddComponent<RectTransform>().SetSizeDelta({7, 7});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "already has a RectTransform"));
    EXPECT_EQ(image.rectTransform().SizeDelta(), (Vector2{100, 100}));
}

}  // namespace
