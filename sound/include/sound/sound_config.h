#pragma once

#include <string>
#include <vector>

#include "sound/clip_config.h"
#include "sound/sound_event.h"

namespace tessaro {

// The clips that may answer one event; one is drawn per play.
struct SoundConfig {
    std::string name;
    SoundEvent soundEvent = SoundEvent::ButtonClick;
    std::vector<ClipConfig> clips;
};

}  // namespace tessaro
