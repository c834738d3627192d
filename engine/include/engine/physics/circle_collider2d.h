#pragma once

#include "engine/physics/collider2d.h"

namespace engine {

// A disk. Under a non-uniform scale it takes the larger of the two.
class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() = default;

    // Its own radius; the world radius is this times the object's scale.
    float Radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void BuildShape(Vector2 scale, std::vector<ShapePiece2D>& pieces) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
