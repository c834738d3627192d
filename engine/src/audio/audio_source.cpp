/*
 * Starts and stops a scene object's sounds through the runtime's backend. Play keeps one main
 * voice, and whether it still sounds is judged here from its start time and length, without asking
 * the backend. Volume and mute changes are passed on to that voice while it lasts. One-shots get
 * voices that are not remembered, so Stop and later volume changes do not reach them.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/audio_play.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace engine {

namespace {

// Voices are unique for the whole process, so a backend never confuses an
// old voice with a new one, even across engine restarts.
std::uint64_t NextVoice() {
    // The first id is 1, which leaves 0 to mean no voice.
    static std::uint64_t last = 0;
    return ++last;
}

// NaN is caught first, as std::clamp would hand it back.
float Clamped(float volume) { return std::isnan(volume) ? 0.0F : std::clamp(volume, 0.0F, 1.0F); }

}  // namespace

void AudioSource::SetVolume(float volume) {
    volume_ = Clamped(volume);
    PushVolume();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    PushVolume();
}

void AudioSource::PushVolume() const {
    if (IsPlaying()) Runtime::Current().GetBackend().SetAudioVolume(voice_, volume_, mute_);
}

bool AudioSource::CanPlay(const char* what) const {
    if (!IsActiveAndEnabled()) {
        Log::Warning("audio", std::string(what) + " on the disabled audio source of " +
                                  sceneObject().Name() + " is ignored");
        return false;
    }
    return true;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    // Comes before the clip check, so Play without a clip still silences the earlier sound.
    Stop();
    if (!clip_) {
        Log::Warning("audio", "Play without a clip on " + sceneObject().Name());
        return;
    }
    voice_ = NextVoice();
    startedAt_ = Time::NowTicks();
    playLength_ = SecondsToTicks(clip_->Length());
    // A copy, so changing loop_ during play does not alter how this voice is timed.
    playLoops_ = loop_;
    Runtime::Current().GetBackend().PlayAudio({voice_, clip_, volume_, loop_, mute_});
}

void AudioSource::Stop() {
    if (voice_ == 0) return;
    const std::uint64_t voice = std::exchange(voice_, 0);
    if (Runtime::Exists()) Runtime::Current().GetBackend().StopAudio(voice);
}

bool AudioSource::IsPlaying() const {
    if (voice_ == 0) return false;
    return playLoops_ || Time::NowTicks() - startedAt_ < playLength_;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!CanPlay("PlayOneShot")) return;
    if (!clip) {
        Log::Warning("audio", "PlayOneShot without a clip on " + sceneObject().Name());
        return;
    }
    // At volume 0.5, a scale of 0.5 gives 0.25 and a scale of 4 is held to 1.
    const float volume = Clamped(volume_ * volumeScale);
    Runtime::Current().GetBackend().PlayAudio({NextVoice(), std::move(clip), volume, false, mute_});
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
