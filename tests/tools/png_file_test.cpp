/*
 * Saves a small canvas as PNG and reads it back, once through SDL_image directly and once through
 * LoadPng, comparing 8-bit RGBA bytes. Further tests require equal canvases to give equal files,
 * and failures to throw a runtime_error, with the path in the message when saving. The fixture
 * creates a separate folder before each test and deletes it afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "assetgen/png_file.h"

namespace assetgen {
namespace {

// Frees a surface even when a failed ASSERT returns early from the test.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

class PngFile : public testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::path(testing::TempDir()) /
                  ("tessaro_png_" +
                   std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
                   "_" + std::to_string(getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
};

// Width and height differ, so swapped dimensions or a wrong row length show up. The gradient's
// alpha runs from 1.0 to 0.4, which exercises partial transparency as well as colour.
Canvas Sample() {
    Canvas canvas(13, 7);
    canvas.Fill(Circle({6.0f, 3.0f}, 5.0f),
                LinearGradient({0.0f, 0.0f}, {13.0f, 0.0f},
                               {{0.0f, Color{1.0f, 0.2f, 0.1f, 1.0f}},
                                {1.0f, Color{0.1f, 0.3f, 0.9f, 0.4f}}}));
    return canvas;
}

TEST_F(PngFile, ReadsBackTheSameBytesThroughSdlImage) {
    const Canvas canvas = Sample();
    const std::filesystem::path path = folder_ / "sample.png";
    SavePng(canvas, path);

    const SurfacePtr loaded(IMG_Load(path.string().c_str()));
    ASSERT_TRUE(loaded) << SDL_GetError();
    // The loaded surface's format depends on the file. RGBA32 means the bytes R, G, B, A in memory
    // on either endianness, which is the layout ToRgba8 gives.
    const SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    ASSERT_TRUE(rgba);
    ASSERT_EQ(rgba->w, 13);
    ASSERT_EQ(rgba->h, 7);
    // Asked of the surface as loaded, since the converted one has an alpha channel whatever the
    // file held.
    EXPECT_TRUE(SDL_ISPIXELFORMAT_ALPHA(loaded->format->format));
    const std::vector<std::uint8_t> expected = canvas.ToRgba8();
    for (int y = 0; y < 7; ++y) {
        // SDL may pad its rows, so pitch can exceed 13 × 4 = 52 bytes while the expected bytes are
        // tightly packed. Comparing row by row skips the padding.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        EXPECT_EQ(std::memcmp(row, expected.data() + y * 13 * 4, 13 * 4), 0) << "row " << y;
    }
}

TEST_F(PngFile, LoadsWhatItSaved) {
    const Canvas canvas = Sample();
    SavePng(canvas, folder_ / "sample.png");
    const Canvas loaded = LoadPng(folder_ / "sample.png");
    EXPECT_EQ(loaded.ToRgba8(), canvas.ToRgba8());
}

std::string Contents(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The build relies on this: an unchanged picture must not look changed.
TEST_F(PngFile, SameCanvasGivesTheSameFile) {
    SavePng(Sample(), folder_ / "a.png");
    SavePng(Sample(), folder_ / "b.png");
    const std::string a = Contents(folder_ / "a.png");
    // Two unreadable files would both come back empty and compare equal.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, Contents(folder_ / "b.png"));
}

TEST_F(PngFile, FailureNamesTheFile) {
    // The folder "missing" is never made, so SavePng must fail rather than create it.
    const std::filesystem::path path = folder_ / "missing" / "x.png";
    try {
        SavePng(Sample(), path);
        FAIL() << "saving into a missing folder succeeded";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
    }
    EXPECT_THROW(LoadPng(folder_ / "nothing.png"), std::runtime_error);
}

}  // namespace
}  // namespace assetgen
