/*
 * Fits each canvas to the main camera's view and converts points between screen pixels and canvas
 * units, whose origin is the view's centre. FollowCamera does the fitting and remembers its
 * inputs, so a call where nothing changed ends early. ForceUpdateCanvases runs it over the
 * canvases UIDrawList holds, then applies each one's layouts, which therefore see the canvas
 * already fitted.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "ui_draw_list.h"
#include "ui_render_pass.h"

namespace engine {

Canvas::Canvas() : pass_(UIRenderPass::Acquire()) {}

Canvas::~Canvas() { UIDrawList::Remove(*this); }

void Canvas::OnAttached() { UIDrawList::Add(*this); }

void Canvas::Awake() { FollowCamera(); }

void Canvas::OnEnable() { FollowCamera(); }

Vector2 Canvas::ScreenToCanvasPoint(Vector2 screenPixels) {
    if (!Runtime::Exists()) return {};
    const RectInt view = Camera::ViewRect(Screen::Width(), Screen::Height());
    // An empty view would divide by zero below.
    if (view.IsEmpty()) return {};
    // The view's middle gives (0, 0) and its left edge x = -ReferenceWidth / 2.
    return {
        ((screenPixels.x - static_cast<float>(view.x)) / static_cast<float>(view.width) - 0.5f) *
            ReferenceWidth,
        ((screenPixels.y - static_cast<float>(view.y)) / static_cast<float>(view.height) - 0.5f) *
            ReferenceHeight};
}

Vector2 Canvas::CanvasToScreenPoint(Vector2 canvasPoint) {
    if (!Runtime::Exists()) return {};
    const RectInt view = Camera::ViewRect(Screen::Width(), Screen::Height());
    // Inverse of ScreenToCanvasPoint; it only multiplies by the view's size, so an empty view
    // needs no check.
    return {static_cast<float>(view.x) +
                (canvasPoint.x / ReferenceWidth + 0.5f) * static_cast<float>(view.width),
            static_cast<float>(view.y) +
                (canvasPoint.y / ReferenceHeight + 0.5f) * static_cast<float>(view.height)};
}

void Canvas::ForceUpdateCanvases() {
    if (!Runtime::Exists()) return;
    // Every frame, and which canvases there are changes far less often
    // (their order, which may change unseen, matters not here).
    static thread_local std::vector<Canvas*> canvases;
    // All ones, so that the first call on a thread finds a difference and fills the list.
    static thread_local std::uint64_t listed[3] = {~0ull, ~0ull, ~0ull};
    const std::uint64_t now[3] = {Runtime::SceneVersion(), Runtime::ActivityVersion(),
                                  UIDrawList::Revision()};
    if (!std::equal(std::begin(now), std::end(now), std::begin(listed))) {
        UIDrawList::Canvases(canvases);
        std::copy(std::begin(now), std::end(now), std::begin(listed));
    }
    for (Canvas* canvas : canvases) {
        canvas->FollowCamera();
        UIDrawList::ApplyLayouts(*canvas);
    }
}

void Canvas::FollowCamera(int viewHeightPixels) {
    if (!Runtime::Exists() || !IsAlive()) return;
    const Camera* camera = Camera::Main();
    // An explicit height is stored with width -1, which keeps it apart from a fit to the screen.
    // The canvas's own stamp is included so that moving the canvas triggers a new fit.
    Followed inputs{camera,
                    camera ? camera->transform().WorldStamp() : 0,
                    camera ? camera->OrthographicSize() : 0.0f,
                    viewHeightPixels > 0 ? -1 : Screen::Width(),
                    viewHeightPixels > 0 ? viewHeightPixels : Screen::Height(),
                    transform().WorldStamp()};
    if (inputs == followed_) return;
    if (viewHeightPixels <= 0)
        viewHeightPixels = Camera::ViewRect(inputs.width, inputs.height).height;
    // A view without height leaves the previous factor in place.
    if (viewHeightPixels > 0) scaleFactor_ = static_cast<float>(viewHeightPixels) / ReferenceHeight;

    const float viewHeight =
        2.0f * (camera ? camera->OrthographicSize() : Camera::DefaultOrthographicSize);
    // World units per canvas unit: an orthographic size of 5 shows 10 world units, giving 10 /
    // ReferenceHeight.
    const float unit = viewHeight / ReferenceHeight;
    // Set only what differs: this runs every frame, and a set moves the
    // world stamps of everything on the canvas.
    Transform& t = transform();
    // Only x and y follow the camera; the canvas keeps its own z.
    if (camera) {
        const Vector3 centre = camera->transform().Position();
        const Vector3 now = t.Position();
        if (now.x != centre.x || now.y != centre.y) t.SetPosition({centre.x, centre.y, now.z});
    }
    if (!(t.Rotation() == Quaternion::Identity())) t.SetRotation(Quaternion::Identity());
    const Vector3 parentScale = t.Parent() ? t.Parent()->LossyScale() : Vector3::One();
    // Cancels the parent's scale: under a parent scaled by 2, the local scale is unit / 2. A zero
    // parent scale leaves the unit undivided.
    const auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
    const Vector3 scale{divide(unit, parentScale.x), divide(unit, parentScale.y), 1.0f};
    if (!(t.LocalScale() == scale)) t.SetLocalScale(scale);
    // Read again because the sets above move this stamp; the old value would make the next call
    // repeat the work.
    inputs.ownStamp = t.WorldStamp();
    followed_ = inputs;
}

}  // namespace engine
