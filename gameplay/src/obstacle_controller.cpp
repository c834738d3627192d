/*
 * Watches the game state while enabled and sends the obstacle flying off the target when the state
 * turns to FinishState.
 */
#include "gameplay/obstacle_controller.h"

#include "engine/core/scene_object.h"
#include "engine/physics/edge_collider2d.h"
#include "gameplay/fly_off.h"

namespace tessaro {

void ObstacleController::OnEnable() {
    subscription = Data::OnGameStateChanged.Subscribe(
        [this](Data::GameState state) { GameManager_GameStateChanged(state); });
}

// The callback holds a bare this, so it must not outlive the component.
void ObstacleController::OnDisable() { subscription.End(); }

void ObstacleController::GameManager_GameStateChanged(Data::GameState state) {
    if (state != Data::GameState::FinishState) return;
    FlyOff(sceneObject(), mainRigidbody2D.Get(), mainCollider2D.Get(), Force, Torque, DestroyDelay);
}

}  // namespace tessaro
