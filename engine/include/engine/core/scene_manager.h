#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Scene;
class SceneObject;

// Builds the objects of a scene, in the order they should run.
using SceneBuilder = std::function<void(Scene&)>;

// Scenes by name and build index. A load replaces every loaded scene at the
// end of the current frame (or at once when called between frames); objects
// kept with DontDestroyOnLoad stay.
class SceneManager {
public:
    static void Register(std::string name, int buildIndex, SceneBuilder builder);
    // False, with an error in the log, for an unknown scene.
    static bool LoadScene(std::string_view name);
    static bool LoadScene(int buildIndex);
    static const Scene& GetActiveScene();
    // Moves the object's root into the scene that survives every load.
    static void DontDestroyOnLoad(SceneObject& object);
};

}  // namespace engine
