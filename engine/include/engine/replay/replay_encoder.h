#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/replay/replay_frame.h"
#include "engine/replay/replay_stream_state.h"

namespace engine {

// Packs frames into the replay's compact stream, a chunk at a time. Most
// frames of a match read nothing new and last as long as one of the two
// frames before them: those cost one bit each. Steady recording allocates
// nothing once the buffers have grown to a chunk's size.
class ReplayEncoder {
public:
    ReplayEncoder();

    // The frame's own shared values and checkpoint come apart from it.
    void Add(const ReplayFrame& frame, std::span<const std::uint32_t> shared,
             std::span<const std::int64_t> checkpoint);
    std::int64_t PendingFrames() const { return pendingFrames_; }
    // A new stream: nothing carried over from the last one.
    void Restart();
    // Appends the frames added since the last chunk as one chunk (length,
    // checksum, payload); nothing when there are none.
    void TakeChunk(std::string& out);

private:
    void FlushRun();

    std::string payload_;
    std::int64_t pendingFrames_ = 0;
    // Frames that read nothing new, one duration bit each, not yet written.
    int runLength_ = 0;
    std::uint8_t runBits_[16] = {};

    ReplayStreamState state_;
};

}  // namespace engine
