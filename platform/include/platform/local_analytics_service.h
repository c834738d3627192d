#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/analytics_service.h"

namespace platform {

class JsonLinesFile;

// The analytics service of this build: every custom event is appended to
// analytics_events.jsonl in the given folder, one JSON object a line:
//     {"t": "2025-01-31T12:34:56.789Z", "event": "Pro Game"}
// "t" is the wall-clock UTC time, as in the social SDK's file.
class LocalAnalyticsService final : public AnalyticsService {
public:
    static constexpr const char* FileName = "analytics_events.jsonl";

    // A file that cannot be opened or written is logged once; its events
    // are then dropped.
    explicit LocalAnalyticsService(const std::filesystem::path& folder);
    ~LocalAnalyticsService() override;
    LocalAnalyticsService(const LocalAnalyticsService&) = delete;
    LocalAnalyticsService& operator=(const LocalAnalyticsService&) = delete;

    bool IsOpen() const;
    const std::filesystem::path& Path() const;

    void CustomEvent(const std::string& name) override;

private:
    std::unique_ptr<JsonLinesFile> file_;
};

}  // namespace platform
