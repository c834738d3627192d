#include "flow/analytics_manager.h"

#include "platform/social_sdk.h"

namespace tessaro {

void AnalyticsManager::OnTryPellmorClick() { platform::Social().LogAppEvent("OnTryPellmorClick", 1.0f); }

void AnalyticsManager::OnTryQuillanClick() { platform::Social().LogAppEvent("OnTryQuillanClick", 1.0f); }

void AnalyticsManager::OnSoundClick(bool state) {
    platform::Social().LogAppEvent(std::string("OnSoundClick_") + (state ? "True" : "False"), 1.0f);
}

}  // namespace tessaro
