/*
 * Makes a live object from a template: the root is created and given its world pose first, then
 * Build fills it in, all within one BuildScope.
 */
#include "engine/core/template.h"

#include "engine/core/scene_object.h"

namespace engine {

SceneObject& Instantiate(const Template& original) {
    return Instantiate(original, original.Position(), original.Rotation());
}

SceneObject& Instantiate(const Template& original, Vector3 position, Quaternion rotation,
                         Transform* parent) {
    BuildScope scope;
    SceneObject& root = CreateObject(original.Name(), parent);
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    original.Build(root);
    return root;
}

}  // namespace engine
