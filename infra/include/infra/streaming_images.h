#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"

namespace engine {
class Sprite;
}

namespace tessaro {

// A slideshow of packaged pictures on the image of its own object, loaded
// once and shown in order or at random.
class StreamingImages : public engine::Behaviour {
public:
    // Seconds each picture stays.
    float delay = 0.2f;
    bool randomSprite = false;
    // Relative to the packaged data folder, in order.
    std::vector<std::string> paths;
    // Loaded from paths, in order, without the ones that failed.
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    bool initialized = false;

protected:
    void OnEnable() override;

private:
    engine::Routine Slideshow();
};

}  // namespace tessaro
