#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/vector2.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/shape_piece2d.h"

namespace engine {

class Rigidbody2D;

// A shape of its object. Its size fields are its own; its shape in the world
// is that size times the object's world (lossy) scale, rebuilt when the scale
// changes. It is a shape of the Rigidbody2D on its own object, or, with none,
// of an implicit static body of its own that follows the object's transform.
// It counts only while alive, enabled and on an object active in hierarchy.
//
// A trigger has no Box2D fixture: rays never meet it, bodies pass through it,
// and the physics world reports solid colliders entering it.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    void SetIsTrigger(bool isTrigger);
    // The shape's centre, in the object's local space.
    Vector2 Offset() const { return offset_; }
    void SetOffset(Vector2 offset);

protected:
    Collider2D() = default;
    void OnAttached() override;
    // Subclasses call this when their size fields change.
    void ShapeChanged();
    // Appends the convex parts of the shape, offset included, in the
    // object's frame, sized by `scale`. Parts with no extent are left out.
    virtual void BuildShape(Vector2 scale, std::vector<ShapePiece2D>& pieces) const = 0;

private:
    friend class PhysicsWorld;

    bool enabled_ = true;
    bool isTrigger_ = false;
    Vector2 offset_;

    PhysicsWorld* world_ = nullptr;
    PhysicsWorld::ColliderRecord* record_ = nullptr;
};

}  // namespace engine
