/*
 * Makes an object under the given parent and positions it by copying the place's anchors, pivot,
 * size and position into a RectTransform added to it.
 */
#include "engine/ui/ui_place.h"

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

SceneObject& CreateWidget(const std::string& name, Transform* parent, const UiPlace& place) {
    SceneObject& object = CreateObject(name, parent);
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchorMin(place.anchorMin);
    rect.SetAnchorMax(place.anchorMax);
    rect.SetPivot(place.pivot);
    rect.SetSizeDelta(place.size);
    rect.SetAnchoredPosition(place.position);
    return object;
}

}  // namespace engine
