#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/subscription.h"

namespace engine {
class Image;
}

namespace tessaro {

// Shows the chosen knife, and its glow, wherever it stands on screen.
class SelectedKnifeView : public engine::Behaviour {
public:
    engine::Ref<engine::Image> view;
    engine::Ref<engine::Image> flareView;

    void ReloadData();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription subscription;
};

}  // namespace tessaro
