#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "sound/repeat_config.h"

namespace tessaro {

// One candidate sound for an event.
struct ClipConfig {
    std::shared_ptr<engine::AudioClip> clip;
    RepeatConfig repeat;
    float delay = 0.0f;   // seconds of game time before the first play
    float volume = 1.0f;  // multiplies the stored effects volume
};

}  // namespace tessaro
