#include "hud/monster_health_view.h"

#include <string>

#include "core/data.h"
#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rich_text.h"
#include "hud/pause_panel.h"
#include "motion/lerp_extensions.h"

namespace tessaro {

void MonsterHealthView::OnEnable() {
    levelSubscription = Data::OnLevelCreated.Subscribe(
        [this](const LevelData& level) { GameManager_LevelCreated(level); });
    healthSubscription =
        Data::OnMonsterHealthUpdated.Subscribe([this](std::int32_t health) { ReloadView(health); });
    pauseSubscription =
        PausePanel::OnStateChanged.Subscribe([this](bool state) { OnPauseStateChanged(state); });
}

void MonsterHealthView::OnDisable() {
    levelSubscription.End();
    healthSubscription.End();
    pauseSubscription.End();
}

void MonsterHealthView::GameManager_LevelCreated(const LevelData& /*levelData*/) {
    initialHealth = Data::EnemyHealth();
    // After all the level builder's draws, so part of the shared sequence.
    multiplier = Data::GetRandomNumber(1, 99);
    ReloadView(initialHealth);
}

void MonsterHealthView::ReloadView(std::int32_t health) {
    StopAllRoutines();
    // Before the first level there is no initial health: a full bar serves,
    // as the level's own update replaces it in the same frame.
    const float target =
        initialHealth > 0 ? static_cast<float>(health) / static_cast<float>(initialHealth) : 1.0f;
    if (healthView) {
        const float from = healthView->FillAmount();
        // The view, not a copy of its reference: small enough to allocate nothing.
        StartRoutine(LerpExtensions::Lerp(this, from, target, FillTime, [this](float fill) {
            if (healthView) healthView->SetFillAmount(fill);
        }));
    }
    if (amountText) {
        amountText->SetText(std::to_string(health * multiplier) + "/" +
                            std::to_string(initialHealth * multiplier));
    }
}

void MonsterHealthView::OnPauseStateChanged(bool state) {
    if (graphics.empty()) {
        for (engine::Graphic* graphic : sceneObject().GetComponentsInChildren<engine::Graphic>()) {
            graphics.emplace_back(graphic);
        }
    }
    for (const auto& graphic : graphics) {
        if (graphic) graphic->CrossFadeAlpha(state ? 0.0f : 1.0f, PauseFadeTime, true);
    }
}

}  // namespace tessaro
