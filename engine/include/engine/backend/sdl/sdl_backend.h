#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/backend/sdl/sdl_event_reader.h"
#include "engine/backend/sdl/sdl_subsystem.h"
#include "engine/backend/sdl/sdl_window_deleter.h"
#include "engine/core/backend.h"
#include "engine/input/pointer_script.h"
#include "engine/render/sdl_renderer_deleter.h"

namespace engine {

// Frame lengths measured by a clock, handed out in whole milliseconds.
struct FrameQuantum {
    static constexpr Ticks Millisecond = TicksPerSecond / 1000;
    // The frame's length; `owed` carries what rounding kept back or gave ahead.
    static Ticks Take(Ticks measured, Ticks& owed);
};

// A real window: SDL's renderer, the system's clock, mouse, touch and keys,
// and SDL2_mixer for sound. Make one with Create; Runtime::RunFrame then
// reads its input and has it draw and present every frame.
class SdlBackend : public Backend, public PointerScript {
public:
    struct Options {
        std::string title = "Tessaro";
        // The window's size in SDL's units (points); resizable afterwards.
        int width = 540;
        int height = 960;
        // Shrinks the window, keeping its shape, when the display's usable
        // area is smaller.
        bool fitToDisplay = true;
        // The window's top-left corner on the desktop; centred when absent.
        std::optional<std::pair<int, int>> position;
        // SDL's software renderer even where a hardware one exists: for CI
        // under Xvfb and for screenshots that match pixel for pixel.
        bool softwareRenderer = false;
        bool vsync = true;
        // Frames per second when vsync is not in force and the game set no
        // target frame rate, so that an idle window does not spin.
        int defaultFrameRate = 60;
    };

    // Opens the window, or returns nullptr, with SDL's reason logged and put
    // in whyNot.
    static std::unique_ptr<SdlBackend> Create(Options options, std::string* whyNot = nullptr);
    // Whether a video driver starts here (no display, no window): false with
    // the reason in whyNot. Nothing is logged.
    static bool DisplayAvailable(std::string* whyNot = nullptr);

    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Draws the scene as it stands into the window's back buffer, without
    // showing it, and writes those pixels as a PNG. False, logged, when it
    // cannot.
    bool SaveFrame(const std::filesystem::path& pngPath);

    SDL_Window* Window() const { return window_.get(); }
    // "software", "opengl", ...: SDL's name of the renderer in use.
    std::string RendererName() const;
    bool VsyncInForce() const { return vsync_; }
    // Opened as the frame after the first one shown begins: finding the
    // system's audio device can take a tenth of a second, and decoding the
    // music some tens of milliseconds, which the first frame does not wait
    // for. Sounds asked for before then start with it.
    Mixer& AudioMixer();

    // A click pushed into SDL's event queue at that point of the drawable,
    // read as the mouse's: for the built-in players in a window.
    void Tap(Vector2 screenPosition) override;
    bool HasPendingInput() const override;
    // Keys pressed (SDL scancodes) since the last call, as read with the input.
    std::vector<int> TakeKeysPressed() { return events_.TakeKeysPressed(); }

    RuntimePlatform Platform() const override;
    // Real time since the last frame, waiting first for the target frame
    // rate when vsync does not pace the frames.
    Ticks NextFrameDuration() override;
    void ReadInput(InputState& input, SystemEvents& events) override;
    void Draw() override;
    void OpenUrl(std::string_view url) override;
    double RealTimeSeconds() const override;
    std::int32_t TickCountMs() const override;
    // The drawable in pixels, as of the last frame's input.
    int ScreenWidth() const override { return pixelWidth_; }
    int ScreenHeight() const override { return pixelHeight_; }
    void SetTargetFrameRate(int framesPerSecond) override { targetFrameRate_ = framesPerSecond; }
    void PlayAudio(const AudioPlay& play) override;
    void StopAudio(std::uint64_t voice) override;
    void SetAudioVolume(std::uint64_t voice, float volume, bool muted) override;

private:
    SdlBackend(Options options, SdlSubsystem video, SdlWindowPtr window, SdlRendererPtr renderer);

    void RefreshSize();
    SdlEventReader::Geometry Geometry() const;
    void WaitForTargetFrameRate() const;

    Options options_;
    // Declared in the order they are made, so that they go in reverse.
    SdlSubsystem video_;
    SdlWindowPtr window_;
    SdlRendererPtr renderer_;
    std::optional<Mixer> mixer_;
    // Asked for before the mixer opened.
    std::vector<AudioPlay> earlyPlays_;
    bool presented_ = false;  // a frame has been shown
    SdlEventReader events_;
    bool vsync_ = false;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    int targetFrameRate_ = -1;
    std::uint64_t counterFrequency_ = 1;
    std::uint64_t startCounter_ = 0;
    std::uint64_t lastFrameCounter_ = 0;
    bool firstFrame_ = true;
    // What the whole milliseconds handed out so far owe the clock.
    Ticks owed_ = 0;
};

}  // namespace engine
