/*
 * Looks up the moves view in the scene on each call, giving null when there is none.
 */
#include "hud/moves_label.h"

#include "engine/core/scene_object.h"
#include "hud/moves_view.h"

namespace tessaro {

engine::SceneObject* MovesLabel::Destination() const {
    MovesView* view = engine::FindFirstObjectByType<MovesView>();
    return view ? &view->sceneObject() : nullptr;
}

}  // namespace tessaro
