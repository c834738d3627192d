#pragma once

#include <memory>
#include <vector>

#include "hud/timed_event.h"

namespace tessaro {

// The timer's configured events, as the designers wrote them.
struct TimedEventsData {
    std::vector<TimedEvent> events;

    // Loaded from the resources as "Data/TimedEvents".
    static std::shared_ptr<const TimedEventsData> GetFile();
    static TimedEventsData FromJson(engine::JsonReader& reader);
};

}  // namespace tessaro
