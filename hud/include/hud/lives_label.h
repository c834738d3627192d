#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"

namespace tessaro {

// The floating label of a life won; it flies to the life slot regained.
class LivesLabel : public engine::Behaviour {
public:
    std::int32_t lives = 0;

    void Init(std::int32_t arg) { lives = arg; }

protected:
    void Start() override;

private:
    engine::Routine Animate();
};

}  // namespace tessaro
