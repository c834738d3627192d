#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "infra/type_name.h"

namespace tessaro {

// Base of the behaviours a scene holds once and other code reaches without
// a reference. It never creates its object and never refuses a second one:
// the first active one the engine finds is the instance while it lives.
template <class T>
class Singleton : public engine::Behaviour {
public:
    // The scene's T, or nullptr (with a warning) when there is none.
    static T* Instance() {
        if (T* live = instance.Get()) return live;
        instance = engine::FindFirstObjectByType<T>();
        if (!instance) {
            engine::Log::Warning("infra", "An instance of " + TypeName<T>() +
                                              " is needed in the scene, but there is none.");
        }
        return instance.Get();
    }

private:
    // A reference to an object the engine destroyed reads as none.
    static inline engine::Ref<T> instance;
};

}  // namespace tessaro
