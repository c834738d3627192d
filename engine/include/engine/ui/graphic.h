#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/ui/ui_raycast.h"

namespace engine {

class Canvas;
class RectTransform;
class UIPainter;

// Something a canvas draws in its RectTransform: images and texts. Its
// object gets a RectTransform when the graphic is added.
//
// Drawn while it is enabled, alive, active in the hierarchy and below an
// enabled canvas, in the colour GetColor() × DrawnAlpha() × the alpha of
// every CanvasGroup above it. It catches the pointer where it is drawn,
// unless raycasts are off for it or a group above it does not block them.
class Graphic : public Behaviour, public UIRaycastTarget {
public:
    Graphic() = default;
    ~Graphic() override = default;

    Color GetColor() const { return color_; }
    void SetColor(Color color);
    // Multiplies the colour as drawn; a pressed button uses it.
    Color TintColor() const { return tint_; }
    void SetTintColor(Color tint);

    void SetRaycastTarget(bool enabled) { raycastTarget_ = enabled; }

    // Takes the drawn alpha from where it is now to `alpha` in `duration`
    // seconds of real time (ignoreTimeScale) or game time; a new fade
    // replaces a running one; a duration of 0 sets it at once.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    // The fade's factor now, in 0..1.
    float DrawnAlpha() const;

    RectTransform& rectTransform() const;
    // The root canvas it is drawn on, or nullptr.
    Canvas* GetCanvas() const;
    // Whether the UI pass draws it this frame.
    bool IsDrawn() const;
    // Product of the alphas of the CanvasGroups on it and its ancestors.
    float GroupAlpha() const;
    // Colour, tint, drawn alpha and group alpha together.
    Color DrawnColor() const;

    bool RaycastHit(Vector2 screenPosition) const override;
    // The canvas's sorting order; within one, UIRaycastAll puts the later drawn first.
    int RaycastOrder() const override;

protected:
    void OnAttached() override;
    // Called when the colour changes (texts rebuild their vertex colours).
    virtual void OnColorChanged() {}
    // Draws itself; the painter knows where its rect lands on the screen.
    virtual void Paint(UIPainter& /*painter*/) {}

private:
    friend class UIRenderPass;

    double FadeClock() const;

    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_ = true;
    // The fade: from `fadeFrom_` at `fadeStart_` to `fadeTo_` `fadeDuration_` later.
    float fadeFrom_ = 1.0f;
    float fadeTo_ = 1.0f;
    double fadeStart_ = 0.0;
    double fadeDuration_ = 0.0;
    bool fadeRealtime_ = true;
};

}  // namespace engine
