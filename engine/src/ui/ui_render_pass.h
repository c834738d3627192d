#pragma once

#include <memory>

#include "engine/render/render_passes.h"

namespace engine {

class RenderContext;

// The UI's render pass, registered while any canvas exists.
class UIRenderPass {
public:
    static std::shared_ptr<UIRenderPass> Acquire();

    UIRenderPass();
    ~UIRenderPass();
    UIRenderPass(const UIRenderPass&) = delete;
    UIRenderPass& operator=(const UIRenderPass&) = delete;

    // The canvases of one side of the world by sorting order, clipped to the camera's view.
    static void Draw(const RenderContext& context, bool behindWorld);

private:
    RenderPasses::Token token_;
    RenderPasses::Token behindToken_;
};

}  // namespace engine
