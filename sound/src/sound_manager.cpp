/*
 * Plays effects on request and keeps the music running, with the mute flags and volumes held in
 * the stored settings. OnAttached makes sure there is a source for the music, and Awake fills the
 * table, adds a second source for effects and starts the music. PlaySound picks a clip for the
 * event and leaves its timing to the PlayClip routine. The static setters write the settings first
 * and then touch the live music source, if there is one.
 */
#include "sound/sound_manager.h"

#include <cstdint>
#include <random>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/storage/stored_settings.h"
#include "sound/sound_configs_data.h"

namespace tessaro {
namespace {

engine::StoredSettings& Settings() { return engine::Runtime::Current().Settings(); }

// Only an exact 1 reads as muted.
bool Flag(const char* key) { return Settings().GetInt(key, 0) == 1; }

}  // namespace

// These names are also the spelling the sound table uses, so changing one breaks the files that
// mention it. The return after the switch serves values outside the enum.
const char* ToString(SoundEvent soundEvent) {
    switch (soundEvent) {
        case SoundEvent::ButtonClick: return "ButtonClick";
        case SoundEvent::HitCoin: return "HitCoin";
        case SoundEvent::HitTarget: return "HitTarget";
        case SoundEvent::ThrowKnife: return "ThrowKnife";
        case SoundEvent::FinishState: return "FinishState";
        case SoundEvent::GameStart: return "GameStart";
        case SoundEvent::GameOver: return "GameOver";
        case SoundEvent::TimeLeft: return "TimeLeft";
        case SoundEvent::MissShot: return "MissShot";
        case SoundEvent::Whoosh: return "Whoosh";
    }
    return "ButtonClick";
}

void SoundManager::OnAttached() {
    if (!sceneObject().GetComponent<engine::AudioSource>()) {
        // The music source made here loops; one set up beforehand keeps its own setting.
        sceneObject().AddComponent<engine::AudioSource>().SetLoop(true);
    }
}

void SoundManager::Awake() {
    // Setting either the table or the music beforehand keeps the file from being read at all, so
    // the other one then stays empty.
    if (soundConfigs.empty() && !background) {
        if (const auto data = SoundConfigsData::GetFile()) {
            soundConfigs = data->soundConfigs;
            background = data->background;
        }
    }
    // Looked up before the effects source is added: at this point a lookup cannot return the
    // effects source by mistake.
    musicSource = sceneObject().GetComponent<engine::AudioSource>();
    effects = &sceneObject().AddComponent<engine::AudioSource>();
    engine::AudioSource* music = musicSource.Get();
    if (!music) return;
    music->SetClip(background);
    // Until a volume is stored, the source keeps the one it was set up with.
    music->SetVolume(GetMusicVolume(music->Volume()));
    // Muted music is still started, so unmuting later only has to lift the mute.
    music->SetMute(GetIsMusicMuted());
    if (background) music->Play();
}

// The mute flag is checked here, once per event. A clip already waiting in PlayClip still sounds
// if effects are muted in the meantime.
void SoundManager::PlaySound(SoundEvent soundEvent) {
    SoundManager* manager = Instance();
    if (!manager || GetIsSoundsMuted()) return;
    const SoundConfig* config = nullptr;
    for (const SoundConfig& candidate : manager->soundConfigs) {
        if (candidate.soundEvent == soundEvent) {
            config = &candidate;
            break;
        }
    }
    if (!config || config->clips.empty()) return;
    // Apart from the match's random source: a fresh generator for this one draw.
    std::minstd_rand generator(static_cast<std::uint32_t>(engine::Time::TickCount()));
    // Both ends are included, so three clips give 0 to 2. The check for an empty list above
    // matters here: size() - 1 would wrap round to a huge index.
    std::uniform_int_distribution<std::size_t> pick(0, config->clips.size() - 1);
    manager->StartRoutine(manager->PlayClip(config->clips[pick(generator)]));
}

// With a delay of 0.5, a count of 3 and an interval of 0.2, the clip starts at about 0.5, 0.7 and
// 0.9 seconds, and the routine ends one interval after the last play. The interval runs from start
// to start, so a clip longer than it overlaps itself.
engine::Routine SoundManager::PlayClip(const ClipConfig& config) {
    // A copy: the table may change while the routine waits.
    const ClipConfig clip = config;
    auto delay = engine::WaitForSeconds(clip.delay);
    co_await delay;
    for (std::int32_t i = 0; i < clip.repeat.count; ++i) {
        // Checked anew on each round, since the source may have gone during a wait. The stored
        // volume is read here too, so a change applies from the next repeat on.
        if (engine::AudioSource* source = effects.Get(); source && clip.clip) {
            source->PlayOneShot(clip.clip, GetSoundVolume() * clip.volume);
        }
        auto interval = engine::WaitForSeconds(clip.repeat.interval);
        co_await interval;
    }
}

void SoundManager::SoundToggled(bool value) { SetIsSoundsMuted(value); }

void SoundManager::MusicToggled(bool value) {
    SetIsMusicMuted(value);
    // The setting is already stored, so with no manager the choice is kept and Awake applies it
    // later.
    if (SoundManager* manager = Instance()) {
        if (engine::AudioSource* music = manager->musicSource.Get()) music->SetMute(value);
    }
}

void SoundManager::SoundVolumeChanged(float value) { SetSoundVolume(value); }

void SoundManager::MusicVolumeChanged(float value) {
    SetMusicVolume(value);
    if (SoundManager* manager = Instance()) {
        if (engine::AudioSource* music = manager->musicSource.Get()) {
            // Set from the stored value, not from the argument, so what is heard matches what the
            // next start will read.
            music->SetVolume(GetMusicVolume(music->Volume()));
        }
    }
}

bool SoundManager::GetIsSoundsMuted() { return Flag(IsSoundsMutedKey); }
void SoundManager::SetIsSoundsMuted(bool muted) {
    Settings().SetInt(IsSoundsMutedKey, muted ? 1 : 0);
}
bool SoundManager::GetIsMusicMuted() { return Flag(IsMusicMutedKey); }
void SoundManager::SetIsMusicMuted(bool muted) {
    Settings().SetInt(IsMusicMutedKey, muted ? 1 : 0);
}
float SoundManager::GetSoundVolume() { return Settings().GetFloat(SoundVolumeKey, 1.0f); }
void SoundManager::SetSoundVolume(float volume) { Settings().SetFloat(SoundVolumeKey, volume); }
float SoundManager::GetMusicVolume(float defaultVolume) {
    return Settings().GetFloat(MusicVolumeKey, defaultVolume);
}
void SoundManager::SetMusicVolume(float volume) { Settings().SetFloat(MusicVolumeKey, volume); }

}  // namespace tessaro
