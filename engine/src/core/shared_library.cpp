/*
 * Loads a library through SDL at the first Open and keeps the outcome, so a failed load is not
 * tried again; Function gives null until Open has succeeded.
 */
#include "engine/core/shared_library.h"

#include <SDL.h>

#include <utility>

namespace engine {

SharedLibrary::SharedLibrary(std::string soname) : soname_(std::move(soname)) {}

bool SharedLibrary::Open() {
    if (tried_) return handle_ != nullptr;
    tried_ = true;
    handle_ = SDL_LoadObject(soname_.c_str());
    if (!handle_) error_ = "cannot load " + soname_ + ": " + SDL_GetError();
    return handle_ != nullptr;
}

void* SharedLibrary::Function(const char* name) const {
    return handle_ ? SDL_LoadFunction(handle_, name) : nullptr;
}

}  // namespace engine
