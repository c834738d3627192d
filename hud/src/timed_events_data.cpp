/*
 * Reads timed events from JSON: the list's FromJson calls the event's for each element, and
 * GetFile loads the whole by its resource path.
 */
#include "hud/timed_events_data.h"

#include "engine/resources/json_reader.h"
#include "engine/resources/resources.h"

namespace tessaro {

TimedEvent TimedEvent::FromJson(engine::JsonReader& reader) {
    TimedEvent event;
    event.name = reader.Text("name");
    event.time = reader.Int("time");
    if (event.time < 0) reader.Fail("time", "is negative");
    event.duration = reader.Float("duration");
    if (event.duration < 0.0f) reader.Fail("duration", "is negative");
    event.color = reader.ColorValue("color", engine::Color::White());
    event.shouldPulse = reader.Bool("shouldPulse", false);
    return event;
}

std::shared_ptr<const TimedEventsData> TimedEventsData::GetFile() {
    return engine::Resources::Load<TimedEventsData>("Data/TimedEvents");
}

TimedEventsData TimedEventsData::FromJson(engine::JsonReader& reader) {
    TimedEventsData data;
    // Appending keeps the file's order, which matters to a search that takes the first event of a
    // given time, as TimerView's does.
    reader.List(
        "events",
        [&](engine::JsonReader& element) { data.events.push_back(TimedEvent::FromJson(element)); },
        false);
    return data;
}

}  // namespace tessaro
