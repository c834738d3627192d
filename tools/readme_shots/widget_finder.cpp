/*
 * Turns an object name into a point to tap: one function searches the scenes for the widget, the
 * other projects its position through the main camera. Both give an empty result instead of
 * failing, so callers must check each step.
 */
#include "readme_shots/widget_finder.h"

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace readme_shots {

engine::SceneObject* FindShownWidget(const std::string& name) {
    engine::Runtime& runtime = engine::Runtime::Current();
    for (const engine::Scene* scene : {&runtime.PersistentScene(), &runtime.ActiveScene()}) {
        for (engine::Transform* root : scene->Roots()) {
            for (auto* rect :
                 root->sceneObject().GetComponentsInChildren<engine::RectTransform>(false)) {
                if (rect->sceneObject().Name() == name) return &rect->sceneObject();
            }
        }
    }
    return nullptr;
}

std::optional<engine::Vector2> ScreenPointOf(const engine::SceneObject& widget) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return std::nullopt;
    // Uses the transform's own position, whatever the rectangle's size, and drops the depth.
    const engine::Vector3 screen = camera->WorldToScreenPoint(widget.transform().Position());
    return engine::Vector2{screen.x, screen.y};
}

}  // namespace readme_shots
