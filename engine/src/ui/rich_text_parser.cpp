/*
 * Turns a tagged string into one style per character. FindTags collects everything that is spelled
 * like a tag, MatchTags then marks the pairs that nest properly, and Parse walks the text with a
 * stack of styles, pushing at a matched opening tag and popping at its closing one. Spelling and
 * pairing are settled before any style is applied, so a tag without its partner never influences
 * the characters after it.
 */
#include "rich_text_parser.h"

#include <optional>
#include <string_view>

namespace engine {
namespace {

enum class Kind { Bold, Italic, Size, Color };

struct Tag {
    std::size_t begin = 0;  // index of '<'
    std::size_t end = 0;    // one past '>'
    Kind kind = Kind::Bold;
    bool closing = false;
    int size = 0;
    Color color;
    bool matched = false;
};

// Counted from '<' to '>', so the body between them has at most 31 characters.
constexpr int MaxTagLength = 32;
constexpr int MaxSize = 1000;

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

std::optional<Color> ParseColor(std::string_view value) {
    if (!value.empty() && value.front() == '#') {
        value.remove_prefix(1);
        if (value.size() != 6 && value.size() != 8) return std::nullopt;
        // Six digits leave alpha at 1: "#ff8000" gives 1, 128 / 255 (about 0.5), 0 and 1.
        float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        for (std::size_t c = 0; c < value.size() / 2; ++c) {
            const auto high = HexDigit(value[2 * c]);
            const auto low = HexDigit(value[2 * c + 1]);
            if (!high || !low) return std::nullopt;
            channels[c] = static_cast<float>(*high * 16 + *low) / 255.0f;
        }
        return Color{channels[0], channels[1], channels[2], channels[3]};
    }
    // The HTML colours of those names.
    static constexpr struct {
        std::string_view name;
        Color color;
    } names[] = {
        {"red", {1.0f, 0.0f, 0.0f, 1.0f}},
        {"white", {1.0f, 1.0f, 1.0f, 1.0f}},
        {"black", {0.0f, 0.0f, 0.0f, 1.0f}},
        {"yellow", {1.0f, 1.0f, 0.0f, 1.0f}},
        {"green", {0.0f, 128.0f / 255.0f, 0.0f, 1.0f}},
        {"blue", {0.0f, 0.0f, 1.0f, 1.0f}},
        {"orange", {1.0f, 165.0f / 255.0f, 0.0f, 1.0f}},
    };
    for (const auto& entry : names) {
        // The match is exact, so "Red" is not a colour and its tag stays text.
        if (entry.name == value) return entry.color;
    }
    return std::nullopt;
}

std::optional<int> ParseSize(std::string_view value) {
    // The length limit keeps the sum below 10000, so it cannot overflow. It counts leading zeros:
    // "0024" is 24, but "00024" is refused.
    if (value.empty() || value.size() > 4) return std::nullopt;
    int size = 0;
    for (const char c : value) {
        if (c < '0' || c > '9') return std::nullopt;
        size = size * 10 + (c - '0');
    }
    if (size < 1 || size > MaxSize) return std::nullopt;
    return size;
}

// The tag written between '<' and '>', or nothing when it is not one.
std::optional<Tag> ParseTag(std::string_view body) {
    Tag tag{};
    if (body == "b" || body == "/b") {
        tag.kind = Kind::Bold;
    } else if (body == "i" || body == "/i") {
        tag.kind = Kind::Italic;
    } else if (body == "/size") {
        tag.kind = Kind::Size;
    } else if (body == "/color") {
        tag.kind = Kind::Color;
    } else if (body.starts_with("size=")) {
        const auto size = ParseSize(body.substr(5));
        if (!size) return std::nullopt;
        tag.kind = Kind::Size;
        tag.size = *size;
    } else if (body.starts_with("color=")) {
        const auto color = ParseColor(body.substr(6));
        if (!color) return std::nullopt;
        tag.kind = Kind::Color;
        tag.color = *color;
    } else {
        return std::nullopt;
    }
    // FindTags passes no empty body, which front() relies on.
    tag.closing = body.front() == '/';
    return tag;
}

std::vector<Tag> FindTags(const std::u32string& text) {
    std::vector<Tag> tags;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != U'<') {
            ++i;
            continue;
        }
        std::string body;
        std::size_t j = i + 1;
        bool closed = false;
        for (; j < text.size() && j - i <= MaxTagLength; ++j) {
            const char32_t c = text[j];
            if (c == U'>') {
                closed = true;
                break;
            }
            // A second '<' ends the attempt, so in "<<b>" the first is text and the second starts
            // the tag. Stopping at non-ASCII also keeps the cast to char below lossless.
            if (c == U'<' || c >= 0x80) break;
            body.push_back(static_cast<char>(c));
        }
        std::optional<Tag> tag = closed && !body.empty() ? ParseTag(body) : std::nullopt;
        if (!tag) {
            // Steps over the '<' alone, so that a tag starting within the characters just read is
            // still found.
            ++i;
            continue;
        }
        tag->begin = i;
        tag->end = j + 1;
        tags.push_back(*tag);
        i = j + 1;
    }
    return tags;
}

// Pairs each closing tag with the innermost open tag when that is of its
// kind; anything left over is not a tag after all.
void MatchTags(std::vector<Tag>& tags) {
    // Holds indices of opening tags still waiting for a partner. In "<b><i></b></i>" the "</b>"
    // meets the open "<i>" and stays unmatched, then "</i>" pairs with "<i>"; both bold tags are
    // left as text.
    std::vector<std::size_t> open;
    for (std::size_t t = 0; t < tags.size(); ++t) {
        if (!tags[t].closing) {
            open.push_back(t);
        } else if (!open.empty() && tags[open.back()].kind == tags[t].kind) {
            tags[open.back()].matched = true;
            tags[t].matched = true;
            open.pop_back();
        }
    }
}

}  // namespace

std::vector<CharacterStyle> RichTextParser::Parse(const std::u32string& text,
                                                  const CharacterStyle& base) {
    std::vector<CharacterStyle> styles(text.size(), base);
    std::vector<Tag> tags = FindTags(text);
    MatchTags(tags);
    // The base style stays at the bottom, so back() is valid throughout.
    std::vector<CharacterStyle> stack{base};
    std::size_t next = 0;
    for (std::size_t i = 0; i < text.size();) {
        while (next < tags.size() && (tags[next].begin < i || !tags[next].matched)) ++next;
        if (next < tags.size() && tags[next].begin == i) {
            const Tag& tag = tags[next];
            for (std::size_t k = tag.begin; k < tag.end; ++k) {
                // The tag's own characters take the style in force before it acts: the outer one
                // for an opening tag, the inner one for a closing tag.
                styles[k] = stack.back();
                styles[k].isTag = true;
            }
            if (tag.closing) {
                if (stack.size() > 1) stack.pop_back();
            } else {
                // Starts from the enclosing style, so nested tags add up: a size inside bold stays
                // bold.
                CharacterStyle inner = stack.back();
                switch (tag.kind) {
                    case Kind::Bold: inner.bold = true; break;
                    case Kind::Italic: inner.italic = true; break;
                    case Kind::Size: inner.size = tag.size; break;
                    case Kind::Color:
                        // The base alpha still fades coloured parts: a tag alpha of 0.5 over a
                        // base alpha of 0.5 gives 0.25. The factor is the base's, not the
                        // enclosing tag's, so nested colours do not fade each other.
                        inner.color = tag.color.WithAlpha(tag.color.a * base.color.a);
                        break;
                }
                stack.push_back(inner);
            }
            i = tag.end;
            ++next;
            continue;
        }
        styles[i] = stack.back();
        ++i;
    }
    return styles;
}

}  // namespace engine
