/*
 * Packs frames into a compact byte stream by writing only what differs from the state left by the
 * frames before. Add either folds a frame into the pending run or appends an operation byte and
 * its changed fields to payload_; TakeChunk wraps what has gathered with a length, a checksum and
 * a frame count. state_ mirrors what the reader will hold at the same point, so both sides must
 * update it in the same order. It lives on from chunk to chunk until Restart, which must come
 * before a new stream.
 */
#include "engine/replay/replay_encoder.h"

#include <algorithm>
#include <cmath>

#include "byte_codec.h"
#include "replay_ops.h"

namespace engine {
namespace {

using namespace replay_codec;
using namespace replay_ops;

// Positions are compared by bits, so a NaN equals itself and 0.0 differs from -0.0; replay needs
// the exact value back.
bool SameInput(const InputState& a, const InputState& b) {
    return a.pointerDown == b.pointerDown && a.pointerUp == b.pointerUp &&
           a.pointerHeld == b.pointerHeld && a.backKeyDown == b.backKeyDown &&
           FloatBits(a.pointerPosition.x) == FloatBits(b.pointerPosition.x) &&
           FloatBits(a.pointerPosition.y) == FloatBits(b.pointerPosition.y);
}

// Whole pixels small enough to travel as varints and come back exact.
bool Whole(float v) {
    // Negative zero is refused because its sign would be lost in an integer; NaN fails the first
    // comparison.
    return std::abs(v) < 16777216.0f && std::trunc(v) == v && FloatBits(v) != 0x80000000u;
}

// The shared generator's floats are whole multiples of 2^-24 below 1.
bool Fits24(std::uint32_t bits) {
    const float v = BitsFloat(bits);
    if (!(v >= 0.0f && v < 1.0f)) return false;
    // Scaling by a power of two only shifts the exponent: 0.5 becomes 8388608 and passes, while a
    // value with bits below 2^-24 keeps a fraction and fails.
    const float scaled = v * 16777216.0f;
    return std::trunc(scaled) == scaled && FloatBits(scaled / 16777216.0f) == bits;
}

}  // namespace

ReplayEncoder::ReplayEncoder() { payload_.reserve(4096); }

void ReplayEncoder::Restart() {
    payload_.clear();
    pendingFrames_ = 0;
    runLength_ = 0;
    for (auto& b : runBits_) b = 0;
    // The first frame is then coded against default state, which is also where the reader starts.
    state_ = ReplayStreamState{};
}

void ReplayEncoder::FlushRun() {
    if (runLength_ == 0) return;
    // Lengths 1 to 128 are stored as 0 to 127 to fit beside the Run bit. Nine frames give 0x88
    // followed by two bytes of duration bits.
    payload_.push_back(static_cast<char>(Run | (runLength_ - 1)));
    for (int i = 0; i < (runLength_ + 7) / 8; ++i)
        payload_.push_back(static_cast<char>(runBits_[i]));
    runLength_ = 0;
    // Add only sets bits, so old ones must be wiped before the next run.
    for (auto& b : runBits_) b = 0;
}

void ReplayEncoder::Add(const ReplayFrame& frame, std::span<const std::uint32_t> shared,
                        std::span<const std::int64_t> checkpoint) {
    ++pendingFrames_;
    std::uint8_t code = DurationLiteral;
    if (frame.duration == state_.lastDuration) {
        code = DurationSame;
    } else if (frame.duration == state_.otherDuration) {
        code = DurationOther;
    }
    const bool inputChanged = !SameInput(frame.input, state_.input);
    const bool system = frame.pause.has_value() || frame.quit;
    const bool screen =
        frame.screenWidth != state_.screenWidth || frame.screenHeight != state_.screenHeight;
    std::uint8_t extras = 0;
    if (screen) extras |= ExtraScreen;
    if (!shared.empty()) extras |= ExtraShared;
    if (!shared.empty() && std::all_of(shared.begin(), shared.end(), Fits24))
        extras |= ExtraShared24;
    if (!checkpoint.empty()) extras |= ExtraCheckpoint;

    // Taken before TakeDuration replaces lastDuration. A change of 1411200 ticks is exactly 2 ms
    // and is sent as 2; one that is no whole number of milliseconds stays in ticks.
    const Ticks change = frame.duration - state_.lastDuration;
    if (code == DurationLiteral && change % TicksPerMilli == 0) code = DurationMillis;
    const bool plain = code <= DurationOther && !inputChanged && !system && !frame.tickCount &&
                       !frame.realTime && extras == 0;
    state_.TakeDuration(frame.duration);
    if (plain) {
        // The tenth frame of a run, at runLength_ 9, uses bit 1 of byte 1. A clear bit means the
        // same duration as before.
        if (code == DurationOther)
            runBits_[runLength_ / 8] |= static_cast<std::uint8_t>(1 << (runLength_ % 8));
        if (++runLength_ == MaxRun) FlushRun();
        return;
    }
    // The waiting run holds earlier frames, so it has to be written ahead of this one.
    FlushRun();

    std::uint8_t op = code;
    if (inputChanged) op |= HasInput;
    if (system) op |= HasSystem;
    if (frame.tickCount) op |= HasTick;
    if (frame.realTime) op |= HasRealTime;
    if (extras != 0) op |= HasExtras;
    payload_.push_back(static_cast<char>(op));
    // From here the order of fields is the format: duration, extras byte, input, system, clocks,
    // screen, shared values, checkpoint. DecodeChunk reads them in the same order.
    if (code == DurationLiteral) PutSigned(payload_, change);
    if (code == DurationMillis) PutSigned(payload_, change / TicksPerMilli);
    if (extras != 0) payload_.push_back(static_cast<char>(extras));

    if (inputChanged) {
        const InputState& in = frame.input;
        std::uint8_t bits = 0;
        if (in.pointerDown) bits |= InputDown;
        if (in.pointerUp) bits |= InputUp;
        if (in.pointerHeld) bits |= InputHeld;
        if (in.backKeyDown) bits |= InputBack;
        const Vector2 p = in.pointerPosition;
        const Vector2 q = state_.input.pointerPosition;
        const bool moved = FloatBits(p.x) != FloatBits(q.x) || FloatBits(p.y) != FloatBits(q.y);
        // The old position must be whole too, since the reader adds the difference to it: going
        // from x 100 to 103 sends 3.
        const bool whole = Whole(p.x) && Whole(p.y) && Whole(q.x) && Whole(q.y);
        if (moved) bits |= whole ? InputMovedWhole : InputMovedExact;
        payload_.push_back(static_cast<char>(bits));
        if (moved && whole) {
            PutSigned(payload_, static_cast<std::int64_t>(p.x) - static_cast<std::int64_t>(q.x));
            PutSigned(payload_, static_cast<std::int64_t>(p.y) - static_cast<std::int64_t>(q.y));
        } else if (moved) {
            PutU32(payload_, FloatBits(p.x));
            PutU32(payload_, FloatBits(p.y));
        }
        state_.input = frame.input;
    }
    if (system) {
        std::uint8_t bits = 0;
        if (frame.pause) bits |= SystemPause;
        if (frame.pause.value_or(false)) bits |= SystemPaused;
        if (frame.quit) bits |= SystemQuit;
        payload_.push_back(static_cast<char>(bits));
    }
    if (frame.tickCount) {
        // Only the error of the prediction is sent. With the last tick at 1000 and 16 ms of frames
        // since, a new tick of 1017 is written as 1.
        PutSigned(payload_, *frame.tickCount - (state_.tick + state_.sinceTick / TicksPerMilli));
        state_.tick = *frame.tickCount;
        state_.sinceTick = 0;
    }
    if (frame.realTime) {
        PutSigned(payload_, *frame.realTime - (state_.real + state_.sinceReal));
        state_.real = *frame.realTime;
        state_.sinceReal = 0;
    }
    if (screen) {
        PutVarint(payload_, static_cast<std::uint64_t>(std::max(0, frame.screenWidth)));
        PutVarint(payload_, static_cast<std::uint64_t>(std::max(0, frame.screenHeight)));
        // The state keeps the clamped size, the one that was written, not the frame's own.
        state_.screenWidth = std::max(0, frame.screenWidth);
        state_.screenHeight = std::max(0, frame.screenHeight);
    }
    if (!shared.empty()) {
        PutVarint(payload_, shared.size());
        for (const std::uint32_t v : shared) {
            if ((extras & ExtraShared24) != 0) {
                const auto k = static_cast<std::uint32_t>(BitsFloat(v) * 16777216.0f);
                for (int i = 0; i < 3; ++i)
                    payload_.push_back(static_cast<char>((k >> (8 * i)) & 0xFF));
            } else {
                PutU32(payload_, v);
            }
        }
    }
    if (!checkpoint.empty()) {
        PutVarint(payload_, checkpoint.size());
        // New slots start at 0, so a first checkpoint travels as its full values and later ones as
        // differences.
        state_.checkpoint.resize(checkpoint.size(), 0);
        for (std::size_t i = 0; i < checkpoint.size(); ++i) {
            PutSigned(payload_, checkpoint[i] - state_.checkpoint[i]);
            state_.checkpoint[i] = checkpoint[i];
        }
    }
}

// Appends one chunk to out, keeping what is already there, and does nothing when no frame was
// added. state_ is left alone because the next chunk continues from it. The reader refuses chunks
// of more than 1,048,576 frames, so take them before that.
void ReplayEncoder::TakeChunk(std::string& out) {
    if (pendingFrames_ == 0) return;
    // Frames of an open run exist only in runBits_ and must reach the payload before it is
    // measured.
    FlushRun();
    std::string head;
    PutVarint(head, static_cast<std::uint64_t>(pendingFrames_));
    // Counts the frame count and the payload, but not the eight bytes of length and checksum in
    // front.
    const std::uint32_t length = static_cast<std::uint32_t>(head.size() + payload_.size());
    PutU32(out, length);
    // The checksum covers the count and the frames together.
    PutU32(out, Checksum(payload_, Checksum(head)));
    out += head;
    out += payload_;
    payload_.clear();
    pendingFrames_ = 0;
}

}  // namespace engine
