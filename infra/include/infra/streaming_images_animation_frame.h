#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace tessaro {

// One step of a streamed animation: several images set at once, then held.
struct StreamingImagesAnimationFrame {
    struct FrameItem {
        std::string name{};
        engine::Ref<engine::Image> view{};
        // Relative to the packaged data folder.
        std::string path{};
        // Filled by the animator's load.
        std::shared_ptr<engine::Sprite> sprite{};
    };

    std::string name{};
    // Seconds the frame stays.
    float duration = 0.0f;
    std::vector<FrameItem> items{};
};

}  // namespace tessaro
