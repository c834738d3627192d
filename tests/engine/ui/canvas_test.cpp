/*
 * Checks how the canvas is placed on the screen and in the world, mostly by rendering a frame and
 * reading its pixels. The canvas is 1080 by 1920 units with its origin in the middle, fitted into
 * a view of that shape centred on the screen, and it moves and scales with the main camera. Tests
 * set the screen and camera first, run a frame where world positions depend on them, then compare.
 * The rest covers clipping at the view's edges and the order in which canvases and world sprites
 * are drawn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "ui_fixture.h"

using namespace engine;
using namespace ui_testing;

namespace {

class CanvasTest : public UITest {
protected:
    // The smallest box holding every pixel of that colour in the last frame.
    RectInt BoxOf(std::uint32_t rgba) {
        // Renders a new frame on each call, so changes made since the last one are included.
        const SoftwareCanvas& frame = Render();
        // Starts inside out, so that the first matching pixel sets all four edges. If none
        // matches, x1 is still -1 and the result is an empty box.
        int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
        for (int y = 0; y < frame.Height(); ++y) {
            for (int x = 0; x < frame.Width(); ++x) {
                // Sets the low byte, the alpha, to 255 before comparing, so a pixel's alpha is
                // ignored. The colour passed in must have full alpha, or nothing can match.
                if ((frame.PixelAt(x, y) | 0xff) != rgba) continue;
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
        // The edges are inclusive, hence the + 1: pixels 3 to 5 make a width of 3.
        return x1 < 0 ? RectInt{} : RectInt{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }
};

// In the half size row a canvas unit is half a pixel. The screen centre is (270, 480), so (135,
// 720) is 135 pixels left and 240 up, which gives (-270, 480).
TEST_F(CanvasTest, ScreenAndCanvasPointsMapBothWaysOnEveryScreenShape) {
    const struct {
        const char* what;
        int width, height;
        Vector2 screen, canvas;
    } cases[] = {
        {"portrait centre", 1080, 1920, {540, 960}, {0, 0}},
        {"portrait corner", 1080, 1920, {0, 0}, {-540, -960}},
        {"portrait far corner", 1080, 1920, {1080, 1920}, {540, 960}},
        {"half size", 540, 960, {135, 720}, {-270, 480}},
        // 1920 × 1080: a 608-pixel-wide view from x = 656.
        {"landscape, view's corner", 1920, 1080, {656, 0}, {-540, -960}},
        {"landscape, view's centre", 1920, 1080, {960, 540}, {0, 0}},
        // 1080 × 2400: a 1920-pixel-tall view from y = 240.
        {"tall, view's corner", 1080, 2400, {0, 240}, {-540, -960}},
        {"tall, view's top", 1080, 2400, {540, 2160}, {0, 960}},
    };
    for (const auto& c : cases) {
        UseScreen(c.width, c.height);
        const Vector2 canvas = Canvas::ScreenToCanvasPoint(c.screen);
        // Up to one unit of error is allowed because the view has whole pixels: 1080 * 9 / 16 is
        // 607.5 but 608 are used. The way back starts from the computed point, so it can be held
        // to a hundredth of a pixel.
        EXPECT_NEAR(canvas.x, c.canvas.x, 1.0f) << c.what;
        EXPECT_NEAR(canvas.y, c.canvas.y, 1.0f) << c.what;
        const Vector2 back = Canvas::CanvasToScreenPoint(canvas);
        EXPECT_NEAR(back.x, c.screen.x, 1e-2f) << c.what;
        EXPECT_NEAR(back.y, c.screen.y, 1e-2f) << c.what;
    }
}

TEST_F(CanvasTest, TheCanvasFollowsTheCameraSoWidgetsHaveWorldPositions) {
    const struct {
        const char* what;
        int width, height;
        Vector3 camera;
        float size;
    } cases[] = {
        {"portrait", 270, 480, {0, 0, 0}, 10},
        {"moved and zoomed camera", 270, 480, {3, -2, -10}, 5},
        {"landscape screen", 640, 360, {1, 1, -10}, 10},
        {"tall screen", 300, 700, {0, 4, -10}, 8},
    };
    for (const auto& c : cases) {
        UseScreen(c.width, c.height);
        MainCamera().transform().SetPosition(c.camera);
        MainCamera().SetOrthographicSize(c.size);
        RectTransform& widget = AddRect("widget", {300, -450}, {10, 10});
        // The canvas takes up the camera's new place and zoom during a frame; before it, the
        // positions below would be those of the old camera.
        Frames(1);
        // The camera shows twice its orthographic size in height, spread over the canvas height.
        // At size 10 a unit is 20 / 1920, about 0.0104, so the widget's 300 units are 3.125 in the
        // world.
        const float unit = 2 * c.size / Canvas::ReferenceHeight;
        EXPECT_NEAR(CanvasTransform().Position().x, c.camera.x, 1e-4f) << c.what;
        EXPECT_NEAR(CanvasTransform().Position().y, c.camera.y, 1e-4f) << c.what;
        EXPECT_NEAR(CanvasTransform().LocalScale().x, unit, 1e-7f) << c.what;
        const Vector3 world = widget.transform().Position();
        EXPECT_NEAR(world.x, c.camera.x + 300 * unit, 1e-4f) << c.what;
        EXPECT_NEAR(world.y, c.camera.y - 450 * unit, 1e-4f) << c.what;
        // The camera shows it where the canvas says it is.
        const Vector3 seen = MainCamera().WorldToScreenPoint(world);
        const Vector2 expected = Canvas::CanvasToScreenPoint({300, -450});
        EXPECT_NEAR(seen.x, expected.x, 1e-2f) << c.what;
        EXPECT_NEAR(seen.y, expected.y, 1e-2f) << c.what;
    }
}

// Draws a red square first as a world sprite, then as a plain image, then as an image with a
// sprite, and expects the same box of pixels each time.
TEST_F(CanvasTest, AnImageAndASpriteAtOneWorldPointCoverTheSamePixels) {
    const struct {
        const char* what;
        int width, height;
        Vector3 camera;
        Vector3 point;
    } cases[] = {
        {"portrait", 270, 480, {0, 0, -10}, {1.5f, 2.25f, 0}},
        {"letterboxed, camera moved", 500, 480, {-2, 3, -10}, {-3.3f, 0.7f, 0}},
    };
    for (const auto& c : cases) {
        UseScreen(c.width, c.height);
        MainCamera().transform().SetPosition(c.camera);
        // Two world units square: 192 canvas units.
        SceneObject& world = CreateObject("sprite");
        world.transform().SetPosition(c.point);
        auto& sprite = world.AddComponent<SpriteRenderer>();
        // One texture pixel at 0.5 pixels per unit is 2 world units wide. At an orthographic size
        // of 10 that equals 2 / (20 / 1920) = 192 canvas units, the size of the image below.
        sprite.SetSprite(Sprite::Create(Texture::FromPixels(1, 1, {Red}), {}, {0.5f, 0.5f}, 0.5f));
        const RectInt spriteBox = BoxOf(Red);
        // Switched off so that it cannot fill the box measured for the image.
        sprite.SetEnabled(false);

        Image& image = AddImage("image", {0, 0}, {192, 192}, {1, 0, 0, 1});
        // Runs before the position is set, because a world position is turned into a canvas one
        // through the canvas's current place.
        Frames(1);
        image.transform().SetPosition(c.point);
        const RectInt plainBox = BoxOf(Red);
        image.SetSprite(SolidSprite(Red));
        const RectInt imageBox = BoxOf(Red);
        // Without this, three empty boxes would count as equal.
        EXPECT_FALSE(spriteBox.IsEmpty()) << c.what;
        EXPECT_EQ(imageBox, spriteBox) << c.what;
        EXPECT_EQ(plainBox, spriteBox) << c.what << ": a plain rectangle";
    }
}

// The view spans pixels 65 to 334, as 480 * 9 / 16 = 270 and (400 - 270) / 2 = 65. The samples lie
// just inside the left edge and just outside both.
TEST_F(CanvasTest, TheUiIsClippedToTheCamerasViewOnALetterboxedScreen) {
    UseScreen(400, 480);  // a 270-pixel-wide view from x = 65
    // Much wider than the canvas's 1080 units, so it would run over both bars if nothing clipped
    // it.
    AddImage("wide", {0, 0}, {4000, 100}, {1, 1, 1, 1});
    const SoftwareCanvas& frame = Render();
    EXPECT_EQ(Rgb(frame.PixelAt(200, 240)), Rgb(White));
    EXPECT_EQ(Rgb(frame.PixelAt(66, 240)), Rgb(White));
    EXPECT_EQ(Rgb(frame.PixelAt(63, 240)), Rgb(Black)) << "the bar on the left";
    EXPECT_EQ(Rgb(frame.PixelAt(336, 240)), Rgb(Black)) << "the bar on the right";
}

TEST_F(CanvasTest, CanvasesDrawBySortingOrder) {
    Canvas& upper = CreateObject("upper canvas").AddComponent<Canvas>();
    // Added before the red image, so green on top can only come from the order of the canvases,
    // not from that of the images.
    AddImage("on top", {0, 0}, {200, 200}, {0, 1, 0, 1}, &upper.transform());
    AddImage("below", {0, 0}, {200, 200}, {1, 0, 0, 1});
    EXPECT_EQ(Rgb(Render().PixelAt(135, 240)), Rgb(Green)) << "same order: creation order";
    // Now below the main canvas, so the red image covers the green one.
    upper.SetSortingOrder(-1);
    EXPECT_EQ(Rgb(Render().PixelAt(135, 240)), Rgb(Red));
    MainCanvas().SetEnabled(false);
    EXPECT_EQ(Rgb(Render().PixelAt(135, 240)), Rgb(Green)) << "a disabled canvas draws nothing";
}

}  // namespace

namespace {

// Samples the middle, where the sprite is, and a corner, where only the backdrop is, then lays an
// ordinary canvas over both.
TEST_F(CanvasTest, ABackdropCanvasDrawsBehindTheWorldAndTheRestOverIt) {
    Canvas& backdrop = CreateObject("backdrop").AddComponent<Canvas>();
    backdrop.SetRendersBehindWorld(true);
    backdrop.SetSortingOrder(100);  // the side of the world decides before the order
    AddImage("sky", {0, 0}, {1080, 1920}, {0, 0, 1, 1}, &backdrop.transform());
    SceneObject& world = CreateObject("sprite");
    world.AddComponent<SpriteRenderer>().SetSprite(
        Sprite::Create(Texture::FromPixels(1, 1, {Red}), {}, {0.5f, 0.5f}, 0.5f));
    const SoftwareCanvas& behind = Render();
    EXPECT_EQ(Rgb(behind.PixelAt(135, 240)), Rgb(Red)) << "the world covers the backdrop";
    EXPECT_EQ(Rgb(behind.PixelAt(5, 5)), Rgb(Blue))
        << "the backdrop covers the camera's background";

    // 200 units against the sprite's 192, so it hides the sprite completely.
    AddImage("over", {0, 0}, {200, 200}, {0, 1, 0, 1});
    EXPECT_EQ(Rgb(Render().PixelAt(135, 240)), Rgb(Green)) << "an ordinary canvas covers the world";
}

}  // namespace
