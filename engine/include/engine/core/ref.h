#pragma once

#include <memory>

#include "engine/core/object.h"

namespace engine {

// A reference that dies with its object: it reads empty from the moment the
// object is destroyed, though the object's memory lives to the end of the frame.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}              // NOLINT: a null reference converts implicitly
    Ref(T* object) : object_(object) {  // NOLINT: any live pointer converts implicitly
        if (object_) lifetime_ = object_->LifetimeToken();
    }
    Ref(T& object) : Ref(&object) {}  // NOLINT

    // The object, or nullptr once it has been destroyed.
    T* Get() const { return lifetime_ && lifetime_->alive ? object_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset() {
        object_ = nullptr;
        lifetime_.reset();
    }

    // Two references are equal when they name the same object, dead or alive.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(object_) == static_cast<const void*>(other.Raw());
    }
    const T* Raw() const { return object_; }

private:
    T* object_ = nullptr;
    std::shared_ptr<const Lifetime> lifetime_;
};

}  // namespace engine
