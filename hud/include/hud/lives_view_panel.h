#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/subscription.h"

namespace engine {
class SceneObject;
class Template;
}  // namespace engine

namespace tessaro {

class LifeView;

// The row of life slots, following the lives count.
class LivesViewPanel : public engine::Behaviour {
public:
    // Parent of the slots: a layout that places them in sibling order.
    engine::Ref<engine::SceneObject> container;
    const engine::Template* liveViewTemplate = nullptr;
    // The slots made so far, in creation order; never removed.
    std::vector<engine::Ref<LifeView>> livesViews;

    void ReloadLivesView(std::int32_t movesCount);
    void CreateLivesView(std::int32_t movesCount);
    // The slot of the last life held, which a won life flies to.
    engine::SceneObject* GetLatestLostLifeView() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription subscription;
};

}  // namespace tessaro
