#pragma once

#include <cstdint>
#include <vector>

#include "soundgen/wav_file.h"

namespace soundgen {

// Ogg Vorbis at `quality` (libvorbisenc's scale, -0.1 to 1), for sounds long
// enough for their size to matter. The same audio always gives the same
// bytes; the stream's length is exact to the sample, so a loop stays a loop.
// Throws std::runtime_error when the encoder refuses the audio.
std::vector<std::uint8_t> EncodeOgg(const PcmAudio& audio, float quality);

}  // namespace soundgen
