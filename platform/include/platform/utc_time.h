#pragma once

#include <string>

namespace platform {

// The device's clock now, in UTC, as ISO-8601 ("2024-05-01T18:30:00Z"): when
// a match was played, for people; nothing in a match reads it.
std::string UtcTimeNow();

}  // namespace platform
