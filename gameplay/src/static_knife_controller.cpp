/*
 * Keeps a static knife on the target until the game state turns to FinishState, then hands it to
 * FlyOff.
 */
#include "gameplay/static_knife_controller.h"

#include "engine/core/scene_object.h"
#include "engine/physics/box_collider2d.h"
#include "gameplay/fly_off.h"

namespace tessaro {

void StaticKnifeController::OnEnable() {
    subscription = Data::OnGameStateChanged.Subscribe(
        [this](Data::GameState state) { GameManager_GameStateChanged(state); });
}

void StaticKnifeController::OnDisable() { subscription.End(); }

void StaticKnifeController::GameManager_GameStateChanged(Data::GameState state) {
    if (state != Data::GameState::FinishState) return;
    // Body and collider go over as plain pointers; FlyOff skips whichever is null.
    FlyOff(sceneObject(), mainRigidbody2D.Get(), mainBoxCollider2D.Get(), Force, Torque,
           DestroyDelay);
}

}  // namespace tessaro
