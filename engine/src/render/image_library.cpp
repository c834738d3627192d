#include "image_library.h"

#include <string>
#include <type_traits>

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
    functions.LoadRw = reinterpret_cast<decltype(&IMG_Load_RW)>(library.Function("IMG_Load_RW"));
    functions.SavePng = reinterpret_cast<decltype(&IMG_SavePNG)>(library.Function("IMG_SavePNG"));
    if (!functions.LoadRw || !functions.SavePng) {
        error = "SDL_image has no IMG_Load_RW or IMG_SavePNG";
        return nullptr;
    }
    loaded = true;
    return &functions;
#endif
}

}  // namespace engine
