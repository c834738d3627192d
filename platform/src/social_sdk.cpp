#include "platform/social_sdk.h"

#include <utility>

#include "installed_service.h"

namespace platform {
namespace {

class SilentSocialSdk final : public SocialSdk {
public:
    bool IsInitialized() const override { return false; }
    // The callback is dropped without being called, so code that waits for it does not continue
    // under this class.
    void Init(std::function<void()>) override {}
    void ActivateApp() override {}
    void SetUserId(const std::string&) override {}
    void LogAppEvent(const std::string&, std::optional<float>) override {}
};

using Installed = InstalledService<SocialSdk, SilentSocialSdk>;

}  // namespace

SocialSdk& Social() { return Installed::Get(); }

std::shared_ptr<SocialSdk> SetSocial(std::shared_ptr<SocialSdk> social) {
    return Installed::Set(std::move(social));
}

}  // namespace platform
