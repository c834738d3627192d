#pragma once

#include <string>

namespace engine {
class CanvasGroup;
class SceneObject;
class Transform;
}  // namespace engine

namespace tessaro {
class TutorialPanel;
}

namespace tessaro::scenes {

// A hidden popup over the screen: a dimming shield and a tall panel. Its
// root stays inactive until the caller has wired its behaviour and shows it.
struct Popup {
    engine::SceneObject& root;
    engine::CanvasGroup& group;
    engine::Transform& panel;
};
Popup MakePopup(engine::Transform& parent, const std::string& name);
// A random sky behind the world, darkened towards the bottom so the
// buttons and the HUD read on any of them.
void MakeBackdrop();
// The tutorial popup, hidden, with its three slides; and the swipe detector
// that pages it.
TutorialPanel& BuildTutorialPanel(engine::Transform& parent);

}  // namespace tessaro::scenes
