#pragma once

#include <SDL.h>

#include <array>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/matrix4x4.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_vertex.h"

namespace engine {

class Canvas;
class Graphic;
class RenderContext;

// Draws the graphics of one canvas: points of a graphic's local space go
// through its world matrix and the main camera's projection (or, without a
// camera, the canvas's own) to the renderer. Consecutive triangles of one
// texture go to SDL together.
class UIPainter {
public:
    // Fractions of a texture, v down: the picture's top-left and bottom-right.
    struct Uv {
        float u0, v0, u1, v1;
    };

    UIPainter(const RenderContext& context, const Canvas& canvas);
    ~UIPainter();
    UIPainter(const UIPainter&) = delete;
    UIPainter& operator=(const UIPainter&) = delete;

    SDL_Renderer* Renderer() const;
    // The graphic whose local space the next calls speak in.
    void Begin(const Graphic& graphic);
    Vector2 ToPixel(Vector2 local) const;

    // texture may be null: a plain rectangle.
    void Rectangle(const Rect& local, Uv uv, Color color, SDL_Texture* texture);
    // As Rectangle, but through SDL's picture copy, which samples with the
    // texture's scale mode on every renderer; the software renderer samples
    // triangles at the nearest texel whatever the mode. A rect that does not
    // land on the screen as a rectangle, or a uv off whole texels, goes as
    // Rectangle does.
    void Picture(const Rect& local, Uv uv, Color color, SDL_Texture* texture);
    // A picture cut in three by three cells that share their edges: xs and ys
    // the cuts in local space (left to right, bottom to top), us and vs the
    // texture's at the same cuts (vs from the bottom cut up, v down). Cells
    // of no size are skipped. Upright on the screen, the cuts go to whole
    // pixels, so that neighbouring cells neither leave a gap nor overlap.
    void Grid(const std::array<float, 4>& xs, const std::array<float, 4>& ys,
              const std::array<float, 4>& us, const std::array<float, 4>& vs, Color color,
              SDL_Texture* texture);
    // Vertices in local space; uv as fractions, v down.
    void Triangles(const std::vector<UIVertex>& vertices, const std::vector<int>& indices,
                   SDL_Texture* texture);
    // Quads of four vertices (top-left, top-right, bottom-right, bottom-left),
    // each of its own texture (null: skipped), colours times `tint`. Upright
    // quads are put on whole pixels, so glyphs made at their screen size
    // come out sharp.
    void Glyphs(const std::vector<UIVertex>& vertices, const std::vector<SDL_Texture*>& textures,
                Color tint);
    void Flush();

private:
    void Use(SDL_Texture* texture);

    const RenderContext& context_;
    Matrix4x4 toWorld_;
    Matrix4x4 worldToCanvas_;
    SDL_Texture* texture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
