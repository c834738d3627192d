/*
 * Holds a frame rate, 60 by default, and overrides Awake.
 */
#pragma once

#include "engine/core/behaviour.h"

namespace tessaro {

class SetTargetFrameRate : public engine::Behaviour {
public:
    int targetFrameRate = 60;

protected:
    void Awake() override;
};

}  // namespace tessaro
