#pragma once

#include "engine/core/ref.h"
#include "infra/singleton.h"

namespace engine {
class Image;
}

namespace tessaro {

// The touch shield: a full-screen image that, while enabled, catches every
// tap, so none reaches the match beneath (a tap over the UI never throws).
class OverUiPanel : public Singleton<OverUiPanel> {
public:
    engine::Ref<engine::Image> view;

    void Show();
    // Nothing in the game calls it: the shield stays up until the scene is left.
    void Hide();
    bool IsShown() const;
};

}  // namespace tessaro
