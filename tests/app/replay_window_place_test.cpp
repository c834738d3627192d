#include <gtest/gtest.h>

#include "app/replay_overlay.h"
#include "app/replay_window_place.h"
#include "engine/backend/sdl/sdl_backend.h"

namespace tessaro::app {
namespace {

TEST(ReplayWindowPlaceTest, TheReplaysWindowIsTheGamesWithRoomForItsBar) {
    const engine::SdlBackend::Options game;
    const WindowBox roomy = ReplayWindowSize({0, 0, 3840, 2160});
    EXPECT_EQ(roomy.width, game.width);
    // Two bands of the bar's height, at the game's scale.
    const double band = ReplayOverlay::BandHeight() * game.height / ReplayOverlay::ReferenceHeight;
    EXPECT_NEAR(roomy.height, game.height + 2 * band, 2.0);
    // A small display: smaller, the same shape, within nine tenths of it.
    const WindowBox small = ReplayWindowSize({0, 0, 1366, 768});
    EXPECT_LE(small.height, 0.9 * 768);
    EXPECT_NEAR(static_cast<double>(small.width) / small.height,
                static_cast<double>(roomy.width) / roomy.height, 0.01);
    EXPECT_EQ(ReplayWindowSize({0, 0, 0, 0}), roomy) << "a display that says nothing";
}

TEST(ReplayWindowPlaceTest, BesideTheGameRightThenLeftElseWhereTheGameStaysInSight) {
    const WindowBox size{0, 0, 540, 1132};
    const WindowBox display{0, 0, 1920, 1200};
    const struct {
        const char* what;
        WindowBox game, usable;
        int x, y;
    } cases[] = {
        {"room to the right", {300, 40, 540, 960}, display, 300 + 540 + 16, 40},
        {"level with the game, kept on the display",
         {300, 400, 540, 960},
         display,
         856,
         1200 - 1132},
        {"no room right: to the left", {1300, 40, 540, 960}, display, 1300 - 16 - 540, 40},
        {"right wins when both fit", {700, 40, 540, 960}, display, 700 + 540 + 16, 40},
        {"a second display to the right of the first",
         {2000, 100, 540, 960},
         {1920, 0, 2560, 1440},
         2000 + 540 + 16,
         100},
        {"a display left of the first",
         {-700, 0, 540, 960},
         {-1280, 0, 1280, 1200},
         -700 - 16 - 540,
         0},
        // Neither side has room: against the roomier side's edge, the rest of the game in sight.
        {"a narrow display, game left of centre", {100, 40, 540, 960}, {0, 0, 1000, 1200}, 460, 40},
        {"a narrow display, game right of centre", {400, 40, 540, 960}, {0, 0, 1000, 1200}, 0, 40},
        {"the game fills the display", {0, 0, 1000, 1200}, {0, 0, 1000, 1200}, 460, 0},
        // Flush with an edge, it would hide the game: a step down and right of it.
        {"a display as narrow as the game", {0, 0, 540, 960}, {0, 0, 560, 1200}, 48, 48},
    };
    for (const auto& c : cases) {
        const WindowBox place = ReplayWindowBeside(c.game, c.usable, size, 16);
        EXPECT_EQ(place.x, c.x) << c.what;
        EXPECT_EQ(place.y, c.y) << c.what;
        EXPECT_EQ(place.width, size.width) << c.what;
        EXPECT_EQ(place.height, size.height) << c.what;
    }
}

}  // namespace
}  // namespace tessaro::app
