/*
 * Works out the colour, visibility and pointer hits of a UI element from its own state, its canvas
 * and the canvas groups above it. A fade stores only its end points, start time and duration, and
 * DrawnAlpha() interpolates from the clock whenever asked, so nothing has to advance it.
 * DrawnColor() multiplies the result with the tint and group alphas, while RaycastHit() passes
 * through IsDrawn() before any geometry.
 */
#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component_cast.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "ui_projection.h"

namespace engine {
namespace {

// Calls fn for every live CanvasGroup on the object and its ancestors.
template <class Fn>
void ForGroupsAbove(const Transform& start, Fn&& fn) {
    for (const Transform* t = &start; t; t = t->Parent()) {
        for (const auto& component : t->sceneObject().Components()) {
            if (!component->IsAlive()) continue;
            if (const auto* group = ComponentCast<CanvasGroup>(component.get())) fn(*group);
        }
    }
}

}  // namespace

void Graphic::OnAttached() { RectTransform::Of(sceneObject()); }

void Graphic::SetColor(Color color) {
    if (color == color_) return;
    color_ = color;
    OnColorChanged();
}

void Graphic::SetTintColor(Color tint) { tint_ = tint; }

double Graphic::FadeClock() const {
    if (!Runtime::Exists()) return 0.0;
    return fadeRealtime_ ? Time::RealtimeSinceStartup()
                         : static_cast<double>(Time::TimeSinceStart());
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    if (!std::isfinite(alpha)) return;
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    // Read before fadeRealtime_ changes, since the running fade's start time belongs to the old
    // clock. The new fade thus starts from the alpha shown now.
    const float from = DrawnAlpha();
    fadeRealtime_ = ignoreTimeScale;
    // Written as a negation so that NaN also counts as no duration and the alpha is set at once.
    if (!(duration > 0.0f) || !std::isfinite(duration)) {
        fadeFrom_ = fadeTo_ = alpha;
        fadeDuration_ = 0.0;
        return;
    }
    fadeFrom_ = from;
    fadeTo_ = alpha;
    fadeStart_ = FadeClock();
    fadeDuration_ = duration;
}

float Graphic::DrawnAlpha() const {
    if (fadeDuration_ <= 0.0) return fadeTo_;
    // From 1 to 0 over 2 seconds, 0.5 seconds in: t is 0.25 and the alpha 0.75.
    const double t = std::clamp((FadeClock() - fadeStart_) / fadeDuration_, 0.0, 1.0);
    return fadeFrom_ + (fadeTo_ - fadeFrom_) * static_cast<float>(t);
}

RectTransform& Graphic::rectTransform() const { return RectTransform::Of(sceneObject()); }

Canvas* Graphic::GetCanvas() const {
    Canvas* outermost = nullptr;
    for (const Transform* t = &transform(); t; t = t->Parent()) {
        // Overwritten on the way up, so the canvas nearest the root wins.
        if (auto* canvas = t->sceneObject().GetComponent<Canvas>()) outermost = canvas;
    }
    return outermost;
}

bool Graphic::IsDrawn() const {
    if (!IsActiveAndEnabled()) return false;
    const Canvas* canvas = GetCanvas();
    return canvas && canvas->IsActiveAndEnabled();
}

float Graphic::GroupAlpha() const {
    float alpha = 1.0f;
    ForGroupsAbove(transform(), [&](const CanvasGroup& group) { alpha *= group.Alpha(); });
    return alpha;
}

Color Graphic::DrawnColor() const {
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b,
            color_.a * tint_.a * DrawnAlpha() * GroupAlpha()};
}

bool Graphic::RaycastHit(Vector2 screenPosition) const {
    if (!raycastTarget_ || !IsDrawn()) return false;
    bool blocks = true;
    // One group that does not block is enough to let the pointer through.
    ForGroupsAbove(transform(),
                   [&](const CanvasGroup& group) { blocks = blocks && group.BlocksRaycasts(); });
    if (!blocks) return false;
    // IsDrawn() has already made sure that there is a canvas.
    const Vector3 world = UIProjection::ScreenToWorld(screenPosition, GetCanvas());
    const auto local = UIProjection::WorldToLocal(transform().LocalToWorldMatrix(), world);
    return local && rectTransform().Rect().Contains(*local);
}

int Graphic::RaycastOrder() const {
    const Canvas* canvas = GetCanvas();
    return canvas ? canvas->SortingOrder() : 0;
}

}  // namespace engine
