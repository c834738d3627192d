#include "gameplay/fly_off.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace tessaro {

void FlyOff(engine::SceneObject& object, engine::Rigidbody2D* body, engine::Collider2D* collider,
            engine::Vector2 direction, float force, engine::Vector2 at, float torque,
            float removeAfter) {
    object.transform().SetParent(nullptr, true);
    if (collider) collider->SetEnabled(false);
    if (body) {
        body->SetBodyType(engine::RigidbodyType2D::Dynamic);
        body->AddForceAtPosition(direction * force, at, engine::ForceMode2D::Impulse);
        body->AddTorque(torque, engine::ForceMode2D::Impulse);
    }
    engine::Destroy(object, removeAfter);
}

}  // namespace tessaro
