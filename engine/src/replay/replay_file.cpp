/*
 * Builds a whole Replay in memory from bytes or a file, and makes the two text lines that open
 * one. ReadWhole() drains a ReplayReader and joins its chunks into single lists, so positions that
 * counted within a chunk are recounted for the whole. Damage after the head is not an error here:
 * the frames before it are kept and the replay is marked.
 */
#include <memory>

#include "engine/replay/replay.h"
#include "engine/replay/replay_reader.h"

namespace engine {
namespace {

// Held whole only by tools and tests; a check streams it (ReplayReader).
constexpr std::uintmax_t MaxFileBytes = 64u << 20;

ReplayReadResult ReadWhole(const ReplaySource& source) {
    std::string error;
    std::unique_ptr<ReplayReader> reader = ReplayReader::Open(source, error);
    if (!reader) return {std::nullopt, error};
    Replay replay;
    replay.header = reader->Header();
    while (const ReplayFrame* next = reader->Next()) {
        ReplayFrame frame = *next;
        const std::span<const std::uint32_t> shared = reader->Shared();
        frame.firstShared = static_cast<std::uint32_t>(replay.shared.size());
        replay.shared.insert(replay.shared.end(), shared.begin(), shared.end());
        if (frame.checkpoint >= 0) {
            const std::span<const std::int64_t> values = reader->Checkpoint();
            // With 4 checkpoints already held this one gets index 4; its frame number is right
            // only because the frame is pushed afterwards.
            frame.checkpoint = static_cast<std::int32_t>(replay.checkpoints.size());
            replay.checkpoints.push_back(
                {static_cast<std::int64_t>(replay.frames.size()), {values.begin(), values.end()}});
        }
        replay.frames.push_back(frame);
    }
    replay.damagedTail = reader->DamagedTail();
    return {std::move(replay), {}};
}

}  // namespace

// dump() without an indent stays on one line, which the reader needs to find the header's end.
std::string ReplayHead(const nlohmann::ordered_json& header) {
    return std::string(ReplayMagic) + " " + std::to_string(ReplayFormatVersion) + "\n" +
           header.dump() + "\n";
}

ReplayReadResult ParseReplay(std::string_view bytes) {
    return ReadWhole(std::make_shared<const std::string>(bytes));
}

ReplayReadResult ReadReplayFile(const std::filesystem::path& file) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return {std::nullopt, "cannot be read (" + ec.message() + ")"};
    if (size > MaxFileBytes)
        return {std::nullopt, "is " + std::to_string(size) + " bytes, too large for a replay"};
    return ReadWhole(file);
}

}  // namespace engine
