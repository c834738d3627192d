#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// What outside JSON may be (rules, catalogues, stored settings, a replay's
// header): the parser's values, and everything the game hands them to,
// walk a nesting by recursion, and the game's own files are a few levels
// deep and a few hundred kilobytes at most.
struct JsonBounds {
    static constexpr int MostDepth = 64;
    static constexpr std::size_t MostBytes = std::size_t{16} * 1024 * 1024;

    // Why `text` is past the bounds ("nests deeper than 64 levels", "holds
    // 20 MB, more than 16"), or empty when it is within. Brackets inside
    // strings do not count.
    static std::string Past(std::string_view text);
};

}  // namespace engine
