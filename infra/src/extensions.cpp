/*
 * Counts by one pass over the direct children; deeper descendants are not visited, and no children
 * gives 0.
 */
#include "infra/extensions.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace tessaro {

int Extensions::GetActiveChildsCount(const engine::Transform& transform) {
    int count = 0;
    for (const engine::Transform* child : transform.Children()) {
        if (child->sceneObject().ActiveSelf()) ++count;
    }
    return count;
}

}  // namespace tessaro
