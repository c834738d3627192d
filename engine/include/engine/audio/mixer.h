#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_play.h"

struct Mix_Chunk;

namespace engine {

struct MixerLibrary;

// The real output: SDL2_mixer at 44100 Hz, 16-bit stereo. When the system's
// audio device cannot be opened it falls back to another driver (the dummy
// one, which plays into nothing), and failing that stays silent; it never
// fails. SDL2_mixer is process-wide, so one Mixer at a time.
class Mixer {
public:
    struct Options {
        std::string fallbackDriver = "dummy";
        int channels = 16;  // mixing channels to start with; grows when all are busy
        int maxChannels = 64;
    };

    Mixer();
    explicit Mixer(Options options);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // False when silent.
    bool IsOpen() const { return open_; }
    void Play(const AudioPlay& play);
    void Stop(std::uint64_t voice);
    void SetVolume(std::uint64_t voice, float volume, bool muted);
    bool IsVoicePlaying(std::uint64_t voice) const;
    int PlayingVoiceCount() const;

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct Voice {
        std::uint64_t id;
        int channel;
        // The mixer reads these samples in place while the voice plays.
        std::shared_ptr<AudioClip> clip;
        std::vector<std::int16_t> stereo;  // mono clips, widened
        std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;
    };

    bool Open();
    void ReapFinished();
    Voice* Find(std::uint64_t voice);
    const Voice* Find(std::uint64_t voice) const;

    Options options_;
    bool audioSubsystem_ = false;
    const MixerLibrary* library_ = nullptr;  // loaded when the first mixer opens
    bool open_ = false;
    int allocatedChannels_ = 0;
    std::vector<Voice> voices_;
};

}  // namespace engine
