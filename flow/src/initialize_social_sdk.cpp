#include "flow/initialize_social_sdk.h"

#include "engine/core/log.h"
#include "platform/social_sdk.h"

namespace tessaro {

void InitializeSocialSdk::Awake() {
    if (platform::Social().IsInitialized()) {
        platform::Social().ActivateApp();
        return;
    }
    // The callback may come after this behaviour is gone: it holds nothing of it.
    platform::Social().Init([] {
        if (platform::Social().IsInitialized()) {
            platform::Social().ActivateApp();
        } else {
            engine::Log::Warning("analytics", "The social SDK failed to initialise");
        }
    });
}

}  // namespace tessaro
