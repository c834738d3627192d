#include "engine/backend/sdl/sdl_subsystem.h"

#include <SDL.h>

#include <utility>

namespace engine {

SdlSubsystem::SdlSubsystem(std::uint32_t flags) {
    if (SDL_InitSubSystem(flags) == 0) {
        flags_ = flags;
    } else {
        failure_ = SDL_GetError();
        if (failure_.empty()) failure_ = "SDL gave no reason";
    }
}

SdlSubsystem::~SdlSubsystem() {
    if (flags_ != 0) SDL_QuitSubSystem(flags_);
}

SdlSubsystem::SdlSubsystem(SdlSubsystem&& other) noexcept
    : flags_(std::exchange(other.flags_, 0)), failure_(std::move(other.failure_)) {}

SdlSubsystem& SdlSubsystem::operator=(SdlSubsystem&& other) noexcept {
    if (this != &other) {
        if (flags_ != 0) SDL_QuitSubSystem(flags_);
        flags_ = std::exchange(other.flags_, 0);
        failure_ = std::move(other.failure_);
    }
    return *this;
}

}  // namespace engine
