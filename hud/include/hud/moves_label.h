#pragma once

#include <cstdint>

#include "hud/count_label.h"

namespace tessaro {

// The floating label of knives won; it flies to the knives counter.
class MovesLabel : public CountLabel {
public:
    std::int32_t moves = 0;

    void Init(std::int32_t arg) {
        moves = arg;
        ShowAmount(arg);
    }

protected:
    engine::SceneObject* Destination() const override;
};

}  // namespace tessaro
