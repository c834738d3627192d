#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/data.h"
#include "core/ranged_int.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/subscription.h"
#include "gameplay/subtractive_random.h"

namespace engine {
class CircleCollider2D;
class Rigidbody2D;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace tessaro {

// The target: painted from two drawn colour pairs and a face, it turns in
// endless eased steps while the match plays, hops when a knife sticks, fades
// while paused and breaks apart when its health is gone.
class EnemyController : public engine::Behaviour {
public:
    // Whole degrees of each turn (upper bound excluded), and of the initial angle.
    RangedInt rotatingAngle{30, 180};
    std::vector<engine::Ref<engine::Rigidbody2D>> brokenPieces;
    std::vector<engine::Ref<engine::SpriteRenderer>> brokenPiecesRenderers;
    std::vector<std::shared_ptr<engine::Sprite>> faces;
    engine::Ref<engine::SpriteRenderer> bodyRenderer;
    engine::Ref<engine::SpriteRenderer> faceRenderer;
    engine::Ref<engine::CircleCollider2D> mainCircleCollider2D;

    static constexpr float Force = 10.0f;
    static constexpr float Torque = 5.0f;
    static constexpr float DestroyDelay = 2.0f;
    static constexpr float BouncingTime = 0.05f;
    static constexpr float BounceHeight = 0.1f;
    static constexpr float PauseFadeTime = 0.3f;

    // Starts a hop: 0.1 up and back in world space, 0.1 s in all.
    void BounceEnemy();

    // What this target drew, for match records.
    std::int32_t Seed() const { return seed; }
    float InitialAngle() const { return initialAngle; }
    std::int32_t FaceIndex() const { return faceIndex; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void GameManager_GameStateChanged(Data::GameState state);
    void OnPauseStateChanged(bool state);
    engine::Routine RotateEnemy();
    engine::Routine Bouncing();
    engine::Routine OnPauseStateChangedRoutine(bool state);
    engine::Routine PlayBrokenEffect();

    std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers;
    engine::RoutineHandle onPauseStateChangedRoutine;
    std::optional<SubtractiveRandom> rnd;
    std::int32_t seed = 0;
    float initialAngle = 0.0f;
    std::int32_t faceIndex = 0;
    engine::Subscription stateSubscription;
    engine::Subscription pauseSubscription;
};

}  // namespace tessaro
