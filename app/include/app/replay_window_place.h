#pragma once

namespace tessaro::app {

// A window's place on the desktop in SDL's units: its top-left corner and size.
struct WindowBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr int Right() const { return x + width; }
    constexpr int Bottom() const { return y + height; }
    constexpr bool operator==(const WindowBox&) const = default;
};

// How big a replay's window opens on a display of that usable area: the
// game's own window with room for the replay's bar above and below its view,
// made smaller, keeping its shape, where it does not fit. Only the size of
// the box is set.
WindowBox ReplayWindowSize(const WindowBox& usable);

// Where a replay's window of `size` goes beside the game's window `game`, a
// `gap` apart, on a display of that usable area: to its right when the
// display has room, else to its left, else flush with the display's roomier
// side, or, where that would hide the game's window, a step down and right of it.
WindowBox ReplayWindowBeside(const WindowBox& game, const WindowBox& usable, WindowBox size,
                             int gap);

}  // namespace tessaro::app
