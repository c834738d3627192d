#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/float_text.h"

namespace engine {

// Reads a command line one option at a time, the values an option takes
// with it, and the first refusal, which stops it: a parser returns what it
// read or why not, and never exits. Refusals begin with `prefix`.
class OptionReader {
public:
    OptionReader(int argc, char** argv, int first, std::string prefix = {})
        : argc_(argc), argv_(argv), next_(first), prefix_(std::move(prefix)) {}

    // The next option, or nothing at the end or once refused.
    std::optional<std::string_view> Next() {
        if (Refused() || next_ >= argc_) return std::nullopt;
        return argv_[next_++];
    }
    // The value that follows `option`; refused when there is none.
    std::optional<std::string_view> Value(std::string_view option) {
        if (Refused()) return std::nullopt;
        if (next_ >= argc_) {
            Refuse(std::string(option) + " needs a value");
            return std::nullopt;
        }
        return argv_[next_++];
    }
    // The value as a number, all of it; refused with `wants` ("a number")
    // and the text when it is not one.
    template <class Number>
    std::optional<Number> NumberOf(std::string_view option, std::string_view wants = "a number") {
        const std::optional<std::string_view> text = Value(option);
        if (!text) return std::nullopt;
        std::optional<Number> number;
        if constexpr (std::is_floating_point_v<Number>) {
            if (const std::optional<double> value = ParseDouble(*text))
                number = static_cast<Number>(*value);
        } else {
            Number value{};
            const auto [end, error] =
                std::from_chars(text->data(), text->data() + text->size(), value);
            if (error == std::errc() && end == text->data() + text->size()) number = value;
        }
        if (!number) {
            Refuse(std::string(option) + " wants " + std::string(wants) + ", not \"" +
                   std::string(*text) + "\"");
        }
        return number;
    }

    void Refuse(const std::string& why) {
        if (!Refused()) refusal_ = prefix_ + why;
    }
    bool Refused() const { return !refusal_.empty(); }
    const std::string& Refusal() const { return refusal_; }

private:
    int argc_;
    char** argv_;
    int next_;
    std::string prefix_;
    std::string refusal_;
};

}  // namespace engine
