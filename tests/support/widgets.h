#pragma once

#include <string>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace testing_support {

// A widget by its object's name: in the objects kept across loads, then in
// the active scene, the first in hierarchy order; hidden ones too unless
// `shownOnly`. Nothing when there is none.
inline engine::SceneObject* FindWidget(const std::string& name, bool shownOnly = false) {
    for (const engine::Scene* scene : {&engine::Runtime::Current().PersistentScene(),
                                       &engine::Runtime::Current().ActiveScene()}) {
        for (engine::Transform* root : scene->Roots()) {
            for (auto* rect :
                 root->sceneObject().GetComponentsInChildren<engine::RectTransform>(!shownOnly)) {
                if (rect->sceneObject().Name() == name) return &rect->sceneObject();
            }
        }
    }
    return nullptr;
}

// Taps the widget where it shows on the screen, as a player would; false
// when there is no such widget.
inline bool TapWidget(engine::HeadlessBackend& backend, const std::string& name,
                      bool shownOnly = false) {
    const engine::SceneObject* widget = FindWidget(name, shownOnly);
    if (!widget) return false;
    const auto screen = engine::Camera::Main()->WorldToScreenPoint(widget->transform().Position());
    backend.Tap({screen.x, screen.y});
    return true;
}

}  // namespace testing_support
