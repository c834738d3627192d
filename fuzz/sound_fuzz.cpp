// A sound as a file of the game's data could hold it: the first byte picks
// WAV or Ogg Vorbis, the rest is the file, decoded whole.
#include "engine/audio/audio_clip.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    if (size < 1) return 0;
    const auto path =
        fuzz::WriteFile(data[0] % 2 ? "sound.ogg" : "sound.wav", fuzz::Bytes(data + 1, size - 1));
    const auto clip = engine::AudioClip::FromFile(path);
    (void)clip->FrameCount();
    (void)clip->Samples();
    return 0;
}
