/*
 * Answers input, clocks and shared draws from a recording, and notes where the running game first
 * departs from it. The frame number is negative during the lead-in, Begin() moves it to 0, and
 * each NextFrameDuration() after that closes one frame and opens the next. Drawing and sound go to
 * an output backend when there is one.
 */
#include "engine/replay/replay_backend.h"

#include <algorithm>
#include <utility>

#include "engine/core/runtime.h"

namespace engine {

ReplayBackend::ReplayBackend(std::unique_ptr<ReplayReader> reader, const ReplayLead& lead,
                             RuntimePlatform platform, std::shared_ptr<Backend> output)
    : reader_(std::move(reader)),
      frames_(lead.frames),
      platform_(platform),
      output_(std::move(output)) {
    leadIn_.screenWidth = lead.screenWidth;
    leadIn_.screenHeight = lead.screenHeight;
    // Clocks read before the first recorded value answer with that value.
    lastTick_ = lead.firstTick.value_or(0);
    lastReal_ = lead.firstReal.value_or(0);
}

// The reference lasts until the next Advance(), as the reader may then reuse the storage of its
// frames.
const ReplayFrame& ReplayBackend::Current() const {
    if (frame_ < 0 || frame_ >= FrameTotal() || !current_) return leadIn_;
    return *current_;
}

// If the stream ends at index 60 of a counted 100, the total drops to 60; a step past the true end
// leaves it unchanged.
void ReplayBackend::Advance() {
    ++frame_;
    current_ = frame_ < FrameTotal() ? reader_->Next() : nullptr;
    // The first pass counted the frames: a stream that now gives fewer has
    // changed under the replay.
    if (!current_) frames_ = std::min(frames_, frame_);
}

std::optional<std::span<const std::int64_t>> ReplayBackend::RecordedCheckpoint() const {
    if (frame_ < 0 || frame_ >= FrameTotal() || !current_ || current_->checkpoint < 0)
        return std::nullopt;
    return reader_->Checkpoint();
}

void ReplayBackend::Diverge(std::string what, std::int64_t recorded, std::int64_t replayed) const {
    // Only the first departure is kept; later calls change nothing.
    if (divergence_) return;
    divergence_ =
        Divergence{frame_, std::move(what), std::to_string(recorded), std::to_string(replayed)};
}

void ReplayBackend::Differs(std::string what, std::string recorded, std::string replayed) const {
    if (divergence_) return;
    divergence_ = Divergence{frame_, std::move(what), std::move(recorded), std::move(replayed)};
}

void ReplayBackend::Begin() {
    // Starting from -1 lets Advance() land on frame 0. That frame's own duration is not handed
    // out, because NextFrameDuration() moves on before it answers.
    frame_ = -1;
    Advance();
    sharedTaken_ = 0;
    if (const auto& first = Current(); first.tickCount) lastTick_ = *first.tickCount;
}

void ReplayBackend::CheckSharedTaken() {
    if (frame_ < 0 || frame_ >= FrameTotal()) return;
    const ReplayFrame& frame = Current();
    // Too few draws can be told only once the frame is over; TakeShared() catches too many at the
    // moment of asking.
    if (sharedTaken_ < frame.sharedCount) {
        Diverge("shared draws", frame.sharedCount, sharedTaken_);
    }
}

Ticks ReplayBackend::NextFrameDuration() {
    if (frame_ < 0) {
        leadInTime_ += Runtime::FixedStep;
        return Runtime::FixedStep;
    }
    // This must come before Advance(), which replaces the frame whose count is checked.
    CheckSharedTaken();
    Advance();
    sharedTaken_ = 0;
    if (frame_ >= FrameTotal()) {
        Diverge("frames", FrameTotal(), frame_ + 1);
        return Runtime::FixedStep;
    }
    const ReplayFrame& frame = Current();
    if (frame.tickCount) lastTick_ = *frame.tickCount;
    if (frame.realTime) lastReal_ = *frame.realTime;
    return frame.duration;
}

void ReplayBackend::ReadInput(InputState& input, SystemEvents& events) {
    // Frame 0 and frames past the end give no recorded input; these three flags are cleared, while
    // position and held state stay.
    if (frame_ <= 0 || frame_ >= FrameTotal()) {
        input.pointerDown = false;
        input.pointerUp = false;
        input.backKeyDown = false;
        return;
    }
    const ReplayFrame& frame = Current();
    // The multi-touch switch is the caller's own setting, so it survives the copy of the recorded
    // input.
    const bool multiTouch = input.multiTouchEnabled;
    input = frame.input;
    input.multiTouchEnabled = multiTouch;
    events.pause = frame.pause;
    events.quit = frame.quit;
}

std::optional<std::uint32_t> ReplayBackend::TakeShared() {
    if (frame_ < 0 || frame_ >= FrameTotal()) return std::nullopt;
    const ReplayFrame& frame = Current();
    if (sharedTaken_ >= frame.sharedCount) {
        Diverge("shared draws", frame.sharedCount, sharedTaken_ + 1);
        return std::nullopt;
    }
    return reader_->Shared()[sharedTaken_++];
}

// Reads within one recorded frame give the same value. A read in a frame that recorded none counts
// as a departure, and the latest known value answers.
std::int32_t ReplayBackend::TickCountMs() const {
    if (frame_ < 0) return lastTick_;
    const ReplayFrame& frame = Current();
    if (!frame.tickCount) {
        Diverge("tick-count reads", 0, 1);
        return lastTick_;
    }
    return *frame.tickCount;
}

double ReplayBackend::RealTimeSeconds() const {
    if (frame_ < 0) return TicksToSeconds(leadInTime_);
    const ReplayFrame& frame = Current();
    // Real time only paces fades and what is drawn: a frame that did not
    // read it before may read it when drawn now.
    return TicksToSeconds(frame.realTime ? *frame.realTime : lastReal_);
}

// Not taken from the recording: without an output it is the lead-in time, which stands still once
// Begin() has run.
double ReplayBackend::WallClockSeconds() const {
    return output_ ? output_->WallClockSeconds() : TicksToSeconds(leadInTime_);
}

void ReplayBackend::Draw() {
    if (output_ && drawing_) output_->Draw();
}

void ReplayBackend::SetTargetFrameRate(int framesPerSecond) {
    if (output_) output_->SetTargetFrameRate(framesPerSecond);
}

void ReplayBackend::PlayAudio(const AudioPlay& play) {
    if (output_) output_->PlayAudio(play);
}

void ReplayBackend::StopAudio(std::uint64_t voice) {
    if (output_) output_->StopAudio(voice);
}

void ReplayBackend::SetAudioVolume(std::uint64_t voice, float volume, bool muted) {
    if (output_) output_->SetAudioVolume(voice, volume, muted);
}

}  // namespace engine
