#include "engine/backend/sdl/sdl_subsystem.h"

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

namespace engine {
namespace {

// With neither a Wayland display named nor a runtime folder to find one in,
// Wayland cannot be reached, and trying it only prints an alarming line of
// libwayland's ("XDG_RUNTIME_DIR is invalid or not set"): every other video
// driver is tried, in SDL's order. A driver the user names is left alone.
void SkipUnreachableWayland() {
    if (std::getenv("SDL_VIDEODRIVER") || SDL_GetHint(SDL_HINT_VIDEODRIVER)) return;
    if (std::getenv("WAYLAND_DISPLAY") || std::getenv("XDG_RUNTIME_DIR")) return;
    std::string others;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string_view driver = SDL_GetVideoDriver(i);
        if (driver == "wayland") continue;
        if (!others.empty()) others += ',';
        others += driver;
    }
    if (!others.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, others.c_str());
}

}  // namespace

SdlSubsystem::SdlSubsystem(std::uint32_t flags) {
    if ((flags & SDL_INIT_VIDEO) != 0) SkipUnreachableWayland();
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
