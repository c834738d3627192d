#pragma once

#include <functional>
#include <vector>

#include "assetgen/vec2.h"

namespace assetgen {

// An axis-aligned area that holds every pixel a shape can touch; painting
// only walks this, which is what keeps the generator fast.
struct Box {
    float minX = 0.0f;
    float minY = 0.0f;
    float maxX = 0.0f;
    float maxY = 0.0f;

    static Box Everything();
    static Box Around(const std::vector<Vec2>& points);
    Box Grown(float amount) const;
    Box Joined(const Box& other) const;
    Box Overlap(const Box& other) const;
    Box Moved(Vec2 offset) const;
};

// A signed distance in pixels: negative inside, positive outside. Coverage
// comes from the distance at each pixel centre, which anti-aliases every edge
// the same way whatever the shape.
class Shape {
public:
    using Distance = std::function<float(Vec2)>;

    Shape(Distance distance, Box bounds);

    float operator()(Vec2 p) const { return distance_(p); }
    const Box& bounds() const { return bounds_; }

private:
    Distance distance_;
    Box bounds_;
};

Shape Circle(Vec2 centre, float radius);
// Angle turns the ellipse clockwise on the picture.
Shape Ellipse(Vec2 centre, Vec2 radii, float angle = 0.0f);
Shape RoundedBox(Vec2 centre, Vec2 halfSize, float cornerRadius, float angle = 0.0f);
// Points in either winding; consecutive duplicates are dropped.
Shape Polygon(std::vector<Vec2> points);
Shape Capsule(Vec2 a, Vec2 b, float radius);
// An open line of round-jointed segments.
Shape Polyline(std::vector<Vec2> points, float halfWidth);
// Everything on the side opposite the normal.
Shape HalfPlane(Vec2 point, Vec2 outwardNormal);

Shape Union(const Shape& a, const Shape& b);
Shape Union(const std::vector<Shape>& shapes);
Shape Intersect(const Shape& a, const Shape& b);
Shape Subtract(const Shape& a, const Shape& cut);
// Positive grows, negative shrinks; corners round as they grow.
Shape Grow(const Shape& shape, float amount);
// The band of the given half width centred on the edge.
Shape Outline(const Shape& shape, float halfWidth);
Shape Invert(const Shape& shape);
Shape Moved(const Shape& shape, Vec2 offset);
// Scales the shape about a point, distances with it.
Shape Scaled(const Shape& shape, Vec2 about, float factor);

}  // namespace assetgen
