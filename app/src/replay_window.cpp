#include "app/replay_window.h"

#include <SDL.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "app/replay_window_place.h"
#include "engine/core/log.h"

extern char** environ;

namespace tessaro::app {
namespace {

// Between the two windows' frames.
constexpr int Gap = 16;

// Beside the game's window: the one the Watch tap came from. Nothing when
// SDL knows of none.
std::optional<WindowBox> PlaceBesideTheGame() {
    SDL_Window* game = SDL_GetMouseFocus();
    if (!game) game = SDL_GetKeyboardFocus();
    if (!game) return std::nullopt;
    WindowBox box;
    SDL_GetWindowPosition(game, &box.x, &box.y);
    SDL_GetWindowSize(game, &box.width, &box.height);
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(game, &top, &left, &bottom, &right) != 0)
        top = left = bottom = right = 0;
    SDL_Rect display{};
    const int index = SDL_GetWindowDisplayIndex(game);
    if (index < 0 || SDL_GetDisplayUsableBounds(index, &display) != 0) return std::nullopt;
    const WindowBox usable{display.x, display.y, display.w, display.h};
    return ReplayWindowBeside(box, usable, ReplayWindowSize(usable), Gap + left + right);
}

}  // namespace

bool OpenReplayWindow(const std::filesystem::path& replay) {
    std::filesystem::path program;
    if (char* base = SDL_GetBasePath()) {
        program = std::filesystem::path(base) / "tessaro";
        SDL_free(base);
    }
    // The children are nobody's to wait for: none is left a zombie.
    static const bool reaped = [] { return signal(SIGCHLD, SIG_IGN) != SIG_ERR; }();
    (void)reaped;
    std::vector<std::string> args = {program.string(), "--replay", replay.string()};
    if (const std::optional<WindowBox> place = PlaceBesideTheGame()) {
        args.insert(args.end(),
                    {"--window-at", std::to_string(place->x) + "," + std::to_string(place->y)});
    }
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    // The file goes as one argument, never through a shell.
    const int failed = posix_spawn(&child, args[0].c_str(), nullptr, nullptr, argv.data(), environ);
    if (failed != 0) {
        engine::Log::Error(
            "replay", "cannot open the replay window (" + args[0] + "): " + std::strerror(failed));
        return false;
    }
    engine::Log::Info("replay", "watching " + replay.string() + " in a window of its own");
    return true;
}

}  // namespace tessaro::app
