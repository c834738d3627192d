#pragma once

#include "engine/core/object.h"

namespace engine {

class SceneObject;
class Transform;

// Anything attached to a scene object. The object owns it.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    SceneObject& sceneObject() const { return *owner_; }
    Transform& transform() const;

    // The first component of type T on the same object, or nullptr.
    template <class T>
    T* GetComponent() const;

private:
    friend class SceneObject;
    SceneObject* owner_ = nullptr;
};

}  // namespace engine
