#pragma once

#include <cstdint>
#include <string>

namespace tessaro {

// Whole numbers as the game shows them ("N0"): digits grouped in thousands
// with a comma, no decimals; the engine formats in English (en-US) whatever
// the device's locale.
std::string FormatN0(std::int64_t value);

}  // namespace tessaro
