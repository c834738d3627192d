#pragma once

#include "engine/core/behaviour.h"

namespace tessaro {

// Removes its scene object `delay` seconds after its first frame.
class Destroyer : public engine::Behaviour {
public:
    float delay = 0.0f;

    // Removes the object at once; open to bindings made on templates.
    void DestroyNow();

protected:
    void Start() override;

private:
    engine::Routine DestroyAfterDelay();
};

}  // namespace tessaro
