/*
 * Turns floating-point samples into 16-bit PCM, packs PCM into WAV bytes, parses such bytes back,
 * and moves bytes to and from disk. Encoding appends fields to one growing vector through the Put
 * helpers, while decoding pulls them in the same order through a Reader that checks bounds on
 * every step. The two directions share the format constants, so a change to the sample width must
 * reach both. Failures surface as exceptions, never as partial results.
 */
#include "soundgen/wav_file.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

namespace soundgen {
namespace {

constexpr std::uint16_t PcmFormat = 1;
constexpr std::uint16_t BitsPerSample = 16;

void PutTag(std::vector<std::uint8_t>& out, std::string_view tag) {
    // Byte by byte: g++ 12 at -O3 warns falsely on a range insert here.
    for (const char c : tag) out.push_back(static_cast<std::uint8_t>(c));
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFFu));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFFu));
    }
}

// A forward-only cursor over the caller's bytes. It copies nothing, so those bytes must outlive it
// and the spans it hands out.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::span<const std::uint8_t> Take(std::size_t count) {
        // at_ never passes the end, so the subtraction cannot wrap, whereas at_ + count could
        // overflow with a huge count.
        if (count > bytes_.size() - at_) throw std::runtime_error("WAV data is truncated");
        const auto piece = bytes_.subspan(at_, count);
        at_ += count;
        return piece;
    }
    std::string Tag() {
        const auto piece = Take(4);
        return {piece.begin(), piece.end()};
    }
    std::uint16_t U16() {
        const auto p = Take(2);
        return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
    }
    std::uint32_t U32() {
        const auto p = Take(4);
        return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
               (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    }
    bool AtEnd() const { return at_ == bytes_.size(); }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

}  // namespace

std::vector<std::uint8_t> EncodeWav(const PcmAudio& audio) {
    // The channel test must come first, because the modulo would divide by zero without it.
    if (audio.channels < 1 || audio.sampleRate < 1 ||
        audio.samples.size() % static_cast<std::size_t>(audio.channels) != 0) {
        throw std::runtime_error("WAV audio has a bad shape");
    }
    const auto channels = static_cast<std::uint16_t>(audio.channels);
    const auto rate = static_cast<std::uint32_t>(audio.sampleRate);
    // Bytes in one frame across all channels: stereo gives 2 * 16 / 8 = 4, and at 44100 Hz a byte
    // rate of 176400.
    const auto blockAlign = static_cast<std::uint16_t>(channels * BitsPerSample / 8);
    const auto dataSize = static_cast<std::uint32_t>(audio.samples.size() * 2);

    std::vector<std::uint8_t> out;
    out.reserve(44 + dataSize);
    PutTag(out, "RIFF");
    // Counts everything after this field: the 44-byte header less its first 8 bytes, plus the
    // samples. 100 stereo frames are 400 bytes of data, so 436 is written.
    Put32(out, 36 + dataSize);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, PcmFormat);
    Put16(out, channels);
    Put32(out, rate);
    Put32(out, rate * blockAlign);
    Put16(out, blockAlign);
    Put16(out, BitsPerSample);
    PutTag(out, "data");
    Put32(out, dataSize);
    // The cast keeps the bit pattern of negative samples: -1 becomes 0xFFFF.
    for (const std::int16_t sample : audio.samples) Put16(out, static_cast<std::uint16_t>(sample));
    return out;
}

PcmAudio DecodeWav(std::span<const std::uint8_t> bytes) {
    Reader reader(bytes);
    if (reader.Tag() != "RIFF") throw std::runtime_error("not a RIFF file");
    // Eight bytes have been read by now, so the subtraction cannot wrap. Bytes appended after the
    // RIFF chunk make the sizes differ and are refused.
    if (reader.U32() != bytes.size() - 8) throw std::runtime_error("RIFF size is wrong");
    if (reader.Tag() != "WAVE") throw std::runtime_error("not a WAVE file");

    PcmAudio audio;
    bool haveFormat = false;
    // Walks the chunks until the first data chunk, which ends the parse; whatever follows it is
    // not looked at.
    while (!reader.AtEnd()) {
        const std::string tag = reader.Tag();
        const std::uint32_t size = reader.U32();
        if (tag == "fmt ") {
            if (size < 16) throw std::runtime_error("fmt chunk is too short");
            const std::uint16_t format = reader.U16();
            audio.channels = reader.U16();
            audio.sampleRate = static_cast<int>(reader.U32());
            const std::uint32_t byteRate = reader.U32();
            const std::uint16_t blockAlign = reader.U16();
            const std::uint16_t bits = reader.U16();
            // Steps over any extension after the 16 bytes read above, leaving the cursor at the
            // chunk's end.
            reader.Take(size - 16);
            // Refusing zero channels here also protects the modulo in the data branch from
            // dividing by zero.
            if (format != PcmFormat || bits != BitsPerSample || audio.channels < 1) {
                throw std::runtime_error("only 16-bit PCM is read");
            }
            if (blockAlign != audio.channels * 2 ||
                byteRate != static_cast<std::uint32_t>(audio.sampleRate) * blockAlign) {
                throw std::runtime_error("fmt chunk is inconsistent");
            }
            haveFormat = true;
        } else if (tag == "data") {
            // The channel count is needed to check the data for whole frames, so the format has to
            // come first.
            if (!haveFormat) throw std::runtime_error("data before fmt");
            // Stereo frames take 4 bytes, so 6 bytes of data would end in half a frame and are
            // refused.
            if (size % (static_cast<std::uint32_t>(audio.channels) * 2) != 0) {
                throw std::runtime_error("data is not whole frames");
            }
            const auto data = reader.Take(size);
            audio.samples.resize(size / 2);
            for (std::size_t i = 0; i < audio.samples.size(); ++i) {
                // The low byte comes first; going through uint16_t restores the sign, so FF FF
                // reads as -1.
                audio.samples[i] = static_cast<std::int16_t>(
                    static_cast<std::uint16_t>(data[2 * i] | (data[2 * i + 1] << 8)));
            }
            return audio;
        } else {
            reader.Take(size + (size & 1u));  // chunks are padded to even sizes
        }
    }
    throw std::runtime_error("no data chunk");
}

std::vector<std::int16_t> ToPcm16(std::span<const double> samples) {
    std::vector<std::int16_t> out;
    out.reserve(samples.size());
    for (const double sample : samples) {
        // Scaling by 32767 keeps both sides symmetric: -1 gives -32767, and -32768 is never
        // produced. Halves round away from zero, so 0.5 gives 16384.
        const double scaled = std::round(std::clamp(sample, -1.0, 1.0) * 32767.0);
        out.push_back(static_cast<std::int16_t>(scaled));
    }
    return out;
}

void WriteBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::filesystem::path partial = path;
    // Appended to the full name, so a.wav goes through a.wav.part in the same directory and the
    // rename stays within one directory.
    partial += ".part";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        // Throwing here leaves any existing target untouched, though the partial file may remain.
        if (!file) throw std::runtime_error("cannot write " + partial.string());
    }
    // The inner scope has closed the stream by now, so its buffer is flushed before the file takes
    // its final name.
    std::filesystem::rename(partial, path);
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path.string());
    // Stream buffer iterators take raw bytes without skipping whitespace; an empty file gives an
    // empty vector.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace soundgen
