/*
 * Gives an SDL window a single owner without including SDL's headers here.
 */
#pragma once

#include <memory>

struct SDL_Window;

namespace engine {

struct SdlWindowDeleter {
    void operator()(SDL_Window* window) const;
};

using SdlWindowPtr = std::unique_ptr<SDL_Window, SdlWindowDeleter>;

}  // namespace engine
