#pragma once

#include <cstdint>

namespace tessaro {

// What gameplay asks to be heard; the sound manager turns it into clips.
enum class SoundEvent : std::int32_t {
    ButtonClick = 0,
    HitCoin = 1,
    HitTarget = 2,
    ThrowKnife = 3,
    FinishState = 4,
    GameStart = 5,
    GameOver = 6,
    TimeLeft = 7,
    MissShot = 8,
    Whoosh = 9,
};

const char* ToString(SoundEvent soundEvent);

}  // namespace tessaro
