#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"

namespace tessaro {

// The floating points label: it rises where points were earned and flies to
// the score view. The text and the flight arrive with the heads-up display;
// its life span is here already.
class ScoreLabel : public engine::Behaviour {
public:
    std::int32_t score = 0;
    float delay = 0.0f;

    void Init(std::int32_t scoreValue, float delayValue);

protected:
    void Start() override;

private:
    engine::Routine Animate();
};

}  // namespace tessaro
