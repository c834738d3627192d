/*
 * Loads scenes and fades the shield that covers them. An animated load runs SwitchScene, which
 * waits for Fade to reach full opacity before asking for the scene; any other load goes straight
 * to the scene manager. StartLoading and StopLoading move the shield alone through FadeTo, which
 * remembers the running fade so that a new one replaces it.
 */
#include "flow/persistent_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"

namespace tessaro {
namespace {

// The engine's approximate float comparison.
bool Approximately(float a, float b) {
    // The tolerance grows with the larger value; the tiny floor lets two zeros compare equal,
    // since the test below is strict.
    const float tolerance = std::max(1e-6f * std::max(std::abs(a), std::abs(b)),
                                     std::numeric_limits<float>::denorm_min() * 8.0f);
    return std::abs(b - a) < tolerance;
}

}  // namespace

const char* ToString(Scenes scene) {
    switch (scene) {
        case Scenes::Init: return "Init";
        case Scenes::Home: return "Home";
        case Scenes::Game: return "Game";
        case Scenes::GameOver: return "GameOver";
    }
    // Reached only by a value cast from outside the enumerators.
    return "Init";
}

void PersistentManager::LoadScene(Scenes scene, bool animate, bool immediately) {
    LoadScene(std::string(ToString(scene)), animate, immediately);
}

void PersistentManager::LoadScene(int scene, bool animate, bool immediately) {
    // Without animate, or with no loader, the scene loads directly: the shield stays as it is and
    // immediately has no effect.
    PersistentManager* loader = animate ? Instance() : nullptr;
    if (!loader) {
        engine::SceneManager::LoadScene(scene);
        return;
    }
    loader->StartRoutine(loader->SwitchScene(scene, immediately));
}

void PersistentManager::LoadScene(const std::string& scene, bool animate, bool immediately) {
    PersistentManager* loader = animate ? Instance() : nullptr;
    if (!loader) {
        engine::SceneManager::LoadScene(scene);
        return;
    }
    loader->StartRoutine(loader->SwitchScene(scene, immediately));
}

void PersistentManager::StartLoading(bool immediately) {
    if (PersistentManager* loader = Instance()) loader->FadeTo(1.0f, immediately);
}

void PersistentManager::StopLoading(bool immediately) {
    if (PersistentManager* loader = Instance()) loader->FadeTo(0.0f, immediately);
}

void PersistentManager::FadeTo(float finalAlpha, bool immediately) {
    // One fade at a time: a fade-out still running from Home's opening would
    // otherwise bring the shield down again under a Play tap that raised it.
    if (fading) StopRoutine(fading);
    fading = StartRoutine(Fade(finalAlpha, immediately));
}

// The name is taken by value so that the routine owns it: the caller's string may be a temporary,
// gone while the fade still waits.
engine::Routine PersistentManager::SwitchScene(std::string scene, bool immediately) {
    co_await Fade(1.0f, immediately);
    engine::SceneManager::LoadScene(scene);
}

engine::Routine PersistentManager::SwitchScene(int scene, bool immediately) {
    co_await Fade(1.0f, immediately);
    engine::SceneManager::LoadScene(scene);
}

engine::Routine PersistentManager::Fade(float finalAlpha, bool immediately) {
    engine::CanvasGroup* shield = faderCanvasGroup.Get();
    if (!shield) co_return;
    // Input is blocked from the start of a fade in either direction, and freed only once the
    // shield is fully transparent.
    shield->SetBlocksRaycasts(true);
    if (!immediately) {
        // Proportional to the distance, so every animated fade lasts half a second.
        const float fadeSpeed = std::abs(shield->Alpha() - finalAlpha) * 2.0f;
        // The reference is tested again on every pass because the group may be destroyed while the
        // routine waits for a frame.
        while (faderCanvasGroup && !Approximately(faderCanvasGroup->Alpha(), finalAlpha)) {
            const float alpha = faderCanvasGroup->Alpha();
            const float step = fadeSpeed * engine::Time::DeltaTime();
            // Clamping lands exactly on the target instead of stepping past it. From 0.4 to 1 the
            // speed is 1.2 a second, so a 0.1 second frame adds 0.12.
            faderCanvasGroup->SetAlpha(alpha < finalAlpha ? std::min(alpha + step, finalAlpha)
                                                          : std::max(alpha - step, finalAlpha));
            co_await engine::NextFrame();
        }
    }
    if (!faderCanvasGroup) co_return;
    faderCanvasGroup->SetAlpha(finalAlpha);
    // True only for a target of exactly zero, so a partly visible shield goes on blocking input.
    if (std::abs(finalAlpha) < std::numeric_limits<float>::denorm_min()) {
        faderCanvasGroup->SetBlocksRaycasts(false);
    }
}

}  // namespace tessaro
