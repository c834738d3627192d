#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/subscription.h"
#include "hud/swipe_data.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace tessaro {

// The tutorial popup: slides with page markers, Next and Close, and sideways
// swipes. In the match scene it opens by itself, at once and holding the
// timer, until the player has closed it once; elsewhere only through Show().
class TutorialPanel : public engine::Behaviour {
public:
    // The popup's root; starts hidden.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    std::vector<engine::Ref<engine::SceneObject>> slides;
    // One page marker per slide, in the same order.
    std::vector<engine::Ref<engine::Image>> points;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::Text> nextButtonText;
    // -1 until the first slide is chosen.
    int currentSlideIndex = -1;
    // True while a fade runs: slide changes and Close wait for it.
    bool isProcessing = false;
    bool isGameScene = false;

    static constexpr float FadeDuration = 0.3f;
    // Alpha of the markers of the slides not shown.
    static constexpr float DimmedPointAlpha = 0.4f;

    // Stored per device; cleared the first time the player closes the tutorial.
    static bool ShouldShowTutorialOnStart();
    static void SetShouldShowTutorialOnStart(bool value);

    void Show();
    void Hide();
    void OnCloseButtonClick();
    void OnShowNextSlide();
    void OnShowPrevSlide();
    void OnSwipe(const SwipeData& swipeData);
    void ReloadView();

    // Open and visible: swipes act only then.
    bool IsShown() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    engine::Routine EnablePopup(bool immediately);
    engine::Routine DisablePopup();
    void StartFade(engine::Routine routine);
    void SetAlpha(float alpha);

    engine::RoutineHandle fade;
    engine::Subscription closeSubscription;
    engine::Subscription nextSubscription;
    engine::Subscription swipeSubscription;
};

}  // namespace tessaro
