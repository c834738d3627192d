#include "engine/audio/audio_clip.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>

#include "engine/core/log.h"
#include "vorbis_file.h"

namespace engine {

namespace {

struct WavDeleter {
    void operator()(Uint8* buffer) const { SDL_FreeWAV(buffer); }
};

// Converts raw PCM to 16-bit at 44100 Hz, keeping mono as mono and folding
// anything wider than stereo to stereo. Empty on failure, with the reason.
bool Convert(const Uint8* data, std::size_t bytes, SDL_AudioFormat format, int channels, int rate,
             int& outChannels, std::vector<std::int16_t>& out, std::string& reason) {
    outChannels = channels == 1 ? 1 : 2;
    SDL_AudioCVT cvt;
    const int built =
        SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, AUDIO_S16SYS,
                          static_cast<Uint8>(outChannels), AudioClip::SampleRate);
    if (built < 0) {
        reason = SDL_GetError();
        return false;
    }
    const std::size_t frameBytes = sizeof(std::int16_t) * static_cast<std::size_t>(outChannels);
    if (built == 0) {
        // Already in the clip's format (as the game's own sounds are): one copy.
        // Whole frames only: a torn last frame would shift the channels.
        const std::size_t whole = bytes - bytes % frameBytes;
        out.resize(whole / sizeof(std::int16_t));
        if (whole > 0) std::memcpy(out.data(), data, whole);
        return true;
    }
    std::vector<Uint8> buffer(bytes *
                              static_cast<std::size_t>(cvt.len_mult > 0 ? cvt.len_mult : 1));
    if (bytes > 0) std::memcpy(buffer.data(), data, bytes);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&cvt) != 0) {
        reason = SDL_GetError();
        return false;
    }
    std::size_t converted = static_cast<std::size_t>(cvt.len_cvt);
    converted -= converted % frameBytes;
    out.resize(converted / sizeof(std::int16_t));
    if (converted > 0) std::memcpy(out.data(), buffer.data(), converted);
    return true;
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)), channels_(channels), samples_(std::move(samples)) {}

std::size_t AudioClip::FrameCount() const {
    if (!source_.empty() && source_.extension() == ".ogg") {
        // Ogg Vorbis already in the clip's rate and one or two channels
        // decodes frame for frame: its length is in its headers, and a
        // source starting it (the music, at start-up) need not wait for the
        // tens of milliseconds decoding takes.
        if (!measured_) {
            measured_ = true;
            const std::optional<VorbisFile::Layout> layout = VorbisFile::Measure(source_);
            if (layout && layout->sampleRate == SampleRate && layout->channels <= 2) {
                measuredFrames_ = static_cast<std::size_t>(layout->frames);
            }
        }
        if (measuredFrames_) return *measuredFrames_;
    }
    EnsureDecoded();
    return channels_ > 0 ? samples_.size() / static_cast<std::size_t>(channels_) : 0;
}

double AudioClip::Length() const {
    return static_cast<double>(FrameCount()) / static_cast<double>(SampleRate);
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& path) {
    auto clip = std::make_shared<AudioClip>(path.stem().string(), 1, std::vector<std::int16_t>{});
    clip->source_ = path;
    return clip;
}

namespace {

// Far past any sound the game plays (its music is a few megabytes).
constexpr std::uintmax_t LargestSoundFile = std::uintmax_t{64} * 1024 * 1024;

std::uint32_t LittleEndian(const unsigned char* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}

// What a sound file must be before a decoder sees it: no bigger than
// LargestSoundFile and, for a WAV, chunks that fit in the file (the decoder
// allocates what its data chunk claims before reading it).
std::optional<std::string> RefusedBeforeDecoding(const std::filesystem::path& path) {
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
    if (sizeError) return sizeError.message();
    if (size > LargestSoundFile) {
        return "it holds " + std::to_string(size) + " bytes, more than a sound may (" +
               std::to_string(LargestSoundFile) + ")";
    }
    if (path.extension() == ".ogg") return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    unsigned char riff[12] = {};
    if (!in.read(reinterpret_cast<char*>(riff), sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0) {
        return std::string("it is not a WAV file");
    }
    std::uintmax_t at = sizeof riff;
    while (at + 8 <= size) {
        unsigned char chunk[8] = {};
        in.seekg(static_cast<std::streamoff>(at));
        if (!in.read(reinterpret_cast<char*>(chunk), sizeof chunk)) break;
        const std::uintmax_t length = LittleEndian(chunk + 4);
        if (at + 8 + length > size) {
            return "its " + std::string(reinterpret_cast<const char*>(chunk), 4) +
                   " chunk claims " + std::to_string(length) +
                   " bytes, past the end of the file (" + std::to_string(size) + " bytes)";
        }
        at += 8 + length + (length & 1);
    }
    return std::nullopt;
}

}  // namespace

void AudioClip::Decode() const {
    // One attempt only: a broken file logs once.
    const std::filesystem::path path = std::exchange(source_, {});
    if (const auto refused = RefusedBeforeDecoding(path)) {
        Log::Error("audio", "cannot read sound " + path.string() + ": " + *refused);
        return;
    }
    if (path.extension() == ".ogg") {
        std::string error;
        std::optional<VorbisFile> vorbis = VorbisFile::Decode(path, error);
        if (!vorbis) {
            Log::Error("audio", "cannot read sound " + path.string() + ": " + error);
            return;
        }
        if (vorbis->sampleRate == SampleRate && (vorbis->channels == 1 || vorbis->channels == 2)) {
            // Already the clip's format (the music): the decoded samples are
            // the clip's, with no second copy of a whole track.
            channels_ = vorbis->channels;
            samples_ = std::move(vorbis->samples);
            return;
        }
        int channels = 1;
        std::vector<std::int16_t> samples;
        if (!Convert(reinterpret_cast<const Uint8*>(vorbis->samples.data()),
                     vorbis->samples.size() * sizeof(std::int16_t), AUDIO_S16SYS, vorbis->channels,
                     vorbis->sampleRate, channels, samples, error)) {
            Log::Error("audio", "cannot convert sound " + path.string() + ": " + error);
            return;
        }
        channels_ = channels;
        samples_ = std::move(samples);
        return;
    }
    SDL_AudioSpec wavFormat;
    Uint8* raw = nullptr;
    Uint32 length = 0;
    // Compressed files (the web build's IMA ADPCM) pad their last block; the
    // fact chunk holds the true length, without which a loop would stutter.
    SDL_SetHint(SDL_HINT_WAVE_FACT_CHUNK, "truncate");
    if (!SDL_LoadWAV(path.string().c_str(), &wavFormat, &raw, &length)) {
        Log::Error("audio", "cannot read sound " + path.string() + ": " + SDL_GetError());
        return;
    }
    const std::unique_ptr<Uint8, WavDeleter> owned(raw);
    int channels = 1;
    std::vector<std::int16_t> samples;
    std::string reason;
    if (!Convert(owned.get(), length, wavFormat.format, wavFormat.channels, wavFormat.freq,
                 channels, samples, reason)) {
        Log::Error("audio", "cannot convert sound " + path.string() + ": " + reason);
        return;
    }
    channels_ = channels;
    samples_ = std::move(samples);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::vector<std::int16_t> interleaved,
                                                  int channels, int sampleRate, std::string name) {
    if (channels != 1 && channels != 2) {
        Log::Error("audio", "sound " + name + ": " + std::to_string(channels) +
                                " channels, expected 1 or 2");
        return std::make_shared<AudioClip>(std::move(name), 1, std::vector<std::int16_t>{});
    }
    if (sampleRate <= 0) {
        Log::Error("audio", "sound " + name + ": bad sample rate " + std::to_string(sampleRate));
        return std::make_shared<AudioClip>(std::move(name), channels, std::vector<std::int16_t>{});
    }
    if (interleaved.size() % static_cast<std::size_t>(channels) != 0) {
        Log::Warning("audio", "sound " + name + ": a torn last frame is dropped");
        interleaved.resize(interleaved.size() -
                           interleaved.size() % static_cast<std::size_t>(channels));
    }
    if (sampleRate == SampleRate) {
        return std::make_shared<AudioClip>(std::move(name), channels, std::move(interleaved));
    }
    int outChannels = channels;
    std::vector<std::int16_t> samples;
    std::string reason;
    if (!Convert(reinterpret_cast<const Uint8*>(interleaved.data()),
                 interleaved.size() * sizeof(std::int16_t), AUDIO_S16SYS, channels, sampleRate,
                 outChannels, samples, reason)) {
        Log::Error("audio", "cannot resample sound " + name + ": " + reason);
        return std::make_shared<AudioClip>(std::move(name), channels, std::vector<std::int16_t>{});
    }
    return std::make_shared<AudioClip>(std::move(name), outChannels, std::move(samples));
}

}  // namespace engine
