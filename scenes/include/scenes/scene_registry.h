#pragma once

namespace engine {
class Scene;
}

namespace tessaro::scenes {

// Registers the game's scenes with the running engine, by name and build index.
void RegisterScenes();

void BuildInitScene(engine::Scene& scene);
void BuildHomeScene(engine::Scene& scene);
void BuildGameScene(engine::Scene& scene);
void BuildGameOverScene(engine::Scene& scene);

}  // namespace tessaro::scenes
