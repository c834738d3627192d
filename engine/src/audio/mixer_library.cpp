/*
 * Fills one table of SDL_mixer function pointers, from linked-in symbols under Emscripten and from
 * the shared library, name by name, elsewhere.
 */
#include "mixer_library.h"

#include <string>

#ifndef __EMSCRIPTEN__
#include "engine/core/shared_library.h"
#endif

namespace engine {

const MixerLibrary* MixerLibrary::Get(std::string& error) {
#ifdef __EMSCRIPTEN__
    (void)error;
    // Filled by position, so the order must match the struct's fields. AllocateChannels, Playing
    // and HaltChannel share one type, and swapping them would still compile.
    static const MixerLibrary linked{
        &Mix_OpenAudioDevice, &Mix_CloseAudio,       &Mix_AllocateChannels,
        &Mix_Playing,         &Mix_QuickLoad_RAW,    &Mix_FreeChunk,
        &Mix_VolumeChunk,     &Mix_PlayChannelTimed, &Mix_HaltChannel};
    return &linked;
#else
    static SharedLibrary library("libSDL2_mixer-2.0.so.0");
    static MixerLibrary f;
    return library.Load(
        f,
        [](SharedLibrary& l) {
            // The chain stops at the first name that fails to bind. The lambda needs no capture
            // because f is static.
            return l.Bind(f.OpenAudioDevice, "Mix_OpenAudioDevice") &&
                   l.Bind(f.CloseAudio, "Mix_CloseAudio") &&
                   l.Bind(f.AllocateChannels, "Mix_AllocateChannels") &&
                   l.Bind(f.Playing, "Mix_Playing") &&
                   l.Bind(f.QuickLoadRaw, "Mix_QuickLoad_RAW") &&
                   l.Bind(f.FreeChunk, "Mix_FreeChunk") &&
                   l.Bind(f.VolumeChunk, "Mix_VolumeChunk") &&
                   l.Bind(f.PlayChannelTimed, "Mix_PlayChannelTimed") &&
                   l.Bind(f.HaltChannel, "Mix_HaltChannel");
        },
        error);
#endif
}

}  // namespace engine
