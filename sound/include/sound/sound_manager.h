#pragma once

#include <vector>

#include "infra/singleton.h"
#include "sound/sound_event.h"

namespace tessaro {

// Turns sound events into sound. The clips, their configurations and the
// music come with the audio model; for now the manager keeps the events it was
// asked to play, in order, so that play can be followed.
class SoundManager : public Singleton<SoundManager> {
public:
    // Plays the event; nothing happens when the scene holds no sound manager.
    static void PlaySound(SoundEvent soundEvent);

    const std::vector<SoundEvent>& Played() const { return played; }

private:
    std::vector<SoundEvent> played;
};

}  // namespace tessaro
