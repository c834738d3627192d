#include "mixer_library.h"

#include <string>
#include <type_traits>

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
    bool complete = true;
    const auto load = [&](auto& slot, const char* name) {
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(library.Function(name));
        if (!slot) {
            complete = false;
            error = std::string("SDL_mixer has no ") + name;
        }
    };
    load(functions.OpenAudioDevice, "Mix_OpenAudioDevice");
    load(functions.CloseAudio, "Mix_CloseAudio");
    load(functions.AllocateChannels, "Mix_AllocateChannels");
    load(functions.Playing, "Mix_Playing");
    load(functions.QuickLoadRaw, "Mix_QuickLoad_RAW");
    load(functions.FreeChunk, "Mix_FreeChunk");
    load(functions.VolumeChunk, "Mix_VolumeChunk");
    load(functions.PlayChannelTimed, "Mix_PlayChannelTimed");
    load(functions.HaltChannel, "Mix_HaltChannel");
    if (!complete) return nullptr;
    loaded = true;
    return &functions;
#endif
}

}  // namespace engine
