#include "soundgen/generate.h"

#include "soundgen/ogg_file.h"
#include "soundgen/sound_catalog.h"
#include "soundgen/wav_file.h"

namespace soundgen {
namespace {

// About 160 kbit/s in stereo: no loss a listener can hear, a tenth of the WAV.
constexpr float MusicQuality = 0.5f;

}  // namespace

void GenerateSounds(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    for (const Sound& sound : MakeSounds()) {
        const PcmAudio audio{sound.channels, SampleRate, ToPcm16(sound.samples)};
        const std::filesystem::path wav = folder / (sound.name + ".wav");
        const std::filesystem::path ogg = folder / (sound.name + ".ogg");
        if (sound.compressed) {
            WriteBytes(ogg, EncodeOgg(audio, MusicQuality));
        } else {
            WriteBytes(wav, EncodeWav(audio));
        }
        // The game takes the Ogg file first: a stale one of the other kind,
        // from a build before, must not stay beside it.
        std::filesystem::remove(sound.compressed ? wav : ogg);
    }
}

}  // namespace soundgen
