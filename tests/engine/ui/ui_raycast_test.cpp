/*
 * Checks that a raycast lists the targets under a screen point from the topmost down, across
 * nested images, two canvases and a target that is no image. One scene is built and then changed
 * step by step, so each expectation depends on the changes before it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/ui_raycast.h"
#include "ui_fixture.h"

using namespace engine;
using namespace ui_testing;

namespace {

// Hit wherever the point is; its order of 1000 must put it before the images of both canvases.
class Shield : public Behaviour, public UIRaycastTarget {
public:
    bool RaycastHit(Vector2) const override { return true; }
    int RaycastOrder() const override { return 1000; }
};

class UIRaycastTest : public UITest {};

TEST_F(UIRaycastTest, EveryTargetUnderThePointIsListedTopmostFirst) {
    Canvas& upper = CreateObject("upper canvas").AddComponent<Canvas>();
    upper.SetSortingOrder(5);
    Image& back = AddImage("back", {0, 0}, {800, 800});
    Image& front = AddImage("front", {0, 0}, {400, 400});
    Image& child = AddImage("child of back", {0, 0}, {200, 200}, {1, 1, 1, 1}, &back.transform());
    Image& top =
        AddImage("on the upper canvas", {0, 0}, {100, 100}, {1, 1, 1, 1}, &upper.transform());
    // Covers 250 to 350, inside the back image but beyond the front one, which ends at 200.
    Image& elsewhere = AddImage("elsewhere", {300, 300}, {100, 100});
    auto& shield = CreateObject("shield").AddComponent<Shield>();

    // Drawn: back, its child, front, then the upper canvas; the shield is above all.
    const std::vector<const UIRaycastTarget*> expected{&shield, &top, &front, &child, &back};
    EXPECT_EQ(UIRaycastAll(ScreenOf({0, 0})), expected);
    EXPECT_EQ(UIRaycastAll(ScreenOf({300, 300})),
              (std::vector<const UIRaycastTarget*>{&shield, &elsewhere, &back}));

    // The first sibling is drawn first, so front falls behind back and back's child.
    front.transform().SetAsFirstSibling();
    // Once disabled it must leave the list, though RaycastHit would still say yes.
    shield.SetEnabled(false);
    EXPECT_EQ(UIRaycastAll(ScreenOf({0, 0})),
              (std::vector<const UIRaycastTarget*>{&top, &child, &back, &front}));
    // A canvas sorted lower takes its whole content behind the other canvas.
    upper.SetSortingOrder(-5);
    EXPECT_EQ(UIRaycastAll(ScreenOf({0, 0})),
              (std::vector<const UIRaycastTarget*>{&child, &back, &front, &top}));
    EXPECT_TRUE(UIRaycastAll(ScreenOf({500, -900})).empty());
}

}  // namespace
