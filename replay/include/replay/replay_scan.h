#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/time.h"
#include "engine/replay/replay_backend.h"
#include "engine/replay/replay_reader.h"
#include "platform/rule_value.h"
#include "replay/replay_header.h"

namespace tessaro::replay {

// What the values of a replay's frames may be: what a display (or, where
// the header says a built-in player played, the headless run's fixed step)
// and a person produce, and what the match's rules give time for.
struct ReplayBounds {
    // A window's frames last whole milliseconds, from one to the engine's
    // longest frame, which a stall is cut to.
    static constexpr engine::Ticks Millisecond = engine::TicksPerSecond / 1000;
    static constexpr engine::Ticks ShortestFrame = Millisecond;
    static constexpr int MostFramesPerSecond = 1000;
    // Beyond the rules' time: the level's start, the tutorial, pauses and the summary.
    static constexpr int SpareSeconds = 120;
    static constexpr int MostScreenSide = 16384;
    static constexpr float MostPointer = 1.0e6f;

    // The most frames a match of these rules can hold: its time and the
    // spare, at the highest frame rate.
    static std::int64_t MostFrames(const platform::MatchRules& rules);
    // Why a frame of this length is none the player named produces, or empty.
    static std::string FrameLength(engine::Ticks duration, bool bot);
};

// A pass over the whole stream before any of it is run: every frame within
// the bounds, the platform's draws finite and in [0, 1), a checkpoint at
// least once a second of play and on a finished replay's last frame, and as
// many frames as a finished replay's header says. What the replay needs to
// run them, or nothing, with the reason in `error`.
std::optional<engine::ReplayLead> ScanReplay(const engine::ReplaySource& source,
                                             const ReplayHeader& header, std::string& error);

}  // namespace tessaro::replay
