/*
 * Plays a sound when the button beside it is clicked. Awake subscribes if there is a button; the
 * event is read at each click, so soundEvent may be changed later.
 */
#include "sound/sound_trigger.h"

#include "engine/core/scene_object.h"
#include "sound/sound_manager.h"

namespace tessaro {

void SoundTrigger::Awake() {
    button = sceneObject().GetComponent<engine::Button>();
    if (engine::Button* own = button.Get())
        clickSubscription = own->onClick.Subscribe(*this, [this] { Trigger(); });
}

void SoundTrigger::Trigger() { SoundManager::PlaySound(soundEvent); }

void SoundTrigger::Trigger(SoundEvent arg) { SoundManager::PlaySound(arg); }

}  // namespace tessaro
