/*
 * Shows and flips the sound button. The effects flag alone decides the new state, and the music
 * follows it even if the two differed before.
 */
#include "sound/sound_toggle_view.h"

#include "flow/analytics_manager.h"
#include "sound/sound_manager.h"

namespace tessaro {

void SoundToggleView::Awake() { Init(!SoundManager::GetIsSoundsMuted()); }

void SoundToggleView::OnSoundClick() {
    const bool wasMuted = SoundManager::GetIsSoundsMuted();
    SoundManager::SoundToggled(!wasMuted);
    SoundManager::MusicToggled(!wasMuted);
    // The old muted flag is the new audible state: muted before means on now, hence the enabled
    // sprite.
    Init(wasMuted);
    AnalyticsManager::OnSoundClick(!wasMuted);
}

}  // namespace tessaro
