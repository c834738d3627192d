#pragma once

#include "engine/core/vector2.h"

namespace engine {

// What the backend read for this frame.
struct InputState {
    bool pointerDown = false;  // the primary pointer went down this frame
    bool pointerUp = false;    // ... and came up this frame
    bool pointerHeld = false;  // it is down now
    Vector2 pointerPosition;   // pixels, origin bottom-left, y up
    bool backKeyDown = false;  // Escape, or the system's back key
    bool multiTouchEnabled = true;
};

// The primary pointer (mouse or first finger) and the back key.
class Input {
public:
    static bool PointerDown();
    static bool PointerUp();
    static Vector2 PointerPosition();
    static bool BackKeyDown();
    static void SetMultiTouchEnabled(bool enabled);
};

// The drawable area in pixels.
class Screen {
public:
    static int Width();
    static int Height();
};

}  // namespace engine
