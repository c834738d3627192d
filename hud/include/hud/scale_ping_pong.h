#pragma once

#include "engine/core/behaviour.h"

namespace tessaro {

// A gentle pulse: the object's uniform scale swings from minValue up to
// minValue + length and back, at speedScale scale units per second of game
// time. Disabled, the object is back at scale 1.
class ScalePingPong : public engine::Behaviour {
public:
    float minValue = 0.95f;
    // The amplitude of the swing.
    float length = 0.1f;
    float speedScale = 0.1f;

protected:
    void Update() override;
    void OnDisable() override;
};

}  // namespace tessaro
