#pragma once

#include "engine/core/behaviour.h"

namespace tessaro {

// The match timer. The countdown and its display arrive with the heads-up
// display; the match controller already stops it when the match is lost.
class TimerView : public engine::Behaviour {
public:
    // Stops the countdown (every routine of this timer).
    void StopTimer() {
        StopAllRoutines();
        stopped = true;
    }
    bool Stopped() const { return stopped; }

private:
    bool stopped = false;
};

}  // namespace tessaro
