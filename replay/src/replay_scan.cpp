/*
 * Reads a replay from end to end without simulating it and refuses one that breaks the limits of a
 * match. ScanReplay bounds the frame count by the match's rules, passes frames through the helpers
 * for their length and values, and watches that checkpoints come often enough. A helper answers
 * with an empty string when it has no objection; otherwise its text is joined to the frame number
 * to make the error. Success returns the lead, which the session needs before it plays anything.
 */
#include "replay/replay_scan.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/float_text.h"
#include "engine/core/number_format.h"
#include "engine/core/runtime.h"
#include "platform/rule_ranges.h"

namespace tessaro::replay {
namespace {

// Whole milliseconds print plainly, a shorter length prints as a tick count, and the rest keeps
// three decimals: two and a half milliseconds gives "2.500 ms".
std::string Millis(engine::Ticks duration) {
    if (duration % ReplayBounds::Millisecond == 0)
        return std::to_string(duration / ReplayBounds::Millisecond) + " ms";
    if (duration < ReplayBounds::Millisecond)
        return engine::FormatN0(duration) + (duration == 1 ? " tick" : " ticks");
    char text[32];
    std::snprintf(text, sizeof text, "%.3f ms",
                  static_cast<double>(duration) / static_cast<double>(ReplayBounds::Millisecond));
    return text;
}

std::string FrameText(std::int64_t frame) { return "frame " + std::to_string(frame); }

// Why the frame's values are none a device gives, or empty.
std::string FrameValues(const engine::ReplayFrame& frame, std::span<const std::uint32_t> shared) {
    for (const std::uint32_t bits : shared) {
        float draw = 0;
        std::memcpy(&draw, &bits, sizeof draw);
        // Written as a negated range test so that NaN, which fails both comparisons, is refused
        // too.
        if (!(draw >= 0.0f && draw < 1.0f))
            return "a shared draw of " + engine::ShortestText(draw) + ", outside [0, 1)";
    }
    const engine::Vector2 at = frame.input.pointerPosition;
    // The same negated form, so a NaN coordinate is refused as well.
    if (!(std::abs(at.x) <= ReplayBounds::MostPointer &&
          std::abs(at.y) <= ReplayBounds::MostPointer))
        return "the pointer at " + engine::ShortestText(at.x) + ", " + engine::ShortestText(at.y) +
               ", far off any screen";
    if (frame.screenWidth < 1 || frame.screenHeight < 1 ||
        frame.screenWidth > ReplayBounds::MostScreenSide ||
        frame.screenHeight > ReplayBounds::MostScreenSide)
        return "a screen of " + std::to_string(frame.screenWidth) + " x " +
               std::to_string(frame.screenHeight) + " pixels";
    return {};
}

}  // namespace

// The limit is the match's length in seconds plus a margin, times the highest frame rate. The one
// added leaves room for frame 0, whose duration ScanReplay does not count.
std::int64_t ReplayBounds::MostFrames(const platform::MatchRules& rules) {
    // Dereferenced without a test, so the range table has to keep a rule named "time".
    const platform::RuleRange& time = *platform::FindRuleRange("time");
    // A time the game would not take stands for the longest it takes.
    std::int64_t seconds = time.most;
    for (const auto& [key, value] : rules) {
        if (key != time.key) continue;
        const nlohmann::ordered_json json = value.Json();
        if (json.is_number_integer() && json.get<std::int64_t>() >= time.least &&
            json.get<std::int64_t>() <= time.most)
            seconds = json.get<std::int64_t>();
    }
    return (seconds + SpareSeconds) * MostFramesPerSecond + 1;
}

// An empty answer means the length is acceptable. The two exact lengths are tested first because
// they are exempt from the whole-millisecond rule: the fixed step for bots only, the longest frame
// for everyone.
std::string ReplayBounds::FrameLength(engine::Ticks duration, bool bot) {
    if (bot && duration == engine::Runtime::FixedStep) return {};
    if (duration == engine::Runtime::MaxFrameDuration) return {};
    if (duration < ShortestFrame)
        return "lasts " + Millis(duration) + ", shorter than a display's frames (1 ms)";
    if (duration > engine::Runtime::MaxFrameDuration)
        return "lasts " + Millis(duration) + ", longer than the engine runs a frame (" +
               Millis(engine::Runtime::MaxFrameDuration) + ")";
    if (duration % Millisecond != 0)
        return "lasts " + Millis(duration) + ", not whole milliseconds as a display's frames" +
               (bot ? std::string(" or a built-in player's fixed 1/60 s") : std::string());
    return {};
}

std::optional<engine::ReplayLead> ScanReplay(const engine::ReplaySource& source,
                                             const ReplayHeader& header, std::string& error) {
    const std::int64_t most = ReplayBounds::MostFrames(header.rules);
    // Refuses on the header's count alone, before a reader is opened for the frames.
    if (header.frames && *header.frames > most) {
        error = "its header says " + engine::FormatN0(*header.frames) +
                " frames, more than a match of its rules holds (" + engine::FormatN0(most) + ")";
        return std::nullopt;
    }
    std::unique_ptr<engine::ReplayReader> reader = engine::ReplayReader::Open(source, error);
    if (!reader) return std::nullopt;
    const bool bot = !header.bot.empty();
    engine::ReplayLead lead;
    engine::Ticks since = 0;
    std::int64_t from = 0;
    bool lastHasCheckpoint = false;
    for (const engine::ReplayFrame* frame = reader->Next(); frame; frame = reader->Next()) {
        const std::int64_t i = reader->FramesRead() - 1;
        // The index starts at zero, so exactly the permitted number of frames passes and the next
        // one is refused, even when the header gives no count.
        if (i >= most) {
            error = "it holds more than " + engine::FormatN0(most) +
                    " frames, more than a match of its rules holds";
            return std::nullopt;
        }
        // Frame 0 sets the starting screen size. Its length is neither checked nor added to the
        // totals below, though its values are still checked.
        if (i == 0) {
            lead.screenWidth = frame->screenWidth;
            lead.screenHeight = frame->screenHeight;
        } else if (std::string why = ReplayBounds::FrameLength(frame->duration, bot);
                   !why.empty()) {
            error = FrameText(i) + " " + why;
            return std::nullopt;
        }
        if (std::string why = FrameValues(*frame, reader->Shared()); !why.empty()) {
            error = FrameText(i) + " holds " + why;
            return std::nullopt;
        }
        // Keeps the first reading that tests true; later frames do not replace it.
        if (!lead.firstTick && frame->tickCount) lead.firstTick = frame->tickCount;
        if (!lead.firstReal && frame->realTime) lead.firstReal = frame->realTime;
        // The recorder checks the state once a second of play and on the last frame.
        since += i == 0 ? 0 : frame->duration;
        lead.duration += i == 0 ? 0 : frame->duration;
        lastHasCheckpoint = frame->checkpoint >= 0;
        // The limit below includes the frame's own duration, so it asks whether more than a second
        // had passed before this frame. With 300 ms frames, the one reaching 1200 ms passes (limit
        // 1300) and the one reaching 1500 ms is refused.
        if (lastHasCheckpoint) {
            since = 0;
            from = i + 1;
        } else if (since > engine::TicksPerSecond + frame->duration) {
            error = "too few checkpoints: frames " + std::to_string(from) + " to " +
                    std::to_string(i) + " hold none, over a second of play";
            return std::nullopt;
        }
    }
    lead.frames = reader->FramesRead();
    if (lead.frames == 0) {
        error = "truncated: it holds no frame";
        return std::nullopt;
    }
    // Without a count in the header there is nothing to hold the end against, so a damaged tail or
    // a last frame without a checkpoint does not refuse the replay.
    if (!header.frames) return lead;
    if (reader->DamagedTail()) {
        error = "truncated or damaged after frame " + std::to_string(lead.frames);
        return std::nullopt;
    }
    if (*header.frames != lead.frames) {
        error = "truncated: " + std::to_string(lead.frames) + " of its " +
                std::to_string(*header.frames) + " frames are there";
        // Too many frames is not truncation, so the text is replaced: 480 frames against a
        // header's 500 keeps the one above, 510 against 500 gets this one.
        if (lead.frames > *header.frames)
            error = "it holds " + std::to_string(lead.frames) + " frames, its header says " +
                    std::to_string(*header.frames);
        return std::nullopt;
    }
    if (!lastHasCheckpoint) {
        error = "too few checkpoints: its last frame holds none";
        return std::nullopt;
    }
    return lead;
}

}  // namespace tessaro::replay
