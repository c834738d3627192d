/*
 * Finds rich-text tags in one walk through the line. A table filled beforehand from the back tells
 * where the next '>' is, so an open tag gets its end by a lookup instead of a search. At each '<'
 * the alternatives are tried in order; a hit is stored and skipped over as a whole, otherwise the
 * walk moves on by one character.
 */
#include "rich_text_tags.h"

#include <array>

namespace tessaro {
namespace {

struct Alternative {
    std::u32string_view text;
    // Then anything up to and with the next '>'.
    bool open;
};

// The alternatives of the pattern, in its order.
constexpr std::array<Alternative, 10> Alternatives{{{U"<b>", false},
                                                    {U"</b>", false},
                                                    {U"<i>", false},
                                                    {U"</i>", false},
                                                    {U"<size=", true},
                                                    {U"</size>", false},
                                                    {U"<color=", true},
                                                    {U"</color>", false},
                                                    {U"<material=", true},
                                                    {U"</material>", false}}};

}  // namespace

std::vector<RichTextTags::Match> RichTextTags::Find(std::u32string_view line) {
    std::vector<Match> matches;
    const std::size_t size = line.size();
    // Where the next '>' is at or after each position, for the open tags.
    std::vector<std::size_t> nextClose(size + 1, std::u32string_view::npos);
    // The extra entry at size stays npos: it starts the backward fill and answers for an open tag
    // cut off right at the end of the line.
    for (std::size_t i = size; i-- > 0;) nextClose[i] = line[i] == U'>' ? i : nextClose[i + 1];
    std::size_t at = 0;
    while (at < size) {
        std::size_t length = 0;
        if (line[at] == U'<') {
            for (const Alternative& alternative : Alternatives) {
                // Near the end of the line substr returns fewer characters, which simply compare
                // unequal.
                if (line.substr(at, alternative.text.size()) != alternative.text) continue;
                const std::size_t end = at + alternative.text.size();
                if (!alternative.open) {
                    length = alternative.text.size();
                    break;
                }
                if (nextClose[end] != std::u32string_view::npos) {
                    // For an opening size tag with value 20 at index 3, the '>' is at 11 and the
                    // length is 11 + 1 - 3 = 9.
                    length = nextClose[end] + 1 - at;
                    break;
                }
            }
        }
        if (length == 0) {
            ++at;
            continue;
        }
        matches.push_back({static_cast<int>(at), static_cast<int>(length)});
        at += length;
    }
    return matches;
}

}  // namespace tessaro
