/*
 * Writes floats and doubles as the shortest text that reads back as the same value, and parses
 * text only if the whole of it is a number. The public functions at the end go through two
 * wrappers that choose at compile time between <charconv> and a fallback built on snprintf and
 * strtod. The fallback imitates <charconv>, so a change to one path needs its match in the other.
 */
#include "engine/core/float_text.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

// libc++ before 17 lacks the floating-point overloads; libstdc++ has had
// them since GCC 11.
#if defined(_LIBCPP_VERSION)
constexpr bool HasFloatCharconv = false;
#else
constexpr bool HasFloatCharconv = true;
#endif

template <class Number>
std::string ByCharconv(Number value, bool scientific) {
    // The calls depend on Number, so the branch not taken is never instantiated and a library
    // without these overloads still compiles.
    if constexpr (HasFloatCharconv) {
        // The longest shortest form of a double, such as -1.7976931348623157e+308, takes 24
        // characters, so running out of room needs no check.
        char buffer[64];
        const auto end = scientific ? std::to_chars(buffer, buffer + sizeof buffer, value,
                                                    std::chars_format::scientific)
                                          .ptr
                                    : std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        return std::string(buffer, end);
    } else {
        return detail::ShortestByPrintf(value, scientific);
    }
}

template <class Number>
std::optional<Number> ParseByCharconv(std::string_view text) {
    if constexpr (HasFloatCharconv) {
        Number value{};
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Parsing stops at the first character that does not fit, so "1.5x" gives a value but
        // leaves end short of the text.
        if (text.empty() || error != std::errc() || end != text.data() + text.size())
            return std::nullopt;
        return value;
    } else {
        return detail::ParseByStrtod<Number>(text);
    }
}

// The fewest significant digits that read back as the value, then fixed or
// scientific, whichever is shorter (fixed on a tie), as std::to_chars does.
template <class Number>
std::string Printf(Number value, bool scientific) {
    char exponential[64] = {};
    // Nine significant digits are enough to restore any float, and 17 any double.
    const int most = sizeof(Number) == sizeof(float) ? 9 : 17;
    int digits = 1;
    for (; digits <= most; ++digits) {
        std::snprintf(exponential, sizeof exponential, "%.*e", digits - 1,
                      static_cast<double>(value));
        // NaN equals nothing, so it runs through the whole loop. Its text has no 'e', and the
        // exponent below is then taken as 0.
        if (static_cast<Number>(std::strtod(exponential, nullptr)) == value) break;
    }
    if (scientific) return exponential;
    const char* e = std::strchr(exponential, 'e');
    const int exponent = e ? std::atoi(e + 1) : 0;
    // The largest double has 309 digits before the point and the smallest needs 324 after it; both
    // fit.
    char fixed[400] = {};
    // For 0.00125 the loop ends at "1.25e-03", 3 digits and exponent -3, so 5 decimals give
    // "0.00125", the shorter. For 100000, "1e+05" beats the fixed form.
    std::snprintf(fixed, sizeof fixed, "%.*f", std::max(0, digits - 1 - exponent),
                  static_cast<double>(value));
    return std::strlen(fixed) <= std::strlen(exponential) ? std::string(fixed)
                                                          : std::string(exponential);
}

}  // namespace

namespace detail {

std::string ShortestByPrintf(double value, bool scientific) { return Printf(value, scientific); }
std::string ShortestByPrintf(float value, bool scientific) { return Printf(value, scientific); }

template <class Number>
std::optional<Number> ParseByStrtod(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const char first = text.front();
    // What from_chars refuses and strtod would take.
    if (first == '+' || first == ' ' || first == '\t' || first == '\n' || first == '\r')
        return std::nullopt;
    // strtod needs a terminating null, which a string_view does not promise.
    const std::string copy(text);
    // strtod would read hexadecimal such as "0x1p3".
    if (copy.find_first_of("xX") != std::string::npos) return std::nullopt;
    char* end = nullptr;
    const Number value = sizeof(Number) == sizeof(float)
                             ? static_cast<Number>(std::strtof(copy.c_str(), &end))
                             : static_cast<Number>(std::strtod(copy.c_str(), &end));
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    return value;
}

// The template's body is in this file, so other files can link only to the types instantiated
// here.
template std::optional<float> ParseByStrtod<float>(std::string_view text);
template std::optional<double> ParseByStrtod<double>(std::string_view text);

}  // namespace detail

std::string ShortestText(double value) { return ByCharconv(value, false); }
// Float has its own overload because widening first would turn 0.1f into "0.10000000149011612".
std::string ShortestText(float value) { return ByCharconv(value, false); }
std::string ShortestScientificText(float value) { return ByCharconv(value, true); }
std::optional<double> ParseDouble(std::string_view text) { return ParseByCharconv<double>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseByCharconv<float>(text); }

}  // namespace engine
