#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "flow/scenes.h"
#include "infra/singleton.h"

namespace engine {
class CanvasGroup;
}

namespace tessaro {

// The scene loader and its full-screen shield, kept across every load: a
// shield raised in one scene stays up while the next loads, and that scene
// lowers it when it is ready.
class PersistentManager : public Singleton<PersistentManager> {
public:
    // The shield: alpha 0 transparent, 1 opaque; while it blocks input no
    // touch reaches anything beneath.
    engine::Ref<engine::CanvasGroup> faderCanvasGroup;

    static void LoadScene(Scenes scene, bool animate = false, bool immediately = false);
    static void LoadScene(int scene, bool animate = false, bool immediately = false);
    static void LoadScene(const std::string& scene, bool animate = false, bool immediately = false);
    // Raise or lower the shield; nothing when there is no loader.
    static void StartLoading(bool immediately = false);
    static void StopLoading(bool immediately = false);

    void FadeTo(float finalAlpha, bool immediately);
    engine::Routine Fade(float finalAlpha, bool immediately);
    engine::Routine SwitchScene(std::string scene, bool immediately);
    engine::Routine SwitchScene(int scene, bool immediately);

    engine::RoutineHandle fading;
};

}  // namespace tessaro
