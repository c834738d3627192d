#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/replay/replay.h"
#include "engine/replay/replay_encoder.h"

namespace engine {

// The whole file for a replay read back (or made by hand): its head, then
// its frames in chunks of `framesPerChunk`. What reading it gives back is
// `replay` again.
inline std::string SerializeReplay(const Replay& replay, int framesPerChunk = 60) {
    std::string out = ReplayHead(replay.header);
    ReplayEncoder encoder;
    for (const ReplayFrame& frame : replay.frames) {
        const std::span<const std::uint32_t> shared(replay.shared.data() + frame.firstShared,
                                                    frame.sharedCount);
        std::span<const std::int64_t> checkpoint;
        if (frame.checkpoint >= 0)
            checkpoint = replay.checkpoints[static_cast<std::size_t>(frame.checkpoint)].values;
        encoder.Add(frame, shared, checkpoint);
        if (encoder.PendingFrames() >= framesPerChunk) encoder.TakeChunk(out);
    }
    encoder.TakeChunk(out);
    return out;
}

}  // namespace engine
