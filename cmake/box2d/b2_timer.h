// Box2D's profiling clock, compiled out: the world's step timed its phases
// with the time of day for figures this game never reads, seven clock reads
// an island. The same interface, doing nothing, inlined away.
#ifndef B2_TIMER_H
#define B2_TIMER_H

#include "b2_api.h"
#include "b2_settings.h"

class b2Timer {
public:
    b2Timer() {}
    void Reset() {}
    float GetMilliseconds() const { return 0.0f; }
};

#endif
