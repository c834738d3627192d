#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// The social SDK: app events with an optional value to sum, and the app's
// activation and user.
class SocialSdk {
public:
    virtual ~SocialSdk() = default;

    virtual bool IsInitialized() const = 0;
    // `onInitialized` runs on the main thread once the attempt has ended.
    virtual void Init(std::function<void()> onInitialized) = 0;
    virtual void ActivateApp() = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum) = 0;
};

// The SDK the game talks to. Until one is installed, one that never
// initialises and drops every event answers.
SocialSdk& Social();
// Installs an SDK (nullptr puts the silent one back); returns the previous one.
std::shared_ptr<SocialSdk> SetSocial(std::shared_ptr<SocialSdk> social);

}  // namespace platform
