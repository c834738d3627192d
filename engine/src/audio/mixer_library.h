#pragma once

#include <SDL_mixer.h>

#include <string>

namespace engine {

// The SDL_mixer functions the mixer calls. In the browser build the library
// is linked in; elsewhere it is loaded when the first mixer opens, so that
// a run without sound never loads it and its codecs.
struct MixerLibrary {
    decltype(&Mix_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_QuickLoad_RAW) QuickLoadRaw = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_VolumeChunk) VolumeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;

    // Nothing (and the reason in `error`) when it cannot be loaded.
    static const MixerLibrary* Get(std::string& error);
};

}  // namespace engine
