#pragma once

#include <functional>
#include <string>

#include "engine/core/quaternion.h"
#include "engine/core/vector3.h"

namespace engine {

class SceneObject;
class Transform;

// A stored scene object: a named builder that makes a fresh object tree each
// time it is instantiated, with the pose the template itself stands at. The
// builder fills the root it is handed (children, components, local scale);
// the root's position and rotation are the instantiation's.
class Template {
public:
    using Builder = std::function<void(SceneObject& root)>;

    Template(std::string name, Builder builder, Vector3 position = {},
             Quaternion rotation = Quaternion::Identity())
        : name_(std::move(name)),
          builder_(std::move(builder)),
          position_(position),
          rotation_(rotation) {}

    const std::string& Name() const { return name_; }
    Vector3 Position() const { return position_; }
    Quaternion Rotation() const { return rotation_; }
    void Build(SceneObject& root) const { builder_(root); }

private:
    std::string name_;
    Builder builder_;
    Vector3 position_;
    Quaternion rotation_;
};

// Makes the template's tree: Awake runs on every behaviour of the tree, then
// OnEnable on those of active objects, before it returns. Under a parent, the
// given world pose is kept.
SceneObject& Instantiate(const Template& original);
SceneObject& Instantiate(const Template& original, Vector3 position, Quaternion rotation,
                         Transform* parent = nullptr);

}  // namespace engine
