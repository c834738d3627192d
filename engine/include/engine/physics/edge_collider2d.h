#pragma once

#include <vector>

#include "engine/physics/collider2d.h"

namespace engine {

// A chain of segments through its points, two-sided; it encloses no area.
class EdgeCollider2D : public Collider2D {
public:
    EdgeCollider2D() = default;

    // In the object's local space, before the offset and the scale.
    void SetPoints(std::vector<Vector2> points);

protected:
    void BuildShape(Vector2 scale, std::vector<ShapePiece2D>& pieces) const override;

private:
    std::vector<Vector2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

}  // namespace engine
