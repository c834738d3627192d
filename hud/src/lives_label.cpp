/*
 * Finds the lives panel anew on each call and hands on its latest lost life, or null without a
 * panel.
 */
#include "hud/lives_label.h"

#include "engine/core/scene_object.h"
#include "hud/lives_view_panel.h"

namespace tessaro {

engine::SceneObject* LivesLabel::Destination() const {
    LivesViewPanel* panel = engine::FindFirstObjectByType<LivesViewPanel>();
    return panel ? panel->GetLatestLostLifeView() : nullptr;
}

}  // namespace tessaro
