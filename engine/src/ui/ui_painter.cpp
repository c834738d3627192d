/*
 * Turns the shapes of a canvas's graphics into pixels and hands them to SDL. Begin picks the
 * graphic whose matrix ToPixel applies, so it comes before the shapes of that graphic. Rectangle,
 * Grid, Triangles and Glyphs append vertices and indices to one shared batch, which holds a single
 * texture at a time: Use sends the batch off when the texture changes, and the destructor sends
 * what is left. Picture may instead copy straight to the renderer, and flushes first so that the
 * drawing order holds.
 */
#include "ui_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/transform.h"
#include "engine/maths/portable_math.h"
#include "engine/render/render_context.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {

// Clamped before scaling, so 1.2 gives 255 instead of wrapping round; 0.5 gives 127.5, which
// rounds to 128.
Uint8 Byte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

SDL_Color Bytes(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

bool Near(float a, float b) { return std::fabs(a - b) < 0.01f; }

// A value a hair from a whole pixel, put on it.
float Settle(float value) {
    // 99.9995 becomes 100, while a real fraction such as 99.5 is kept.
    const float whole = std::round(value);
    return std::fabs(value - whole) < 1e-3f ? whole : value;
}

// Two triangles sharing the diagonal from corner 0 to corner 2, so a quad's corners must be listed
// in order around its edge.
constexpr int QuadIndices[6] = {0, 1, 2, 0, 2, 3};

// A texel edge at fraction `f` of `size` texels, when it falls on a whole one.
bool WholeTexel(float f, int size, int& texel) {
    // With 64 texels, 0.25 lands on 16 and passes, while 0.3 gives 19.2 and fails. `size` itself
    // is allowed, since this is an edge and not a texel's index.
    const float at = f * static_cast<float>(size);
    texel = static_cast<int>(std::lround(at));
    return std::fabs(at - static_cast<float>(texel)) < 1e-3f && texel >= 0 && texel <= size;
}

}  // namespace

// The context is held by reference and must outlive the painter, whose destructor still draws. The
// canvas's matrix is read once, here.
UIPainter::UIPainter(const RenderContext& context, const Canvas& canvas)
    : context_(context), worldToCanvas_(canvas.transform().WorldToLocalMatrix()) {}

UIPainter::~UIPainter() { Flush(); }

SDL_Renderer* UIPainter::Renderer() const { return context_.Renderer(); }

void UIPainter::Begin(const Graphic& graphic) {
    // Vertices already in the batch are in pixels, so changing the graphic needs no flush.
    toWorld_ = graphic.transform().LocalToWorldMatrix();
}

Vector2 UIPainter::ToPixel(Vector2 local) const {
    const Vector3 world = toWorld_.MultiplyPoint({local.x, local.y});
    if (context_.MainCamera()) return context_.WorldToPixel(world);
    const Vector3 p = worldToCanvas_.MultiplyPoint(world);
    // The canvas's origin is the middle of the view: x at minus half the reference width gives 0,
    // at plus half gives 1.
    return context_.ViewportToPixel(
        {p.x / Canvas::ReferenceWidth + 0.5f, p.y / Canvas::ReferenceHeight + 0.5f});
}

void UIPainter::Use(SDL_Texture* texture) {
    // Flush draws with texture_, so the old batch must go before the new texture is stored.
    if (texture != texture_) Flush();
    texture_ = texture;
}

void UIPainter::Flush() {
    if (!vertices_.empty()) {
        SDL_RenderGeometry(context_.Renderer(), texture_, vertices_.data(),
                           static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
    }
    // Both lists empty together, because the indices count from the start of the batch.
    vertices_.clear();
    indices_.clear();
}

void UIPainter::Rectangle(const Rect& local, Uv uv, Color color, SDL_Texture* texture) {
    if (local.width == 0.0f || local.height == 0.0f) return;
    Use(texture);
    const SDL_Color bytes = Bytes(color);
    Vector2 p[4] = {ToPixel({local.XMin(), local.YMax()}), ToPixel({local.XMax(), local.YMax()}),
                    ToPixel({local.XMax(), local.YMin()}), ToPixel({local.XMin(), local.YMin()})};
    if (Near(p[0].y, p[1].y) && Near(p[2].y, p[3].y) && Near(p[0].x, p[3].x) &&
        Near(p[1].x, p[2].x)) {
        // SDL cuts an upright rectangle's corner and size down to whole
        // pixels: keep float noise from costing a row or a column.
        const Vector2 corner{Settle(p[0].x), Settle(p[0].y)};
        // Taken from the unsettled corners: edges at 10.0004 and 30.0002 give a corner of 10 and a
        // size of 20, where 19.9998 would be cut to 19.
        const Vector2 size{Settle(p[2].x - p[0].x), Settle(p[2].y - p[0].y)};
        p[0] = corner;
        p[1] = {corner.x + size.x, corner.y};
        p[2] = {corner.x + size.x, corner.y + size.y};
        p[3] = {corner.x, corner.y + size.y};
    }
    const float us[4] = {uv.u0, uv.u1, uv.u1, uv.u0};
    const float vs[4] = {uv.v0, uv.v0, uv.v1, uv.v1};
    // Where this quad starts in the batch: after 8 earlier vertices its second triangle is 8, 10,
    // 11.
    const int first = static_cast<int>(vertices_.size());
    for (int k = 0; k < 4; ++k) vertices_.push_back({{p[k].x, p[k].y}, bytes, {us[k], vs[k]}});
    for (const int index : QuadIndices) indices_.push_back(first + index);
}

void UIPainter::Picture(const Rect& local, Uv uv, Color color, SDL_Texture* texture) {
    int width = 0, height = 0;
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    // The order matters: the query fills width and height before the texel tests read them.
    if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0 ||
        !WholeTexel(uv.u0, width, x0) || !WholeTexel(uv.u1, width, x1) ||
        !WholeTexel(uv.v0, height, y0) || !WholeTexel(uv.v1, height, y1)) {
        Rectangle(local, uv, color, texture);
        return;
    }
    if (local.width == 0.0f || local.height == 0.0f || x0 == x1 || y0 == y1) return;
    // Corners of the picture: top-left, top-right, bottom-left.
    const Vector2 topLeft = ToPixel({local.XMin(), local.YMax()});
    const Vector2 across = ToPixel({local.XMax(), local.YMax()}) - topLeft;
    const Vector2 down = ToPixel({local.XMin(), local.YMin()}) - topLeft;
    const Vector2 farCorner = ToPixel({local.XMax(), local.YMin()});
    // The dot product over w * h is the cosine of the angle between the edges, so the tolerance
    // below grows with the picture: 20 for one of 200 by 100.
    const float w = across.Magnitude(), h = down.Magnitude();
    // Sheared or squashed flat: a copy cannot draw it.
    if (w < 1e-3f || h < 1e-3f || std::fabs(Vector2::Dot(across, down)) > 1e-3f * w * h ||
        Vector2::Distance(topLeft + across + down, farCorner) > 0.01f) {
        Rectangle(local, uv, color, texture);
        return;
    }
    Flush();
    // The source needs a positive size, so a reversed uv is put in order here and its direction
    // kept as a flip: x0 = 48, x1 = 16 reads 32 texels from 16, flipped horizontally.
    const SDL_Rect source{std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
    // Flips are toggled, not set: a reversed v on a picture mirrored on the screen cancels out.
    int flip = SDL_FLIP_NONE;
    if (x1 < x0) flip ^= SDL_FLIP_HORIZONTAL;
    if (y1 < y0) flip ^= SDL_FLIP_VERTICAL;
    // Mirrored on the screen: y down is then to the left of x, not the right.
    if (across.x * down.y - across.y * down.x < 0.0f) flip ^= SDL_FLIP_VERTICAL;
    // Degrees, clockwise on the screen since y runs down. A picture mirrored left to right has
    // `across` pointing left: a turn of 180 with the vertical flip above gives just that
    // mirroring.
    const double angle = PortableMath::Atan2(across.y, across.x) * 180.0 / std::numbers::pi;
    const SDL_Color bytes = Bytes(color);
    SDL_SetTextureColorMod(texture, bytes.r, bytes.g, bytes.b);
    SDL_SetTextureAlphaMod(texture, bytes.a);
    if (std::fabs(angle) < 1e-3 && flip == SDL_FLIP_NONE) {
        // As Rectangle: float noise must not cost a row or a column.
        const SDL_FRect target{Settle(topLeft.x), Settle(topLeft.y), Settle(w), Settle(h)};
        SDL_RenderCopyF(context_.Renderer(), texture, &source, &target);
    } else {
        // With no pivot given SDL turns the target about its middle, so the unturned rectangle is
        // centred on the picture. Top-left (100, 50), across (0, 40), down (-20, 0): the centre is
        // (90, 70), and a 40 by 20 target at (70, 60) is turned by 90.
        const Vector2 centre = topLeft + (across + down) * 0.5f;
        const SDL_FRect target{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
        SDL_RenderCopyExF(context_.Renderer(), texture, &source, &target, angle, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }
    // The modulation is taken when the copy is queued; geometry brings its own.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

void UIPainter::Grid(const std::array<float, 4>& xs, const std::array<float, 4>& ys,
                     const std::array<float, 4>& us, const std::array<float, 4>& vs, Color color,
                     SDL_Texture* texture) {
    Use(texture);
    const SDL_Color bytes = Bytes(color);
    // The grid's points on the screen, row j (from the bottom cut) and column i.
    Vector2 points[4][4];
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) points[j][i] = ToPixel({xs[i], ys[j]});
    }
    const Vector2 topLeft = points[3][0], topRight = points[3][3];
    const Vector2 bottomLeft = points[0][0], bottomRight = points[0][3];
    if (Near(topLeft.y, topRight.y) && Near(bottomLeft.y, bottomRight.y) &&
        Near(topLeft.x, bottomLeft.x) && Near(topRight.x, bottomRight.x)) {
        // SDL cuts each cell's corner and size down to whole pixels on its
        // own: rounded once here, the cuts stay shared.
        for (int j = 0; j < 4; ++j) {
            for (int i = 0; i < 4; ++i) {
                // Each column takes its x from the bottom row and each row its y from the left
                // column, so cells meeting at a cut of 20.6 both use 21.
                points[j][i] = {std::round(points[0][i].x), std::round(points[j][0].y)};
            }
        }
    }
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // Top-left, top-right, bottom-right, bottom-left, as Rectangle.
            const Vector2 p[4] = {points[j + 1][i], points[j + 1][i + 1], points[j][i + 1],
                                  points[j][i]};
            // Twice the signed area, negative when mirrored, hence the fabs below. Cuts rounded to
            // the same pixel give 0 and the cell is skipped.
            float area = 0.0f;
            for (int k = 0; k < 4; ++k)
                area += p[k].x * p[(k + 1) % 4].y - p[(k + 1) % 4].x * p[k].y;
            if (std::fabs(area) < 1e-4f) continue;
            const float cellUs[4] = {us[i], us[i + 1], us[i + 1], us[i]};
            const float cellVs[4] = {vs[j + 1], vs[j + 1], vs[j], vs[j]};
            const int first = static_cast<int>(vertices_.size());
            for (int k = 0; k < 4; ++k) {
                vertices_.push_back({{p[k].x, p[k].y}, bytes, {cellUs[k], cellVs[k]}});
            }
            for (const int index : QuadIndices) indices_.push_back(first + index);
        }
    }
}

void UIPainter::Triangles(const std::vector<UIVertex>& vertices, const std::vector<int>& indices,
                          SDL_Texture* texture) {
    Use(texture);
    const int first = static_cast<int>(vertices_.size());
    for (const UIVertex& v : vertices) {
        const Vector2 p = ToPixel(v.position);
        vertices_.push_back({{p.x, p.y}, Bytes(v.color), {v.uv.x, v.uv.y}});
    }
    const int count = static_cast<int>(vertices.size());
    // Indices count from the caller's first vertex and are checked before being shifted, so none
    // reaches another shape's vertices. The other shapes add whole triangles, so the trim below
    // only takes from this call's.
    for (const int index : indices) {
        if (index >= 0 && index < count) indices_.push_back(first + index);
    }
    // A stray index would leave a partial triangle.
    indices_.resize(indices_.size() - (indices_.size() % 3));
}

void UIPainter::Glyphs(const std::vector<UIVertex>& vertices,
                       const std::vector<SDL_Texture*>& textures, Color tint) {
    // The shorter list decides: 10 vertices with 3 textures make 2 quads, and the last 2 vertices
    // are ignored.
    const std::size_t quads = std::min(vertices.size() / 4, textures.size());
    for (std::size_t q = 0; q < quads; ++q) {
        if (!textures[q]) continue;
        const UIVertex* quad = &vertices[q * 4];
        Vector2 p[4];
        for (int k = 0; k < 4; ++k) p[k] = ToPixel(quad[k].position);
        if (Near(p[0].y, p[1].y) && Near(p[2].y, p[3].y) && Near(p[0].x, p[3].x) &&
            Near(p[1].x, p[2].x)) {
            // Opposite corners are rounded, and the other two built from them so the quad stays a
            // rectangle. A whole width survives: 10.4 to 20.4 becomes 10 to 20.
            const Vector2 a{std::round(p[0].x), std::round(p[0].y)};
            const Vector2 b{std::round(p[2].x), std::round(p[2].y)};
            p[0] = a;
            p[1] = {b.x, a.y};
            p[2] = b;
            p[3] = {a.x, b.y};
        }
        float area = 0.0f;
        for (int k = 0; k < 4; ++k) area += p[k].x * p[(k + 1) % 4].y - p[(k + 1) % 4].x * p[k].y;
        if (std::fabs(area) < 0.01f) continue;  // a space, a tag: nothing to see
        // Only after the skips, so an invisible quad does not split the batch.
        Use(textures[q]);
        const int first = static_cast<int>(vertices_.size());
        for (int k = 0; k < 4; ++k) {
            vertices_.push_back({{p[k].x, p[k].y},
                                 Bytes(Times(quad[k].color, tint)),
                                 {quad[k].uv.x, quad[k].uv.y}});
        }
        for (const int index : QuadIndices) indices_.push_back(first + index);
    }
}

}  // namespace engine
