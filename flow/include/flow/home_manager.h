#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class SceneObject;
}

namespace tessaro {

// The home screen: what it shows on the first launch and after, and its buttons.
class HomeManager : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> changeKnifeTitleView;
    engine::Ref<engine::SceneObject> pellmorView;
    engine::Ref<engine::SceneObject> quillanView;
    engine::Ref<engine::SceneObject> tutorialButtonView;

    // The development switch: Play goes straight to a match, with no
    // tournament platform. Off unless the command line asks; device builds
    // never set it.
    static inline bool playWithoutPlatform = false;

    void OnPlayClick();
    void OnTryPellmorClick();
    void OnTryQuillanClick();

protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace tessaro
