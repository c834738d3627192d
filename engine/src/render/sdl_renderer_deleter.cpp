/*
 * Has Texture forget the renderer first, because SDL_DestroyRenderer also frees the textures made
 * with it.
 */
#include "engine/render/sdl_renderer_deleter.h"

#include <SDL.h>

#include "engine/render/texture.h"

namespace engine {

void SdlRendererDeleter::operator()(SDL_Renderer* renderer) const {
    if (!renderer) return;
    Texture::ForgetRenderer(renderer);
    SDL_DestroyRenderer(renderer);
}

}  // namespace engine
