#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "infra/singleton.h"
#include "sound/sound_config.h"
#include "sound/sound_event.h"

namespace tessaro {

// Turns sound events into sound and plays the music from the audio source on
// its own object. The event table and the music come from Data/SoundConfigs
// unless set before the manager awakes.
//
// The settings below are the stored ones; they are read and written even when
// no manager exists.
class SoundManager : public Singleton<SoundManager> {
public:
    static constexpr const char* IsSoundsMutedKey = "IsSoundsMuted";
    static constexpr const char* IsMusicMutedKey = "IsMusicMuted";
    static constexpr const char* SoundVolumeKey = "SoundVolume";
    static constexpr const char* MusicVolumeKey = "MusicVolume";

    std::vector<SoundConfig> soundConfigs;
    std::shared_ptr<engine::AudioClip> background;
    engine::Ref<engine::AudioSource> musicSource;

    // Plays the event; nothing happens without a manager or with effects muted.
    static void PlaySound(SoundEvent soundEvent);
    // Stores whether effects are muted.
    static void SoundToggled(bool value);
    // Mutes or unmutes the music and stores it.
    static void MusicToggled(bool value);
    static void SoundVolumeChanged(float value);
    static void MusicVolumeChanged(float value);

    static bool GetIsSoundsMuted();
    static void SetIsSoundsMuted(bool muted);
    static bool GetIsMusicMuted();
    static void SetIsMusicMuted(bool muted);
    static float GetSoundVolume();
    static void SetSoundVolume(float volume);
    // defaultVolume: the value before anything was stored.
    static float GetMusicVolume(float defaultVolume = 1.0f);
    static void SetMusicVolume(float volume);

protected:
    void OnAttached() override;
    void Awake() override;

private:
    engine::Routine PlayClip(const ClipConfig& config);

    // Effects play apart from the music, so muting one leaves the other.
    engine::Ref<engine::AudioSource> effects;
};

}  // namespace tessaro
