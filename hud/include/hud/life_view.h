#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Image;
}

namespace tessaro {

// One life slot: the held picture or the lost one.
class LifeView : public engine::Behaviour {
public:
    engine::Ref<engine::Image> lifeEnabledView;
    engine::Ref<engine::Image> lifeDisabledView;

    void SetState(bool state);

protected:
    void Awake() override { SetState(true); }
};

}  // namespace tessaro
