#pragma once

#include "support/saved_frame.h"

namespace platform::testing {

// The platform's screens' colours, as a saved frame shows them.
inline bool Orange(testing_support::Pixel p) {
    return p.r > 200 && p.g > 100 && p.g < 210 && p.b < 110;
}
inline bool Cyan(testing_support::Pixel p) { return p.b > 170 && p.g > 140 && p.r < 150; }
// The panels' violet body.
inline bool Violet(testing_support::Pixel p) {
    return p.b > 70 && p.b > p.g + 30 && p.r > p.g && p.r < 140;
}
inline bool Green(testing_support::Pixel p) {
    return p.g > 150 && p.g > p.r + 40 && p.g > p.b + 20;
}

}  // namespace platform::testing
