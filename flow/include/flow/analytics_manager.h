#pragma once

#include <string>

#include "engine/core/behaviour.h"

namespace tessaro {

// Every usage event the game sends to the outside services goes through here.
class AnalyticsManager : public engine::Behaviour {
public:
    static inline const std::string dateKey = "last date launch";
    static inline const std::string dateCountKey = "days counts";

    static void OnTryPellmorClick();
    static void OnTryQuillanClick();
    // `state` is the muted value the click left.
    static void OnSoundClick(bool state);
};

}  // namespace tessaro
