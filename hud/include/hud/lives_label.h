#pragma once

#include <cstdint>

#include "hud/count_label.h"

namespace tessaro {

// The floating label of a life won; it flies to the life slot regained.
class LivesLabel : public CountLabel {
public:
    std::int32_t lives = 0;

    void Init(std::int32_t arg) {
        lives = arg;
        ShowAmount(arg);
    }

protected:
    engine::SceneObject* Destination() const override;
};

}  // namespace tessaro
