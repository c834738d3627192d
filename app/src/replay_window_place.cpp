#include "app/replay_window_place.h"

#include <algorithm>
#include <cmath>

#include "app/replay_overlay.h"
#include "engine/backend/sdl/sdl_backend.h"

namespace tessaro::app {
namespace {

// Room left for the title bar and the window's frame.
constexpr double DisplayShare = 0.9;
// How much of the game's window a replay's window leaves in sight, at least.
constexpr int Step = 48;

}  // namespace

WindowBox ReplayWindowSize(const WindowBox& usable) {
    // The game's view, with a band above and below it: the bar goes in the
    // lower and covers none of the match.
    const engine::SdlBackend::Options game;
    const double band = ReplayOverlay::BandHeight() * game.height / ReplayOverlay::ReferenceHeight;
    WindowBox size{0, 0, game.width, game.height + 2 * static_cast<int>(std::ceil(band))};
    if (usable.width <= 0 || usable.height <= 0) return size;
    const double scale = std::min({1.0, DisplayShare * usable.width / size.width,
                                   DisplayShare * usable.height / size.height});
    size.width = std::max(1, static_cast<int>(size.width * scale));
    size.height = std::max(1, static_cast<int>(size.height * scale));
    return size;
}

WindowBox ReplayWindowBeside(const WindowBox& game, const WindowBox& usable, WindowBox size,
                             int gap) {
    const int roomRight = usable.Right() - (game.Right() + gap);
    const int roomLeft = (game.x - gap) - usable.x;
    // Level with the game's window, inside the display when it can be.
    size.y = std::clamp(game.y, usable.y, std::max(usable.y, usable.Bottom() - size.height));
    if (roomRight >= size.width) {
        size.x = game.Right() + gap;
        return size;
    }
    if (roomLeft >= size.width) {
        size.x = game.x - gap - size.width;
        return size;
    }
    size.x = roomRight >= roomLeft ? std::max(usable.x, usable.Right() - size.width) : usable.x;
    const bool hidesGame = size.x <= game.x + Step && size.Right() >= game.Right() - Step;
    if (hidesGame) {
        size.x = game.x + Step;
        size.y = game.y + Step;
    }
    return size;
}

}  // namespace tessaro::app
