/*
 * Paints the application icon and checks it by sampling pixels: clear corners, an opaque tile, a
 * red body, and a likeness between the large and small icons. Sample points scale with the size
 * where a test runs over several sizes, and are fixed pixels where it paints just one. The last
 * test writes the icons into a temporary theme folder and loads each one back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "assetgen/generate.h"
#include "assetgen/icon_art.h"
#include "assetgen/png_file.h"

namespace assetgen {
namespace {

TEST(AppIcon, IsATileWithClearCornersAtEverySize) {
    for (const int size : AppIconSizes) {
        SCOPED_TRACE(size);
        const Canvas icon = AppIcon(size);
        ASSERT_EQ(icon.width(), size);
        ASSERT_EQ(icon.height(), size);
        const int last = size - 1;
        // Outside the rounded corners the desktop shows through.
        for (const auto& [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}}) {
            EXPECT_EQ(icon.At(x, y).a, 0.0f) << x << "," << y;
        }
        // The tile itself is opaque all the way into its corners and along its edges.
        const int in = size * 16 / 100;
        const int edge = size * 8 / 100;
        for (const auto& [x, y] : {std::pair{in, in},
                                   {last - in, in},
                                   {in, last - in},
                                   {last - in, last - in},
                                   {size / 2, size / 2},
                                   {edge, size / 2},
                                   {last - edge, size / 2},
                                   {size / 2, edge}}) {
            EXPECT_GE(icon.At(x, y).a, 0.999f) << x << "," << y;
        }
    }
}

TEST(AppIcon, ShowsTheRedTarget) {
    // Just left of the face's middle lies the monster's red body.
    const Canvas icon = AppIcon(256);
    const Color body = icon.At(60, 140);
    EXPECT_GT(body.r, 0.5f);
    // A white or pale pixel would also pass the 0.5 threshold, so red must clearly exceed the
    // other channels too.
    EXPECT_GT(body.r, body.g * 1.6f);
    EXPECT_GT(body.r, body.b * 1.6f);
}

TEST(AppIcon, IsTheSameDesignAtEachSize) {
    // The large icon averaged down must look like the small one painted directly.
    const Canvas large = AppIcon(256);
    const Canvas small = AppIcon(64);
    double difference = 0.0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            Color sum{};
            for (int dy = 0; dy < 4; ++dy) {
                for (int dx = 0; dx < 4; ++dx) {
                    // A 4 × 4 block of the large icon matches one small pixel, hence the division
                    // by 16 below. Averaging premultiplied values keeps transparent pixels from
                    // adding colour at the edges.
                    const Color& c = large.PremultipliedAt(x * 4 + dx, y * 4 + dy);
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
                }
            }
            const Color& s = small.PremultipliedAt(x, y);
            difference += std::abs(sum.r / 16 - s.r) + std::abs(sum.g / 16 - s.g) +
                          std::abs(sum.b / 16 - s.b) + std::abs(sum.a / 16 - s.a);
        }
    }
    // The mean absolute difference per channel, so scattered differences along edges can pass.
    EXPECT_LT(difference / (64.0 * 64.0 * 4.0), 0.03);
}

TEST(AppIcon, PaintsTheSameBytesEveryTime) {
    // Passing true turns dithering on, so the dither pattern has to be repeatable as well.
    EXPECT_EQ(AppIcon(128).ToRgba8(true), AppIcon(128).ToRgba8(true));
}

TEST(AppIcon, RefusesASizeTooSmallToDraw) {
    EXPECT_THROW(AppIcon(8), std::invalid_argument);
    EXPECT_THROW(AppIcon(0), std::invalid_argument);
}

TEST(GenerateIcons, WritesEachSizeWhereTheIconThemeLooks) {
    const std::filesystem::path theme =
        std::filesystem::path(testing::TempDir()) / ("tessaro_icons_" + std::to_string(getpid()));
    // Leaves no folder behind, so GenerateIcons must create the whole tree itself.
    std::filesystem::remove_all(theme);
    GenerateIcons(theme);
    for (const int size : AppIconSizes) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const Canvas written = LoadPng(theme / name / "apps" / "tessaro.png");
        EXPECT_EQ(written.width(), size) << name;
        EXPECT_EQ(written.height(), size) << name;
    }
    std::filesystem::remove_all(theme);
}

}  // namespace
}  // namespace assetgen
