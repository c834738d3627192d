/*
 * Turns one frame's back key and pointer state into canvas back actions and button clicks. Process
 * updates the canvases first, so that hits are tested against the current layout, then handles the
 * back key, a held button that stopped being interactable, the press and the release, in that
 * order. The held button is kept between calls, as press and release may come in different frames.
 */
#include "engine/ui/ui_event_system.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/core/component_cast.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_raycast.h"
#include "ui_draw_list.h"

namespace engine {
namespace {

Ref<Button>& Pressed() {
    static Ref<Button> pressed;
    return pressed;
}

// The button that would take a click at the point: the one of the topmost
// target, found on that graphic's object or above it.
Button* ButtonUnder(Vector2 screenPosition) {
    // Only the topmost hit counts: a graphic with no active button on or above it blocks the
    // buttons behind it.
    const auto hits = UIRaycastAll(screenPosition);
    if (hits.empty()) return nullptr;
    const auto* graphic = ComponentCast<Graphic>(hits.front()->AsComponent());
    if (!graphic) return nullptr;
    for (const Transform* t = &graphic->transform(); t; t = t->Parent()) {
        for (const auto& component : t->sceneObject().Components()) {
            auto* button = ComponentCast<Button>(component.get());
            if (button && button->IsActiveAndEnabled()) return button;
        }
    }
    return nullptr;
}

void Click(Button& button) {
    // Copied before the handlers run, since one of them may destroy the button and the log still
    // needs its name.
    const std::string name = button.sceneObject().Name();
    try {
        button.onClick.Raise();
    } catch (const std::exception& e) {
        Log::Error("ui", "a click on " + name + " failed: " + e.what());
    } catch (...) {
        Log::Error("ui", "a click on " + name + " failed");
    }
}

}  // namespace

void UIEventSystem::Process() {
    if (!Runtime::Exists()) return;
    Canvas::ForceUpdateCanvases();
    InputState& input = Runtime::Current().Input();
    if (input.backKeyDown) {
        static thread_local std::vector<Canvas*> canvases;
        UIDrawList::Canvases(canvases);
        // From the last drawn canvas back, so the topmost one with a back action takes the key,
        // and only that one.
        for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
            if (!(*it)->HasBackAction()) continue;
            input.backKeyDown = false;
            (*it)->Back();
            break;
        }
    }
    Ref<Button>& pressed = Pressed();
    if (Button* held = pressed.Get(); held && !held->IsInteractable()) {
        held->SetPressed(false);
        pressed.Reset();
    }
    if (input.pointerDown) {
        if (Button* previous = pressed.Get()) previous->SetPressed(false);
        pressed.Reset();
        Button* button = ButtonUnder(input.pointerPosition);
        if (button && button->IsInteractable()) {
            pressed = button;
            button->SetPressed(true);
        }
    }
    if (input.pointerUp) {
        Button* button = pressed.Get();
        // Let go before the click, so no button stays held whatever the handler does.
        pressed.Reset();
        if (!button) return;
        button->SetPressed(false);
        // Released elsewhere, the press is dropped: down on one button and up on another clicks
        // neither.
        if (button->IsInteractable() && ButtonUnder(input.pointerPosition) == button)
            Click(*button);
    }
}

}  // namespace engine
