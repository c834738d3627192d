/*
 * Turns an Ogg Vorbis file into interleaved 16-bit samples, or reports just its layout, through
 * libvorbisfile functions bound at run time. Decode and Measure take the same first steps: bind
 * the functions, open the file, guard the handle and check the layout. Decode then reads until it
 * has as many samples as the layout promised. A failure gives an empty optional, and Decode also
 * passes the reason back. Under Emscripten both return nothing.
 */
#include "vorbis_file.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#ifndef __EMSCRIPTEN__
#include <vorbis/vorbisfile.h>

#include "engine/core/shared_library.h"
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

std::optional<VorbisFile> VorbisFile::Decode(const std::filesystem::path&, std::string& error) {
    error = "this build reads no Ogg Vorbis";
    return std::nullopt;
}

std::optional<VorbisFile::Layout> VorbisFile::Measure(const std::filesystem::path&) {
    return std::nullopt;
}

#else

namespace {

struct Functions {
    decltype(&ov_fopen) open = nullptr;
    decltype(&ov_info) info = nullptr;
    decltype(&ov_pcm_total) pcmTotal = nullptr;
    decltype(&ov_read) read = nullptr;
    decltype(&ov_clear) clear = nullptr;
};

const Functions* Load(std::string& error) {
    static SharedLibrary library("libvorbisfile.so.3");
    static Functions f;
    return library.Load(
        f,
        [](SharedLibrary& l) {
            return l.Bind(f.open, "ov_fopen") && l.Bind(f.info, "ov_info") &&
                   l.Bind(f.pcmTotal, "ov_pcm_total") && l.Bind(f.read, "ov_read") &&
                   l.Bind(f.clear, "ov_clear");
        },
        error);
}

// An open decoder, closed however the decoding ends.
class Open {
public:
    Open(const Functions& f, OggVorbis_File& file) : f_(f), file_(file) {}
    // ov_clear also closes the file that ov_fopen opened, so nothing else has to.
    ~Open() { f_.clear(&file_); }
    Open(const Open&) = delete;
    Open& operator=(const Open&) = delete;

private:
    // References, not copies: the OggVorbis_File must outlive this guard, so callers declare it
    // first.
    const Functions& f_;
    OggVorbis_File& file_;
};

// Whether the file ends with a whole page that closes its stream. A file cut
// short still decodes, to its last whole page, and would pass for a shorter
// sound.
bool EndsItsStream(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // A page is at most 27 + 255 + 255 * 255 bytes.
    const std::streamoff tail = std::min<std::streamoff>(size, 27 + 255 + 255 * 255);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(tail));
    in.seekg(size - tail);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), tail)) return false;
    // Searches backwards for the last page header. The test runs before the decrement, so the
    // first position tried is size - 27, the last where a 27-byte header fits: with 100 bytes that
    // is 73, and bytes[73 + 26] is the final byte. Under 27 bytes the loop does not run.
    for (std::size_t at = bytes.size() >= 27 ? bytes.size() - 27 + 1 : 0; at-- > 0;) {
        if (bytes[at] != 'O' || bytes[at + 1] != 'g' || bytes[at + 2] != 'g' ||
            bytes[at + 3] != 'S' || bytes[at + 4] != 0) {
            continue;
        }
        const std::size_t segments = bytes[at + 26];
        // The segment table has to lie inside the buffer before its entries are summed.
        if (at + 27 + segments > bytes.size()) continue;
        std::size_t length = 27 + segments;
        // A page is its header, its table and the sum of the table's entries: two segments of 255
        // and 10 bytes give 27 + 2 + 265 = 294.
        for (std::size_t i = 0; i < segments; ++i) length += bytes[at + 27 + i];
        // The capture pattern can occur inside a page's data: only a page
        // that ends where the file does is the last one.
        if (at + length != bytes.size()) continue;
        // This bit of the header's type byte marks the last page of a logical stream.
        return (bytes[at + 5] & 0x04) != 0;
    }
    return false;
}

// The stream's layout, or nothing and the reason, from an open file.
std::optional<VorbisFile::Layout> Check(const Functions& f, OggVorbis_File& file,
                                        const std::filesystem::path& path, std::string& error) {
    const vorbis_info* info = f.info(&file, -1);
    // With -1 the total covers every link of a chained file. It counts frames, one sample per
    // channel each.
    const ogg_int64_t frames = f.pcmTotal(&file, -1);
    if (!info || info->channels < 1 || info->channels > VorbisFile::MaxChannels ||
        info->rate <= 0) {
        error = "has no usable stream";
        return std::nullopt;
    }
    if (frames == 0) {
        error = "holds no sound";
        return std::nullopt;
    }
    // Tested before the length limits, so an unfinished file is reported as cut short even if its
    // length is also unknown or too great.
    if (!EndsItsStream(path)) {
        error = "is cut short: its last page does not end the stream";
        return std::nullopt;
    }
    // The limit counts frames, not seconds: 28,800,000 frames last ten minutes at 48 kHz but
    // nearly eleven at 44.1 kHz. With at most 8 channels it also caps the sample buffer at
    // 460,800,000 bytes.
    if (frames < 0 || frames > VorbisFile::MaxFrames) {
        error = frames < 0 ? "has no known length"
                           : "is " + std::to_string(frames) + " frames long, more than " +
                                 std::to_string(VorbisFile::MaxFrames);
        return std::nullopt;
    }
    return VorbisFile::Layout{info->channels, static_cast<int>(info->rate), frames};
}

bool OpenFile(const Functions& f, const std::filesystem::path& path, OggVorbis_File& file,
              std::string& error) {
    if (const int code = f.open(path.c_str(), &file); code != 0) {
        error = code == OV_ENOTVORBIS || code == OV_EBADHEADER ? "not Ogg Vorbis"
                                                               : "cannot be opened as Ogg Vorbis";
        return false;
    }
    return true;
}

}  // namespace

std::optional<VorbisFile::Layout> VorbisFile::Measure(const std::filesystem::path& path) {
    // Filled by the helpers but dropped: Measure's caller learns only that there is no layout.
    std::string error;
    const Functions* f = Load(error);
    OggVorbis_File file;
    if (!f || !OpenFile(*f, path, file, error)) return std::nullopt;
    const Open open(*f, file);
    return Check(*f, file, path, error);
}

std::optional<VorbisFile> VorbisFile::Decode(const std::filesystem::path& path,
                                             std::string& error) {
    const Functions* f = Load(error);
    if (!f) return std::nullopt;
    OggVorbis_File file;
    if (!OpenFile(*f, path, file, error)) return std::nullopt;
    // Made only once opening has succeeded, since a failed ov_fopen leaves nothing to clear. From
    // here every return closes the decoder.
    const Open open(*f, file);
    const std::optional<Layout> layout = Check(*f, file, path, error);
    if (!layout) return std::nullopt;
    VorbisFile decoded;
    decoded.channels = layout->channels;
    decoded.sampleRate = layout->sampleRate;
    const auto channels = static_cast<std::size_t>(layout->channels);
    // Counted in samples, as is `have`: 48,000 stereo frames make 96,000.
    const std::size_t wanted = static_cast<std::size_t>(layout->frames) * channels;
    decoded.samples.resize(wanted);
    std::size_t have = 0;
    int section = 0;
    while (have < wanted) {
        // In bytes, for at most 4096 samples and never more than are still missing, so a read
        // cannot run past the buffer.
        const std::size_t room = std::min<std::size_t>(wanted - have, 4096) * sizeof(std::int16_t);
        // Little-endian, 16-bit, signed.
        const long got = f->read(&file, reinterpret_cast<char*>(decoded.samples.data() + have),
                                 static_cast<int>(room), 0, 2, 1, &section);
        // Any negative result ends the decoding, even a gap in the data that the library could
        // read past.
        if (got < 0) {
            error = "is damaged after " + std::to_string(have / channels) + " frames";
            return std::nullopt;
        }
        // End of stream; the check after the loop reports it if samples are still missing.
        if (got == 0) break;
        // A chained stream may change its layout from one part to the next.
        const vorbis_info* part = f->info(&file, section);
        if (!part || part->channels != decoded.channels || part->rate != decoded.sampleRate) {
            error = "changes its channels or rate part-way";
            return std::nullopt;
        }
        // ov_read returns bytes and may give fewer than asked for, so progress follows what came:
        // 4096 bytes are 2048 samples.
        have += static_cast<std::size_t>(got) / sizeof(std::int16_t);
    }
    if (have < wanted) {
        error = "breaks off after " + std::to_string(have / channels) + " of " +
                std::to_string(layout->frames) + " frames";
        return std::nullopt;
    }
    return decoded;
}

#endif

}  // namespace engine
