/*
 * Destroys an SDL window for its owner, passing over null.
 */
#include "engine/backend/sdl/sdl_window_deleter.h"

#include <SDL.h>

namespace engine {

void SdlWindowDeleter::operator()(SDL_Window* window) const {
    if (window) SDL_DestroyWindow(window);
}

}  // namespace engine
