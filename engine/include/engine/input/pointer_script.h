#pragma once

#include "engine/core/vector2.h"

namespace engine {

// Taps given by a program instead of a hand (the built-in players), on
// whatever backend runs: a tap presses the primary pointer in one frame and
// releases it in the next.
class PointerScript {
public:
    virtual ~PointerScript() = default;
    // In screen pixels, origin at the bottom left.
    virtual void Tap(Vector2 screenPosition) = 0;
    // Taps given but not yet read by a frame.
    virtual bool HasPendingInput() const = 0;
};

}  // namespace engine
