#pragma once

#include "engine/core/behaviour.h"

namespace tessaro {

// Starts the social SDK when created and reports the app's activation once
// it is ready.
class InitializeSocialSdk : public engine::Behaviour {
protected:
    void Awake() override;
};

}  // namespace tessaro
