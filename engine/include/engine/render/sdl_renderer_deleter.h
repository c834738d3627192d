#pragma once

#include <memory>

struct SDL_Renderer;

namespace engine {

// Every renderer that draws engine textures must go through this: the
// textures' copies on it are freed first, so that none outlives it and none
// is found again by a later renderer at the same address.
struct SdlRendererDeleter {
    void operator()(SDL_Renderer* renderer) const;
};

using SdlRendererPtr = std::unique_ptr<SDL_Renderer, SdlRendererDeleter>;

}  // namespace engine
