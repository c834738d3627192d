#include "flow/analytics_manager.h"

#include "platform/social_sdk.h"

namespace tessaro {

void AnalyticsManager::OnSoundClick(bool state) {
    platform::Social().LogAppEvent(std::string("OnSoundClick_") + (state ? "True" : "False"), 1.0f);
}

}  // namespace tessaro
