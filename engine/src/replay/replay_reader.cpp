/*
 * Reads a replay as a stream: two text lines, then chunks that are loaded one at a time. Open()
 * checks the lines and leaves the stream at the first chunk; Next() hands out frames and calls
 * ReadChunk() when the loaded ones run out. ReadChunk() checks length and checksum before
 * DecodeChunk() rebuilds frames from small changes. The carried state links each chunk to the one
 * before, so chunks must be decoded in order. Frames and spans handed out last only until the next
 * chunk is loaded.
 */
#include "engine/replay/replay_reader.h"

#include <charconv>
#include <fstream>
#include <istream>
#include <streambuf>

#include "byte_codec.h"
#include "engine/core/json_bounds.h"
#include "engine/replay/replay.h"
#include "replay_ops.h"

namespace engine {
namespace {

using namespace replay_codec;
using namespace replay_ops;

// Bytes already held, read in place.
class HeldBytes final : public std::istream {
public:
    // The base is built before the buffer exists, so it starts with none; rdbuf() then sets the
    // buffer and clears the error state that a null one leaves.
    explicit HeldBytes(std::shared_ptr<const std::string> bytes)
        : std::istream(nullptr), bytes_(std::move(bytes)), buffer_(*bytes_) {
        rdbuf(&buffer_);
    }

private:
    struct Buffer final : std::streambuf {
        explicit Buffer(const std::string& bytes) {
            // The get area is only read from.
            char* begin =
                const_cast<char*>(bytes.data());  // NOLINT(cppcoreguidelines-pro-type-const-cast)
            setg(begin, begin, begin + bytes.size());
        }
    };
    // Declared before the buffer, which points into the string and needs it alive.
    std::shared_ptr<const std::string> bytes_;
    Buffer buffer_;
};

// Sums of outside values wrap instead of overflowing.
constexpr auto Plus = &ReplayStreamState::Wrapped;

// A line of at most `most` bytes, its break taken; false when it is longer
// or the stream ends first.
bool ReadLine(std::istream& in, std::size_t most, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    for (char c = 0; in.get(c);) {
        // Testing the break first lets a line of exactly the allowed length through.
        if (c == '\n') return true;
        if (line.size() == most) {
            tooLong = true;
            return false;
        }
        line.push_back(c);
    }
    return false;
}

ReplayFrame CarriedFrame(const ReplayStreamState& c) {
    ReplayFrame frame;
    frame.input = c.input;
    frame.screenWidth = c.screenWidth;
    frame.screenHeight = c.screenHeight;
    return frame;
}

struct Chunk {
    std::vector<ReplayFrame>& frames;
    std::vector<std::uint32_t>& shared;
    std::vector<std::vector<std::int64_t>>& checkpoints;
};

// False when the payload does not hold what it says.
bool DecodeChunk(ByteReader& in, ReplayStreamState& c, const Chunk& out) {
    const std::uint64_t count = in.Varint();
    // Refusing the count here keeps a false one from reserving a vast list. A failure further down
    // may leave the state and lists half changed; ReadChunk() deals with that.
    if (in.Failed() || count == 0 || count > ReplayReader::MostChunkFrames) return false;
    out.frames.reserve(static_cast<std::size_t>(count));
    std::uint64_t decoded = 0;
    while (decoded < count) {
        const std::uint8_t op = in.Byte();
        if (in.Failed()) return false;
        if ((op & Run) != 0) {
            // For 0x89, n is 10 and the duration bits fill two bytes; frame 8 of the run takes bit
            // 0 of the second.
            const int n = (op & 0x7F) + 1;
            if (decoded + static_cast<std::uint64_t>(n) > count) return false;
            const std::string_view bits = in.Take(static_cast<std::size_t>((n + 7) / 8));
            if (in.Failed()) return false;
            for (int i = 0; i < n; ++i) {
                const bool other = (static_cast<unsigned char>(bits[i / 8]) >> (i % 8)) & 1;
                ReplayFrame frame = CarriedFrame(c);
                frame.duration = other ? c.otherDuration : c.lastDuration;
                if (frame.duration < 0) return false;
                // Each frame's duration is taken in at once, because the next bit is told against
                // it.
                c.TakeDuration(frame.duration);
                out.frames.push_back(frame);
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
            frame.duration = Plus(c.lastDuration, in.Signed());
        } else {
            // Unsigned, so that a huge value wraps in the multiplication. A change of 1 after a 16
            // ms frame gives 11,289,600 + 705,600 = 11,995,200 ticks.
            const auto millis = static_cast<std::uint64_t>(in.Signed());
            frame.duration =
                Plus(c.lastDuration, static_cast<std::int64_t>(millis * TicksPerMilli));
        }
        if (frame.duration < 0) return false;
        c.TakeDuration(frame.duration);
        // The extras byte stands here, though its fields come last. The reads must keep this
        // order, as nothing in the stream marks where a field starts.
        const std::uint8_t extras = (op & HasExtras) != 0 ? in.Byte() : 0;
        if ((op & HasInput) != 0) {
            const std::uint8_t bits = in.Byte();
            // This changes the carried input, so later frames that tell none repeat it, button
            // flags included.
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
            // From a count of 1000, with 11,289,600 ticks gone by since, the guess is 1016; a
            // stored 1 makes it 1017.
            c.tick = Plus(c.tick, Plus(c.sinceTick / TicksPerMilli, in.Signed()));
            c.sinceTick = 0;
            // The carried count keeps 64 bits; the frame gets its low 32, so 2,147,483,648 comes
            // out as -2,147,483,648.
            frame.tickCount = static_cast<std::int32_t>(static_cast<std::uint32_t>(c.tick));
        }
        if ((op & HasRealTime) != 0) {
            c.real = Plus(c.real, Plus(c.sinceReal, in.Signed()));
            c.sinceReal = 0;
            frame.realTime = c.real;
        }
        if ((extras & ExtraScreen) != 0) {
            // The mask keeps the size within 24 bits, so the int cannot turn negative.
            c.screenWidth = static_cast<int>(in.Varint() & 0xFFFFFF);
            c.screenHeight = static_cast<int>(in.Varint() & 0xFFFFFF);
            frame.screenWidth = c.screenWidth;
            frame.screenHeight = c.screenHeight;
        }
        if ((extras & ExtraShared) != 0) {
            const std::uint64_t n = in.Varint();
            const bool short24 = (extras & ExtraShared24) != 0;
            // Dividing what is left avoids an overflow in n times the size: with 30 bytes left, at
            // most 10 short values pass.
            if (n > in.Left() / (short24 ? 3 : 4)) return false;
            frame.firstShared = static_cast<std::uint32_t>(out.shared.size());
            frame.sharedCount = static_cast<std::uint32_t>(n);
            for (std::uint64_t i = 0; i < n; ++i) {
                if (short24) {
                    std::uint32_t k = 0;
                    for (int b = 0; b < 3; ++b)
                        k |= static_cast<std::uint32_t>(in.Byte()) << (8 * b);
                    // A float holds any 24-bit integer exactly, so nothing is rounded: 8,388,608
                    // gives 0.5, kept as its bits like the raw values.
                    out.shared.push_back(FloatBits(static_cast<float>(k) / 16777216.0f));
                } else {
                    out.shared.push_back(in.U32());
                }
            }
        }
        if ((extras & ExtraCheckpoint) != 0) {
            const std::uint64_t n = in.Varint();
            // Each value takes at least one byte, so a count above the bytes left cannot be true.
            if (n > ReplayReader::MostCheckpointValues || n > in.Left()) return false;
            // Values that are new start from 0 and surplus ones drop off: 5, 7 with changes 1, 0,
            // 4 becomes 6, 7, 4.
            c.checkpoint.resize(static_cast<std::size_t>(n), 0);
            std::vector<std::int64_t> values;
            values.reserve(static_cast<std::size_t>(n));
            for (std::uint64_t i = 0; i < n; ++i) {
                c.checkpoint[i] = Plus(c.checkpoint[i], in.Signed());
                values.push_back(c.checkpoint[i]);
            }
            frame.checkpoint = static_cast<std::int32_t>(out.checkpoints.size());
            out.checkpoints.push_back(std::move(values));
        }
        // Failed reads gave zeros above; this one test keeps such a frame out.
        if (in.Failed()) return false;
        out.frames.push_back(frame);
        ++decoded;
    }
    // Bytes left over also count as damage.
    return in.AtEnd();
}

}  // namespace

ReplayReader::~ReplayReader() = default;

std::unique_ptr<ReplayReader> ReplayReader::Open(const ReplaySource& source, std::string& error) {
    std::unique_ptr<ReplayReader> reader(new ReplayReader());
    if (const auto* file = std::get_if<std::filesystem::path>(&source)) {
        // Binary mode keeps the platform from altering line breaks, which would spoil the chunk
        // bytes.
        auto in = std::make_unique<std::ifstream>(*file, std::ios::binary);
        if (!*in) {
            error = "cannot be opened";
            return nullptr;
        }
        reader->in_ = std::move(in);
    } else {
        reader->in_ =
            std::make_unique<HeldBytes>(std::get<std::shared_ptr<const std::string>>(source));
    }
    std::istream& in = *reader->in_;
    std::string line;
    bool tooLong = false;
    if (!ReadLine(in, 64, line, tooLong) || line.substr(0, ReplayMagic.size()) != ReplayMagic) {
        error = "not a replay";
        return nullptr;
    }
    const std::string_view versionText = std::string_view(line).substr(ReplayMagic.size());
    int version = 0;
    if (versionText.size() < 2 || versionText[0] != ' ' ||
        std::from_chars(versionText.data() + 1, versionText.data() + versionText.size(), version)
                .ec != std::errc()) {
        error = "not a replay (no format version)";
        return nullptr;
    }
    if (version != ReplayFormatVersion) {
        error = "replay format version " + std::to_string(version) + ", this build reads version " +
                std::to_string(ReplayFormatVersion);
        return nullptr;
    }
    if (!ReadLine(in, MostHeaderBytes, line, tooLong)) {
        error = tooLong ? "the header is longer than " + std::to_string(MostHeaderBytes) + " bytes"
                        : "truncated: the header is cut short";
        return nullptr;
    }
    // The bounds are tested on the text, before the parser builds anything from it.
    if (const std::string past = JsonBounds::Past(line); !past.empty()) {
        error = "the header " + past;
        return nullptr;
    }
    // With exceptions off, bad JSON gives a discarded value instead of a throw.
    reader->header_ = nlohmann::ordered_json::parse(line, nullptr, false);
    if (reader->header_.is_discarded() || !reader->header_.is_object()) {
        error = "the header is not a JSON object";
        return nullptr;
    }
    return reader;
}

const ReplayFrame* ReplayReader::Next() {
    while (next_ >= frames_.size()) {
        if (ended_ || !ReadChunk()) {
            // Kept so that a call after damage does not read on from the middle of the stream.
            ended_ = true;
            return nullptr;
        }
    }
    ++framesRead_;
    return &frames_[next_++];
}

std::span<const std::uint32_t> ReplayReader::Shared() const {
    // Nothing has been handed out of the loaded chunk, or the stream has ended.
    if (next_ == 0) return {};
    const ReplayFrame& frame = frames_[next_ - 1];
    return std::span<const std::uint32_t>(shared_).subspan(frame.firstShared, frame.sharedCount);
}

std::span<const std::int64_t> ReplayReader::Checkpoint() const {
    if (next_ == 0) return {};
    const ReplayFrame& frame = frames_[next_ - 1];
    if (frame.checkpoint < 0) return {};
    return checkpoints_[static_cast<std::size_t>(frame.checkpoint)];
}

bool ReplayReader::ReadChunk() {
    frames_.clear();
    shared_.clear();
    checkpoints_.clear();
    next_ = 0;
    char head[8];
    in_->read(head, sizeof head);
    // No bytes at all is a proper end between chunks; 1 to 7 bytes are a cut head.
    if (in_->gcount() == 0) return false;
    const auto damaged = [this] {
        damagedTail_ = true;
        return false;
    };
    if (in_->gcount() < static_cast<std::streamsize>(sizeof head)) return damaged();
    ByteReader lengths(std::string_view(head, sizeof head));
    const std::uint32_t length = lengths.U32();
    const std::uint32_t checksum = lengths.U32();
    // Tested before the resize, so a damaged length cannot claim that much memory.
    if (length > MostChunkBytes) return damaged();
    payload_.resize(length);
    in_->read(payload_.data(), length);
    if (in_->gcount() < static_cast<std::streamsize>(length)) return damaged();
    if (Checksum(payload_) != checksum) return damaged();
    // A chunk that does not decode ends the stream before it: what is given is whole.
    const ReplayStreamState before = carried_;
    ByteReader in(payload_);
    if (!DecodeChunk(in, carried_, {frames_, shared_, checkpoints_})) {
        // Frames decoded before the bad spot go too, and the carried state returns to the end of
        // the last good chunk.
        frames_.clear();
        carried_ = before;
        return damaged();
    }
    return true;
}

}  // namespace engine
