/*
 * Plays clips through SDL_mixer, one channel and one chunk for each voice. Opening tries the real
 * sound device, then a fallback driver; if both fail, Play does nothing. Play wraps the clip's
 * samples in a chunk without copying them, finds a channel and records the voice, which the other
 * calls look up by id. Finished voices stay in voices_ until a later Play clears them out, so
 * questions about what is sounding go to the library and not to the list.
 */
#include "engine/audio/mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "mixer_library.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include "engine/core/shared_library.h"
#endif

namespace engine {

namespace {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
void SaysNothing(const char*, int, const char*, int, const char*, ...) {}

// ALSA writes a dozen lines of its own to the console when it finds no
// sound card; whether there is sound is told once, below, instead.
void QuietenAlsa() {
    static SharedLibrary alsa("libasound.so.2");
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    int (*setHandler)(Handler) = nullptr;
    // If the library or the function is not found, ALSA keeps its own handler and sound still
    // works.
    if (alsa.Open() && alsa.Bind(setHandler, "snd_lib_error_set_handler")) setHandler(&SaysNothing);
}
#else
void QuietenAlsa() {}
#endif

int Level(float volume, bool muted) {
    // Muting is volume zero, not a pause: the sound runs on and is further along when unmuted.
    // With MIX_MAX_VOLUME at 128, a volume of 0.3 gives 38.4, rounded to 38.
    const float level = muted || std::isnan(volume) ? 0.0F : std::clamp(volume, 0.0F, 1.0F);
    return static_cast<int>(std::lround(level * MIX_MAX_VOLUME));
}

}  // namespace

void Mixer::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    // A chunk exists only once the library is loaded.
    std::string error;
    if (const MixerLibrary* mix = MixerLibrary::Get(error)) mix->FreeChunk(chunk);
}

Mixer::Mixer() : Mixer(Options{}) {}

Mixer::Mixer(Options options) : options_(std::move(options)) { open_ = Open(); }

Mixer::~Mixer() {
    if (open_) {
        // The order matters: chunks point at samples they do not own, so all channels fall silent
        // before the voices go, and the chunks are freed while the device is still open.
        library_->HaltChannel(-1);
        voices_.clear();
        library_->CloseAudio();
    }
    if (audioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Mixer::Open() {
    std::string error;
    library_ = MixerLibrary::Get(error);
    if (!library_) {
        Log::Error("audio", "sound is off: " + error);
        return false;
    }
    const MixerLibrary& mix = *library_;
    const auto openDevice = [&mix] {
        // Fixes the output at the clips' rate, 16-bit stereo, because Play hands over raw samples
        // that nothing converts afterwards. With no changes allowed, SDL adapts to the hardware
        // itself. A buffer of 1024 frames lasts about 23 ms at 44100 Hz.
        return mix.OpenAudioDevice(AudioClip::SampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) == 0;
    };
    QuietenAlsa();
    audioSubsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!audioSubsystem_ || !openDevice()) {
        Log::Warning("audio", std::string("no sound device (") + SDL_GetError() +
                                  "): sound is off (played to SDL's " + options_.fallbackDriver +
                                  " driver)");
        // The subsystem may have started although the device did not open. It is shut down so that
        // the next start picks a driver afresh and the start count stays balanced.
        if (audioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // Overrides SDL_AUDIODRIVER for this one start, then leaves the choice to it again.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, options_.fallbackDriver.c_str(),
                                SDL_HINT_OVERRIDE);
        audioSubsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        const bool fallback = audioSubsystem_;
        if (!fallback || !openDevice()) {
            Log::Error("audio", std::string("sound is off: ") + SDL_GetError());
            // audioSubsystem_ may still be true here; the destructor then shuts the subsystem down
            // although open_ is false.
            return false;
        }
    }
    // At least one channel, since Play grows the number by doubling it.
    allocatedChannels_ = mix.AllocateChannels(std::max(1, options_.channels));
    return true;
}

void Mixer::ReapFinished() {
    std::erase_if(voices_, [this](const Voice& v) { return library_->Playing(v.channel) == 0; });
}

Mixer::Voice* Mixer::Find(std::uint64_t voice) {
    const auto it = std::find_if(voices_.begin(), voices_.end(),
                                 [voice](const Voice& v) { return v.id == voice; });
    return it == voices_.end() ? nullptr : &*it;
}

const Mixer::Voice* Mixer::Find(std::uint64_t voice) const {
    const auto it = std::find_if(voices_.begin(), voices_.end(),
                                 [voice](const Voice& v) { return v.id == voice; });
    return it == voices_.end() ? nullptr : &*it;
}

void Mixer::Play(const AudioPlay& play) {
    // With open_ false no voice is ever added, so the calls that look a voice up find none and
    // leave library_, which may be null, alone.
    if (!open_ || !play.clip || play.clip->Samples().empty()) return;
    ReapFinished();
    Voice voice{play.voice, -1, play.clip, {}, nullptr};
    const std::vector<std::int16_t>& samples = play.clip->Samples();
    if (play.clip->Channels() == 1) {
        // The device is stereo, so each mono sample is written twice: 3, -5 becomes 3, 3, -5, -5.
        voice.stereo.reserve(samples.size() * 2);
        for (const std::int16_t s : samples) {
            voice.stereo.push_back(s);
            voice.stereo.push_back(s);
        }
    }
    const std::vector<std::int16_t>& pcm = voice.stereo.empty() ? samples : voice.stereo;
    // Mix_QuickLoad_RAW only reads the buffer; it takes it non-const.
    auto* bytes = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(pcm.data()));
    // The chunk borrows the buffer, so the voice holds both the clip and the doubled copy for as
    // long as it can sound.
    voice.chunk.reset(
        library_->QuickLoadRaw(bytes, static_cast<Uint32>(pcm.size() * sizeof(std::int16_t))));
    if (!voice.chunk) {
        Log::Error("audio", "cannot play " + play.clip->Name() + ": " + SDL_GetError());
        return;
    }
    // The chunk is this voice's own, so its volume is the voice's, set before it sounds.
    library_->VolumeChunk(voice.chunk.get(), Level(play.volume, play.muted));
    // The library counts repeats after the first pass: 0 plays once, -1 repeats without end.
    const int loops = play.loop ? -1 : 0;
    // -1 ticks: for as long as the chunk lasts.
    int channel = library_->PlayChannelTimed(-1, voice.chunk.get(), loops, -1);
    // Doubles the channels until one is free or the limit is reached: from 16 with a limit of 24,
    // the next step is 24 and not 32.
    while (channel < 0 && allocatedChannels_ < options_.maxChannels) {
        allocatedChannels_ =
            library_->AllocateChannels(std::min(options_.maxChannels, allocatedChannels_ * 2));
        channel = library_->PlayChannelTimed(-1, voice.chunk.get(), loops, -1);
    }
    if (channel < 0) {
        Log::Warning("audio", "all channels busy, " + play.clip->Name() + " is dropped");
        return;
    }
    // A voice that ended between the reap and this play may still hold the channel.
    std::erase_if(voices_, [channel](const Voice& v) { return v.channel == channel; });
    voice.channel = channel;
    // Moving the voice leaves the vector's buffer where it is, so the chunk's pointer into the
    // doubled samples stays valid.
    voices_.push_back(std::move(voice));
}

void Mixer::Stop(std::uint64_t voice) {
    if (Voice* v = Find(voice)) {
        // Halted before the erase, which frees the chunk and the samples it reads. An unknown id
        // is ignored.
        library_->HaltChannel(v->channel);
        std::erase_if(voices_, [voice](const Voice& w) { return w.id == voice; });
    }
}

void Mixer::SetVolume(std::uint64_t voice, float volume, bool muted) {
    if (const Voice* v = Find(voice)) library_->VolumeChunk(v->chunk.get(), Level(volume, muted));
}

bool Mixer::IsVoicePlaying(std::uint64_t voice) const {
    const Voice* v = Find(voice);
    // Being in the list is not enough, as a voice that has ended may not have been cleared out
    // yet.
    return v && library_->Playing(v->channel) != 0;
}

int Mixer::PlayingVoiceCount() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [this](const Voice& v) {
        return library_->Playing(v.channel) != 0;
    }));
}

}  // namespace engine
