#pragma once

#include <string>

#include "soundgen/synth.h"

namespace soundgen {

// One file's worth of audio in -1..1, interleaved by channel.
struct Sound {
    std::string name;  // the file name without ".wav"
    int channels = 1;
    Buffer samples;

    int FrameCount() const { return static_cast<int>(samples.size()) / channels; }
};

}  // namespace soundgen
