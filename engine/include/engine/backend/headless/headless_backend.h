#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/backend.h"
#include "engine/input/pointer_script.h"

namespace engine {

class SoftwareCanvas;

// A sound the game played, as the headless backend saw it.
struct RecordedSound {
    double time;  // game seconds at the play
    std::string clip;
    float volume;
    bool loop;
    bool muted = false;
    std::uint64_t voice = 0;
};

// No window: frames of a fixed duration, input from a script, links and
// pauses recorded. Real time is game time, so every run is repeatable.
class HeadlessBackend : public Backend, public PointerScript {
public:
    struct Options {
        Ticks frameDuration = TicksPerSecond / 60;
        int screenWidth = 1080;
        int screenHeight = 1920;
        RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
        std::int32_t startTickCount = 100'000;
        // Keep every play, stop and volume change for a test to read. A game
        // keeps none: a thousand matches in one process would keep them all.
        bool keepSounds = false;
    };

    HeadlessBackend();
    explicit HeadlessBackend(Options options);
    ~HeadlessBackend() override;

    // Scripted input. Pointer events apply one per frame, in order, from the
    // next frame on; the back key and system pauses apply with the next frame.
    void PressPointer(Vector2 screenPosition);
    void ReleasePointer(Vector2 screenPosition);
    // Press in the next frame, release in the one after.
    void Tap(Vector2 screenPosition) override {
        PressPointer(screenPosition);
        ReleasePointer(screenPosition);
    }
    void PressBackKey() { backKeyPending_ = true; }
    void SimulatePause(bool paused) { pendingPause_ = paused; }
    void RequestClose() { closePending_ = true; }
    bool HasPendingInput() const override { return !pointerQueue_.empty(); }

    void SetFrameDuration(Ticks duration) { options_.frameDuration = duration; }
    const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }

    // Every play, in order, with keepSounds; stops and volume changes are kept apart.
    const std::vector<RecordedSound>& PlayedSounds() const { return playedSounds_; }
    const std::vector<std::uint64_t>& StoppedVoices() const { return stoppedVoices_; }
    // Volume changes of playing voices, as plays with the new volume.
    const std::vector<RecordedSound>& VolumeChanges() const { return volumeChanges_; }
    void ClearPlayedSounds();

    // Draws the scene as it stands with the software renderer, at the screen
    // size or at width × height, and writes it as a PNG. False, logged, when
    // it cannot. Needs no video driver.
    bool SaveFrame(const std::filesystem::path& pngPath, int width = 0, int height = 0);
    // Off by default: frames cost nothing unless someone looks at them.
    void SetRenderEveryFrame(bool render) { renderEveryFrame_ = render; }
    // The last frame drawn (by Draw or SaveFrame), or nullptr.
    const SoftwareCanvas* LastFrame() const { return canvas_.get(); }

    RuntimePlatform Platform() const override { return options_.platform; }
    Ticks NextFrameDuration() override;
    void ReadInput(InputState& input, SystemEvents& events) override;
    // Renders only when asked to render every frame.
    void Draw() override;
    void OpenUrl(std::string_view url) override { openedUrls_.emplace_back(url); }
    double RealTimeSeconds() const override { return TicksToSeconds(elapsed_); }
    // Headless frames run far faster than real time; settings writes follow the real clock.
    double WallClockSeconds() const override;
    std::int32_t TickCountMs() const override;
    int ScreenWidth() const override { return options_.screenWidth; }
    int ScreenHeight() const override { return options_.screenHeight; }
    void PlayAudio(const AudioPlay& play) override;
    void StopAudio(std::uint64_t voice) override {
        if (options_.keepSounds) stoppedVoices_.push_back(voice);
    }
    void SetAudioVolume(std::uint64_t voice, float volume, bool muted) override;

private:
    struct PointerEvent {
        bool down;
        Vector2 position;
    };

    Options options_;
    Ticks elapsed_ = 0;
    std::deque<PointerEvent> pointerQueue_;
    bool backKeyPending_ = false;
    std::optional<bool> pendingPause_;
    bool closePending_ = false;
    std::vector<std::string> openedUrls_;
    std::vector<RecordedSound> playedSounds_;
    std::vector<std::uint64_t> stoppedVoices_;
    std::vector<RecordedSound> volumeChanges_;
    bool renderEveryFrame_ = false;
    std::unique_ptr<SoftwareCanvas> canvas_;
};

}  // namespace engine
