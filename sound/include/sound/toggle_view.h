#pragma once

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

namespace tessaro {

// Shows one of two sprites for an on/off state.
class ToggleView : public engine::Behaviour {
public:
    engine::Ref<engine::Image> content;
    std::shared_ptr<engine::Sprite> disabledState;
    std::shared_ptr<engine::Sprite> enabledState;

    void Init(bool state);
    // For a toggle's value-changed event.
    void OnValueChanged(bool state);
};

}  // namespace tessaro
