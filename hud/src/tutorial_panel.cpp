#include "hud/tutorial_panel.h"

#include <algorithm>
#include <string_view>

#include "core/data.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flow/scenes.h"
#include "hud/swipe_detector.h"

namespace tessaro {
namespace {

constexpr std::string_view ShouldShowTutorialOnStartKey = "ShouldShowTutorialOnStart";

}  // namespace

bool TutorialPanel::ShouldShowTutorialOnStart() {
    return engine::Runtime::Current().Settings().GetInt(ShouldShowTutorialOnStartKey, 1) == 1;
}

void TutorialPanel::SetShouldShowTutorialOnStart(bool value) {
    engine::Runtime::Current().Settings().SetInt(ShouldShowTutorialOnStartKey, value ? 1 : 0);
}

void TutorialPanel::Awake() {
    if (closeButton)
        closeSubscription = closeButton->onClick.Subscribe(*this, [this] { OnCloseButtonClick(); });
    if (nextButton)
        nextSubscription = nextButton->onClick.Subscribe(*this, [this] { OnShowNextSlide(); });
    isGameScene = engine::SceneManager::GetActiveScene().Name() == ToString(Scenes::Game);
}

// Subscribed whenever enabled, not only from the first frame, so a panel
// switched off and on again still follows swipes.
void TutorialPanel::OnEnable() {
    swipeSubscription =
        SwipeDetector::OnSwipe.Subscribe([this](const SwipeData& swipe) { OnSwipe(swipe); });
}

void TutorialPanel::OnDisable() { swipeSubscription.End(); }

void TutorialPanel::Start() {
    if (isGameScene && ShouldShowTutorialOnStart()) {
        StartFade(EnablePopup(true));
        Data::SetGamePaused(true);
    }
}

void TutorialPanel::Show() { StartFade(EnablePopup(false)); }

void TutorialPanel::Hide() { StartFade(DisablePopup()); }

void TutorialPanel::OnCloseButtonClick() {
    if (isProcessing) return;
    StartFade(DisablePopup());
    SetShouldShowTutorialOnStart(false);
}

void TutorialPanel::OnShowNextSlide() {
    if (isProcessing) return;
    ++currentSlideIndex;
    ReloadView();
}

void TutorialPanel::OnShowPrevSlide() {
    if (isProcessing) return;
    currentSlideIndex = std::max(0, currentSlideIndex - 1);
    ReloadView();
}

void TutorialPanel::OnSwipe(const SwipeData& swipeData) {
    // The panel hears every swipe of its scene, shown or not. On a hidden one
    // the home screen's swipes would turn unseen slides, and a left swipe past
    // the last would flash the popup and clear the stored flag, so the player
    // would never see the tutorial in a match.
    if (!IsShown()) return;
    switch (swipeData.Direction) {
        case SwipeDirection::Right: OnShowPrevSlide(); break;
        case SwipeDirection::Left: OnShowNextSlide(); break;
        case SwipeDirection::Up:
        case SwipeDirection::Down: break;
    }
}

bool TutorialPanel::IsShown() const {
    return canvasGroup && canvasGroup->BlocksRaycasts() && canvasGroup->Alpha() > 0.0f;
}

void TutorialPanel::ReloadView() {
    for (const auto& slide : slides) {
        if (slide) slide->SetActive(false);
    }
    for (const auto& point : points) {
        if (point) point->SetColor(point->GetColor().WithAlpha(DimmedPointAlpha));
    }
    const int count = static_cast<int>(slides.size());
    if (currentSlideIndex >= count) {
        // Next on the last slide closes, with every slide hidden while it fades.
        OnCloseButtonClick();
        return;
    }
    // A Show during a fade leaves no slide chosen; the next Next shows the first.
    if (currentSlideIndex < 0) return;
    if (nextButtonText) nextButtonText->SetText(currentSlideIndex == count - 1 ? "Close" : "Next");
    const auto index = static_cast<std::size_t>(currentSlideIndex);
    if (slides[index]) slides[index]->SetActive(true);
    if (index < points.size() && points[index]) {
        points[index]->SetColor(points[index]->GetColor().WithAlpha(1.0f));
    }
}

void TutorialPanel::StartFade(engine::Routine routine) {
    // Overlapping requests: the last one decides where the panel ends.
    if (fade) StopRoutine(fade);
    fade = StartRoutine(std::move(routine));
}

void TutorialPanel::SetAlpha(float alpha) {
    if (canvasGroup) canvasGroup->SetAlpha(alpha);
}

engine::Routine TutorialPanel::EnablePopup(bool immediately) {
    currentSlideIndex = -1;
    OnShowNextSlide();
    isProcessing = true;
    if (canvasGroup) {
        canvasGroup->SetInteractable(true);
        canvasGroup->SetBlocksRaycasts(true);
    }
    if (immediately) {
        SetAlpha(1.0f);
        isProcessing = false;
        co_return;
    }
    const float start = canvasGroup ? canvasGroup->Alpha() : 0.0f;
    float timer = 0.0f;
    while (timer < FadeDuration) {
        timer += engine::Time::DeltaTime();
        SetAlpha(start + (1.0f - start) * std::clamp(timer / FadeDuration, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
    SetAlpha(1.0f);
    isProcessing = false;
}

engine::Routine TutorialPanel::DisablePopup() {
    isProcessing = true;
    SetAlpha(1.0f);
    float timer = 0.0f;
    while (timer < FadeDuration) {
        timer += engine::Time::DeltaTime();
        SetAlpha(1.0f - std::clamp(timer / FadeDuration, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
    if (canvasGroup) {
        canvasGroup->SetInteractable(false);
        canvasGroup->SetBlocksRaycasts(false);
    }
    if (isGameScene) Data::SetGamePaused(false);
    isProcessing = false;
}

}  // namespace tessaro
