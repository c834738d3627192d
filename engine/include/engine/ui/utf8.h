#pragma once

#include <string>
#include <string_view>

namespace engine {

// Text as the characters a Text lays out, one quad each.
class Utf8 {
public:
    static constexpr char32_t Replacement = 0xfffd;

    // Code points of the text; each byte that does not start a well-formed
    // sequence becomes one U+FFFD, so no input is lost or read past.
    static std::u32string Decode(std::string_view text);
};

}  // namespace engine
