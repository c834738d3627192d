#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"

namespace tessaro {

// The floating label of knives won; it flies to the knives counter.
class MovesLabel : public engine::Behaviour {
public:
    std::int32_t moves = 0;

    void Init(std::int32_t arg) { moves = arg; }

protected:
    void Start() override;

private:
    engine::Routine Animate();
};

}  // namespace tessaro
