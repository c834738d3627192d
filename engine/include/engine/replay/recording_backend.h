#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/backend.h"
#include "engine/replay/replay_encoder.h"
#include "engine/replay/replay_frame.h"

namespace engine {

// Stands between the engine and its backend and keeps what the simulation
// reads from it, frame by frame: durations, input, pauses, the tick count,
// real time and the screen. Every read of a clock or the screen within one
// frame answers the same, so what one frame saw is one value. Outside a
// stream it only passes things through.
class RecordingBackend final : public Backend {
public:
    explicit RecordingBackend(std::unique_ptr<Backend> inner);

    Backend& Inner() { return *inner_; }

    // The frame running now becomes the stream's frame 0: what it reads from
    // here on is kept, what it read before is not.
    void BeginStream();
    void EndStream();
    // A value the game took from an outside service during the current frame.
    void AddShared(std::uint32_t value);
    // Closes the current frame, with the game's checkpoint when one is given.
    void EndFrame(std::span<const std::int64_t> checkpoint = {});
    // Frames closed since the stream began, frame 0 included.
    std::int64_t FramesRecorded() const { return framesRecorded_; }
    // Game time the stream's frames cover, the frame under way included.
    Ticks StreamTicks() const { return streamTicks_ + (Recording() ? frame_.duration : 0); }
    // The frames closed since the last call, as one chunk appended to `out`.
    void TakeChunk(std::string& out) { encoder_.TakeChunk(out); }

    RuntimePlatform Platform() const override { return inner_->Platform(); }
    Ticks NextFrameDuration() override;
    void ReadInput(InputState& input, SystemEvents& events) override;
    void Draw() override { inner_->Draw(); }
    void OpenUrl(std::string_view url) override { inner_->OpenUrl(url); }
    double RealTimeSeconds() const override;
    double WallClockSeconds() const override { return inner_->WallClockSeconds(); }
    std::int32_t TickCountMs() const override;
    int ScreenWidth() const override;
    int ScreenHeight() const override;
    void SetTargetFrameRate(int framesPerSecond) override {
        inner_->SetTargetFrameRate(framesPerSecond);
    }
    void PlayAudio(const AudioPlay& play) override { inner_->PlayAudio(play); }
    void StopAudio(std::uint64_t voice) override { inner_->StopAudio(voice); }
    void SetAudioVolume(std::uint64_t voice, float volume, bool muted) override {
        inner_->SetAudioVolume(voice, volume, muted);
    }

private:
    bool Recording() const { return streaming_ && inFrame_; }
    void SampleScreen();

    std::unique_ptr<Backend> inner_;
    ReplayEncoder encoder_;
    bool streaming_ = false;
    bool inFrame_ = false;
    // The frame being read; mutable because reads of the clocks sample it.
    mutable ReplayFrame frame_;
    std::vector<std::uint32_t> shared_;
    std::int64_t framesRecorded_ = 0;
    Ticks streamTicks_ = 0;
    // Outside a stream, one sample a frame all the same.
    mutable std::int64_t sampledFrame_ = -1;
    mutable std::int32_t sampledTick_ = 0;
    mutable std::int64_t realFrame_ = -1;
    mutable Ticks sampledReal_ = 0;
    std::int64_t frameIndex_ = 0;
};

}  // namespace engine
