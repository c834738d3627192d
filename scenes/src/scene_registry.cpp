/*
 * Registers the four scenes with the scene manager, each with its name, its number and the
 * function that builds it. Name and number are taken from the same Scenes value, so they stay in
 * step when the enum changes.
 */
#include "scenes/scene_registry.h"

#include "engine/core/scene_manager.h"
#include "flow/scenes.h"

namespace tessaro::scenes {

void RegisterScenes() {
    engine::SceneManager::Register(ToString(Scenes::Init), static_cast<int>(Scenes::Init),
                                   BuildInitScene);
    engine::SceneManager::Register(ToString(Scenes::Home), static_cast<int>(Scenes::Home),
                                   BuildHomeScene);
    engine::SceneManager::Register(ToString(Scenes::Game), static_cast<int>(Scenes::Game),
                                   BuildGameScene);
    engine::SceneManager::Register(ToString(Scenes::GameOver), static_cast<int>(Scenes::GameOver),
                                   BuildGameOverScene);
}

}  // namespace tessaro::scenes
