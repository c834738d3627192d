#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"

namespace tessaro {

// The pause popup. Its fades and buttons arrive with the heads-up display;
// its event, which the knife, the target and the health bar follow, is here.
class PausePanel : public engine::Behaviour {
public:
    // True when the panel starts to show, false when it starts to hide.
    static inline engine::Event<bool> OnStateChanged = [] {
        engine::Event<bool> event;
        event.Subscribe([](bool) {});
        return event;
    }();
};

}  // namespace tessaro
