/*
 * Checks what a SpriteRenderer puts on screen by drawing frames and reading pixels at world points
 * or at exact columns and rows. The tests cover pose, size around the pivot, tint and blending,
 * stacking order, what hides a sprite, sub-rects and the camera's position. Most keep one scene
 * and change the renderer between frames, so they also show that a change reaches the next Render.
 * PixelAtWorld reads the last frame drawn, so Render has to come between a change and its check.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "render_fixture.h"

using namespace engine;
using namespace render_testing;

namespace {

class SpriteRendererTest : public RenderTest {};

// Colours by their place on the screen, not in the texture.
struct Quadrants {
    std::uint32_t topLeft, topRight, bottomLeft, bottomRight;
};

TEST_F(SpriteRendererTest, PoseOfTheObjectTurnsAndMirrorsThePicture) {
    // Positive z turns counter-clockwise: a quarter turn brings the texture's top-right green to
    // the top left and its top-left red to the bottom left. Half turns about x and y show the
    // sprite from behind, where it must still be drawn, mirrored.
    const struct {
        const char* what;
        Vector3 euler;
        Vector3 scale;
        Quadrants expected;
    } cases[] = {
        {"unturned", {0, 0, 0}, {1, 1, 1}, {Red, Green, Blue, White}},
        {"quarter turn", {0, 0, 90}, {1, 1, 1}, {Green, White, Red, Blue}},
        {"half turn about x", {180, 0, 0}, {1, 1, 1}, {Blue, White, Red, Green}},
        {"half turn about y", {0, 180, 0}, {1, 1, 1}, {Green, Red, White, Blue}},
        {"negative x scale", {0, 0, 0}, {-1, 1, 1}, {Green, Red, White, Blue}},
    };
    AddCamera();
    SpriteRenderer& renderer = AddSprite("quad", QuadrantSprite());
    for (const auto& c : cases) {
        // Both are set in each case, as the renderer is shared and the last case's pose would
        // carry over.
        renderer.transform().SetEulerAngles(c.euler);
        renderer.transform().SetLocalScale(c.scale);
        Render();
        // The picture spans -2 to 2 both ways, so these points are the middles of its quarters, 8
        // pixels from any edge between colours.
        const Quadrants seen{PixelAtWorld(-1, 1), PixelAtWorld(1, 1), PixelAtWorld(-1, -1),
                             PixelAtWorld(1, -1)};
        EXPECT_EQ(Hex(seen.topLeft), Hex(c.expected.topLeft)) << c.what;
        EXPECT_EQ(Hex(seen.topRight), Hex(c.expected.topRight)) << c.what;
        EXPECT_EQ(Hex(seen.bottomLeft), Hex(c.expected.bottomLeft)) << c.what;
        EXPECT_EQ(Hex(seen.bottomRight), Hex(c.expected.bottomRight)) << c.what;
    }
}

TEST_F(SpriteRendererTest, CoversExactlyItsWorldSizeAroundThePivot) {
    AddCamera();
    // 2 units square at (1, 1), pivot at its bottom-left: it spans (1, 1) to (3, 3),
    // which is columns 53..68 and rows 56..71.
    auto sprite = Sprite::Create(Texture::FromPixels(1, 1, {Red}), {}, {0, 0}, 0.5f);
    AddSprite("corner", sprite, {1, 1, 0});
    const SoftwareCanvas& frame = Render();
    // Two opposite corner pixels, then the first pixel outside each side, then the middle. An
    // error of one pixel in place or size would show.
    const struct {
        int x, y;
        std::uint32_t expected;
    } probes[] = {{53, 56, Red},  {68, 71, Red},  {52, 60, Grey}, {69, 60, Grey},
                  {60, 55, Grey}, {60, 72, Grey}, {60, 64, Red}};
    for (const auto& p : probes) {
        EXPECT_EQ(Hex(frame.PixelAt(p.x, p.y)), Hex(p.expected)) << p.x << ", " << p.y;
    }
}

TEST_F(SpriteRendererTest, NonUniformScaleStretchesTheQuad) {
    AddCamera();
    SpriteRenderer& renderer = AddSprite("bar", SolidSprite(White));
    renderer.transform().SetLocalScale({2, 0.5f, 1});
    Render();
    // 2 × 2 units scaled to 4 × 1.
    EXPECT_EQ(Hex(PixelAtWorld(1.8f, 0.1f)), Hex(White));
    // Unscaled, the square would end at 1 in each direction: x = -1.8 would be grey, and the point
    // at y = 0.7 below would be white.
    EXPECT_EQ(Hex(PixelAtWorld(-1.8f, -0.4f)), Hex(White));
    EXPECT_EQ(Hex(PixelAtWorld(0, 0.7f)), Hex(Grey));
    EXPECT_EQ(Hex(PixelAtWorld(2.2f, 0)), Hex(Grey));
}

TEST_F(SpriteRendererTest, TintMultipliesTheTextureAndItsAlphaBlends) {
    // Half-transparent white over the background's 0x40 gives 0.5 × 255 + 0.5 × 64, about 160 or
    // 0xa0, whether the alpha comes from the tint or from the texel. An alpha of 0 leaves the
    // background as it was.
    const struct {
        Color tint;
        std::uint32_t texel;
        std::uint32_t expected;  // over the grey background
    } cases[] = {
        {{1, 0.5f, 0.25f, 1}, White, 0xff8040ff}, {{1, 1, 1, 1}, 0x336699ff, 0x336699ff},
        {{0, 1, 0, 1}, 0x336699ff, 0x006600ff},   {{1, 1, 1, 0.5f}, White, 0xa0a0a0ff},
        {{1, 1, 1, 1}, 0xffffff80, 0xa0a0a0ff},   {{1, 1, 1, 0}, White, Grey},
    };
    AddCamera();
    SpriteRenderer& renderer = AddSprite("tinted", nullptr);
    for (const auto& c : cases) {
        renderer.SetSprite(SolidSprite(c.texel));
        renderer.SetColor(c.tint);
        Render();
        const std::uint32_t seen = PixelAtWorld(0, 0);
        // Blending rounds one way or the other in the last bit.
        for (int shift : {24, 16, 8}) {
            EXPECT_NEAR(static_cast<int>((seen >> shift) & 0xff),
                        static_cast<int>((c.expected >> shift) & 0xff), 1)
                << Hex(seen) << " for texel " << Hex(c.texel);
        }
    }
}

TEST_F(SpriteRendererTest, SortingOrderThenCreationOrderDecidesWhatIsOnTop) {
    // The higher order wins whatever its sign, so -5 covers -6. On a tie the renderer created
    // later is on top.
    const struct {
        int firstOrder, secondOrder;
        std::uint32_t onTop;
    } cases[] = {{0, 0, Blue}, {1, 0, Red}, {0, 1, Blue}, {-5, -6, Red}, {3, 3, Blue}};
    AddCamera();
    SpriteRenderer& first = AddSprite("first (red)", SolidSprite(Red));
    SpriteRenderer& second = AddSprite("second (blue)", SolidSprite(Blue));
    for (const auto& c : cases) {
        first.SetSortingOrder(c.firstOrder);
        second.SetSortingOrder(c.secondOrder);
        Render();
        EXPECT_EQ(Hex(PixelAtWorld(0, 0)), Hex(c.onTop)) << c.firstOrder << " vs " << c.secondOrder;
    }
}

TEST_F(SpriteRendererTest, OnlyEnabledLiveRenderersOfActiveObjectsDraw) {
    enum class Hide {
        Nothing,
        DisableRenderer,
        DeactivateObject,
        DeactivateParent,
        DestroyObject,
        DestroyRenderer,
        NoSprite
    };
    const struct {
        Hide hide;
        std::uint32_t expected;
    } cases[] = {
        {Hide::Nothing, Red},           {Hide::DisableRenderer, Grey},
        {Hide::DeactivateObject, Grey}, {Hide::DeactivateParent, Grey},
        {Hide::DestroyObject, Grey},    {Hide::DestroyRenderer, Grey},
        {Hide::NoSprite, Grey},
    };
    for (const auto& c : cases) {
        // Starts over for each case, or the red sprite of the first would still show in those that
        // expect grey.
        StartEngine();
        AddCamera();
        SceneObject& parent = CreateObject("parent");
        SpriteRenderer& renderer = AddSprite("child", SolidSprite(Red));
        // The parent stays at the origin, so the child is still at the centre, where it is probed.
        renderer.transform().SetParent(&parent.transform());
        switch (c.hide) {
            // The control case: without it, grey everywhere could just mean that the scene never
            // draws.
            case Hide::Nothing: break;
            case Hide::DisableRenderer: renderer.SetEnabled(false); break;
            case Hide::DeactivateObject: renderer.sceneObject().SetActive(false); break;
            case Hide::DeactivateParent: parent.SetActive(false); break;
            case Hide::DestroyObject: Destroy(renderer.sceneObject()); break;
            case Hide::DestroyRenderer: Destroy(renderer); break;
            case Hide::NoSprite: renderer.SetSprite(nullptr); break;
        }
        // Drawn both before the destroyed are freed and after.
        Render();
        EXPECT_EQ(Hex(PixelAtWorld(0, 0)), Hex(c.expected)) << static_cast<int>(c.hide);
        // After this frame the renderer may be gone, so from here on the test reads pixels and
        // leaves the reference alone.
        Frames(1);
        Render();
        EXPECT_EQ(Hex(PixelAtWorld(0, 0)), Hex(c.expected)) << static_cast<int>(c.hide);
    }
}

TEST_F(SpriteRendererTest, SubRectDrawsOnlyItsPartOfTheTexture) {
    AddCamera();
    // The rect counts rows from the top: (1, 1) is the bottom-right texel.
    auto texture = Texture::FromPixels(2, 2, {Red, Green, Blue, White});
    const struct {
        RectInt rect;
        std::uint32_t expected;
    } cases[] = {
        {{0, 0, 1, 1}, Red}, {{1, 0, 1, 1}, Green}, {{0, 1, 1, 1}, Blue}, {{1, 1, 1, 1}, White}};
    SpriteRenderer& renderer = AddSprite("part", nullptr);
    for (const auto& c : cases) {
        // One texel at 0.25 pixels a unit is 1 / 0.25 = 4 units wide.
        renderer.SetSprite(Sprite::Create(texture, c.rect, {0.5f, 0.5f}, 0.25f));
        Render();
        // One texel at 4 units: every sample of the 32-pixel square shows it.
        EXPECT_EQ(Hex(PixelAtWorld(-1.9f, 1.9f)), Hex(c.expected));
        // The two probes are the square's opposite corner pixels, (29, 64) and (60, 95), where a
        // neighbouring texel would bleed in first.
        EXPECT_EQ(Hex(PixelAtWorld(1.9f, -1.9f)), Hex(c.expected));
    }
}

TEST_F(SpriteRendererTest, TheViewFollowsTheCameraPosition) {
    AddCamera({3, -2, -10});
    AddSprite("off centre", SolidSprite(Red), {3, -2, 0});
    Render();
    // PixelAtWorld reckons as if the camera were at the origin, so (0, 0) here is the centre of
    // the frame, which now shows world (3, -2). The square reaches 1 unit from there, so 1.5 is
    // background.
    EXPECT_EQ(Hex(PixelAtWorld(0, 0)), Hex(Red));
    EXPECT_EQ(Hex(PixelAtWorld(1.5f, 0)), Hex(Grey));
}

}  // namespace
