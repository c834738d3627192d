/*
 * Draws one frame from back to front: black over the whole target, the camera's background, the
 * passes of negative order, the drawables, and then the remaining passes. Without a camera the
 * background and drawables are left out but both groups of passes still run; without a Runtime the
 * frame stays black.
 */
#include "engine/render/render_frame.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/core/components_of_type.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/render_context.h"
#include "engine/render/render_passes.h"
#include "engine/render/texture.h"
#include "quad_batch.h"

namespace engine {
namespace {

// The pointers are not owned and the list is built anew for each frame, so it must not be kept.
std::vector<Drawable*> CollectDrawables() {
    std::vector<Drawable*> drawables;
    for (const auto& [component, drawable] : ComponentsOf<Drawable>().Entries()) {
        if (component->IsAlive() && drawable->IsDrawn()) drawables.push_back(drawable);
    }
    // Components are listed in creation order; a stable sort keeps it for ties.
    std::stable_sort(drawables.begin(), drawables.end(), [](const Drawable* a, const Drawable* b) {
        return a->DrawOrder() < b->DrawOrder();
    });
    return drawables;
}

void DrawWorld(const RenderContext& context, const Camera& camera) {
    const RectInt view = context.ViewRectTopDown();
    if (view.IsEmpty()) return;
    SDL_Renderer* renderer = context.Renderer();
    const SDL_Rect area{view.x, view.y, view.width, view.height};
    const SDL_Color background = QuadBatch::ColorBytes(camera.BackgroundColor());
    // Alpha is fixed at 255, so the background is opaque whatever the camera's colour says.
    SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, 255);
    SDL_RenderFillRect(renderer, &area);
    // Nothing of the world may spill into the bars.
    SDL_RenderSetClipRect(renderer, &area);
    RenderPasses::DrawAll(context, true);
    // Set again because a pass may have changed the clip while it drew.
    SDL_RenderSetClipRect(renderer, &area);
    // Collected after the passes behind the world have run, so the list reflects what they enabled
    // or disabled.
    for (Drawable* drawable : CollectDrawables()) drawable->Draw(context);
    // Lifted so that the passes in front can draw over the bars too.
    SDL_RenderSetClipRect(renderer, nullptr);
}

}  // namespace

void RenderFrame(SDL_Renderer* renderer, int width, int height) {
    if (!renderer) {
        Log::Error("render", "there is no renderer to draw the frame on");
        return;
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (!Runtime::Exists()) return;
    const Camera* camera = Camera::Main();
    const RenderContext context(renderer, width, height, camera);
    if (camera) {
        DrawWorld(context, *camera);
    } else {
        RenderPasses::DrawAll(context, true);
    }
    RenderPasses::DrawAll(context, false);
    Texture::FrameDrawn();
}

}  // namespace engine
