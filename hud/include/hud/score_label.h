#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class RichText;
}

namespace tessaro {

// The floating points label: it rises where points were earned, flies to the
// score view and makes it count up, then goes.
class ScoreLabel : public engine::Behaviour {
public:
    engine::Ref<engine::RichText> text;
    std::int32_t score = 0;
    float delay = 0.0f;

    void Init(std::int32_t scoreValue, float delayValue);

protected:
    void Start() override;

private:
    engine::Routine Animate();
};

}  // namespace tessaro
