#include "soundgen/generate.h"

#include "soundgen/sound_catalog.h"
#include "soundgen/wav_file.h"

namespace soundgen {

void GenerateSounds(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    for (const Sound& sound : MakeSounds()) {
        const PcmAudio audio{sound.channels, SampleRate, ToPcm16(sound.samples)};
        WriteBytes(folder / (sound.name + ".wav"), EncodeWav(audio));
    }
}

}  // namespace soundgen
