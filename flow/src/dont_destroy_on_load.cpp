/*
 * Hands its own object to the scene manager on waking.
 */
#include "flow/dont_destroy_on_load.h"

#include "engine/core/scene_manager.h"

namespace tessaro {

void DontDestroyOnLoad::Awake() { engine::SceneManager::DontDestroyOnLoad(sceneObject()); }

}  // namespace tessaro
