#pragma once

#include <typeinfo>

#include "engine/core/component_class.h"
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

    // The record of its class (see ComponentCast).
    ComponentClass& Class() const {
        if (!class_) class_ = &ComponentClass::Of(typeid(*this));
        return *class_;
    }

protected:
    // Right after the component is attached to its object, before any
    // lifecycle call: engine components register themselves here.
    virtual void OnAttached() {}

private:
    friend class SceneObject;
    SceneObject* owner_ = nullptr;
    // What typeid says of it, which never changes once it is made.
    mutable ComponentClass* class_ = nullptr;
};

}  // namespace engine
