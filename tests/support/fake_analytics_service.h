#pragma once

#include <string>
#include <vector>

#include "platform/analytics_service.h"

namespace platform {

// An analytics service for tests: every event recorded.
class FakeAnalyticsService final : public AnalyticsService {
public:
    // Recorded.
    std::vector<std::string> events;

    void CustomEvent(const std::string& name) override { events.push_back(name); }
};

}  // namespace platform
