/*
 * Lets a std::unique_ptr close its TTF_Font through the function table shared by TtfLibrary.
 */
#pragma once

#include <SDL_ttf.h>

#include <memory>

#include "ttf_library.h"

namespace engine {

struct TtfFontDeleter {
    void operator()(TTF_Font* font) const { TtfLibrary::Loaded().CloseFont(font); }
};

using TtfFontPtr = std::unique_ptr<TTF_Font, TtfFontDeleter>;

}  // namespace engine
