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
    // Set by whoever keeps the label to show it again: hidden when done,
    // not destroyed.
    bool keptForReuse = false;

    // The size it grows from as it starts to rise.
    static constexpr float StartScale = 0.6f;

    void Init(std::int32_t scoreValue, float delayValue);
    // Shown again, after Init: from the start, as a new label would be.
    void Replay();

protected:
    void Start() override;

private:
    engine::Routine Animate();
};

}  // namespace tessaro
