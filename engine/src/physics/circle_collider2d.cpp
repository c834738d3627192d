/*
 * Turns a circle collider's radius and offset into one scaled disk.
 */
#include "engine/physics/circle_collider2d.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::BuildShape(Vector2 scale, std::vector<ShapePiece2D>& pieces) const {
    // A disk stays round, so the larger scale wins: radius 0.5 at (2, -3) gives 1.5.
    const float radius = radius_ * std::max(std::abs(scale.x), std::abs(scale.y));
    if (!(radius > 0.0f)) return;
    const Vector2 centre{Offset().x * scale.x, Offset().y * scale.y};
    pieces.push_back({ShapePiece2D::Kind::Disk, centre, {}, radius});
}

}  // namespace engine
