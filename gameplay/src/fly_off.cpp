/*
 * Throws an object off the enemy: away from its centre, free of its parent, spinning, and
 * destroyed after a delay.
 */
#include "gameplay/fly_off.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "gameplay/game_manager.h"

namespace tessaro {

void FlyOff(engine::SceneObject& object, engine::Rigidbody2D* body, engine::Collider2D* collider,
            float force, float torque, float removeAfter) {
    const GameManager* manager = GameManager::Instance();
    const engine::Vector2 centre =
        manager ? manager->EnemyPosition().XY() : engine::Vector2::Zero();
    // With the enemy at (1, 0) and the object at (3, 0) this is (1, 0), so the object goes right.
    const engine::Vector2 direction = (object.transform().Position().XY() - centre).Normalized();
    object.transform().SetParent(nullptr, true);
    // Off, so that the object hits nothing on its way out.
    if (collider) collider->SetEnabled(false);
    if (body) {
        body->SetBodyType(engine::RigidbodyType2D::Dynamic);
        body->AddForceAtPosition(direction * force, centre, engine::ForceMode2D::Impulse);
        body->AddTorque(torque, engine::ForceMode2D::Impulse);
    }
    engine::Destroy(object, removeAfter);
}

}  // namespace tessaro
