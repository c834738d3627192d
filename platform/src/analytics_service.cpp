#include "platform/analytics_service.h"

#include <utility>

namespace platform {
namespace {

class SilentAnalyticsService final : public AnalyticsService {
public:
    void CustomEvent(const std::string&) override {}
};

std::shared_ptr<AnalyticsService>& Installed() {
    static std::shared_ptr<AnalyticsService> installed = std::make_shared<SilentAnalyticsService>();
    return installed;
}

}  // namespace

AnalyticsService& Analytics() { return *Installed(); }

std::shared_ptr<AnalyticsService> SetAnalytics(std::shared_ptr<AnalyticsService> analytics) {
    if (!analytics) analytics = std::make_shared<SilentAnalyticsService>();
    return std::exchange(Installed(), std::move(analytics));
}

}  // namespace platform
