/*
 * Hands out one process-wide table of SDL_image function pointers, taken from the linked library
 * in the browser build and bound by name from a shared library elsewhere. Its statics are built on
 * the first call.
 */
#include "image_library.h"

#include <string>

#ifndef __EMSCRIPTEN__
#include "engine/core/shared_library.h"
#endif

namespace engine {

const ImageLibrary* ImageLibrary::Get(std::string& error) {
#ifdef __EMSCRIPTEN__
    (void)error;
    static const ImageLibrary linked{&IMG_LoadPNG_RW, &IMG_LoadJPG_RW, &IMG_SavePNG};
    return &linked;
#else
    static SharedLibrary library("libSDL2_image-2.0.so.0");
    static ImageLibrary f;
    return library.Load(
        f,
        [](SharedLibrary& l) {
            return l.Bind(f.LoadPngRw, "IMG_LoadPNG_RW") && l.Bind(f.LoadJpgRw, "IMG_LoadJPG_RW") &&
                   l.Bind(f.SavePng, "IMG_SavePNG");
        },
        error);
#endif
}

}  // namespace engine
