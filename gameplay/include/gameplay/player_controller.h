#pragma once

#include "core/data.h"
#include "engine/core/event.h"
#include "engine/core/subscription.h"
#include "infra/singleton.h"

namespace tessaro {

// Mirrors the game state as a player state.
class PlayerController : public Singleton<PlayerController> {
public:
    Data::PlayerState playerState = Data::PlayerState::Prepare;
    // Raised when the player state changes; nothing in the game listens.
    static inline engine::Event<Data::PlayerState> PlayerStateChanged;

    void PlayerPrepare() { SetPlayerState(Data::PlayerState::Prepare); }
    void PlayerLiving() { SetPlayerState(Data::PlayerState::Living); }
    void PlayerDie() { SetPlayerState(Data::PlayerState::Die); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void GameManager_GameStateChanged(Data::GameState state);
    void SetPlayerState(Data::PlayerState state);

    engine::Subscription subscription;
};

}  // namespace tessaro
