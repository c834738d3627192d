#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Numbers as text and back, the same on every toolchain: std::to_chars and
// std::from_chars where the standard library has them for floating point,
// and a printf/strtod round trip where it does not (the browser build's).

// The shortest digits that read back as the same value, fixed or scientific
// as std::to_chars chooses ("0.1", "1e+20").
std::string ShortestText(double value);
std::string ShortestText(float value);
// The same digits, always in scientific form ("1e-01", "1.5e+10").
std::string ShortestScientificText(float value);

// The whole text as a number, as std::from_chars reads it: no leading
// spaces or '+', no hexadecimal; nothing when anything is left over.
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

namespace detail {
// The round-trip forms, used where the standard library lacks the others;
// here so that every toolchain's tests can hold them to the same answers.
std::string ShortestByPrintf(double value, bool scientific);
std::string ShortestByPrintf(float value, bool scientific);
template <class Number>
std::optional<Number> ParseByStrtod(std::string_view text);
}  // namespace detail

}  // namespace engine
