/*
 * Draws the UI canvases through two registered passes, one behind the world and one at the
 * canvases' own order. Holders of the pointer from Acquire share one object; its constructor adds
 * both passes and its destructor removes them. Draw takes the canvases of its side one by one
 * through camera, layout, collection and painting, then puts back the blend mode and lifts the
 * clip.
 */
#include "ui_render_pass.h"

#include <SDL.h>

#include <vector>

#include "engine/core/runtime.h"
#include "engine/render/render_context.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "ui_draw_list.h"
#include "ui_painter.h"

namespace engine {

std::shared_ptr<UIRenderPass> UIRenderPass::Acquire() {
    // Weak, so this static does not itself keep the passes registered: after the last holder lets
    // go the lock fails, and the next call registers a new pair.
    static std::weak_ptr<UIRenderPass> live;
    if (auto pass = live.lock()) return pass;
    auto pass = std::make_shared<UIRenderPass>();
    live = pass;
    return pass;
}

UIRenderPass::UIRenderPass()
    : token_(RenderPasses::Add(Canvas::RenderPassOrder,
                               [](const RenderContext& context) { Draw(context, false); })),
      behindToken_(RenderPasses::Add(Canvas::BehindWorldPassOrder,
                                     [](const RenderContext& context) { Draw(context, true); })) {}

UIRenderPass::~UIRenderPass() {
    RenderPasses::Remove(token_);
    RenderPasses::Remove(behindToken_);
}

void UIRenderPass::Draw(const RenderContext& context, bool behindWorld) {
    if (!Runtime::Exists()) return;
    const RectInt view = context.ViewRectTopDown();
    if (view.IsEmpty()) return;
    const std::vector<Canvas*> canvases = UIDrawList::Canvases();
    if (canvases.empty()) return;

    SDL_Renderer* renderer = context.Renderer();
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &blend);
    // Plain rectangles blend by the draw mode; textures by their own.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // The canvas is letterboxed with the camera's view.
    const SDL_Rect area{view.x, view.y, view.width, view.height};
    SDL_RenderSetClipRect(renderer, &area);

    std::vector<Graphic*> graphics;
    for (Canvas* canvas : canvases) {
        // The two passes ask for opposite flags, so each skips the canvases the other paints.
        if (canvas->RendersBehindWorld() != behindWorld) continue;
        canvas->FollowCamera(context.ViewRect().height);
        UIDrawList::ApplyLayouts(*canvas);
        // Drops the previous canvas's graphics, which would otherwise be painted again, but keeps
        // the storage for reuse.
        graphics.clear();
        UIDrawList::Collect(*canvas, graphics);
        UIPainter painter(context, *canvas);
        for (Graphic* graphic : graphics) {
            if (!graphic->IsDrawn()) continue;
            painter.Begin(*graphic);
            graphic->Paint(painter);
        }
    }

    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, blend);
}

}  // namespace engine
