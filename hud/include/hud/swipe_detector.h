#pragma once

#include "engine/core/event.h"
#include "engine/core/vector2.h"
#include "hud/swipe_data.h"
#include "infra/singleton.h"

namespace tessaro {

// Turns a press and release of the primary pointer into a swipe along the
// axis it moved most, or a failed one when it barely moved.
class SwipeDetector : public Singleton<SwipeDetector> {
public:
    // Where the pointer went down, then where it came up.
    engine::Vector2 fingerDownPosition;
    // Where the pointer went down; caught up with the release after a swipe.
    engine::Vector2 fingerUpPosition;
    // Pixels a gesture must exceed along one axis to count.
    float minDistanceForSwipe = 200.0f;

    // Once per detected swipe; the record is valid for the duration of the call.
    static inline engine::Event<const SwipeData&> OnSwipe = [] {
        engine::Event<const SwipeData&> event;
        event.SubscribeForever([](const SwipeData&) {});
        return event;
    }();
    // On a release that moved too little to be a swipe (a tap, among others).
    static inline engine::Event<> OnSwipeFailed = [] {
        engine::Event<> event;
        event.SubscribeForever([] {});
        return event;
    }();

    // Back to the do-nothing subscribers of process start. Only tests need this.
    static void RestoreInitialState();

protected:
    void Update() override;

private:
    void DetectSwipe();
};

}  // namespace tessaro
