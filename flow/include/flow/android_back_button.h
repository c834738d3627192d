#pragma once

#include "engine/core/behaviour.h"

namespace tessaro {

// The back key (the phone's back button, Escape on a desktop) quits at once.
class AndroidBackButton : public engine::Behaviour {
protected:
    void Update() override;
};

}  // namespace tessaro
