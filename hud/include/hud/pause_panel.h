#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace engine {
class CanvasGroup;
}

namespace tessaro {

// The pause popup: it fades in over the match, announces the pause to the
// knife, the target and the health bar, and holds the timer once fully shown.
class PausePanel : public engine::Behaviour {
public:
    // True when the panel starts to show, false when it starts to hide.
    static inline engine::Event<bool> OnStateChanged = [] {
        engine::Event<bool> event;
        event.SubscribeForever([](bool) {});
        return event;
    }();
    engine::Ref<engine::CanvasGroup> canvasGroup;
    // True while a fade runs; Continue and Close wait for it.
    bool isProcessing = false;

    static constexpr float FadeDuration = 0.3f;

    // Not guarded: a second Show restarts the fade-in and raises the event again.
    void Show();
    void Hide();
    void OnContinueClick();
    void OnCloseClick();
    // Straight to the summary, from any state.
    void OnEndGameClick();

protected:
    void OnApplicationPause(bool paused) override;

private:
    engine::Routine EnablePopup();
    engine::Routine DisablePopup();
    void StopFades();

    engine::RoutineHandle fade;
};

}  // namespace tessaro
