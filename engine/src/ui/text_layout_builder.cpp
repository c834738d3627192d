/*
 * Turns a string and its settings into positioned, textured quads. Run decodes the text, gives
 * each code point a style, measures it with a font of that style, splits the characters into lines
 * and finally places the lines in the rect. Measuring must come first, since line breaking needs
 * the advances, and placing must come last, since vertical alignment needs the height of all
 * lines. Each character keeps its index from the decoded text to its quad, even when it shows
 * nothing. Lengths are in canvas units; only atlas lookups and glyph metrics are in pixels.
 */
#include "text_layout_builder.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "character_style.h"
#include "engine/ui/utf8.h"
#include "font_library.h"
#include "glyph_atlas.h"
#include "rich_text_parser.h"

namespace engine {
namespace {

// Proportions of DejaVu Sans, for laying out when the font cannot be opened.
constexpr float FallbackAscent = 0.93f;
constexpr float FallbackLineSkip = 1.17f;
// The advances are fractions of the font size: at size 20 a visible character takes 11 units and a
// space 6.4.
constexpr float FallbackAdvance = 0.55f;
constexpr float FallbackSpace = 0.32f;
// Keeps a line that fits exactly from wrapping because of rounding in the summed advances.
constexpr float Tolerance = 1e-3f;

// One font at one size, as this text uses it.
struct Font {
    bool bold;
    int size;
    // Not owned here: the shared pointer in the mesh's atlases keeps it alive.
    GlyphAtlas* atlas;    // nullptr when the font cannot be opened
    std::uint16_t index;  // into the mesh's atlases, or NoAtlas
    float unitsPerPixel;  // canvas units per atlas pixel
    float ascent;         // canvas units
    float lineSkip;       // canvas units
};

struct Character {
    char32_t code = 0;
    CharacterStyle style;
    int font = 0;
    // Stays null for tags, control characters and spaces or letters of a font that cannot be
    // opened; their quads are empty. It is held while further glyphs are looked up, so references
    // from Find must stay valid until the quads are made.
    const Glyph* glyph = nullptr;
    float x = 0.0f;  // pen position from the line's start
    float advance = 0.0f;
    bool breaking = false;  // a space a line may break after
    bool ink = false;       // a glyph that is drawn and counts for width
};

// A run of characters_ that forms one line; wrapped tells a break made for width from a line break
// or the end of the text.
struct Span {
    int first;
    int count;
    bool wrapped;
};

class Builder {
public:
    Builder(const TextSettings& settings, TextMesh& mesh) : settings_(settings), mesh_(mesh) {}

    void Run(std::string_view text) {
        const std::u32string codes = Utf8::Decode(text);
        CharacterStyle base;
        base.bold = settings_.bold;
        base.size = std::max(1, settings_.fontSize);
        base.color = settings_.color;
        const std::vector<CharacterStyle> styles =
            settings_.richText ? RichTextParser::Parse(codes, base)
                               : std::vector<CharacterStyle>(codes.size(), base);
        // Looked up before any character, so a base font exists even for an empty text or a line
        // of nothing but tags.
        baseFont_ = FontFor(base);
        characters_.resize(codes.size());
        for (std::size_t i = 0; i < codes.size(); ++i) Measure(characters_[i], codes[i], styles[i]);
        BreakLines();
        Place();
    }

private:
    int FontFor(const CharacterStyle& style) {
        for (std::size_t f = 0; f < fonts_.size(); ++f) {
            if (fonts_[f].bold == style.bold && fonts_[f].size == style.size)
                return static_cast<int>(f);
        }
        const float size = static_cast<float>(style.size);
        // Glyphs come in whole pixels and unitsPerPixel evens out the rounding: size 13 at scale
        // 1.5 is 19.5, so 20 pixels within the limits, and 13 / 20 = 0.65 units per pixel.
        const int pixels = std::clamp(static_cast<int>(std::lround(size * settings_.scaleFactor)),
                                      GlyphAtlas::MinPixelSize, GlyphAtlas::MaxPixelSize);
        std::shared_ptr<GlyphAtlas> atlas = FontLibrary::Current().Atlas(style.bold, pixels);
        Font font{style.bold,
                  style.size,
                  atlas.get(),
                  TextMesh::NoAtlas,
                  1.0f,
                  FallbackAscent * size,
                  FallbackLineSkip * size};
        if (atlas) {
            // Different sizes can end up at the same pixel size after rounding or clamping, so an
            // atlas already listed is reused.
            const auto found = std::find(mesh_.atlases.begin(), mesh_.atlases.end(), atlas);
            // Taken before push_back, which may invalidate the iterator. For a new atlas this is
            // the position it is about to get.
            font.index = static_cast<std::uint16_t>(found - mesh_.atlases.begin());
            if (found == mesh_.atlases.end()) mesh_.atlases.push_back(atlas);
            font.unitsPerPixel = size / static_cast<float>(atlas->PixelSize());
            font.ascent = static_cast<float>(atlas->Ascent()) * font.unitsPerPixel;
            font.lineSkip = static_cast<float>(atlas->LineSkip()) * font.unitsPerPixel;
        }
        fonts_.push_back(font);
        return static_cast<int>(fonts_.size() - 1);
    }

    void Measure(Character& c, char32_t code, const CharacterStyle& style) {
        c.code = code;
        c.style = style;
        // A tag keeps a zero advance and no glyph, so it takes no room.
        if (style.isTag) return;
        c.font = FontFor(style);
        const Font& font = fonts_[static_cast<std::size_t>(c.font)];
        // Control characters have no width, except a tab, which counts as one space and lets the
        // line break after it.
        if (code == U'\n' || code == U'\r' || code < 0x20 || code == 0x7f) {
            if (code == U'\t') {
                c.breaking = true;
                c.advance = SpaceAdvance(font);
            }
            return;
        }
        // 0x3000 is the ideographic space, as wide as a full character.
        c.breaking = code == U' ' || code == 0x3000;
        c.ink = !c.breaking;
        if (!font.atlas) {
            c.advance =
                (c.breaking ? FallbackSpace : FallbackAdvance) * static_cast<float>(font.size);
            return;
        }
        c.glyph = &font.atlas->Find(code);
        c.advance = static_cast<float>(c.glyph->advance) * font.unitsPerPixel;
    }

    float SpaceAdvance(const Font& font) {
        if (!font.atlas) return FallbackSpace * static_cast<float>(font.size);
        return static_cast<float>(font.atlas->Find(U' ').advance) * font.unitsPerPixel;
    }

    float Kerning(const Character& previous, const Character& c) {
        // Pairs across a space or a change of font are not kerned; a kerning value belongs to one
        // font at one size.
        if (!previous.ink || !c.ink || previous.font != c.font) return 0.0f;
        const Font& font = fonts_[static_cast<std::size_t>(c.font)];
        if (!font.atlas) return 0.0f;
        return static_cast<float>(font.atlas->Kerning(previous.code, c.code)) * font.unitsPerPixel;
    }

    void BreakLines() {
        const int count = static_cast<int>(characters_.size());
        const float maxWidth = settings_.rect.width;
        int lineStart = 0;
        int wordStart = -1;  // where the line may break: after its last space
        bool lineHasInk = false;
        float pen = 0.0f;
        const Character* previous = nullptr;
        for (int i = 0; i < count; ++i) {
            Character& c = characters_[static_cast<std::size_t>(i)];
            if (c.style.isTag) {
                // The previous character is left alone, so two letters with a tag between them are
                // still kerned.
                c.x = pen;
                continue;
            }
            if (c.code == U'\n') {
                c.x = pen;
                // The line break belongs to the line it ends: "ab\ncd" gives characters 0 to 2 and
                // then 3 to 4.
                spans_.push_back({lineStart, i - lineStart + 1, false});
                lineStart = i + 1;
                wordStart = -1;
                lineHasInk = false;
                pen = 0.0f;
                previous = nullptr;
                continue;
            }
            float x = pen + (previous ? Kerning(*previous, c) : 0.0f);
            // Moves characters breakAt .. i - 1 to a new line.
            const auto breakBefore = [&](int breakAt) {
                spans_.push_back({lineStart, breakAt - lineStart, true});
                // With letters and spaces 10 wide in a width of 50, "abc def" overflows at "e" (50
                // + 10). The break goes before "d" at 40, so "d" moves to 0 and "e" to 10. When
                // nothing is moved, the current character itself becomes the start.
                const float shift =
                    breakAt < i ? characters_[static_cast<std::size_t>(breakAt)].x : x;
                lineHasInk = false;
                for (int j = breakAt; j < i; ++j) {
                    Character& moved = characters_[static_cast<std::size_t>(j)];
                    moved.x -= shift;
                    lineHasInk = lineHasInk || moved.ink;
                }
                x -= shift;
                lineStart = breakAt;
                wordStart = -1;
            };
            const auto overflows = [&] { return x + c.advance > maxWidth + Tolerance; };
            // Only visible characters cause a wrap, so spaces may hang over the edge. Requiring
            // ink on the line keeps a character wider than the rect from leaving an empty line
            // before it.
            if (settings_.wrap && c.ink && lineHasInk && overflows()) {
                // Without a space to break at, the word is split before the current character.
                breakBefore(wordStart > lineStart ? wordStart : i);
                // The word moved down may still be too long with this character.
                if (lineHasInk && overflows()) breakBefore(i);
            }
            c.x = x;
            pen = x + c.advance;
            // Leading spaces offer no break, since that would leave a line with nothing visible on
            // it.
            if (c.breaking && lineHasInk) wordStart = i + 1;
            lineHasInk = lineHasInk || c.ink;
            previous = &c;
        }
        // A text ending in a line break gets an empty last line: "a\n" gives spans of 2 and 0
        // characters. An empty text has no lines.
        if (count > 0) spans_.push_back({lineStart, count - lineStart, false});
    }

    void Place() {
        mesh_.layout.lines.clear();
        std::vector<float> ascents;
        float total = 0.0f;
        for (const Span& span : spans_) {
            float ascent = 0.0f, skip = 0.0f, width = 0.0f;
            bool sized = false;
            for (int i = span.first; i < span.first + span.count; ++i) {
                const Character& c = characters_[static_cast<std::size_t>(i)];
                if (c.style.isTag) continue;
                const Font& font = fonts_[static_cast<std::size_t>(c.font)];
                // The largest font on a line sets its ascent and height, so mixed sizes share one
                // baseline.
                ascent = std::max(ascent, font.ascent);
                skip = std::max(skip, font.lineSkip);
                sized = true;
                // Only ink counts, so trailing spaces do not shift centred or right-aligned lines.
                if (c.ink) width = std::max(width, c.x + c.advance);
            }
            // An empty line or one of tags alone takes its height from the base font.
            if (!sized) {
                ascent = fonts_[static_cast<std::size_t>(baseFont_)].ascent;
                skip = fonts_[static_cast<std::size_t>(baseFont_)].lineSkip;
            }
            const float height = skip * settings_.lineSpacing;
            // The top is filled in below, once the total height is known.
            mesh_.layout.lines.push_back(
                {span.first, span.count, 0.0f, height, width, span.wrapped});
            ascents.push_back(ascent);
            total += height;
        }

        const Rect& rect = settings_.rect;
        const int anchor = static_cast<int>(settings_.alignment);
        // Relies on TextAnchor running left, centre, right within each row, from the top row down:
        // value 5 has column 2, so factor 1 (right), and row 1 (middle).
        const float horizontal = static_cast<float>(anchor % 3) * 0.5f;
        const int row = anchor / 3;
        // y points up, so this is the block's highest edge and lines go down from it. In a rect
        // from -50 to 50 with 40 units of text, it is 50, 20 or -10.
        float top = row == 0   ? rect.YMax()
                    : row == 1 ? rect.Center().y + total * 0.5f
                               : rect.YMin() + total;

        auto& vertices = mesh_.layout.vertices;
        vertices.assign(characters_.size() * 4, UIVertex{});
        mesh_.quadAtlas.assign(characters_.size(), TextMesh::NoAtlas);
        for (std::size_t l = 0; l < mesh_.layout.lines.size(); ++l) {
            TextLayout::Line& line = mesh_.layout.lines[l];
            line.top = top;
            const float baseline = top - ascents[l];
            const float left = rect.XMin() + (rect.width - line.width) * horizontal;
            for (int i = line.firstCharacter; i < line.firstCharacter + line.characterCount; ++i) {
                EmitQuad(static_cast<std::size_t>(i), left, baseline);
            }
            top -= line.height;
        }
        // Recorded after all glyph lookups, in the order of the atlases, so that
        // TextMesh::IsCurrent can compare them index by index.
        mesh_.generations.clear();
        for (const auto& atlas : mesh_.atlases) mesh_.generations.push_back(atlas->Generation());
    }

    void EmitQuad(std::size_t i, float left, float baseline) {
        const Character& c = characters_[i];
        UIVertex* quad = &mesh_.layout.vertices[i * 4];
        const Vector2 pen{left + c.x, baseline};
        // All four corners start at the pen: a character without ink keeps a quad of no area, and
        // quad i stays at vertex i * 4.
        for (int k = 0; k < 4; ++k) quad[k] = {pen, c.style.color, {}};
        if (!c.glyph || !c.glyph->HasInk()) return;
        const Font& font = fonts_[static_cast<std::size_t>(c.font)];
        const Glyph& g = *c.glyph;
        const float unit = font.unitsPerPixel;
        const float x0 = pen.x + static_cast<float>(g.left) * unit;
        // The glyph's top is measured up from the baseline and its height down from there: top 15
        // and height 20 at 0.5 units per pixel span from 7.5 above to 2.5 below.
        const float y0 = baseline + static_cast<float>(g.top) * unit;
        const float x1 = x0 + static_cast<float>(g.width) * unit;
        const float y1 = y0 - static_cast<float>(g.height) * unit;
        const float w = static_cast<float>(font.atlas->Width());
        const float h = static_cast<float>(font.atlas->Height());
        const float u0 = static_cast<float>(g.x) / w, u1 = static_cast<float>(g.x + g.width) / w;
        const float v0 = static_cast<float>(g.y) / h, v1 = static_cast<float>(g.y + g.height) / h;
        const float slant = c.style.italic ? TextLayoutBuilder::ItalicSlant : 0.0f;
        // The slant pivots on the baseline: a corner 10 above it moves 2.1 to the right, while
        // corners below it move to the left.
        quad[0] = {{x0 + (y0 - baseline) * slant, y0}, c.style.color, {u0, v0}};
        quad[1] = {{x1 + (y0 - baseline) * slant, y0}, c.style.color, {u1, v0}};
        quad[2] = {{x1 + (y1 - baseline) * slant, y1}, c.style.color, {u1, v1}};
        quad[3] = {{x0 + (y1 - baseline) * slant, y1}, c.style.color, {u0, v1}};
        mesh_.quadAtlas[i] = font.index;
    }

    const TextSettings& settings_;
    TextMesh& mesh_;
    std::vector<Font> fonts_;
    int baseFont_ = 0;
    std::vector<Character> characters_;
    std::vector<Span> spans_;
};

}  // namespace

void TextLayoutBuilder::Build(std::string_view text, const TextSettings& settings, TextMesh& mesh) {
    mesh.settings = settings;
    // Emptied before the run, because FontFor appends to this list and hands out positions in it.
    mesh.atlases.clear();
    mesh.layout = {};
    Builder(settings, mesh).Run(text);
    mesh.built = true;
    // The vertices are new, so the mesh effects have to run on them again.
    mesh.drawnCurrent = false;
}

}  // namespace engine
