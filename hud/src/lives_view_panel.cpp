/*
 * Keeps a row of life views in step with the number of lives. While enabled, each lives update
 * goes to ReloadLivesView, which has the row extended when it is too short and then sets the state
 * of its slots. Slots are kept for reuse and not removed here.
 */
#include "hud/lives_view_panel.h"

#include <algorithm>

#include "core/data.h"
#include "engine/core/scene_object.h"
#include "engine/core/template.h"
#include "hud/life_view.h"

namespace tessaro {

void LivesViewPanel::OnEnable() {
    subscription =
        Data::OnLivesUpdated.Subscribe([this](std::int32_t lives) { ReloadLivesView(lives); });
}

void LivesViewPanel::OnDisable() { subscription.End(); }

void LivesViewPanel::ReloadLivesView(std::int32_t movesCount) {
    if (static_cast<std::int32_t>(livesViews.size()) < movesCount) CreateLivesView(movesCount);
    // With 3 slots and a count of 2, slots 0 and 1 are on and slot 2 is off.
    for (std::size_t i = 0; i < livesViews.size(); ++i) {
        if (livesViews[i]) livesViews[i]->SetState(static_cast<std::int32_t>(i) < movesCount);
    }
}

void LivesViewPanel::CreateLivesView(std::int32_t movesCount) {
    for (const auto& slot : livesViews) {
        if (slot) slot->sceneObject().SetActive(false);
    }
    // Old slots come back first and only the shortfall is made: going from 3 to 5 reactivates 0 to
    // 2 and instantiates 3 and 4.
    for (std::int32_t a = 0; a < movesCount; ++a) {
        engine::Ref<LifeView> slot;
        if (a < static_cast<std::int32_t>(livesViews.size())) {
            slot = livesViews[static_cast<std::size_t>(a)];
            if (slot) slot->sceneObject().SetActive(true);
        } else if (liveViewTemplate) {
            engine::Transform* parent = container ? &container->transform() : &transform();
            engine::SceneObject& made = engine::Instantiate(
                *liveViewTemplate, engine::Vector3::Zero(), engine::Quaternion::Identity(), parent);
            slot = made.GetComponent<LifeView>();
            livesViews.push_back(slot);
        }
        // Each slot in turn goes to the front: the row ends in reverse order.
        if (slot) slot->transform().SetAsFirstSibling();
    }
}

engine::SceneObject* LivesViewPanel::GetLatestLostLifeView() const {
    // An empty row would give std::clamp the bounds 0 and -1, which it does not allow.
    if (livesViews.empty()) return nullptr;
    // With 3 slots, 3 lives give index 2, and 0 lives are held at index 0.
    const auto index = static_cast<std::size_t>(std::clamp<std::int32_t>(
        Data::LivesCount() - 1, 0, static_cast<std::int32_t>(livesViews.size()) - 1));
    return livesViews[index] ? &livesViews[index]->sceneObject() : nullptr;
}

}  // namespace tessaro
