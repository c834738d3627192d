/*
 * Draws filled shapes, sprites and single lines of text straight to the SDL renderer, taking areas
 * in pixels with y up and turning them into rows counted from the top. Plain sprites go through
 * SDL's copy, while polygons, bordered sprites and text are gathered into vertex lists and sent as
 * geometry. Text takes its glyphs from atlases opened on first use and kept by weight and pixel
 * size, so measuring and drawing the same words share one atlas.
 */
#include "engine/ui/screen_painter.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/render_context.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/utf8.h"
#include "font_library.h"
#include "glyph_atlas.h"

namespace engine {
namespace {

Uint8 Byte(float channel) {
    // Rounds to the nearest step, so 0.5 becomes 128; the clamp keeps values outside 0..1 from
    // wrapping round in the byte.
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

SDL_Color Bytes(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// The renderer counts rows from the top.
float OutputHeight(const RenderContext& context) {
    const RectInt view = context.ViewRect();
    // The rows above the view, those below it and its own height add up to the whole output: 150 +
    // 50 + 400 = 600. A y-up coordinate is then flipped by subtracting it from this.
    return static_cast<float>(context.ViewRectTopDown().y + view.y + view.height);
}

// Corners top-left, top-right, bottom-right, bottom-left of a quad given by
// its left, right, bottom and top in renderer rows, with its texture's.
void AddQuad(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, SDL_FRect box,
             SDL_Color color, std::array<float, 4> uv) {
    // Indices count from the quad's own first vertex, so many quads can share one list: the second
    // quad gets 4, 5, 6 and 4, 6, 7. The uv array holds left, top, right, bottom.
    const int first = static_cast<int>(vertices.size());
    vertices.push_back({{box.x, box.y}, color, {uv[0], uv[1]}});
    vertices.push_back({{box.x + box.w, box.y}, color, {uv[2], uv[1]}});
    vertices.push_back({{box.x + box.w, box.y + box.h}, color, {uv[2], uv[3]}});
    vertices.push_back({{box.x, box.y + box.h}, color, {uv[0], uv[3]}});
    for (const int corner : {0, 1, 2, 0, 2, 3}) indices.push_back(first + corner);
}

void Draw(SDL_Renderer* renderer, SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
          const std::vector<int>& indices) {
    if (vertices.empty()) return;
    SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

// Through SDL's copy, which samples with the texture's scale mode on every
// renderer (geometry samples the nearest texel in software).
void Copy(const RenderContext& context, SDL_Texture* texture, const SDL_Rect& source,
          const Rect& area, Color color) {
    const SDL_Color bytes = Bytes(color);
    const float height = OutputHeight(context);
    // The top edge becomes the row to start from: in an output 600 high, an area from y 100 to 150
    // starts at row 450. Position and size are rounded separately.
    const SDL_FRect target{std::round(area.x), std::round(height - area.YMax()),
                           std::round(area.width), std::round(area.height)};
    SDL_SetTextureColorMod(texture, bytes.r, bytes.g, bytes.b);
    SDL_SetTextureAlphaMod(texture, bytes.a);
    SDL_RenderCopyF(context.Renderer(), texture, &source, &target);
    // The tint stays on the texture itself, so it is put back to plain white and opaque, or later
    // copies of the same texture would be tinted too.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

}  // namespace

ScreenPainter::ScreenPainter(std::filesystem::path fontFolder)
    : fontFolder_(std::move(fontFolder)) {}

// Defined where GlyphAtlas is a complete type, which destroying the atlases held by unique_ptr
// needs.
ScreenPainter::~ScreenPainter() = default;

void ScreenPainter::Fill(const RenderContext& context, const Rect& area, Color color) const {
    const Vector2 corners[4] = {{area.XMin(), area.YMin()},
                                {area.XMax(), area.YMin()},
                                {area.XMax(), area.YMax()},
                                {area.XMin(), area.YMax()}};
    Polygon(context, corners, color);
}

void ScreenPainter::Polygon(const RenderContext& context, std::span<const Vector2> corners,
                            Color color) const {
    if (corners.size() < 3) return;
    const float height = OutputHeight(context);
    const SDL_Color bytes = Bytes(color);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (const Vector2& corner : corners)
        vertices.push_back({{corner.x, height - corner.y}, bytes, {0.0f, 0.0f}});
    // A fan about the first corner: five corners give 0 1 2, 0 2 3 and 0 3 4. It covers the
    // outline exactly only when the shape is convex.
    for (int i = 1; i + 1 < static_cast<int>(corners.size()); ++i) {
        for (const int index : {0, i, i + 1}) indices.push_back(index);
    }
    // Shapes without a picture blend as the renderer's drawing does.
    SDL_Renderer* renderer = context.Renderer();
    // SDL blends geometry without a texture by the renderer's draw blend mode, which is shared
    // state, so the caller's mode is saved here and restored after drawing.
    SDL_BlendMode before = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &before);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    Draw(renderer, nullptr, vertices, indices);
    SDL_SetRenderDrawBlendMode(renderer, before);
}

void ScreenPainter::Picture(const RenderContext& context, const Sprite& sprite, const Rect& area,
                            Color color, float cornerScale) const {
    const std::shared_ptr<Texture>& texture = sprite.Texture();
    if (!texture || area.width <= 0.0f || area.height <= 0.0f) return;
    SDL_Texture* gpu = texture->GpuTexture(context.Renderer());
    if (!gpu) return;
    const RectInt r = sprite.Rect();
    const SpriteBorder& b = sprite.Border();
    if (b.IsZero()) {
        Copy(context, gpu, {r.x, r.y, r.width, r.height}, area, color);
        return;
    }
    // Corners that would meet are shown smaller, keeping their shape.
    const float scale =
        std::min({cornerScale, area.width / static_cast<float>(std::max(1, b.left + b.right)),
                  area.height / static_cast<float>(std::max(1, b.bottom + b.top))});
    const float height = OutputHeight(context);
    // Cuts on whole pixels, left to right and top to bottom, so that cells
    // neither leave a gap nor overlap.
    const std::array<float, 4> xs = {
        std::round(area.XMin()), std::round(area.XMin() + static_cast<float>(b.left) * scale),
        std::round(area.XMax() - static_cast<float>(b.right) * scale), std::round(area.XMax())};
    // Rows run downwards here and in vs, so index j picks the same band in both. With borders of
    // 10 and 10 in an area 15 wide, scale falls to 0.75 and the two middle cuts of xs meet.
    const std::array<float, 4> ys = {
        std::round(height - area.YMax()),
        std::round(height - area.YMax() + static_cast<float>(b.top) * scale),
        std::round(height - area.YMin() - static_cast<float>(b.bottom) * scale),
        std::round(height - area.YMin())};
    const auto w = static_cast<float>(texture->Width());
    const auto h = static_cast<float>(texture->Height());
    const std::array<float, 4> us = {
        static_cast<float>(r.x) / w, static_cast<float>(r.x + b.left) / w,
        static_cast<float>(r.x + r.width - b.right) / w, static_cast<float>(r.x + r.width) / w};
    const std::array<float, 4> vs = {
        static_cast<float>(r.y) / h, static_cast<float>(r.y + b.top) / h,
        static_cast<float>(r.y + r.height - b.bottom) / h, static_cast<float>(r.y + r.height) / h};
    const SDL_Color bytes = Bytes(color);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const SDL_FRect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            // A side without a border gives two equal cuts, as do borders that meet, and such an
            // empty cell is left out.
            if (cell.w <= 0.0f || cell.h <= 0.0f) continue;
            AddQuad(vertices, indices, cell, bytes, {us[i], vs[j], us[i + 1], vs[j + 1]});
        }
    }
    Draw(context.Renderer(), gpu, vertices, indices);
}

void ScreenPainter::PictureLeft(const RenderContext& context, const Sprite& sprite,
                                const Rect& area, float share, Color color) const {
    const std::shared_ptr<Texture>& texture = sprite.Texture();
    share = std::clamp(share, 0.0f, 1.0f);
    if (!texture || share <= 0.0f) return;
    SDL_Texture* gpu = texture->GpuTexture(context.Renderer());
    if (!gpu) return;
    const RectInt r = sprite.Rect();
    // Source and target are cut by the same share, so the picture is revealed from the left rather
    // than squeezed: 0.25 of 100 texels copies 25 into a quarter of the area. At least one texel
    // is kept so that a tiny share still has a source. Borders play no part.
    const int texels =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(r.width) * share)));
    Copy(context, gpu, {r.x, r.y, texels, r.height},
         {area.x, area.y, area.width * share, area.height}, color);
}

GlyphAtlas* ScreenPainter::Atlas(bool bold, int pixelSize) {
    // Clamped before the key is made, so sizes beyond the limit share one atlas.
    pixelSize = std::clamp(pixelSize, GlyphAtlas::MinPixelSize, GlyphAtlas::MaxPixelSize);
    const auto key = std::make_pair(bold, pixelSize);
    if (const auto it = atlases_.find(key); it != atlases_.end()) return it->second.get();
    // One failure stops further tries for that weight at any new size, sparing a file access on
    // each call. Sizes already open are found above and go on working.
    bool& failed = failed_[bold ? 1 : 0];
    if (failed) return nullptr;
    std::unique_ptr<GlyphAtlas> atlas = GlyphAtlas::Open(
        fontFolder_ / (bold ? FontLibrary::BoldFile : FontLibrary::RegularFile), pixelSize);
    if (!atlas) {
        failed = true;
        return nullptr;
    }
    return atlases_.emplace(key, std::move(atlas)).first->second.get();
}

float ScreenPainter::WordsWidth(std::string_view text, int pixelSize, bool bold) {
    GlyphAtlas* atlas = Atlas(bold, pixelSize);
    if (!atlas) return 0.0f;
    float width = 0.0f;
    char32_t previous = 0;
    for (const char32_t code : Utf8::Decode(text)) {
        // The pen moves here just as in Words; the two loops must stay in step, or measured widths
        // will not match what is drawn.
        if (previous) width += static_cast<float>(atlas->Kerning(previous, code));
        width += static_cast<float>(atlas->Find(code).advance);
        previous = code;
    }
    return width;
}

void ScreenPainter::Words(const RenderContext& context, std::string_view text, const Rect& area,
                          int pixelSize, bool bold, Color color, TextAnchor anchor) {
    GlyphAtlas* atlas = Atlas(bold, pixelSize);
    if (!atlas) return;
    const std::u32string codes = Utf8::Decode(text);
    // Every glyph first: the atlas may grow, which moves their uv.
    struct Placed {
        const Glyph* glyph;
        float pen;
    };
    std::vector<Placed> placed;
    float pen = 0.0f;
    char32_t previous = 0;
    for (const char32_t code : codes) {
        if (previous) pen += static_cast<float>(atlas->Kerning(previous, code));
        const Glyph& glyph = atlas->Find(code);
        // The pointer is kept while later Find calls add glyphs, so this relies on the atlas not
        // moving its Glyph records.
        placed.push_back({&glyph, pen});
        pen += static_cast<float>(glyph.advance);
        previous = code;
    }
    // Relies on TextAnchor counting row by row from the upper left. For text 80 wide in an area of
    // 200, columns 0, 1 and 2 shift it by 0, 60 and 120; wider text gets a negative shift and
    // spills out on the left.
    const int column = static_cast<int>(anchor) % 3;
    const int row = static_cast<int>(anchor) / 3;
    const float left = area.XMin() + (area.width - pen) * 0.5f * static_cast<float>(column);
    const auto skip = static_cast<float>(atlas->LineSkip());
    const float top = row == 0   ? area.YMax()
                      : row == 1 ? area.Center().y + skip * 0.5f
                                 : area.YMin() + skip;
    const float height = OutputHeight(context);
    // Whole pixels: glyphs made at their screen size stay sharp.
    const float baseline = std::round(height - top + static_cast<float>(atlas->Ascent()));
    const float x0 = std::round(left);
    // Fetched after the lookups, which may have added glyphs to the picture.
    const std::shared_ptr<Texture>& picture = atlas->GetTexture();
    SDL_Texture* gpu = picture ? picture->GpuTexture(context.Renderer()) : nullptr;
    if (!gpu) return;
    const auto w = static_cast<float>(atlas->Width());
    const auto h = static_cast<float>(atlas->Height());
    const SDL_Color bytes = Bytes(color);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (const Placed& p : placed) {
        const Glyph& g = *p.glyph;
        // A glyph without ink, such as a space, has already moved the pen and needs no quad.
        if (!g.HasInk()) continue;
        const SDL_FRect box{x0 + std::round(p.pen) + static_cast<float>(g.left),
                            baseline - static_cast<float>(g.top), static_cast<float>(g.width),
                            static_cast<float>(g.height)};
        AddQuad(vertices, indices, box, bytes,
                {static_cast<float>(g.x) / w, static_cast<float>(g.y) / h,
                 static_cast<float>(g.x + g.width) / w, static_cast<float>(g.y + g.height) / h});
    }
    Draw(context.Renderer(), gpu, vertices, indices);
}

}  // namespace engine
