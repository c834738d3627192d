#include "hud/letter_spacing.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "engine/ui/utf8.h"
#include "rich_text_tags.h"

namespace tessaro {
namespace {

constexpr const char* MissingText = "LetterSpacing: Missing Text component";

// 0 for the left anchors, 0.5 for the centred ones, 1 for the right ones.
float AlignmentFactor(engine::TextAnchor alignment) {
    return static_cast<float>(static_cast<int>(alignment) % 3) * 0.5f;
}

// The characters the layout may break a line after.
bool IsBreakingSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

struct Line {
    std::u32string_view characters;
    int firstGlyph;  // the quad of its first character
};

// The text cut at its line breaks and where the layout wrapped it. A wrap
// drops the space it broke at, as a line break is dropped; both still own a
// quad. A word too long for a line is broken with no space to drop.
std::vector<Line> SplitLines(std::u32string_view text, const engine::TextLayout& layout) {
    // Where a line ends and where the next one starts.
    std::vector<std::pair<std::size_t, std::size_t>> breaks;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'\n') breaks.emplace_back(i, i + 1);
    }
    for (std::size_t l = 1; l < layout.lines.size(); ++l) {
        if (!layout.lines[l - 1].wrappedAutomatically) continue;
        const auto start = static_cast<std::size_t>(std::max(layout.lines[l].firstCharacter, 0));
        if (start == 0 || start > text.size()) continue;
        if (IsBreakingSpace(text[start - 1])) {
            breaks.emplace_back(start - 1, start);
        } else {
            breaks.emplace_back(start, start);
        }
    }
    std::sort(breaks.begin(), breaks.end());
    std::vector<Line> lines;
    std::size_t start = 0;
    for (const auto& [end, next] : breaks) {
        if (end < start) continue;  // only a layout of another text could say so
        lines.push_back({text.substr(start, end - start), static_cast<int>(start)});
        start = next;
    }
    lines.push_back({text.substr(start), static_cast<int>(start)});
    return lines;
}

}  // namespace

void LetterSpacing::SetSpacing(float value) {
    if (m_spacing == value) return;
    m_spacing = value;
    if (auto* text = GetComponent<engine::Text>()) text->MarkDirty();
}

void LetterSpacing::Start() {
    // The Text never asks an effect on an object without one, so say it here.
    if (!GetComponent<engine::Text>()) engine::Log::Warning("hud", MissingText);
}

void LetterSpacing::ModifyMesh(std::vector<engine::UIVertex>& vertices,
                               const engine::TextLayout& layout) {
    if (!IsActiveAndEnabled()) return;
    const engine::Text* text = GetComponent<engine::Text>();
    if (!text) {
        engine::Log::Warning("hud", MissingText);
        return;
    }
    const std::u32string characters = engine::Utf8::Decode(text->GetText());
    const float letterOffset = spacing() * static_cast<float>(text->FontSize()) / 100.0f;
    const float alignmentFactor = AlignmentFactor(text->Alignment());
    const bool richText = useRichText && text->SupportRichText();

    for (const Line& line : SplitLines(characters, layout)) {
        const std::vector<RichTextTags::Match> tags =
            richText ? RichTextTags::Find(line.characters) : std::vector<RichTextTags::Match>{};
        int visibleLength = static_cast<int>(line.characters.size());
        for (const RichTextTags::Match& tag : tags) visibleLength -= tag.length;
        const float lineOffset =
            static_cast<float>(visibleLength - 1) * letterOffset * alignmentFactor;

        int glyph = line.firstGlyph;
        auto nextTag = tags.begin();
        const int length = static_cast<int>(line.characters.size());
        for (int i = 0, visible = 0; i < length && visible < visibleLength; ++i) {
            if (nextTag != tags.end() && nextTag->start == i) {
                i += nextTag->length - 1;
                glyph += nextTag->length;
                ++nextTag;
                continue;
            }
            const auto first = static_cast<std::size_t>(glyph) * 4;
            // Fewer quads than characters: the rest of the text is not shown.
            if (first + 3 >= vertices.size()) return;
            const float shift = letterOffset * static_cast<float>(visible) - lineOffset;
            for (std::size_t k = first; k < first + 4; ++k) vertices[k].position.x += shift;
            ++glyph;
            ++visible;
        }
    }
}

}  // namespace tessaro
