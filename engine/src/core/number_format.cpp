#include "engine/core/number_format.h"

namespace engine {

std::string FormatN0(std::int64_t value) {
    const bool negative = value < 0;
    // Work on the unsigned magnitude: the most negative value has no positive twin.
    std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    std::string grouped;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return negative ? "-" + grouped : grouped;
}

}  // namespace engine
