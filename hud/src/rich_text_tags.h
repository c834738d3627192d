#pragma once

#include <string_view>
#include <vector>

namespace tessaro {

// Finds the tags of LetterSpacing::SupportedTagRegexPattersn in a line, as
// that expression's search does: left to right, without overlaps, the first
// listed alternative winning at a position, and <size=…>, <color=…> and
// <material=…> each closed by the first '>' after it. Linear in the line.
class RichTextTags {
public:
    struct Match {
        int start;   // character index in the line
        int length;  // characters
    };

    static std::vector<Match> Find(std::u32string_view line);
};

}  // namespace tessaro
