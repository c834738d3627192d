/*
 * Passes calls on to an inner backend while writing down, frame by frame, what the program read
 * from it. During a stream, NextFrameDuration opens a frame, reads fill it in, and EndFrame hands
 * it with its shared values to the encoder. Clocks are sampled once a frame and then repeated, so
 * one recorded value answers for every read in that frame.
 */
#include "engine/replay/recording_backend.h"

#include <utility>

namespace engine {

RecordingBackend::RecordingBackend(std::unique_ptr<Backend> inner) : inner_(std::move(inner)) {
    shared_.reserve(256);
}

// Frame 0 opens here, not in NextFrameDuration, so it keeps a default duration and needs its
// screen size sampled at once.
void RecordingBackend::BeginStream() {
    streaming_ = true;
    inFrame_ = true;
    framesRecorded_ = 0;
    streamTicks_ = 0;
    frame_ = ReplayFrame{};
    shared_.clear();
    encoder_.Restart();
    // Frame 0 keeps only what is read from now on.
    sampledFrame_ = -1;
    realFrame_ = -1;
    SampleScreen();
}

void RecordingBackend::EndStream() {
    if (inFrame_ && streaming_) EndFrame();
    streaming_ = false;
    inFrame_ = false;
}

void RecordingBackend::AddShared(std::uint32_t value) {
    if (Recording()) shared_.push_back(value);
}

// A caller with a checkpoint ends the frame itself; inFrame_ then keeps NextFrameDuration from
// ending it twice.
void RecordingBackend::EndFrame(std::span<const std::int64_t> checkpoint) {
    if (!Recording()) return;
    encoder_.Add(frame_, shared_, checkpoint);
    shared_.clear();
    inFrame_ = false;
    ++framesRecorded_;
    streamTicks_ += frame_.duration;
}

Ticks RecordingBackend::NextFrameDuration() {
    const Ticks duration = inner_->NextFrameDuration();
    ++frameIndex_;
    if (streaming_) {
        if (inFrame_) EndFrame();
        inFrame_ = true;
        frame_ = ReplayFrame{};
        frame_.duration = duration;
    }
    return duration;
}

// A new frame's screen size is filled in here, so this has to run before the size is asked for.
void RecordingBackend::ReadInput(InputState& input, SystemEvents& events) {
    inner_->ReadInput(input, events);
    if (!Recording()) return;
    frame_.input = input;
    frame_.pause = events.pause;
    frame_.quit = events.quit;
    SampleScreen();
}

void RecordingBackend::SampleScreen() {
    frame_.screenWidth = inner_->ScreenWidth();
    frame_.screenHeight = inner_->ScreenHeight();
}

// A frame that never asks leaves tickCount empty, which replay relies on to notice an extra read.
std::int32_t RecordingBackend::TickCountMs() const {
    if (Recording()) {
        if (!frame_.tickCount) frame_.tickCount = inner_->TickCountMs();
        return *frame_.tickCount;
    }
    if (sampledFrame_ != frameIndex_) {
        sampledFrame_ = frameIndex_;
        sampledTick_ = inner_->TickCountMs();
    }
    return sampledTick_;
}

double RecordingBackend::RealTimeSeconds() const {
    // Whole ticks, so that the value a replay gives back is the value seen.
    if (Recording()) {
        if (!frame_.realTime) frame_.realTime = SecondsToTicks(inner_->RealTimeSeconds());
        return TicksToSeconds(*frame_.realTime);
    }
    if (realFrame_ != frameIndex_) {
        realFrame_ = frameIndex_;
        sampledReal_ = SecondsToTicks(inner_->RealTimeSeconds());
    }
    return TicksToSeconds(sampledReal_);
}

int RecordingBackend::ScreenWidth() const {
    return Recording() ? frame_.screenWidth : inner_->ScreenWidth();
}

int RecordingBackend::ScreenHeight() const {
    return Recording() ? frame_.screenHeight : inner_->ScreenHeight();
}

}  // namespace engine
