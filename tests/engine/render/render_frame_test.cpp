/*
 * Draws small scenes into a software canvas and reads pixels back to pin down how a whole frame is
 * put together: black bars, the camera's view, the world inside it, then registered passes before
 * or after the world. The fixture adds passes through the static RenderPasses calls and keeps
 * their tokens, so a test can swap its passes and teardown can take them out again. Passes paint a
 * small corner square, which lets one frame show both a pass, at (2, 2), and the world, at the
 * centre.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/render/render_context.h"
#include "engine/render/render_frame.h"
#include "engine/render/render_passes.h"
#include "render_fixture.h"

using namespace engine;
using namespace render_testing;

namespace {

class RenderFrameTest : public RenderTest {
protected:
    // Passes are registered through static calls, not on the fixture, so their tokens are handed
    // back here, before the base class tears down.
    void TearDown() override {
        for (const auto token : tokens_) RenderPasses::Remove(token);
        RenderTest::TearDown();
    }
    // A pass that fills the whole output with one colour.
    void AddFillPass(int order, std::uint32_t rgba, const Camera** sawCamera = nullptr) {
        // The pointer is copied into the pass, so the caller's variable must live until the last
        // frame drawn with it.
        tokens_.push_back(RenderPasses::Add(order, [rgba, sawCamera](const RenderContext& c) {
            if (sawCamera) *sawCamera = c.MainCamera();
            SDL_SetRenderDrawColor(c.Renderer(), rgba >> 24, (rgba >> 16) & 0xff,
                                   (rgba >> 8) & 0xff, 255);
            // Covers pixels 0 to 9 both ways, which leaves the centre of the frame to the world.
            const SDL_Rect square{0, 0, 10, 10};
            SDL_RenderFillRect(c.Renderer(), &square);
        }));
    }
    std::vector<RenderPasses::Token> tokens_;
};

TEST_F(RenderFrameTest, WithoutACameraTheFrameIsBlack) {
    AddSprite("unseen", SolidSprite(Red, 40));
    const SoftwareCanvas& frame = Render();
    const std::pair<int, int> probes[] = {{0, 0}, {45, 80}, {89, 159}};
    for (const auto& [x, y] : probes) EXPECT_EQ(Hex(frame.PixelAt(x, y)), Hex(Black));
}

TEST_F(RenderFrameTest, OtherShapesOfScreenGetBlackBarsAndTheWorldStaysInside) {
    // A 90 × 160 view fits each of these frames at full size, so the spare pixels are split in
    // two: (200 - 90) / 2 = 55 columns, or (200 - 160) / 2 = 20 rows.
    const struct {
        int width, height;
        RectInt view;  // top-down
    } cases[] = {
        {200, 160, {55, 0, 90, 160}}, {90, 200, {0, 20, 90, 160}}, {90, 160, {0, 0, 90, 160}}};
    AddCamera();
    // Larger than every frame here: anything outside the view would show in the bars.
    AddSprite("huge", SolidSprite(Red, 40));
    for (const auto& c : cases) {
        const SoftwareCanvas& frame = Render(c.width, c.height);
        const RectInt& v = c.view;
        // Two opposite corners of the view, then one pixel beyond each side. Where the view
        // touches the frame's edge, that pixel is off the canvas, such as x = -1, and 0 is
        // expected instead of a colour.
        const struct {
            int x, y;
            std::uint32_t expected;
        } probes[] = {
            {v.x, v.y, Red},
            {v.x + v.width - 1, v.y + v.height - 1, Red},
            {v.x - 1, v.y + v.height / 2, v.x > 0 ? Black : 0u},
            {v.x + v.width, v.y + v.height / 2, v.x + v.width < c.width ? Black : 0u},
            {v.x + v.width / 2, v.y - 1, v.y > 0 ? Black : 0u},
            {v.x + v.width / 2, v.y + v.height, v.y + v.height < c.height ? Black : 0u},
        };
        for (const auto& p : probes) {
            EXPECT_EQ(Hex(frame.PixelAt(p.x, p.y)), Hex(p.expected))
                << c.width << "x" << c.height << " at " << p.x << ", " << p.y;
        }
    }
}

TEST_F(RenderFrameTest, BackgroundFillsOnlyTheView) {
    Camera& camera = AddCamera();
    camera.SetBackgroundColor({0, 0, 1, 0.3f});  // alpha is ignored: the view is opaque
    const SoftwareCanvas& frame = Render(200, 160);
    EXPECT_EQ(Hex(frame.PixelAt(100, 80)), Hex(Blue));
    EXPECT_EQ(Hex(frame.PixelAt(10, 80)), Hex(Black));
    EXPECT_EQ(Hex(frame.PixelAt(190, 80)), Hex(Black));
}

// The world's sprite covers the whole frame: passes of a negative order,
// drawn behind it, do not show.
TEST_F(RenderFrameTest, ExtraPassesDrawBesideTheWorldInTheirOrder) {
    AddCamera();
    // Even a sorting order of 1000 does not lift a sprite over a pass of order 0: sorting orders
    // rank sprites among themselves.
    AddSprite("world", SolidSprite(Red, 40)).SetSortingOrder(1000);
    const struct {
        std::vector<std::pair<int, std::uint32_t>> passes;  // order, colour, in order of adding
        std::uint32_t expected;
    } cases[] = {
        {{}, Red},
        {{{0, Green}}, Green},
        {{{0, Green}, {0, Blue}}, Blue},
        {{{5, Green}, {-5, Blue}}, Green},
        {{{-5, Blue}, {5, Green}}, Green},
        {{{-5, Blue}}, Red},
    };
    for (const auto& c : cases) {
        // Clearing the tokens after removal keeps the next round and TearDown from removing the
        // same pass twice.
        for (const auto token : tokens_) RenderPasses::Remove(token);
        tokens_.clear();
        for (const auto& [order, colour] : c.passes) AddFillPass(order, colour);
        EXPECT_EQ(RenderPasses::Count(), c.passes.size());
        const SoftwareCanvas& frame = Render();
        EXPECT_EQ(Hex(frame.PixelAt(2, 2)), Hex(c.expected));
        EXPECT_EQ(Hex(frame.PixelAt(45, 80)), Hex(Red));
    }
}

TEST_F(RenderFrameTest, PassesDrawWithoutACameraToo) {
    // Had this started as null, the check below would pass even if the pass never ran.
    const Camera* seen = reinterpret_cast<const Camera*>(&tokens_);  // anything but null
    AddFillPass(0, Green, &seen);
    const SoftwareCanvas& frame = Render();
    EXPECT_EQ(seen, nullptr);
    EXPECT_EQ(Hex(frame.PixelAt(2, 2)), Hex(Green));
    EXPECT_EQ(Hex(frame.PixelAt(45, 80)), Hex(Black));
}

TEST_F(RenderFrameTest, ANullRendererIsRefusedWithAnError) {
    LogCapture log;
    RenderFrame(nullptr, 90, 160);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace
