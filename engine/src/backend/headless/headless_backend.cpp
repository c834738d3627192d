/*
 * Stands in for a window, a speaker and a frame clock: the caller queues pointer events, each
 * frame lasts the duration set in the options, and sounds are recorded instead of played.
 * PressPointer and ReleasePointer fill a queue that ReadInput drains over later frames. Draw and
 * SaveFrame share one software canvas, made when first needed.
 */
#include "engine/backend/headless/headless_backend.h"

#include <chrono>

#include <utility>

#include "engine/audio/audio_play.h"
#include "engine/core/runtime.h"
#include "engine/render/software_canvas.h"

namespace engine {

HeadlessBackend::HeadlessBackend() : HeadlessBackend(Options{}) {}

HeadlessBackend::HeadlessBackend(Options options) : options_(options) {
    // Room for a whole match's sounds from the start, not grown in play.
    if (options_.keepSounds) playedSounds_.reserve(1024);
}

HeadlessBackend::~HeadlessBackend() = default;

void HeadlessBackend::PressPointer(Vector2 screenPosition) {
    pointerQueue_.push_back({true, screenPosition});
}

void HeadlessBackend::ReleasePointer(Vector2 screenPosition) {
    pointerQueue_.push_back({false, screenPosition});
}

Ticks HeadlessBackend::NextFrameDuration() {
    elapsed_ += options_.frameDuration;
    return options_.frameDuration;
}

void HeadlessBackend::ReadInput(InputState& input, SystemEvents& events) {
    input.pointerDown = false;
    input.pointerUp = false;
    input.backKeyDown = std::exchange(backKeyPending_, false);
    // One event is taken per call, so a press and release queued together arrive on two successive
    // frames instead of cancelling out in one.
    if (!pointerQueue_.empty()) {
        const PointerEvent event = pointerQueue_.front();
        pointerQueue_.pop_front();
        input.pointerPosition = event.position;
        // A press while already held, or a release while not held, still moves the pointer but
        // raises no edge.
        if (event.down && !input.pointerHeld) {
            input.pointerDown = true;
            input.pointerHeld = true;
        } else if (!event.down && input.pointerHeld) {
            input.pointerUp = true;
            input.pointerHeld = false;
        }
    }
    events.pause = std::exchange(pendingPause_, std::nullopt);
    events.quit = std::exchange(closePending_, false);
}

void HeadlessBackend::Draw() {
    if (!renderEveryFrame_) return;
    if (!canvas_) canvas_ = std::make_unique<SoftwareCanvas>();
    canvas_->Render(options_.screenWidth, options_.screenHeight);
}

bool HeadlessBackend::SaveFrame(const std::filesystem::path& pngPath, int width, int height) {
    // Only 0 x 0 selects the screen size; a single zero is passed on to the canvas as it is.
    if (width == 0 && height == 0) {
        width = options_.screenWidth;
        height = options_.screenHeight;
    }
    if (!canvas_) canvas_ = std::make_unique<SoftwareCanvas>();
    return canvas_->Render(width, height) && canvas_->SavePng(pngPath);
}

namespace {

double GameSeconds() { return Runtime::Exists() ? TicksToSeconds(Runtime::Current().Now()) : 0.0; }

}  // namespace

void HeadlessBackend::PlayAudio(const AudioPlay& play) {
    if (!options_.keepSounds) return;
    playedSounds_.push_back({GameSeconds(), play.clip ? play.clip->Name() : std::string(),
                             play.volume, play.loop, play.muted, play.voice});
}

void HeadlessBackend::SetAudioVolume(std::uint64_t voice, float volume, bool muted) {
    if (!options_.keepSounds) return;
    // The clip name and loop flag come from the recorded play, so a voice not in the list, or one
    // cleared by ClearPlayedSounds, leaves no entry.
    for (const RecordedSound& played : playedSounds_) {
        if (played.voice != voice) continue;
        volumeChanges_.push_back({GameSeconds(), played.clip, volume, played.loop, muted, voice});
        return;
    }
}

void HeadlessBackend::ClearPlayedSounds() {
    playedSounds_.clear();
    stoppedVoices_.clear();
    volumeChanges_.clear();
}

std::int32_t HeadlessBackend::TickCountMs() const {
    const auto ms = static_cast<std::int64_t>(RealTimeSeconds() * 1000.0);
    // The sum is made in 64 bits and then cut to 32, so it wraps: 2147483647 plus 1 ms gives
    // -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(options_.startTickCount + ms));
}

double HeadlessBackend::WallClockSeconds() const {
    // Set on the first call and shared by all instances, so that call returns about zero.
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace engine
