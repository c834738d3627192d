#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>

#include "byte_codec.h"
#include "engine/core/json_bounds.h"
#include "engine/replay/replay.h"
#include "engine/replay/replay_stream_state.h"
#include "replay_ops.h"

namespace engine {
namespace {

using namespace replay_codec;
using namespace replay_ops;

// A replay of a two-minute match is a few kilobytes; anything this large is not one.
constexpr std::uintmax_t MaxFileBytes = 64u << 20;
constexpr std::uint64_t MaxChunkFrames = 1u << 20;

using Carried = ReplayStreamState;

ReplayFrame CarriedFrame(const Carried& c) {
    ReplayFrame frame;
    frame.input = c.input;
    frame.screenWidth = c.screenWidth;
    frame.screenHeight = c.screenHeight;
    return frame;
}

// False when the payload does not hold what it says.
bool DecodeChunk(ByteReader& in, Carried& c, Replay& replay) {
    const std::uint64_t count = in.Varint();
    if (in.Failed() || count == 0 || count > MaxChunkFrames) return false;
    std::uint64_t decoded = 0;
    while (decoded < count) {
        const std::uint8_t op = in.Byte();
        if (in.Failed()) return false;
        if ((op & Run) != 0) {
            const int n = (op & 0x7F) + 1;
            if (decoded + static_cast<std::uint64_t>(n) > count) return false;
            const std::string_view bits = in.Take(static_cast<std::size_t>((n + 7) / 8));
            if (in.Failed()) return false;
            for (int i = 0; i < n; ++i) {
                const bool other = (static_cast<unsigned char>(bits[i / 8]) >> (i % 8)) & 1;
                ReplayFrame frame = CarriedFrame(c);
                frame.duration = other ? c.otherDuration : c.lastDuration;
                c.TakeDuration(frame.duration);
                replay.frames.push_back(frame);
            }
            decoded += static_cast<std::uint64_t>(n);
            continue;
        }
        ReplayFrame frame = CarriedFrame(c);
        const std::uint8_t code = op & DurationMask;
        if (code == DurationSame) {
            frame.duration = c.lastDuration;
        } else if (code == DurationOther) {
            frame.duration = c.otherDuration;
        } else if (code == DurationLiteral) {
            frame.duration = c.lastDuration + in.Signed();
        } else {
            frame.duration = c.lastDuration + in.Signed() * TicksPerMilli;
        }
        if (frame.duration < 0) return false;
        c.TakeDuration(frame.duration);
        const std::uint8_t extras = (op & HasExtras) != 0 ? in.Byte() : 0;
        if ((op & HasInput) != 0) {
            const std::uint8_t bits = in.Byte();
            InputState& input = c.input;
            input.pointerDown = (bits & InputDown) != 0;
            input.pointerUp = (bits & InputUp) != 0;
            input.pointerHeld = (bits & InputHeld) != 0;
            input.backKeyDown = (bits & InputBack) != 0;
            if ((bits & InputMovedWhole) != 0) {
                input.pointerPosition.x += static_cast<float>(in.Signed());
                input.pointerPosition.y += static_cast<float>(in.Signed());
            } else if ((bits & InputMovedExact) != 0) {
                input.pointerPosition.x = BitsFloat(in.U32());
                input.pointerPosition.y = BitsFloat(in.U32());
            }
            frame.input = input;
        }
        if ((op & HasSystem) != 0) {
            const std::uint8_t bits = in.Byte();
            if ((bits & SystemPause) != 0) frame.pause = (bits & SystemPaused) != 0;
            frame.quit = (bits & SystemQuit) != 0;
        }
        if ((op & HasTick) != 0) {
            c.tick += c.sinceTick / TicksPerMilli + in.Signed();
            c.sinceTick = 0;
            frame.tickCount = static_cast<std::int32_t>(c.tick);
        }
        if ((op & HasRealTime) != 0) {
            c.real += c.sinceReal + in.Signed();
            c.sinceReal = 0;
            frame.realTime = c.real;
        }
        if ((extras & ExtraScreen) != 0) {
            c.screenWidth = static_cast<int>(in.Varint() & 0xFFFFFF);
            c.screenHeight = static_cast<int>(in.Varint() & 0xFFFFFF);
            frame.screenWidth = c.screenWidth;
            frame.screenHeight = c.screenHeight;
        }
        if ((extras & ExtraShared) != 0) {
            const std::uint64_t n = in.Varint();
            const bool short24 = (extras & ExtraShared24) != 0;
            if (n > in.Left() / (short24 ? 3 : 4)) return false;
            frame.firstShared = static_cast<std::uint32_t>(replay.shared.size());
            frame.sharedCount = static_cast<std::uint32_t>(n);
            for (std::uint64_t i = 0; i < n; ++i) {
                if (short24) {
                    std::uint32_t k = 0;
                    for (int b = 0; b < 3; ++b)
                        k |= static_cast<std::uint32_t>(in.Byte()) << (8 * b);
                    replay.shared.push_back(FloatBits(static_cast<float>(k) / 16777216.0f));
                } else {
                    replay.shared.push_back(in.U32());
                }
            }
        }
        if ((extras & ExtraCheckpoint) != 0) {
            const std::uint64_t n = in.Varint();
            if (n > in.Left()) return false;
            ReplayCheckpoint checkpoint;
            checkpoint.frame = static_cast<std::int64_t>(replay.frames.size());
            c.checkpoint.resize(static_cast<std::size_t>(n), 0);
            for (std::uint64_t i = 0; i < n; ++i) {
                c.checkpoint[i] += in.Signed();
                checkpoint.values.push_back(c.checkpoint[i]);
            }
            frame.checkpoint = static_cast<std::int32_t>(replay.checkpoints.size());
            replay.checkpoints.push_back(std::move(checkpoint));
        }
        if (in.Failed()) return false;
        replay.frames.push_back(frame);
        ++decoded;
    }
    return in.AtEnd();
}

}  // namespace

std::string ReplayHead(const nlohmann::ordered_json& header) {
    return std::string(ReplayMagic) + " " + std::to_string(ReplayFormatVersion) + "\n" +
           header.dump() + "\n";
}

ReplayReadResult ParseReplay(std::string_view bytes) {
    ReplayReadResult result;
    const auto fail = [&result](std::string why) {
        result.replay.reset();
        result.error = std::move(why);
        return result;
    };
    const std::size_t firstEnd = bytes.find('\n');
    if (firstEnd == std::string_view::npos || bytes.substr(0, ReplayMagic.size()) != ReplayMagic)
        return fail("not a replay");
    const std::string_view versionText =
        bytes.substr(ReplayMagic.size(), firstEnd - ReplayMagic.size());
    int version = 0;
    if (versionText.size() < 2 || versionText[0] != ' ' ||
        std::from_chars(versionText.data() + 1, versionText.data() + versionText.size(), version)
                .ec != std::errc())
        return fail("not a replay (no format version)");
    if (version != ReplayFormatVersion)
        return fail("replay format version " + std::to_string(version) +
                    ", this build reads version " + std::to_string(ReplayFormatVersion));
    const std::size_t headerEnd = bytes.find('\n', firstEnd + 1);
    if (headerEnd == std::string_view::npos) return fail("truncated: the header is cut short");
    Replay replay;
    const std::string_view headerText = bytes.substr(firstEnd + 1, headerEnd - firstEnd - 1);
    if (const std::string past = JsonBounds::Past(headerText); !past.empty())
        return fail("the header " + past);
    replay.header = nlohmann::ordered_json::parse(headerText, nullptr, false);
    if (replay.header.is_discarded() || !replay.header.is_object())
        return fail("the header is not a JSON object");

    ByteReader chunks(bytes.substr(headerEnd + 1));
    Carried carried;
    while (!chunks.AtEnd()) {
        if (chunks.Left() < 8) {
            replay.damagedTail = true;
            break;
        }
        const std::uint32_t length = chunks.U32();
        const std::uint32_t checksum = chunks.U32();
        if (length > chunks.Left()) {
            replay.damagedTail = true;
            break;
        }
        const std::string_view payload = chunks.Take(length);
        if (Checksum(payload) != checksum) {
            replay.damagedTail = true;
            break;
        }
        // Undo a chunk that does not decode, so what is kept is whole.
        const std::size_t frames = replay.frames.size();
        const std::size_t shared = replay.shared.size();
        const std::size_t checkpoints = replay.checkpoints.size();
        const Carried before = carried;
        ByteReader in(payload);
        if (!DecodeChunk(in, carried, replay)) {
            replay.frames.resize(frames);
            replay.shared.resize(shared);
            replay.checkpoints.resize(checkpoints);
            carried = before;
            replay.damagedTail = true;
            break;
        }
    }
    result.replay = std::move(replay);
    return result;
}

ReplayReadResult ReadReplayFile(const std::filesystem::path& file) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return {std::nullopt, "cannot be read (" + ec.message() + ")"};
    if (size > MaxFileBytes)
        return {std::nullopt, "is " + std::to_string(size) + " bytes, too large for a replay"};
    std::ifstream in(file, std::ios::binary);
    if (!in) return {std::nullopt, "cannot be opened"};
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return {std::nullopt, "cannot be read"};
    return ParseReplay(bytes);
}

}  // namespace engine
