#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string_view>
#include <utility>

#include "engine/core/color.h"
#include "engine/core/vector2.h"
#include "engine/ui/rect.h"
#include "engine/ui/text_anchor.h"

namespace engine {

class GlyphAtlas;
class RenderContext;
class Sprite;

// Draws over a frame in its own pixels (origin bottom-left, y up, as the
// pointer and RenderContext::ViewRect count them) from a render pass, outside
// every scene: what a program lays over a running engine's frames without
// adding an object to them. Its glyph atlases are its own, so the engine's
// texts never see what it writes.
class ScreenPainter {
public:
    // Fonts from `fontFolder` (DejaVuSans.ttf and DejaVuSans-Bold.ttf).
    explicit ScreenPainter(std::filesystem::path fontFolder);
    ~ScreenPainter();
    ScreenPainter(const ScreenPainter&) = delete;
    ScreenPainter& operator=(const ScreenPainter&) = delete;

    void Fill(const RenderContext& context, const Rect& area, Color color) const;
    // A convex polygon, its corners in order.
    void Polygon(const RenderContext& context, std::span<const Vector2> corners, Color color) const;
    // The sprite's picture over the area, times `color`. A sprite with a
    // border is sliced: its corners keep their shape at `cornerScale` pixels
    // a texel, and the rest stretches.
    void Picture(const RenderContext& context, const Sprite& sprite, const Rect& area,
                 Color color = Color::White(), float cornerScale = 1.0f) const;
    // The left `share` (0..1) of an unsliced picture over the left `share` of
    // the area, uncut: a bar filled that far.
    void PictureLeft(const RenderContext& context, const Sprite& sprite, const Rect& area,
                     float share, Color color = Color::White()) const;
    // One line of words, `pixelSize` pixels high, placed in the area as
    // `anchor` says; nothing when the font cannot be opened (logged once).
    void Words(const RenderContext& context, std::string_view text, const Rect& area, int pixelSize,
               bool bold, Color color, TextAnchor anchor = TextAnchor::MiddleCenter);
    // The pixels the line takes across.
    float WordsWidth(std::string_view text, int pixelSize, bool bold);

private:
    GlyphAtlas* Atlas(bool bold, int pixelSize);

    std::filesystem::path fontFolder_;
    std::map<std::pair<bool, int>, std::unique_ptr<GlyphAtlas>> atlases_;
    bool failed_[2] = {false, false};
};

}  // namespace engine
