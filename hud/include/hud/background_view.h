#pragma once

#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Sprite;
}

namespace tessaro {

class StreamImageSetter;

// Puts a background drawn at random from its list on the setter's image.
class BackgroundView : public engine::Behaviour {
public:
    // Its img is the background image.
    engine::Ref<StreamImageSetter> streamImageSetter;
    std::vector<std::shared_ptr<engine::Sprite>> backgrounds;

protected:
    void Awake() override;
};

}  // namespace tessaro
