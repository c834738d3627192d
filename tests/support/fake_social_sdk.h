/*
 * Stands in for the social SDK by recording activations, user ids and app events in public members
 * that a test reads back directly. Init only stores its callback, so start-up completes when the
 * test sets initialized and calls pendingInit itself.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/social_sdk.h"

namespace platform {

// A social SDK for tests: initialised when told, every call recorded.
class FakeSocialSdk final : public SocialSdk {
public:
    struct AppEvent {
        std::string name;
        std::optional<float> valueToSum;
    };

    // Set by tests.
    bool initialized = true;

    // Recorded.
    std::vector<AppEvent> events;
    int activations = 0;
    std::vector<std::string> userIds;
    // Empty until Init is called, and calling an empty std::function throws; a second Init
    // replaces the first callback.
    std::function<void()> pendingInit;

    bool IsInitialized() const override { return initialized; }
    void Init(std::function<void()> onInitialized) override {
        pendingInit = std::move(onInitialized);
    }
    void ActivateApp() override { ++activations; }
    void SetUserId(const std::string& userId) override { userIds.push_back(userId); }
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum) override {
        events.push_back({name, valueToSum});
    }

    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const AppEvent& e : events) names.push_back(e.name);
        return names;
    }
};

}  // namespace platform
