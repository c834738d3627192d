#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/core/backend.h"
#include "engine/replay/replay_reader.h"

namespace engine {

// What a first pass over a stream found that its replay needs before it
// reaches it: how many frames it holds, the first values of its clocks and
// the screen of frame 0.
struct ReplayLead {
    std::int64_t frames = 0;
    // All the frames' durations.
    Ticks duration = 0;
    std::optional<std::int32_t> firstTick;
    std::optional<Ticks> firstReal;
    int screenWidth = 0;
    int screenHeight = 0;
};

// Feeds a recorded stream back to the engine: each frame's duration, input,
// pauses, tick count, real time and screen as they were. Drawing and sound go
// to an output backend when there is one (a window, or the headless one for
// screenshots), so a replay can be watched as well as checked.
//
// Frames before Begin() are the lead-in that builds what was there before the
// stream began; they last 1/60 s and read nothing of it.
class ReplayBackend final : public Backend {
public:
    // `reader` has given no frame yet; `lead` is what a pass over the same
    // stream found.
    ReplayBackend(std::unique_ptr<ReplayReader> reader, const ReplayLead& lead,
                  RuntimePlatform platform, std::shared_ptr<Backend> output = nullptr);

    // The engine now stands where frame 0 of the stream was read.
    void Begin();
    // The stream's frame being run (0 at the start), or -1 in the lead-in.
    std::int64_t Frame() const { return frame_; }
    std::int64_t FrameTotal() const { return frames_; }
    bool HasNextFrame() const { return frame_ + 1 < FrameTotal(); }
    // Whether frames draw to the output (a player running frames faster than
    // it shows them draws only the last).
    void SetDrawing(bool drawing) { drawing_ = drawing; }

    // The checkpoint recorded with the frame being run; none when it holds none.
    std::optional<std::span<const std::int64_t>> RecordedCheckpoint() const;

    // The next value the game takes from an outside service in this frame;
    // none when the recording had no more for it (noted as a divergence).
    std::optional<std::uint32_t> TakeShared();
    // The first thing the simulation read that the recording does not hold:
    // in frame `frame`, `what` was read `recorded` times in the recording and
    // `replayed` times now.
    struct Divergence {
        std::int64_t frame = 0;
        std::string what;
        std::string recorded;
        std::string replayed;
    };
    const std::optional<Divergence>& Diverged() const { return divergence_; }
    // A value the recording holds other than the simulation makes it again
    // (a shared draw made from the match's seed): the first such is the
    // divergence, in the frame under way.
    void Differs(std::string what, std::string recorded, std::string replayed) const;

    RuntimePlatform Platform() const override { return platform_; }
    Ticks NextFrameDuration() override;
    void ReadInput(InputState& input, SystemEvents& events) override;
    void Draw() override;
    void OpenUrl(std::string_view /*url*/) override {}
    double RealTimeSeconds() const override;
    double WallClockSeconds() const override;
    std::int32_t TickCountMs() const override;
    int ScreenWidth() const override { return Current().screenWidth; }
    int ScreenHeight() const override { return Current().screenHeight; }
    void SetTargetFrameRate(int framesPerSecond) override;
    void PlayAudio(const AudioPlay& play) override;
    void StopAudio(std::uint64_t voice) override;
    void SetAudioVolume(std::uint64_t voice, float volume, bool muted) override;

private:
    const ReplayFrame& Current() const;
    void Diverge(std::string what, std::int64_t recorded, std::int64_t replayed) const;
    void CheckSharedTaken();

    void Advance();

    std::unique_ptr<ReplayReader> reader_;
    const ReplayFrame* current_ = nullptr;
    std::int64_t frames_ = 0;
    RuntimePlatform platform_;
    std::shared_ptr<Backend> output_;
    ReplayFrame leadIn_;
    std::int64_t frame_ = -1;
    bool drawing_ = true;
    std::uint32_t sharedTaken_ = 0;
    // Carried over frames that read no clock.
    std::int32_t lastTick_ = 0;
    Ticks lastReal_ = 0;
    Ticks leadInTime_ = 0;
    mutable std::optional<Divergence> divergence_;
};

}  // namespace engine
