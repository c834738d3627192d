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

    // Every canvas by sorting order, clipped to the camera's view.
    static void Draw(const RenderContext& context);

private:
    RenderPasses::Token token_;
};

}  // namespace engine
