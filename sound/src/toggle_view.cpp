/*
 * Puts the sprite for the given state on the content image, and does nothing when no image is set.
 */
#include "sound/toggle_view.h"

namespace tessaro {

void ToggleView::Init(bool state) {
    if (engine::Image* image = content.Get())
        image->SetSprite(state ? enabledState : disabledState);
}

void ToggleView::OnValueChanged(bool state) { Init(state); }

}  // namespace tessaro
