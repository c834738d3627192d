#pragma once

#include <SDL_image.h>

#include <string>

namespace engine {

// The SDL_image functions pictures need: decoding, and writing a frame as
// PNG. In the browser build the library is linked in; elsewhere it is loaded
// when the first picture is decoded or saved, so that a run that draws
// nothing (a headless check) never loads it and its formats' libraries.
struct ImageLibrary {
    decltype(&IMG_LoadPNG_RW) LoadPngRw = nullptr;
    decltype(&IMG_LoadJPG_RW) LoadJpgRw = nullptr;
    decltype(&IMG_SavePNG) SavePng = nullptr;

    // Nothing (and the reason in `error`) when it cannot be loaded.
    static const ImageLibrary* Get(std::string& error);
};

}  // namespace engine
