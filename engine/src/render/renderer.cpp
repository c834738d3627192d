/*
 * A renderer is drawn only while it is enabled, alive and active in its hierarchy.
 */
#include "engine/render/renderer.h"

#include "engine/core/scene_object.h"

namespace engine {

bool Renderer::IsDrawn() const {
    return enabled_ && IsAlive() && sceneObject().ActiveInHierarchy();
}

}  // namespace engine
