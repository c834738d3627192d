/*
 * Finds the folder of the game's data from where the program itself lies, so the working directory
 * plays no part. When the folder is not there, the reason goes into the caller's string, or to
 * stderr if none was given.
 */
#include "replay/game_data_folder.h"

#include <SDL.h>

#include <cstdio>
#include <system_error>

namespace tessaro::replay {

std::optional<std::filesystem::path> FindGameData(std::string* problem) {
    std::filesystem::path base;
    if (char* path = SDL_GetBasePath()) {
        base = path;
        SDL_free(path);
    }
    const std::filesystem::path data = (base / ".." / "share" / "tessaro").lexically_normal();
    std::string said;
    std::error_code error;
    if (std::filesystem::is_directory(data / "resources", error)) return data;
    // Some libraries report a folder that is simply absent as an error too; that one counts as
    // missing, not unreadable.
    if (error && error != std::errc::no_such_file_or_directory) {
        said = "tessaro: the game's data cannot be read (" + (data / "resources").string() + ": " +
               error.message() + ")";
    } else {
        said = "tessaro: the game's data is missing (looked in " + data.string() + ")";
    }
    if (problem) {
        *problem = said;
    } else {
        std::fprintf(stderr, "%s\n", said.c_str());
    }
    return std::nullopt;
}

}  // namespace tessaro::replay
