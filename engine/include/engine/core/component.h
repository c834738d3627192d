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

protected:
    // Right after the component is attached to its object, before any
    // lifecycle call: engine components register themselves here.
    virtual void OnAttached() {}

private:
    friend class SceneObject;
    SceneObject* owner_ = nullptr;
};

}  // namespace engine
