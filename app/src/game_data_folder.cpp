/*
 * Locates the game's data relative to the program: a base of /opt/bin gives /opt/share/tessaro.
 */
#include "app/game_data_folder.h"

#include <SDL.h>

#include <cstdio>

namespace tessaro::app {

std::optional<std::filesystem::path> FindGameData() {
    std::filesystem::path base;
    // If SDL gives no path, base stays empty and the search is relative to the working directory.
    if (char* path = SDL_GetBasePath()) {
        base = path;
        SDL_free(path);
    }
    const std::filesystem::path data = (base / ".." / "share" / "tessaro").lexically_normal();
    if (!std::filesystem::exists(data / "resources")) {
        std::fprintf(stderr, "tessaro: the game's data is missing (looked in %s)\n",
                     data.string().c_str());
        return std::nullopt;
    }
    return data;
}

}  // namespace tessaro::app
