/*
 * Saves frames through the headless backend and checks the files: their pixels, size,
 * repeatability and the errors of failed saves. PNGs are decoded with SDL_image for pixels and
 * sizes, or compared as raw bytes. The last test leaves files aside and checks when the backend
 * draws by itself: not until SetRenderEveryFrame is on, and then after Update. Tests that need a
 * certain screen size start the engine with it before they add objects.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/render/software_canvas.h"
#include "render_fixture.h"

using namespace engine;
using namespace render_testing;

namespace {

class SaveFrameTest : public RenderTest {
protected:
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
    // vector, not an error.
    static std::vector<char> ReadBytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The pixel of a PNG read back by SDL_image, as 0xRRGGBBAA.
    static std::uint32_t PngPixel(SDL_Surface& png, int x, int y) {
        Uint32 value = 0;
        // Assumes four bytes a pixel, which the caller has to check first. Rows are stepped by
        // pitch, as they may be padded, and SDL_GetRGBA then sorts out the surface's own channel
        // order.
        std::memcpy(&value, static_cast<std::uint8_t*>(png.pixels) + y * png.pitch + x * 4, 4);
        Uint8 r, g, b, a;
        SDL_GetRGBA(value, png.format, &r, &g, &b, &a);
        return (std::uint32_t{r} << 24) | (std::uint32_t{g} << 16) | (std::uint32_t{b} << 8) | a;
    }
};

// Moves its object one unit right per frame.
class Walker : public Behaviour {
protected:
    void Update() override { transform().SetPosition(transform().Position() + Vector3{1, 0, 0}); }
};

TEST_F(SaveFrameTest, WritesTheSceneAsAPng) {
    AddCamera();
    AddSprite("red", SolidSprite(Red), {-2, 5, 0});
    const auto path = Folder() / "frame.png";
    ASSERT_TRUE(Backend().SaveFrame(path, 90, 160));
    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 90);
    EXPECT_EQ(png->h, 160);
    ASSERT_EQ(png->format->BytesPerPixel, 4);
    // World (-2, 5) is 16 pixels left of the centre and 40 above it, and rows count downwards. The
    // square spans x from -3 to -1, so the centre itself shows the background.
    EXPECT_EQ(Hex(PngPixel(*png, 45 - 16, 80 - 40)), Hex(Red));
    EXPECT_EQ(Hex(PngPixel(*png, 45, 80)), Hex(Grey));
    SDL_FreeSurface(png);
}

TEST_F(SaveFrameTest, TakesTheScreenSizeUnlessToldOtherwise) {
    HeadlessBackend::Options options;
    options.screenWidth = 36;
    options.screenHeight = 64;
    StartEngine(options);
    // A size of 0 × 0 stands for the screen's. The last case repeats it to show that the explicit
    // 54 × 96 was not remembered.
    const struct {
        int width, height, expectedWidth, expectedHeight;
    } cases[] = {{0, 0, 36, 64}, {54, 96, 54, 96}, {0, 0, 36, 64}};
    for (const auto& c : cases) {
        const auto path = Folder() / "sized.png";
        ASSERT_TRUE(Backend().SaveFrame(path, c.width, c.height));
        SDL_Surface* png = IMG_Load(path.c_str());
        ASSERT_NE(png, nullptr);
        EXPECT_EQ(png->w, c.expectedWidth);
        EXPECT_EQ(png->h, c.expectedHeight);
        SDL_FreeSurface(png);
    }
}

TEST_F(SaveFrameTest, TheSameSceneGivesTheSameBytes) {
    AddCamera();
    AddSprite("quad", QuadrantSprite()).transform().SetEulerAngles({0, 0, 33});
    AddSprite("tinted", SolidSprite(White), {1, 3, 0}).SetColor({0.2f, 0.9f, 0.4f, 0.6f});
    ASSERT_TRUE(Backend().SaveFrame(Folder() / "a.png", 90, 160));
    // A save of another size in between shows that it leaves no trace in the next one.
    ASSERT_TRUE(Backend().SaveFrame(Folder() / "other size.png", 120, 100));
    ASSERT_TRUE(Backend().SaveFrame(Folder() / "b.png", 90, 160));
    const auto a = ReadBytes(Folder() / "a.png");
    // Two unreadable files would both read as empty and compare equal.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, ReadBytes(Folder() / "b.png"));
}

TEST_F(SaveFrameTest, FailuresReturnFalseWithAnError) {
    const struct {
        const char* what;
        std::filesystem::path path;
        int width, height;
    } cases[] = {
        {"no such folder", Folder() / "missing" / "frame.png", 90, 160},
        {"negative size", Folder() / "frame.png", -4, 160},
        {"too large", Folder() / "frame.png", 100000, 10},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case, so the count is of that save's errors alone.
        LogCapture log;
        EXPECT_FALSE(Backend().SaveFrame(c.path, c.width, c.height)) << c.what;
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << c.what;
    }
}

TEST_F(SaveFrameTest, FramesAreDrawnOnlyWhenAskedFor) {
    HeadlessBackend::Options options;
    options.screenWidth = FrameWidth;
    options.screenHeight = FrameHeight;
    StartEngine(options);
    AddCamera();
    AddSprite("walker", SolidSprite(Red), {-4, 0, 0}).sceneObject().AddComponent<Walker>();
    Frames(2);
    EXPECT_EQ(Backend().LastFrame(), nullptr);
    Backend().SetRenderEveryFrame(true);
    Frames(1);
    const SoftwareCanvas* frame = Backend().LastFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Width(), FrameWidth);
    // Drawn after the frame's Update: the walker has made three steps, to x = -1.
    EXPECT_EQ(Hex(frame->PixelAt(45 - 8, 80)), Hex(Red));
    // Drawn before the third Update, the walker would still be at x = -2, covering columns 21 to
    // 36: this pixel, 21, would be red and 37 grey.
    EXPECT_EQ(Hex(frame->PixelAt(45 - 8 * 3, 80)), Hex(Grey));
}

}  // namespace
