#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Whole numbers in the "N0" format: digits grouped in thousands
// with a comma, no decimals; the engine formats in English (en-US) whatever
// the device's locale.
std::string FormatN0(std::int64_t value);

}  // namespace engine
