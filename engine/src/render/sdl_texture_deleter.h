/*
 * Gives an SDL texture one owner, which must let go before the texture's renderer is destroyed.
 */
#pragma once

#include <SDL.h>

#include <memory>

namespace engine {

struct SdlTextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};

using SdlTexturePtr = std::unique_ptr<SDL_Texture, SdlTextureDeleter>;

}  // namespace engine
