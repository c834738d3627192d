#include "app/replay_window.h"

#include <SDL.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <string>

#include "engine/core/log.h"

extern char** environ;

namespace tessaro::app {

bool OpenReplayWindow(const std::filesystem::path& replay) {
    std::filesystem::path program;
    if (char* base = SDL_GetBasePath()) {
        program = std::filesystem::path(base) / "tessaro";
        SDL_free(base);
    }
    // The children are nobody's to wait for: none is left a zombie.
    static const bool reaped = [] { return signal(SIGCHLD, SIG_IGN) != SIG_ERR; }();
    (void)reaped;
    std::string path = program.string();
    std::string flag = "--replay";
    std::string file = replay.string();
    char* argv[] = {path.data(), flag.data(), file.data(), nullptr};
    pid_t child = 0;
    // The file goes as one argument, never through a shell.
    const int failed = posix_spawn(&child, path.c_str(), nullptr, nullptr, argv, environ);
    if (failed != 0) {
        engine::Log::Error(
            "replay", "cannot open the replay window (" + path + "): " + std::strerror(failed));
        return false;
    }
    engine::Log::Info("replay", "watching " + file + " in a window of its own");
    return true;
}

}  // namespace tessaro::app
