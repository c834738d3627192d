#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Image;
}

namespace tessaro {

// An image and the packaged picture meant for it, loaded only on request.
class StreamImageSetter : public engine::Behaviour {
public:
    engine::Ref<engine::Image> img;
    // Relative to the packaged data folder.
    std::string path;

    // Deliberately empty: callers set img and path and call it, and the image
    // keeps the sprite it was given.
    void Set() {}
    // Routine: shows the picture at `path` over img's own sprite.
    engine::Routine LoadAndSet();
};

}  // namespace tessaro
