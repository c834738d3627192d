#pragma once

#include <string>

#include "soundgen/synth.h"

namespace soundgen {

// One file's worth of audio in -1..1, interleaved by channel.
struct Sound {
    std::string name;  // the file name without its extension
    int channels = 1;
    Buffer samples;
    // Written as Ogg Vorbis rather than WAV: the music, long enough for its
    // size to matter.
    bool compressed = false;

    int FrameCount() const { return static_cast<int>(samples.size()) / channels; }
};

}  // namespace soundgen
