/*
 * Enables one of two views and disables the other, skipping one that is not set.
 */
#include "hud/life_view.h"

#include "engine/ui/image.h"

namespace tessaro {

void LifeView::SetState(bool state) {
    if (lifeEnabledView) lifeEnabledView->SetEnabled(state);
    if (lifeDisabledView) lifeDisabledView->SetEnabled(!state);
}

}  // namespace tessaro
