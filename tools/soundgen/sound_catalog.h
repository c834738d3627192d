#pragma once

#include <vector>

#include "soundgen/sound.h"

namespace soundgen {

// Every short effect of the game, mono, peaking near -3 dBFS.
std::vector<Sound> MakeEffects();
// The calm background loop, stereo, peaking near -10 dBFS.
Sound MakeMusicLoop();
// Effects first, the music last.
std::vector<Sound> MakeSounds();

}  // namespace soundgen
