/*
 * Ties a collider to the physics world: OnAttached registers it, the destructor takes it out, and
 * the setters tell the world what to look at again, skipping values that are already set.
 */
#include "engine/physics/collider2d.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

Collider2D::~Collider2D() {
    if (world_) world_->Remove(*this);
}

void Collider2D::OnAttached() {
    world_ = &Runtime::Current().Physics();
    world_->Add(*this);
}

void Collider2D::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Enabled again later, it starts afresh: no sweep from where it was.
    if (world_) world_->Forget(*this);
}

void Collider2D::SetIsTrigger(bool isTrigger) {
    if (isTrigger == isTrigger_) return;
    isTrigger_ = isTrigger;
    if (world_) {
        // Pairs remembered from its old role, trigger or solid, must not carry over into the new
        // one.
        world_->Forget(*this);
        world_->ShapeChanged(*this);
    }
}

void Collider2D::SetOffset(Vector2 offset) {
    if (offset == offset_) return;
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::ShapeChanged() {
    if (world_) world_->ShapeChanged(*this);
}

}  // namespace engine
