#pragma once

#include <functional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/subscription.h"

namespace engine {

class Graphic;

// A clickable widget: the pointer going down on one of the graphics of its
// object or its descendants, and coming up over the same button, raises
// onClick (see UIEventSystem). While pressed, its target graphic (or, when
// none is set, the graphic on its own object) is tinted a little darker.
class Button : public Behaviour {
public:
    static constexpr Color PressedTint{0.78f, 0.78f, 0.78f, 1.0f};

    Event<> onClick;

    void SetInteractable(bool interactable);
    // Its own flag, every CanvasGroup above it, and its object active.
    bool IsInteractable() const;

    Graphic* TargetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* graphic);

    // A click action that belongs to the button itself, given where it is
    // built: it lasts as long as the button.
    void AddClickAction(std::function<void()> action) {
        clickActions_.push_back(onClick.Subscribe(std::move(action)));
    }

protected:
    void OnDisable() override;

private:
    friend class UIEventSystem;

    void SetPressed(bool pressed);
    Graphic* TintedGraphic() const;

    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    bool pressed_ = false;
    // The graphic tinted while pressed, so the tint comes off the same one.
    Ref<Graphic> tinted_;
    std::vector<Subscription> clickActions_;
};

}  // namespace engine
