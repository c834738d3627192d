#include "hud/swipe_detector.h"

#include <cmath>

#include "engine/input/input.h"

namespace tessaro {

void SwipeDetector::RestoreInitialState() {
    OnSwipe.Clear();
    OnSwipe.SubscribeForever([](const SwipeData&) {});
    OnSwipeFailed.Clear();
    OnSwipeFailed.SubscribeForever([] {});
}

void SwipeDetector::Update() {
    // The press is taken first, so a press and release in one frame measure nothing.
    if (engine::Input::PointerDown()) {
        fingerUpPosition = engine::Input::PointerPosition();
        fingerDownPosition = engine::Input::PointerPosition();
    }
    if (engine::Input::PointerUp()) {
        fingerDownPosition = engine::Input::PointerPosition();
        DetectSwipe();
    }
}

void SwipeDetector::DetectSwipe() {
    const float dx = fingerDownPosition.x - fingerUpPosition.x;
    const float dy = fingerDownPosition.y - fingerUpPosition.y;
    const float horizontal = std::abs(dx);
    const float vertical = std::abs(dy);
    if (vertical <= minDistanceForSwipe && horizontal <= minDistanceForSwipe) {
        OnSwipeFailed.Raise();
        return;
    }
    SwipeData swipe;
    // fingerUpPosition still holds the press, fingerDownPosition the release.
    swipe.StartPosition = fingerUpPosition;
    swipe.EndPosition = fingerDownPosition;
    // A perfect diagonal counts as sideways: the tutorial's slides follow sideways swipes.
    if (vertical > horizontal) {
        swipe.Direction = dy > 0.0f ? SwipeDirection::Up : SwipeDirection::Down;
    } else {
        swipe.Direction = dx > 0.0f ? SwipeDirection::Right : SwipeDirection::Left;
    }
    OnSwipe.Raise(swipe);
    fingerUpPosition = fingerDownPosition;
}

}  // namespace tessaro
