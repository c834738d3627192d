/*
 * Counts the match time down second by second and fires the events tied to certain times. Start
 * runs Countdown, which waits for the game to be unpaused and started, then lowers Data's time
 * left and passes it to Display. Display writes the label and plays the matching event, if there
 * is one. At zero TimeOut raises OnTimeOut; StopTimer ends the routine before that.
 */
#include "hud/timer_view.h"

#include <algorithm>
#include <cstdio>

#include "core/data.h"
#include "engine/ui/rich_text.h"
#include "hud/message_box.h"
#include "sound/sound_manager.h"

namespace tessaro {

std::string TimerView::Format(std::int32_t seconds) {
    char text[32];
    // 125 becomes 2:05 and 59 becomes 0:59.
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

void TimerView::Init(std::int32_t seconds) {
    if (label) label->SetText(Format(seconds));
}

void TimerView::Start() { StartRoutine(Countdown()); }

void TimerView::StopTimer() { StopAllRoutines(); }

engine::Routine TimerView::Countdown() {
    Init(Data::TimeLeft());
    if (messageBox) messageBox->SetLabelText("");
    Display(Data::TimeLeft());
    co_await engine::NextFrame();
    auto unpaused = engine::WaitUntil([] { return !Data::GamePaused(); });
    co_await unpaused;
    co_await engine::WaitForSeconds(1.0f);
    auto started = engine::WaitUntil([] { return Data::GameStarted(); });
    co_await started;
    while (Data::TimeLeft() > 0) {
        co_await engine::WaitForSeconds(1.0f);
        // Pause is checked only after the wait, so a second that ran out during a pause is taken
        // off on resuming.
        auto running = engine::WaitUntil([] { return !Data::GamePaused(); });
        co_await running;
        Data::SetTimeLeft(Data::TimeLeft() - 1);
        Display(Data::TimeLeft());
    }
    TimeOut();
}

void TimerView::TimeOut() {
    // Countdown has already displayed this value, and an event it fired has left the list, so this
    // call does not fire that one again.
    Display(Data::TimeLeft());
    OnTimeOut.Raise();
}

void TimerView::Display(std::int32_t seconds, bool processTimedEvent, float additionalDuration) {
    Init(seconds);
    if (!processTimedEvent) return;
    const auto it = std::find_if(timedEvents.begin(), timedEvents.end(),
                                 [seconds](const TimedEvent& e) { return e.time == seconds; });
    if (it == timedEvents.end()) return;
    SoundManager::PlaySound(SoundEvent::TimeLeft);
    std::string text = it->name;
    const std::string minutes = std::to_string(seconds / 60);
    for (std::size_t at = text.find("{minutes}"); at != std::string::npos;
         at = text.find("{minutes}", at + minutes.size())) {
        // 9 is the length of the placeholder {minutes}; 90 seconds puts a 1 in its place.
        text.replace(at, 9, minutes);
    }
    if (messageBox) {
        messageBox->SetColor(it->color);
        messageBox->SetPulse(it->shouldPulse);
        messageBox->ShowMessage(text, it->duration + additionalDuration);
    }
    // It fires at most once a match: out of the list before its actions run.
    TimedEvent fired = std::move(*it);
    // Erasing makes the iterator invalid, so the event was moved out first and is raised from
    // there.
    timedEvents.erase(it);
    fired.onEvent.Raise();
}

}  // namespace tessaro
