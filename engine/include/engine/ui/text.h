#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/text_anchor.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_vertex.h"

namespace engine {

class TextMesh;

// A UTF-8 string laid out in the rect with DejaVu Sans (regular or bold).
// Glyphs are drawn from an atlas made at the size they show on the screen,
// so text stays crisp; the layout follows when that scale changes.
//
// Rich text, when supported: <b>, <i>, <size=N> (canvas pixels),
// <color=#RRGGBB>, <color=#RRGGBBAA> and <color=name> (red, white, black,
// yellow, green, blue, orange: the HTML colours), each closed by its </tag>. A tag colour
// replaces the text's colour, its alpha multiplied by the text's. Tags that
// are unknown or not properly closed are shown as written.
//
// Before it is drawn, every enabled MeshEffect on its object, in component
// order, may change a copy of the vertices.
class Text : public Graphic {
public:
    static constexpr int DefaultFontSize = 40;

    Text();
    ~Text() override;

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    // In canvas pixels.
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size);
    bool Bold() const { return bold_; }
    void SetBold(bool bold);
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment);
    // Wrap: lines break at spaces (inside words when a word is too long) to
    // fit the rect's width. Otherwise lines run past it.
    void SetWrap(bool wrap);
    // Multiplies the distance between lines.
    float LineSpacing() const { return lineSpacing_; }
    bool SupportRichText() const { return richText_; }
    void SetSupportRichText(bool support);

    // Laid out for the current rect and scale; rebuilt when anything changed,
    // in place, so a reference held across a change sees the new layout.
    const TextLayout& Layout() const;
    // The vertices as drawn: the layout's after the mesh effects.
    const std::vector<UIVertex>& DrawnVertices() const;
    // Lays out again and reruns the mesh effects before the next draw.
    void MarkDirty();

protected:
    void OnColorChanged() override { MarkDirty(); }
    void Paint(UIPainter& painter) override;

private:
    std::string text_;
    int fontSize_ = DefaultFontSize;
    bool bold_ = false;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = true;
    float lineSpacing_ = 1.0f;
    bool richText_ = false;
    // Layout, glyph atlases and effect output, rebuilt on demand.
    std::unique_ptr<TextMesh> mesh_;
};

}  // namespace engine
