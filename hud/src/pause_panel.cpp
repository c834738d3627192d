/*
 * Fades the pause popup in and out and reports its state to the rest of the game. Show and Hide
 * cancel a running fade, start their own and raise OnStateChanged in the same call, while the
 * paused flag in Data changes only at the end of the fade routine. Meanwhile isProcessing is true,
 * and Continue and Close do nothing.
 */
#include "hud/pause_panel.h"

#include <algorithm>

#include "core/data.h"
#include "core/match_events.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "flow/scenes.h"

namespace tessaro {

void PausePanel::StopFades() {
    // Overlapping requests: the last one decides where the panel ends.
    if (fade) StopRoutine(fade);
    fade = {};
}

void PausePanel::Show() {
    StopFades();
    fade = StartRoutine(EnablePopup());
    OnStateChanged.Raise(true);
}

void PausePanel::Hide() {
    StopFades();
    fade = StartRoutine(DisablePopup());
    OnStateChanged.Raise(false);
}

void PausePanel::OnContinueClick() {
    if (!isProcessing) Hide();
}

void PausePanel::OnCloseClick() {
    if (!isProcessing) Hide();
}

void PausePanel::OnEndGameClick() {
    MatchEvents::EndMatch("End game");
    engine::SceneManager::LoadScene(static_cast<int>(Scenes::GameOver));
}

void PausePanel::OnApplicationPause(bool paused) {
    // Coming back to the app does not resume the match: the panel stays until something hides it.
    if (paused) Show();
}

engine::Routine PausePanel::EnablePopup() {
    isProcessing = true;
    if (!canvasGroup) {
        // Nothing to fade: paused at once, and Continue and Close still answer.
        Data::SetGamePaused(true);
        isProcessing = false;
        co_return;
    }
    canvasGroup->SetInteractable(true);
    canvasGroup->SetBlocksRaycasts(true);
    // A Show that interrupts a closing fade goes on from the alpha reached: from 0.4, half of
    // FadeDuration gives 0.4 + 0.6 × 0.5 = 0.7.
    const float start = canvasGroup->Alpha();
    float timer = 0.0f;
    do {
        timer += engine::Time::DeltaTime();
        canvasGroup->SetAlpha(start +
                              (1.0f - start) * std::clamp(timer / FadeDuration, 0.0f, 1.0f));
        // The group may be gone after this wait, so the loop condition tests it before the alpha
        // is set again.
        co_await engine::NextFrame();
    } while (timer < FadeDuration && canvasGroup);
    Data::SetGamePaused(true);
    isProcessing = false;
}

engine::Routine PausePanel::DisablePopup() {
    isProcessing = true;
    if (!canvasGroup) {
        Data::SetGamePaused(false);
        isProcessing = false;
        co_return;
    }
    canvasGroup->SetAlpha(1.0f);
    float timer = 0.0f;
    do {
        timer += engine::Time::DeltaTime();
        canvasGroup->SetAlpha(1.0f - std::clamp(timer / FadeDuration, 0.0f, 1.0f));
        co_await engine::NextFrame();
    } while (timer < FadeDuration && canvasGroup);
    if (canvasGroup) {
        canvasGroup->SetInteractable(false);
        canvasGroup->SetBlocksRaycasts(false);
    }
    Data::SetGamePaused(false);
    isProcessing = false;
}

}  // namespace tessaro
