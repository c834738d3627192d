/*
 * Checks when graphics are drawn, with what alpha, and which canvas points hit them. Each test
 * builds a small tree, changes its properties step by step, and reads the result from the
 * graphic's own state, from a pixel of a rendered frame, or from a raycast through the Hit helper.
 * Pixels are 0xRRGGBBAA and the measured images are white on black, so the red byte alone gives
 * the alpha. The fade tests make a frame last one second, so frame counts stand for seconds.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_raycast.h"
#include "ui_fixture.h"

using namespace engine;
using namespace ui_testing;

namespace {

class GraphicTest : public UITest {
protected:
    // Looks for the graphic anywhere in the list of hits, not only on top, so one behind another
    // still counts and the order is not checked.
    bool Hit(const Graphic& graphic, Vector2 canvasPoint) {
        const auto hits = UIRaycastAll(ScreenOf(canvasPoint));
        return std::find(hits.begin(), hits.end(), &graphic) != hits.end();
    }
};

TEST_F(GraphicTest, CanvasGroupAlphasMultiplyDownTheirSubtree) {
    RectTransform& outer = AddRect("outer", {0, 0}, {800, 800});
    RectTransform& inner = AddRect("inner", {0, 0}, {800, 800}, &outer.transform());
    Image& image = AddImage("image", {0, 0}, {400, 400}, {1, 1, 1, 1}, &inner.transform());
    Image& outside = AddImage("outside", {0, 600}, {200, 200});
    auto& outerGroup = outer.sceneObject().AddComponent<CanvasGroup>();
    auto& innerGroup = inner.sceneObject().AddComponent<CanvasGroup>();
    // The drawn alpha is the product of both groups: 0.5 × 0.5 gives 0.25, about 64 in the red
    // byte. The last row is out of range, and 2 × -1 must come out as 0, not -2.
    const struct {
        float outer, inner, drawn;
    } cases[] = {{1, 1, 1}, {0.5f, 1, 0.5f}, {0.5f, 0.5f, 0.25f}, {0, 1, 0}, {2, -1, 0}};
    for (const auto& c : cases) {
        outerGroup.SetAlpha(c.outer);
        innerGroup.SetAlpha(c.inner);
        EXPECT_NEAR(image.DrawnColor().a, c.drawn, 1e-6f) << c.outer << " " << c.inner;
        EXPECT_EQ(outside.DrawnColor().a, 1.0f);
        Render();
        EXPECT_NEAR(static_cast<float>(PixelAtCanvas({0, 0}) >> 24), 255 * c.drawn, 2.0f)
            << c.outer << " " << c.inner;
    }
}

TEST_F(GraphicTest, AGroupThatDoesNotBlockRaycastsLetsThePointerThrough) {
    RectTransform& panel = AddRect("panel", {0, 0}, {800, 800});
    Image& inside = AddImage("inside", {0, 0}, {400, 400}, {1, 1, 1, 1}, &panel.transform());
    Image& below = AddImage("below", {0, 0}, {600, 600});
    below.transform().SetAsFirstSibling();
    auto& group = panel.sceneObject().AddComponent<CanvasGroup>();
    EXPECT_TRUE(Hit(inside, {0, 0}));
    group.SetBlocksRaycasts(false);
    EXPECT_FALSE(Hit(inside, {0, 0}));
    EXPECT_TRUE(Hit(below, {0, 0}));
    group.SetBlocksRaycasts(true);
    group.SetAlpha(0);
    EXPECT_TRUE(Hit(inside, {0, 0})) << "an invisible graphic still catches the pointer";
    // The group blocks raycasts again by now, so the miss comes from the graphic's own flag.
    inside.SetRaycastTarget(false);
    EXPECT_FALSE(Hit(inside, {0, 0}));
}

TEST_F(GraphicTest, HitsFollowTheRectThroughTheWholeWorldMatrix) {
    // 400 × 100 canvas units at (200, 0), pivot at its left end.
    Image& bar = AddImage("bar", {0, 0}, {400, 100});
    bar.rectTransform().SetPivot({0, 0.5f});
    // The bar covers x 0 .. 400 and y -50 .. 50, and each transform acts about its left end.
    // Tilted 60 degrees about x, its half height becomes 50 × cos 60 = 25, so y 20 hits and y 40
    // misses.
    const struct {
        const char* what;
        Vector3 euler, scale;
        Vector2 inside, outside;
    } cases[] = {
        {"upright", {0, 0, 0}, {1, 1, 1}, {350, 0}, {0, 80}},
        {"quarter turn", {0, 0, 90}, {1, 1, 1}, {0, 350}, {350, 0}},
        {"mirrored", {0, 180, 0}, {1, 1, 1}, {-350, 0}, {350, 0}},
        {"scaled", {0, 0, 0}, {0.5f, 2, 1}, {150, 90}, {250, 0}},
        {"foreshortened", {60, 0, 0}, {1, 1, 1}, {350, 20}, {350, 40}},
    };
    for (const auto& c : cases) {
        bar.transform().SetLocalEulerAngles(c.euler);
        bar.transform().SetLocalScale(c.scale);
        EXPECT_TRUE(Hit(bar, c.inside)) << c.what;
        EXPECT_FALSE(Hit(bar, c.outside)) << c.what;
    }
    bar.transform().SetLocalEulerAngles({90, 0, 0});
    EXPECT_FALSE(Hit(bar, {350, 0})) << "edge-on";
}

TEST_F(GraphicTest, OnlyGraphicsUnderAnEnabledCanvasAreDrawnOrHit) {
    Image& image = AddImage("image", {0, 0}, {400, 400});
    auto& loose = CreateObject("loose").AddComponent<Image>();
    EXPECT_TRUE(image.IsDrawn());
    EXPECT_FALSE(loose.IsDrawn()) << "no canvas above it";
    EXPECT_FALSE(Hit(loose, {0, 0}));
    MainCanvas().SetEnabled(false);
    EXPECT_FALSE(image.IsDrawn());
    EXPECT_FALSE(Hit(image, {0, 0}));
    // The canvas goes back on first, so that the inactive object alone explains the black pixel.
    MainCanvas().SetEnabled(true);
    image.sceneObject().SetActive(false);
    EXPECT_FALSE(image.IsDrawn());
    EXPECT_EQ(Rgb(Render().PixelAt(135, 240)), Rgb(Black));
}

// Frames of a whole second of real time: game time moves a third of that.
class CrossFadeTest : public GraphicTest {
protected:
    void SetUp() override {
        GraphicTest::SetUp();
        Backend().SetFrameDuration(TicksPerSecond);
    }
};

TEST_F(CrossFadeTest, AFadeRunsOnRealOrGameTimeAsAsked) {
    Image& image = AddImage("image", {0, 0}, {400, 400});
    const struct {
        bool ignoreTimeScale;
        float afterOneFrame;
    } cases[] = {{true, 0.5f}, {false, 1.0f - (1.0f / 3.0f) / 2.0f}};
    for (const auto& c : cases) {
        // The case before ended at alpha 0; a fade of no duration puts it back to 1 without
        // waiting for a frame.
        image.CrossFadeAlpha(1, 0, true);
        image.CrossFadeAlpha(0, 2, c.ignoreTimeScale);
        EXPECT_FLOAT_EQ(image.DrawnAlpha(), 1.0f);
        Frames(1);
        EXPECT_NEAR(image.DrawnAlpha(), c.afterOneFrame, 1e-4f) << c.ignoreTimeScale;
        // Seven frames make 7/3 = 2.33 seconds of game time, past the two the fade takes, so it is
        // over on either clock.
        Frames(6);
        EXPECT_FLOAT_EQ(image.DrawnAlpha(), 0.0f) << "it stops at its target";
    }
    EXPECT_EQ(image.GetColor().a, 1.0f) << "the colour itself is left alone";
    // The drawn alpha starts from 0 here, so a tenth of the way to 0.5 is 0.05.
    image.CrossFadeAlpha(0.5f, 10, true);
    Frames(1);
    Render();
    EXPECT_NEAR(static_cast<float>(PixelAtCanvas({0, 0}) >> 24), 255 * 0.05f, 2.0f)
        << "drawn with the faded alpha";
}

TEST_F(CrossFadeTest, ANewFadeStartsFromWhereTheRunningOneIs) {
    Text& text = AddRect("label", {0, 0}, {400, 100}).sceneObject().AddComponent<Text>();
    text.CrossFadeAlpha(0, 2, true);
    Frames(1);
    ASSERT_NEAR(text.DrawnAlpha(), 0.5f, 1e-4f);
    text.CrossFadeAlpha(1, 1, true);
    EXPECT_NEAR(text.DrawnAlpha(), 0.5f, 1e-4f) << "no jump";
    Frames(1);
    EXPECT_FLOAT_EQ(text.DrawnAlpha(), 1.0f);
    text.CrossFadeAlpha(0.25f, 0, true);
    EXPECT_FLOAT_EQ(text.DrawnAlpha(), 0.25f) << "no duration: at once";
}

}  // namespace
