#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/social_sdk.h"

namespace platform {

class JsonLinesFile;

// The social SDK of this build: every app event is appended to
// social_events.jsonl in the given folder, one JSON object a line:
//     {"t": "2025-01-31T12:34:56.789Z", "event": "OnPlayClick", "value": 1.0}
// "t" is the wall-clock UTC time (the file outlives a run, so a time since
// start would be ambiguous); "value" is the value to sum, or null. App
// activation is written as the event "fb_mobile_activate_app". The user
// identifier is kept, not written.
//
// Like a real SDK it is not ready at once: it reports itself initialised
// after the first frame, when the main loop calls AfterFrame().
class LocalSocialSdk final : public SocialSdk {
public:
    static constexpr const char* FileName = "social_events.jsonl";
    static constexpr const char* ActivationEvent = "fb_mobile_activate_app";

    // A file that cannot be opened or written is logged once; its events
    // are then dropped.
    explicit LocalSocialSdk(const std::filesystem::path& folder);
    ~LocalSocialSdk() override;
    LocalSocialSdk(const LocalSocialSdk&) = delete;
    LocalSocialSdk& operator=(const LocalSocialSdk&) = delete;

    bool IsOpen() const;
    const std::filesystem::path& Path() const;
    const std::string& UserId() const { return userId_; }

    // Once per frame, after it: the first call initialises the SDK; every
    // call delivers the completion callbacks of Init calls made before it.
    void AfterFrame();

    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitialized) override;
    void ActivateApp() override;
    void SetUserId(const std::string& userId) override;
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum) override;

private:
    std::unique_ptr<JsonLinesFile> file_;
    bool initialized_ = false;
    std::vector<std::function<void()>> pendingInits_;
    std::string userId_;
};

}  // namespace platform
