/*
 * Keeps one analytics service for the whole process behind a getter and a setter; a silent one
 * that drops events answers until another is installed or after null.
 */
#include "platform/analytics_service.h"

#include <utility>

#include "installed_service.h"

namespace platform {
namespace {

class SilentAnalyticsService final : public AnalyticsService {
public:
    void CustomEvent(const std::string&) override {}
};

using Installed = InstalledService<AnalyticsService, SilentAnalyticsService>;

}  // namespace

AnalyticsService& Analytics() { return Installed::Get(); }

std::shared_ptr<AnalyticsService> SetAnalytics(std::shared_ptr<AnalyticsService> analytics) {
    return Installed::Set(std::move(analytics));
}

}  // namespace platform
