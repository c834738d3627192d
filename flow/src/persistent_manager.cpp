#include "flow/persistent_manager.h"

#include "engine/core/scene_manager.h"

namespace tessaro {

const char* ToString(Scenes scene) {
    switch (scene) {
        case Scenes::Init: return "Init";
        case Scenes::Home: return "Home";
        case Scenes::Game: return "Game";
        case Scenes::GameOver: return "GameOver";
    }
    return "Init";
}

void PersistentManager::LoadScene(Scenes scene, bool animate, bool immediately) {
    LoadScene(std::string(ToString(scene)), animate, immediately);
}

void PersistentManager::LoadScene(int scene, bool /*animate*/, bool /*immediately*/) {
    engine::SceneManager::LoadScene(scene);
}

void PersistentManager::LoadScene(const std::string& scene, bool /*animate*/,
                                  bool /*immediately*/) {
    engine::SceneManager::LoadScene(scene);
}

void PersistentManager::StartLoading(bool /*immediately*/) { Instance(); }

void PersistentManager::StopLoading(bool /*immediately*/) { Instance(); }

}  // namespace tessaro
