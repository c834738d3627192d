#pragma once

#include <memory>
#include <string>

namespace platform {

// The analytics service: custom events by name.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    virtual void CustomEvent(const std::string& name) = 0;
};

// The service the game talks to. Until one is installed, one that drops
// every event answers.
AnalyticsService& Analytics();
// Installs a service (nullptr puts the silent one back); returns the previous one.
std::shared_ptr<AnalyticsService> SetAnalytics(std::shared_ptr<AnalyticsService> analytics);

}  // namespace platform
