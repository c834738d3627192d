/*
 * Writes analytics events to a JSON lines file in the given folder, leaving stamping, flushing and
 * failure handling to JsonLinesFile.
 */
#include "platform/local_analytics_service.h"

#include <utility>

#include "json_lines_file.h"

namespace platform {

LocalAnalyticsService::LocalAnalyticsService(const std::filesystem::path& folder)
    : file_(std::make_unique<JsonLinesFile>(folder / FileName)) {}

// Defined here, where JsonLinesFile is complete, as deleting it requires.
LocalAnalyticsService::~LocalAnalyticsService() = default;

bool LocalAnalyticsService::IsOpen() const { return file_->IsOpen(); }

const std::filesystem::path& LocalAnalyticsService::Path() const { return file_->Path(); }

void LocalAnalyticsService::CustomEvent(const std::string& name) {
    file_->Append({{"event", name}});
}

}  // namespace platform
