/*
 * Turns a line of points into segments between neighbours: 4 distinct points give 3, and fewer
 * than 2 give none.
 */
#include "engine/physics/edge_collider2d.h"

#include <utility>

namespace engine {

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void EdgeCollider2D::BuildShape(Vector2 scale, std::vector<ShapePiece2D>& pieces) const {
    // The offset is added before scaling, so it scales along with the points.
    const auto place = [&](Vector2 p) {
        return Vector2{(p.x + Offset().x) * scale.x, (p.y + Offset().y) * scale.y};
    };
    for (std::size_t i = 1; i < points_.size(); ++i) {
        const Vector2 a = place(points_[i - 1]);
        const Vector2 b = place(points_[i]);
        if (a == b) continue;
        pieces.push_back({ShapePiece2D::Kind::Segment, a, b, 0.0f});
    }
}

}  // namespace engine
