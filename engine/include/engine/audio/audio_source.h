#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/time.h"

namespace engine {

// Plays clips through the backend.
//
// Its own clip (Play) is one voice: Play restarts it, Stop, disabling or
// destroying the source end it, and Volume and Mute follow it while it plays.
// One-shots are voices of their own, at Volume × volumeScale: they overlap,
// run to their end, ignore Stop and later changes of Volume or Mute; one
// started while muted is muted for good.
//
// IsPlaying follows game time: a looping clip plays until stopped, another
// until its length has passed since Play.
class AudioSource : public Behaviour {
public:
    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    float Volume() const { return volume_; }
    // Clamped to 0..1.
    void SetVolume(float volume);
    bool Mute() const { return mute_; }
    void SetMute(bool mute);
    // Applies from the next Play.
    void SetLoop(bool loop) { loop_ = loop; }

    void Play();
    void Stop();
    bool IsPlaying() const;
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0F);

protected:
    void OnDisable() override;

private:
    bool CanPlay(const char* what) const;
    void PushVolume() const;

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0F;
    bool mute_ = false;
    bool loop_ = false;

    std::uint64_t voice_ = 0;  // 0: the own clip is not playing
    Ticks startedAt_ = 0;
    Ticks playLength_ = 0;
    bool playLoops_ = false;
};

}  // namespace engine
