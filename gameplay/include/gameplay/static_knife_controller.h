#pragma once

#include "core/data.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/subscription.h"

namespace engine {
class BoxCollider2D;
class Rigidbody2D;
}  // namespace engine

namespace tessaro {

// A knife already stuck in the target when it is built: a thrown knife must
// not hit it. It flies off radially when the target breaks.
class StaticKnifeController : public engine::Behaviour {
public:
    engine::Ref<engine::Rigidbody2D> mainRigidbody2D;
    engine::Ref<engine::BoxCollider2D> mainBoxCollider2D;

    static constexpr float Torque = 7.0f;
    static constexpr float Force = 8.0f;
    static constexpr float DestroyDelay = 2.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void GameManager_GameStateChanged(Data::GameState state);
    engine::Subscription subscription;
};

}  // namespace tessaro
