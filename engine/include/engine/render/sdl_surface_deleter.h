/*
 * Gives an SDL surface a single owning pointer, which skips the deleter when null.
 */
#pragma once

#include <memory>

struct SDL_Surface;

namespace engine {

struct SdlSurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
};

using SdlSurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;

}  // namespace engine
