#pragma once

#include <string>
#include <vector>

#include "character_style.h"

namespace engine {

// Styles of every character of a text with rich-text tags: the characters of
// tags that take effect are marked as tags, everything else (unknown tags,
// tags without their partner) is text.
class RichTextParser {
public:
    static std::vector<CharacterStyle> Parse(const std::u32string& text,
                                             const CharacterStyle& base);
};

}  // namespace engine
