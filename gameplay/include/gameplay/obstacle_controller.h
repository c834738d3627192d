#pragma once

#include "core/data.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/subscription.h"

namespace engine {
class EdgeCollider2D;
class Rigidbody2D;
}  // namespace engine

namespace tessaro {

// Something on the rim a thrown knife must not hit; it flies off radially
// when the target breaks.
class ObstacleController : public engine::Behaviour {
public:
    engine::Ref<engine::EdgeCollider2D> mainCollider2D;
    engine::Ref<engine::Rigidbody2D> mainRigidbody2D;

    static constexpr float Force = 6.0f;
    static constexpr float Torque = 10.0f;
    static constexpr float DestroyDelay = 2.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void GameManager_GameStateChanged(Data::GameState state);
    engine::Subscription subscription;
};

}  // namespace tessaro
