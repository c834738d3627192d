#pragma once

#include "sound/toggle_view.h"

namespace tessaro {

// The sound button: one toggle mutes or unmutes both effects and music.
class SoundToggleView : public ToggleView {
public:
    // The button's click handler.
    void OnSoundClick();

protected:
    void Awake() override;
};

}  // namespace tessaro
