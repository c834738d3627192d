#pragma once

#include "core/data.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/subscription.h"
#include "engine/core/vector2.h"

namespace engine {
class BoxCollider2D;
class Collider2D;
class SceneObject;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace tessaro {

// A knife the player throws. It decides at the throw, by three rays straight
// up, whether it will stick in the target or strike something stuck on it,
// flies there, and reports to the match controller.
class DynamicKnifeController : public engine::Behaviour {
public:
    engine::Ref<engine::Rigidbody2D> mainRigidbody2D;
    engine::Ref<engine::BoxCollider2D> mainBoxCollider2D;
    engine::Ref<engine::SpriteRenderer> view;
    // Impulse and spin when the target breaks: 8 and 7, or 25 and 15 for the
    // knife that emptied its health.
    float force = 0.0f;
    float torque = 0.0f;
    // The waiting position in world units.
    engine::Vector2 originalPos{0.0f, -7.0f};

    static constexpr float RegularForce = 8.0f;
    static constexpr float LatestForce = 25.0f;
    static constexpr float RegularTorque = 7.0f;
    static constexpr float LatestTorque = 15.0f;
    static constexpr float DestroyDelay = 2.0f;
    static constexpr float RayLength = 10.0f;
    static constexpr float StrikeSpin = 10.0f;
    static constexpr float StickDepth = 0.8f;
    static constexpr float PauseFadeTime = 0.3f;
    // How far out of sight a fallen knife must be before the match ends (a
    // tenth of the screen).
    static constexpr float OutOfSightMargin = 0.1f;

    void ReloadKnife();
    void MoveToOriginalPosition(float time);
    void MoveUp(float speed);

    bool IsUsed() const { return isUsed; }
    // Standing at its throwing position and not yet thrown.
    bool IsReadyToThrow() const { return !isUsed && atThrowingPosition && IsActiveAndEnabled(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void GameManager_GameStateChanged(Data::GameState state);
    void OnPauseStateChanged(bool state);
    engine::Routine MoveToOriginal(float time);
    // The flight holds the throw's ray hit: the point, the collider and its object.
    engine::Routine MovingUp(float speed, engine::Vector2 hitPoint,
                             engine::Ref<engine::Collider2D> hitCollider,
                             engine::Ref<engine::SceneObject> hitObject);
    engine::Routine PauseFade(bool state);
    engine::Routine PrepareForGameOver(bool isOutOfMoves);
    void PrepareForNextMove(bool destroy);

    engine::RoutineHandle onPauseStateChangedRoutine;
    bool isUsed = false;
    bool atThrowingPosition = false;
    engine::Subscription stateSubscription;
    engine::Subscription pauseSubscription;
    engine::Subscription knifeSubscription;
};

}  // namespace tessaro
