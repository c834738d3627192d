#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Decoded sound: interleaved signed 16-bit PCM, mono or stereo, at 44100 Hz.
// Everything is converted to this one format on load so that playing never
// converts, and a clip's length is exact in frames.
class AudioClip {
public:
    static constexpr int SampleRate = 44100;

    // A WAV file, or an Ogg Vorbis one named .ogg, decoded when first played
    // or measured, so that start-up reads no sound it does not play yet. A
    // file that cannot be read or converted logs one error then and reads as
    // a clip of length 0 (playing it is silent).
    static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& path);
    // Interleaved samples with 1 or 2 channels, resampled to 44100 Hz when
    // needed. Bad arguments log an error and yield an empty clip.
    static std::shared_ptr<AudioClip> FromSamples(std::vector<std::int16_t> interleaved,
                                                  int channels, int sampleRate = SampleRate,
                                                  std::string name = {});

    AudioClip(std::string name, int channels, std::vector<std::int16_t> samples);

    const std::string& Name() const { return name_; }
    // Seconds.
    double Length() const;
    int Channels() const {
        EnsureDecoded();
        return channels_;
    }
    // Interleaved, Channels() per frame.
    const std::vector<std::int16_t>& Samples() const {
        EnsureDecoded();
        return samples_;
    }
    std::size_t FrameCount() const;

private:
    void EnsureDecoded() const {
        if (!source_.empty()) Decode();
    }
    void Decode() const;

    std::string name_;
    mutable int channels_;
    mutable std::vector<std::int16_t> samples_;
    // The file still to decode; empty once decoded (or failed).
    mutable std::filesystem::path source_;
    // An Ogg Vorbis file's length, read from its headers before decoding.
    mutable bool measured_ = false;
    mutable std::optional<std::size_t> measuredFrames_;
};

}  // namespace engine
