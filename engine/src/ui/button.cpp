/*
 * Holds a button's pressed and interactable state and shows a press as a tint. SetPressed tints a
 * graphic on press and turns it white on release. Disabling the button or making it
 * non-interactable releases it.
 */
#include "engine/ui/button.h"

#include "engine/core/component_cast.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

void Button::SetInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable_) SetPressed(false);
}

bool Button::IsInteractable() const {
    if (!interactable_ || !IsActiveAndEnabled()) return false;
    // One living group that is not interactable, on this object or an ancestor, blocks the button.
    for (const Transform* t = &transform(); t; t = t->Parent()) {
        for (const auto& component : t->sceneObject().Components()) {
            const auto* group = ComponentCast<CanvasGroup>(component.get());
            if (group && group->IsAlive() && !group->Interactable()) return false;
        }
    }
    return true;
}

void Button::SetTargetGraphic(Graphic* graphic) {
    // Releasing first whitens the old graphic; a held press then tints the new one.
    const bool pressed = pressed_;
    SetPressed(false);
    targetGraphic_ = graphic;
    SetPressed(pressed);
}

Graphic* Button::TintedGraphic() const {
    if (Graphic* target = targetGraphic_.Get()) return target;
    return GetComponent<Graphic>();
}

void Button::SetPressed(bool pressed) {
    if (pressed == pressed_) return;
    pressed_ = pressed;
    if (pressed) {
        // Remembered so that release whitens this same graphic without looking it up again.
        tinted_ = TintedGraphic();
        if (Graphic* graphic = tinted_.Get()) graphic->SetTintColor(PressedTint);
    } else {
        if (Graphic* graphic = tinted_.Get()) graphic->SetTintColor(Color::White());
        tinted_.Reset();
    }
}

void Button::OnDisable() { SetPressed(false); }

}  // namespace engine
