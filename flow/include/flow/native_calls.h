#pragma once

namespace tessaro {

// Calls into the device's own code.
class NativeCalls {
public:
    NativeCalls() = delete;

    // Haptic feedback of the given strength; this build has none to give.
    static void Vibrate(int level);
};

}  // namespace tessaro
