/*
 * Turns game states into player actions while enabled and announces changes of the player's own
 * state.
 */
#include "gameplay/player_controller.h"

namespace tessaro {

void PlayerController::OnEnable() {
    subscription = Data::OnGameStateChanged.Subscribe(
        [this](Data::GameState state) { GameManager_GameStateChanged(state); });
}

void PlayerController::OnDisable() { subscription.End(); }

void PlayerController::GameManager_GameStateChanged(Data::GameState state) {
    switch (state) {
        case Data::GameState::Prepare: PlayerPrepare(); break;
        case Data::GameState::Playing: PlayerLiving(); break;
        case Data::GameState::GameOver: PlayerDie(); break;
        // The player stays as it is between two enemies.
        case Data::GameState::FinishState: break;
    }
}

void PlayerController::SetPlayerState(Data::PlayerState state) {
    // Setting the same state again raises nothing.
    if (state == playerState) return;
    playerState = state;
    // Raised after the store, so listeners find playerState already new.
    PlayerStateChanged.Raise(state);
}

}  // namespace tessaro
