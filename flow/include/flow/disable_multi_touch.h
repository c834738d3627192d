#pragma once

#include "engine/core/behaviour.h"

namespace tessaro {

// One touch at a time.
class DisableMultiTouch : public engine::Behaviour {
protected:
    void Awake() override;
};

}  // namespace tessaro
