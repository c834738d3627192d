#pragma once

#include "engine/physics/collider2d.h"

namespace engine {

// A rectangle aligned with its object's axes.
class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() = default;

    // Its own width and height; the world size is this times the object's scale.
    Vector2 Size() const { return size_; }
    void SetSize(Vector2 size);

protected:
    void BuildShape(Vector2 scale, std::vector<ShapePiece2D>& pieces) const override;

private:
    Vector2 size_{1.0f, 1.0f};
};

}  // namespace engine
