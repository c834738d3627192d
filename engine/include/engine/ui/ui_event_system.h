#pragma once

namespace engine {

// Turns the pointer into button clicks. Process() runs each frame right after
// input is read: on the pointer going down it finds the topmost UI target
// under it (UIRaycastAll's first); when that is a graphic of a button's
// object or of its descendants, and the button can be clicked, the button is
// pressed. On the pointer coming up the pressed button is clicked if the
// pointer is still over it. A target above the buttons (a shield, a modal
// backdrop) keeps them from being pressed.
class UIEventSystem {
public:
    static void Process();
};

}  // namespace engine
