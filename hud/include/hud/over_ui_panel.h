#pragma once

#include "engine/ui/ui_raycast.h"
#include "infra/singleton.h"

namespace tessaro {

// The touch shield: while shown it catches every tap, so none reaches the
// match beneath (a tap over the UI never throws).
class OverUiPanel : public Singleton<OverUiPanel>, public engine::UIRaycastTarget {
public:
    void Show() { shown = true; }
    void Hide() { shown = false; }
    bool IsShown() const { return shown; }

    bool RaycastHit(engine::Vector2 /*screenPosition*/) const override { return shown; }
    int RaycastOrder() const override { return 1000; }

private:
    bool shown = false;
};

}  // namespace tessaro
