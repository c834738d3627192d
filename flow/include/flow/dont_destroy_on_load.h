#pragma once

#include "engine/core/behaviour.h"

namespace tessaro {

// Keeps its object, and so everything under it, across scene loads.
class DontDestroyOnLoad : public engine::Behaviour {
protected:
    void Awake() override;
};

}  // namespace tessaro
