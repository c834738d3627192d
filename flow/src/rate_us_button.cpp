/*
 * Hides its object on Android; elsewhere it routes the Button's clicks to a log line and then to
 * AnalyticsManager. A separate click count lives in the runtime's settings and reads as 0 until it
 * is set.
 */
#include "flow/rate_us_button.h"

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "flow/analytics_manager.h"

namespace tessaro {

std::int32_t RateUsButton::CountOfRateUsClicks() {
    return engine::Runtime::Current().Settings().GetInt(CountOfRateUsClicksKey, 0);
}

void RateUsButton::SetCountOfRateUsClicks(std::int32_t value) {
    engine::Runtime::Current().Settings().SetInt(CountOfRateUsClicksKey, value);
}

void RateUsButton::OnRateUsClick() {
    engine::Log::Error("analytics", "Rate Us isn't supported on this platform.");
    AnalyticsManager::OnRateUs();
}

void RateUsButton::OnAttached() {
    // The check keeps a Button that is already there, so attaching adds one only when needed.
    if (!sceneObject().GetComponent<engine::Button>()) sceneObject().AddComponent<engine::Button>();
}

void RateUsButton::Awake() {
    if (engine::Application::Platform() == engine::RuntimePlatform::Android) {
        sceneObject().SetActive(false);
        // Leaves before subscribing, so clickSubscription stays unset on Android.
        return;
    }
    if (engine::Button* button = sceneObject().GetComponent<engine::Button>()) {
        clickSubscription = button->onClick.Subscribe(*this, [this] { OnRateUsClick(); });
    }
}

}  // namespace tessaro
