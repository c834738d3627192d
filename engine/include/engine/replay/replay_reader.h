#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/replay/replay_frame.h"
#include "engine/replay/replay_stream_state.h"

namespace engine {

// Where a replay's bytes come from: a file, read as it goes, or bytes held.
using ReplaySource = std::variant<std::filesystem::path, std::shared_ptr<const std::string>>;

// Reads a replay a chunk at a time: whatever the file claims, it holds one
// chunk's bytes and frames at once, so a replay of any length costs the same
// memory. A chunk past the bounds below reads as the stream's damaged end.
class ReplayReader {
public:
    static constexpr std::size_t MostHeaderBytes = std::size_t{1} << 20;
    static constexpr std::size_t MostChunkBytes = std::size_t{1} << 20;
    // The recorder closes a chunk once a second of play; a frame lasts at
    // least a millisecond.
    static constexpr std::uint64_t MostChunkFrames = 4096;
    static constexpr std::uint64_t MostCheckpointValues = 64;

    // Reads the first line and the header; nothing, with the reason in
    // `error`, for what is not a replay this build reads.
    static std::unique_ptr<ReplayReader> Open(const ReplaySource& source, std::string& error);
    ~ReplayReader();
    ReplayReader(const ReplayReader&) = delete;
    ReplayReader& operator=(const ReplayReader&) = delete;

    const nlohmann::ordered_json& Header() const { return header_; }

    // The next frame, or nullptr once the stream ends (at its end, or where
    // it is cut or damaged). Valid until the next call.
    const ReplayFrame* Next();
    // The frame Next gave: its shared values, and its checkpoint's values
    // when it holds one (frame.checkpoint >= 0).
    std::span<const std::uint32_t> Shared() const;
    std::span<const std::int64_t> Checkpoint() const;
    // Frames given so far.
    std::int64_t FramesRead() const { return framesRead_; }
    // The stream ended before the file did: bytes after the last whole chunk.
    bool DamagedTail() const { return damagedTail_; }

private:
    ReplayReader() = default;
    bool ReadChunk();

    std::unique_ptr<std::istream> in_;
    nlohmann::ordered_json header_;
    ReplayStreamState carried_;
    std::string payload_;
    // The chunk being given out: frames index its shared values and checkpoints.
    std::vector<ReplayFrame> frames_;
    std::vector<std::uint32_t> shared_;
    std::vector<std::vector<std::int64_t>> checkpoints_;
    std::size_t next_ = 0;
    std::int64_t framesRead_ = 0;
    bool ended_ = false;
    bool damagedTail_ = false;
};

}  // namespace engine
