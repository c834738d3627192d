#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace soundgen {

// 16-bit PCM, samples interleaved by channel.
struct PcmAudio {
    int channels = 1;
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;
};

// A canonical 44-byte RIFF WAVE header followed by the samples, little-endian
// on every host.
std::vector<std::uint8_t> EncodeWav(const PcmAudio& audio);
// Reads what EncodeWav writes (skipping chunks it does not know); throws
// std::runtime_error on anything else.
PcmAudio DecodeWav(std::span<const std::uint8_t> bytes);

// Rounds to the nearest step and clamps, so an overshoot saturates instead of wrapping.
std::vector<std::int16_t> ToPcm16(std::span<const double> samples);

// Writes beside the target and renames, so a reader never sees half a file.
void WriteBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path);

}  // namespace soundgen
