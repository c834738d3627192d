#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"

namespace engine {

// One sound handed to the backend. `voice` names it for later stops and
// volume changes; every play gets a new one.
struct AudioPlay {
    std::uint64_t voice = 0;
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0F;  // 0..1, before muting
    bool loop = false;
    bool muted = false;
};

}  // namespace engine
