/*
 * Frees a surface when its owning pointer lets go; SDL_FreeSurface accepts null.
 */
#include "engine/render/sdl_surface_deleter.h"

#include <SDL.h>

namespace engine {

void SdlSurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

}  // namespace engine
