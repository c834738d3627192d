#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A whole Ogg Vorbis file decoded to interleaved signed 16-bit PCM, with
// Debian's reference decoder (libvorbisfile), loaded when the first file is
// decoded so that a run that plays no music never loads it. The browser
// build packs every sound as WAV and reads none.
struct VorbisFile {
    // Longer files are refused before decoding: ten minutes at 48 kHz.
    static constexpr std::int64_t MaxFrames = 10LL * 60 * 48000;
    static constexpr int MaxChannels = 8;

    int channels = 0;
    int sampleRate = 0;
    std::vector<std::int16_t> samples;

    // Nothing, and the reason in `error`, for a file that cannot be opened,
    // is not Ogg Vorbis, is too long or breaks off.
    static std::optional<VorbisFile> Decode(const std::filesystem::path& path, std::string& error);

    struct Layout {
        int channels = 0;
        int sampleRate = 0;
        std::int64_t frames = 0;
    };
    // What Decode would give, read from the headers and the last page alone
    // (a fraction of a millisecond, where decoding takes tens); nothing for a
    // file Decode would refuse before decoding.
    static std::optional<Layout> Measure(const std::filesystem::path& path);
};

}  // namespace engine
