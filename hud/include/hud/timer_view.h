#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "hud/timed_event.h"

namespace engine {
class RichText;
}

namespace tessaro {

class MessageBox;

// The match timer: counts the seconds down once the first knife is thrown,
// holds while paused, fires the configured timed events and says when the
// time is up; the match controller ends the match, as it does its other ends.
class TimerView : public engine::Behaviour {
public:
    engine::Ref<engine::RichText> label;
    engine::Ref<MessageBox> messageBox;
    // Still to fire in this match; an event goes when it fires.
    std::vector<TimedEvent> timedEvents;

    // Raised once the time is up, after the last display of 0.
    static inline engine::Event<> OnTimeOut;

    void Init(std::int32_t seconds);
    void Display(std::int32_t seconds, bool processTimedEvent = true,
                 float additionalDuration = 0.0f);
    // Stops the countdown: every routine of this timer.
    void StopTimer();

    // "2:00", "1:05", "0:09", "10:00".
    static std::string Format(std::int32_t seconds);

protected:
    void Start() override;

private:
    engine::Routine Countdown();
    void TimeOut();
};

}  // namespace tessaro
