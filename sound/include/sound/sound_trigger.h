#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/subscription.h"
#include "engine/ui/button.h"
#include "sound/sound_event.h"

namespace tessaro {

// Plays its event when the button on its own object is clicked.
class SoundTrigger : public engine::Behaviour {
public:
    SoundEvent soundEvent = SoundEvent::ButtonClick;

    void Trigger();
    void Trigger(SoundEvent arg);

protected:
    void Awake() override;

private:
    engine::Ref<engine::Button> button;
    engine::Subscription clickSubscription;
};

}  // namespace tessaro
