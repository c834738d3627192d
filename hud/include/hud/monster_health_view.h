#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/subscription.h"

namespace engine {
class Graphic;
class Image;
class RichText;
}  // namespace engine

namespace tessaro {

struct LevelData;

// The target's health bar and its numbers, current over initial, shown at
// a scale drawn anew for every level.
class MonsterHealthView : public engine::Behaviour {
public:
    engine::Ref<engine::Image> healthView;
    engine::Ref<engine::RichText> amountText;
    // Faded on pause; filled once, at the first pause change.
    std::vector<engine::Ref<engine::Graphic>> graphics;
    std::int32_t initialHealth = 0;
    std::int32_t multiplier = 1;

    static constexpr float FillTime = 0.5f;
    static constexpr float PauseFadeTime = 0.3f;

    void GameManager_LevelCreated(const LevelData& levelData);
    void ReloadView(std::int32_t health);
    void OnPauseStateChanged(bool state);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription levelSubscription;
    engine::Subscription healthSubscription;
    engine::Subscription pauseSubscription;
};

}  // namespace tessaro
