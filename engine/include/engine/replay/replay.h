#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/replay/replay_frame.h"

namespace engine {

// A state checkpoint: the values the game named in the header, after a frame.
struct ReplayCheckpoint {
    std::int64_t frame = 0;
    std::vector<std::int64_t> values;
};

// A recorded stream read back whole: its header and every frame that arrived
// whole. A journal cut short by a kill reads as the frames before the cut.
struct Replay {
    nlohmann::ordered_json header;
    std::vector<ReplayFrame> frames;
    std::vector<std::uint32_t> shared;
    std::vector<ReplayCheckpoint> checkpoints;
    // Bytes after the last whole chunk (a cut or a damaged tail).
    bool damagedTail = false;
};

// The file's first line; the format's version follows it.
inline constexpr std::string_view ReplayMagic = "TESSARO-REPLAY";
inline constexpr int ReplayFormatVersion = 1;

struct ReplayReadResult {
    std::optional<Replay> replay;
    // Why it could not be read, when it could not.
    std::string error;
};

// The whole stream in memory, for tools and tests; a check streams it
// through ReplayReader, which these read with.
ReplayReadResult ParseReplay(std::string_view bytes);
ReplayReadResult ReadReplayFile(const std::filesystem::path& file);

// The first line, the header and the line break that ends it.
std::string ReplayHead(const nlohmann::ordered_json& header);

}  // namespace engine
