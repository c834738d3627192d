#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/vector2.h"
#include "engine/ui/rect.h"

namespace engine {

class Camera;
class RenderContext;
class UIRenderPass;

// The root of a UI: its object follows the main camera, scaled so that one
// unit of its local space is one pixel of a 1080 × 1920 portrait screen. Its
// descendants therefore have real world positions: a widget and a sprite at
// the same world point cover the same pixels. The canvas fills the camera's
// 9:16 view and is letterboxed with it.
//
// Meant for a root object. A canvas below another canvas is part of that one.
class Canvas : public Behaviour {
public:
    static constexpr float ReferenceWidth = 1080.0f;
    static constexpr float ReferenceHeight = 1920.0f;
    // The UI's places among the render passes: over the world, and behind it.
    static constexpr int RenderPassOrder = 0;
    static constexpr int BehindWorldPassOrder = -1;

    Canvas();
    ~Canvas() override;

    // Canvases draw in this order, lowest first; ties in creation order.
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // Drawn over the camera's background, behind every sprite of the world
    // (a backdrop picture), instead of over the world.
    bool RendersBehindWorld() const { return behindWorld_; }
    void SetRendersBehindWorld(bool behind) { behindWorld_ = behind; }

    // What the back key does while this canvas shows: the front-most showing
    // canvas with an action takes the key before any behaviour sees it (a
    // screen over the game goes back, where the game's own back would quit).
    void SetBackAction(std::function<void()> action) { backAction_ = std::move(action); }
    bool HasBackAction() const { return static_cast<bool>(backAction_); }
    void Back() const {
        if (backAction_) backAction_();
    }

    // Screen pixels per canvas unit, as last drawn (or, before that, on the screen).
    float ScaleFactor() const { return scaleFactor_; }

    // The canvas's own rect: 1080 × 1920 centred on its origin.
    static constexpr engine::Rect CanvasRect() {
        return {-ReferenceWidth * 0.5f, -ReferenceHeight * 0.5f, ReferenceWidth, ReferenceHeight};
    }
    // Screen pixels (origin bottom-left) to canvas units (origin at the centre) and back.
    static Vector2 ScreenToCanvasPoint(Vector2 screenPixels);
    static Vector2 CanvasToScreenPoint(Vector2 canvasPoint);

    // Puts every canvas on the camera and lays out grids now, rather than
    // waiting for the next frame's input step or drawing.
    static void ForceUpdateCanvases();

    // Follows the main camera; viewHeightPixels sets the scale factor (0: the screen's).
    void FollowCamera(int viewHeightPixels = 0);

protected:
    void OnAttached() override;
    void Awake() override;
    void OnEnable() override;

private:
    int sortingOrder_ = 0;
    bool behindWorld_ = false;
    float scaleFactor_ = 1.0f;
    // What the canvas last followed, and its own stamp after: asked every
    // frame, it moves only when one of them changed.
    struct Followed {
        const Camera* camera = nullptr;
        std::uint64_t cameraStamp = 0;
        float size = 0.0f;
        int width = 0;
        int height = 0;
        std::uint64_t ownStamp = 0;
        bool operator==(const Followed&) const = default;
    };
    Followed followed_;
    std::function<void()> backAction_;
    // Keeps the UI pass registered while any canvas exists.
    std::shared_ptr<UIRenderPass> pass_;
};

}  // namespace engine
