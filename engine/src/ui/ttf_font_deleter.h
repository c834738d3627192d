#pragma once

#include <SDL_ttf.h>

#include <memory>

namespace engine {

struct TtfFontDeleter {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

using TtfFontPtr = std::unique_ptr<TTF_Font, TtfFontDeleter>;

}  // namespace engine
