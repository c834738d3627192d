/*
 * Turns a box collider's size and offset into one scaled piece.
 */
#include "engine/physics/box_collider2d.h"

#include <cmath>

namespace engine {

void BoxCollider2D::SetSize(Vector2 size) {
    if (size == size_) return;
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::BuildShape(Vector2 scale, std::vector<ShapePiece2D>& pieces) const {
    // Half extents, kept positive under mirroring: size 2 at scale -3 gives 3.
    const Vector2 half{std::abs(size_.x * scale.x) * 0.5f, std::abs(size_.y * scale.y) * 0.5f};
    if (!(half.x > 0.0f) || !(half.y > 0.0f)) return;
    const Vector2 centre{Offset().x * scale.x, Offset().y * scale.y};
    pieces.push_back({ShapePiece2D::Kind::Box, centre, half, 0.0f});
}

}  // namespace engine
