#include "platform/social_sdk.h"

#include <utility>

namespace platform {
namespace {

class SilentSocialSdk final : public SocialSdk {
public:
    bool IsInitialized() const override { return false; }
    void Init(std::function<void()>) override {}
    void ActivateApp() override {}
    void SetUserId(const std::string&) override {}
    void LogAppEvent(const std::string&, std::optional<float>) override {}
};

std::shared_ptr<SocialSdk>& Installed() {
    static std::shared_ptr<SocialSdk> installed = std::make_shared<SilentSocialSdk>();
    return installed;
}

}  // namespace

SocialSdk& Social() { return *Installed(); }

std::shared_ptr<SocialSdk> SetSocial(std::shared_ptr<SocialSdk> social) {
    if (!social) social = std::make_shared<SilentSocialSdk>();
    return std::exchange(Installed(), std::move(social));
}

}  // namespace platform
