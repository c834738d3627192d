#include "assetgen/art_kit.h"
#include "assetgen/noise.h"
#include "assetgen/target_art.h"

namespace assetgen {
namespace {

constexpr float Reach = TargetRadius + 30.0f;

// A crack from the centre outwards along a direction, zigzagging about it.
// Neighbouring pieces share a crack, so they fit back together.
std::vector<Vec2> Crack(Vec2 direction, std::uint64_t seed) {
    Random random(seed);
    std::vector<Vec2> points{{0.0f, 0.0f}};
    const Vec2 across = Perp(direction);
    float side = 1.0f;
    for (float along = 14.0f; along < Reach; along += random.Between(9.0f, 30.0f)) {
        side = -side;
        points.push_back(direction * along + across * (side * random.Between(1.0f, 7.0f)));
    }
    points.push_back(direction * Reach);
    return points;
}

// The quarter's outline around the body centre: out along one crack, round
// beyond the rim, back along the other.
Shape Quarter(bool right, bool bottom) {
    const std::vector<Vec2> vertical = Crack({0.0f, bottom ? 1.0f : -1.0f}, bottom ? 11 : 7);
    const std::vector<Vec2> horizontal = Crack({right ? 1.0f : -1.0f, 0.0f}, right ? 5 : 3);
    std::vector<Vec2> outline = vertical;
    outline.push_back({right ? Reach : -Reach, bottom ? Reach : -Reach});
    for (auto it = horizontal.rbegin(); it != horizontal.rend(); ++it) outline.push_back(*it);
    return Polygon(outline);
}

}  // namespace

Canvas TargetPiece(int index) {
    const bool right = index % 2 == 1;
    const bool bottom = index >= 2;
    const float size = static_cast<float>(TargetPieceSize);
    const float inset = TargetPieceInset;
    const Vec2 centre{right ? inset : size - inset, bottom ? inset : size - inset};
    Canvas canvas(TargetPieceSize, TargetPieceSize);
    PaintTargetBody(canvas, centre);
    const Shape piece = Moved(Quarter(right, bottom), centre);
    const Shape body = Circle(centre, TargetRadius - 1.0f);
    canvas.Fill(Invert(piece), Grey(1.0f), {.blend = Blend::Erase});
    // The broken face shows the body's thickness in shadow, then an outline
    // like the rim's closes the shape.
    canvas.Fill(Intersect(Subtract(piece, Grow(piece, -9.0f)), body), Grey(0.58f),
                {.blend = Blend::Atop});
    canvas.Fill(Intersect(Subtract(piece, Grow(piece, -3.0f)), body), Grey(0.45f),
                {.blend = Blend::Atop});
    canvas.Fill(Intersect(Outline(piece, 2.0f), Circle(centre, TargetRadius)), Grey(0.16f));
    return canvas;
}

}  // namespace assetgen
