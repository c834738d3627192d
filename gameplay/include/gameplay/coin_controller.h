#pragma once

#include <vector>

#include "core/data.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/subscription.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace tessaro {

// A bonus item on the rim: the knife that passes through it takes its bonus
// to the target, and the item bursts.
class CoinController : public engine::Behaviour {
public:
    Data::BonusType bonusType = Data::BonusType::Life;
    engine::Ref<engine::Rigidbody2D> mainRigidbody2D;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::Collider2D> mainCollider2D;
    std::vector<engine::Ref<engine::Rigidbody2D>> coinPieces;

    static constexpr float Force = 10.0f;
    static constexpr float Torque = 3.0f;
    static constexpr float DestroyDelay = 2.0f;
    static constexpr float PieceForce = 8.0f;
    static constexpr float PieceTorque = 4.0f;
    static constexpr float RewardForceMin = 20.0f;
    static constexpr float RewardForceMax = 40.0f;

    // The reward flight: up, burst at the top. Open to bindings on templates.
    void PlayRewardCoinsEffect();

    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void GameManager_GameStateChanged(Data::GameState state);
    void ProcessCoinPieces();
    engine::Routine RewardingCoinsEffect();
    engine::Subscription subscription;
};

}  // namespace tessaro
