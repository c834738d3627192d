/*
 * Removes its scene object once the delay counted from Start runs out, or earlier through
 * DestroyNow.
 */
#include "gameplay/destroyer.h"

#include "engine/core/scene_object.h"

namespace tessaro {

void Destroyer::Start() { StartRoutine(DestroyAfterDelay()); }

engine::Routine Destroyer::DestroyAfterDelay() {
    co_await engine::WaitForSeconds(delay);
    DestroyNow();
}

void Destroyer::DestroyNow() { engine::Destroy(sceneObject()); }

}  // namespace tessaro
