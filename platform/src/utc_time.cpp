/*
 * Formats the system clock's current time as ISO 8601 text in UTC, to the whole second and with a
 * closing "Z".
 */
#include "platform/utc_time.h"

#include <chrono>
#include <ctime>

namespace platform {

std::string UtcTimeNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace platform
