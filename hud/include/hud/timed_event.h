#pragma once

#include <cstdint>
#include <string>

#include "engine/core/color.h"
#include "engine/core/event.h"

namespace engine {
class JsonReader;
}

namespace tessaro {

// One configured moment of the match timer.
struct TimedEvent {
    // The banner message; every "{minutes}" in it becomes the whole minutes left.
    std::string name;
    // The seconds left at which it fires.
    std::int32_t time = 0;
    // Seconds the message stays on the banner.
    float duration = 0.0f;
    engine::Color color = engine::Color::White();
    bool shouldPulse = false;
    // Actions bound where the event is set up, raised when it fires.
    engine::Event<> onEvent;

    static TimedEvent FromJson(engine::JsonReader& reader);
};

}  // namespace tessaro
