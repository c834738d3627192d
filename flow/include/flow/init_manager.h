#pragma once

#include "engine/core/behaviour.h"

namespace tessaro {

// The start-up screen: a second after its first frame, the home screen.
class InitManager : public engine::Behaviour {
public:
    static constexpr float StartDelay = 1.0f;

protected:
    void Start() override;

private:
    engine::Routine OpenHome();
};

}  // namespace tessaro
