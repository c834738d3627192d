#pragma once

#include <memory>
#include <vector>

#include "sound/sound_config.h"

namespace engine {
class JsonReader;
}

namespace tessaro {

// The event table and the music, as the designers wrote them. Clips are
// named by resource ("Sounds/throw_0") and decoded once, when the file is read.
struct SoundConfigsData {
    std::vector<SoundConfig> soundConfigs;
    std::shared_ptr<engine::AudioClip> background;  // none when the file names none

    // Loaded from the resources as "Data/SoundConfigs".
    static std::shared_ptr<const SoundConfigsData> GetFile();
    static SoundConfigsData FromJson(engine::JsonReader& reader);
};

}  // namespace tessaro
