#include "mixer_library.h"

#include <string>

#ifndef __EMSCRIPTEN__
#include "engine/core/shared_library.h"
#endif

namespace engine {

const MixerLibrary* MixerLibrary::Get(std::string& error) {
#ifdef __EMSCRIPTEN__
    (void)error;
    static const MixerLibrary linked{&Mix_OpenAudioDevice, &Mix_CloseAudio, &Mix_AllocateChannels,
                                     &Mix_Playing,         &Mix_QuickLoad_RAW, &Mix_FreeChunk,
                                     &Mix_VolumeChunk,     &Mix_PlayChannelTimed,
                                     &Mix_HaltChannel};
    return &linked;
#else
    static SharedLibrary library("libSDL2_mixer-2.0.so.0");
    static MixerLibrary functions;
    static bool loaded = false;
    if (loaded) return &functions;
    if (!library.Open()) {
        error = library.Error();
        return nullptr;
    }
    if (!library.Bind(functions.OpenAudioDevice, "Mix_OpenAudioDevice") ||
        !library.Bind(functions.CloseAudio, "Mix_CloseAudio") ||
        !library.Bind(functions.AllocateChannels, "Mix_AllocateChannels") ||
        !library.Bind(functions.Playing, "Mix_Playing") ||
        !library.Bind(functions.QuickLoadRaw, "Mix_QuickLoad_RAW") ||
        !library.Bind(functions.FreeChunk, "Mix_FreeChunk") ||
        !library.Bind(functions.VolumeChunk, "Mix_VolumeChunk") ||
        !library.Bind(functions.PlayChannelTimed, "Mix_PlayChannelTimed") ||
        !library.Bind(functions.HaltChannel, "Mix_HaltChannel")) {
        error = library.Error();
        return nullptr;
    }
    loaded = true;
    return &functions;
#endif
}

}  // namespace engine
