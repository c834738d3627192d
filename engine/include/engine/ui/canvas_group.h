#pragma once

#include <algorithm>

#include "engine/core/component.h"

namespace engine {

// Settings for a whole subtree of the UI: its alpha multiplies every graphic
// below; with interactable off no button below can be clicked; with
// blocksRaycasts off the pointer passes through every graphic below.
class CanvasGroup : public Component {
public:
    float Alpha() const { return alpha_; }
    // Clamped to 0..1; NaN reads as 0.
    void SetAlpha(float alpha) { alpha_ = alpha > 0.0f ? std::min(alpha, 1.0f) : 0.0f; }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace engine
