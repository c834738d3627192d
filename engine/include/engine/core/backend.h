#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/app/application.h"
#include "engine/core/time.h"
#include "engine/input/input.h"

namespace engine {

struct AudioPlay;

// What the system reported since the last frame, besides input.
struct SystemEvents {
    std::optional<bool> pause;  // true: going to the background; false: back
    bool quit = false;          // the window was closed
};

// The machine underneath the engine: a window, or nothing at all.
class Backend {
public:
    virtual ~Backend() = default;

    virtual RuntimePlatform Platform() const = 0;
    // How much game time the frame about to run covers.
    virtual Ticks NextFrameDuration() = 0;
    // Fills the input of the frame about to run and reports system events.
    virtual void ReadInput(InputState& input, SystemEvents& events) = 0;
    // Draws the frame (step 6 of the frame).
    virtual void Draw() {}
    virtual void OpenUrl(std::string_view url) = 0;
    // Real seconds since the backend started.
    virtual double RealTimeSeconds() const = 0;
    // Seconds of the machine's own clock, for housekeeping that must not
    // follow game time (writing stored settings a few times a second at most).
    // Nothing the game sees depends on it.
    virtual double WallClockSeconds() const { return RealTimeSeconds(); }
    // The system's millisecond tick count.
    virtual std::int32_t TickCountMs() const = 0;
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    virtual void SetTargetFrameRate(int /*framesPerSecond*/) {}
    // Sound: a backend without audio ignores it all.
    virtual void PlayAudio(const AudioPlay& /*play*/) {}
    virtual void StopAudio(std::uint64_t /*voice*/) {}
    // A playing voice's volume or mute changed.
    virtual void SetAudioVolume(std::uint64_t /*voice*/, float /*volume*/, bool /*muted*/) {}
};

}  // namespace engine
