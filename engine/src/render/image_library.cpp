#include "image_library.h"

#include <string>

#ifndef __EMSCRIPTEN__
#include "engine/core/shared_library.h"
#endif

namespace engine {

const ImageLibrary* ImageLibrary::Get(std::string& error) {
#ifdef __EMSCRIPTEN__
    (void)error;
    static const ImageLibrary linked{&IMG_Load_RW, &IMG_SavePNG};
    return &linked;
#else
    static SharedLibrary library("libSDL2_image-2.0.so.0");
    static ImageLibrary functions;
    static bool loaded = false;
    if (loaded) return &functions;
    if (!library.Open()) {
        error = library.Error();
        return nullptr;
    }
    if (!library.Bind(functions.LoadRw, "IMG_Load_RW") ||
        !library.Bind(functions.SavePng, "IMG_SavePNG")) {
        error = library.Error();
        return nullptr;
    }
    loaded = true;
    return &functions;
#endif
}

}  // namespace engine
