/*
 * Builds shapes as signed distance functions, each paired with a box that bounds where it can
 * paint. The primitives compute a distance from geometry, and the combinators wrap the functions
 * of existing shapes, so a picture's shape becomes a tree of closures evaluated once per sampled
 * point. Closures capture by value, so a result doesn't depend on the lifetime of its arguments.
 * Whatever changes a distance must also keep the box large enough, or painting would clip the
 * shape.
 */
#include "assetgen/shape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace assetgen {
namespace {

// Stands for "no edge nearby" and for an unlimited box, so coordinates must stay well below it.
constexpr float Far = 1.0e6f;

// Projects p on the segment and clamps to its ends: from (0,0) to (10,0), the point (13,4) gives t
// = 1 and distance 5. A segment of zero length is treated as the point a.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float lengthSquared = Dot(ab, ab);
    const float t =
        lengthSquared > 0.0f ? std::clamp(Dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return Length(p - (a + ab * t));
}

// Also drops trailing points that coincide with the first, since the outline closes on itself.
// Polygon relies on this: a zero-length edge would make it divide by zero.
std::vector<Vec2> WithoutRepeats(std::vector<Vec2> points) {
    std::vector<Vec2> kept;
    kept.reserve(points.size());
    for (const Vec2 p : points) {
        if (kept.empty() || Length(p - kept.back()) > 1e-4f) kept.push_back(p);
    }
    while (kept.size() > 1 && Length(kept.front() - kept.back()) <= 1e-4f) kept.pop_back();
    return kept;
}

}  // namespace

Box Box::Everything() { return {-Far, -Far, Far, Far}; }

Box Box::Around(const std::vector<Vec2>& points) {
    // Starts inside out so the first point sets all four sides; an empty list returns it that way,
    // with min above max.
    Box box{Far, Far, -Far, -Far};
    for (const Vec2 p : points) {
        box.minX = std::min(box.minX, p.x);
        box.minY = std::min(box.minY, p.y);
        box.maxX = std::max(box.maxX, p.x);
        box.maxY = std::max(box.maxY, p.y);
    }
    return box;
}

Box Box::Grown(float amount) const {
    return {minX - amount, minY - amount, maxX + amount, maxY + amount};
}

Box Box::Joined(const Box& other) const {
    return {std::min(minX, other.minX), std::min(minY, other.minY), std::max(maxX, other.maxX),
            std::max(maxY, other.maxY)};
}

// Boxes that don't meet give min above max, which stands for an empty area.
Box Box::Overlap(const Box& other) const {
    return {std::max(minX, other.minX), std::max(minY, other.minY), std::min(maxX, other.maxX),
            std::min(maxY, other.maxY)};
}

Box Box::Moved(Vec2 offset) const {
    return {minX + offset.x, minY + offset.y, maxX + offset.x, maxY + offset.y};
}

Shape::Shape(Distance distance, Box bounds) : distance_(std::move(distance)), bounds_(bounds) {}

Shape Circle(Vec2 centre, float radius) {
    return Shape([=](Vec2 p) { return Length(p - centre) - radius; },
                 Box{centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius});
}

Shape Ellipse(Vec2 centre, Vec2 radii, float angle) {
    // Close to exact near the edge, which is all anti-aliasing needs.
    const float smaller = std::min(radii.x, radii.y);
    // The box uses the larger radius on both axes, so it holds the ellipse at any angle.
    const float larger = std::max(radii.x, radii.y);
    return Shape(
        [=](Vec2 p) {
            const Vec2 local = Rotated(p - centre, -angle);
            // With radii 10 and 5, the local point (12,0) gives k0 = 1.2 and k1 = 0.12, so the
            // distance is 1.2 * 0.2 / 0.12 = 2.
            const float k0 = Length(Vec2{local.x / radii.x, local.y / radii.y});
            const float k1 =
                Length(Vec2{local.x / (radii.x * radii.x), local.y / (radii.y * radii.y)});
            // k1 is zero at the centre, where the formula would be 0 / 0; the nearest edge there
            // is the smaller radius away.
            if (k1 <= 0.0f) return -smaller;
            return k0 * (k0 - 1.0f) / k1;
        },
        Box{centre.x - larger, centre.y - larger, centre.x + larger, centre.y + larger});
}

Shape RoundedBox(Vec2 centre, Vec2 halfSize, float cornerRadius, float angle) {
    // Half the diagonal, the farthest a corner can swing when the box is turned.
    const float reach = Length(halfSize);
    return Shape(
        [=](Vec2 p) {
            const Vec2 local = Rotated(p - centre, -angle);
            // Measured from the corner arc's centre. For half size (10,6) and corner radius 2,
            // local (11,8) gives q = (3,4), and 5 - 2 = 3 pixels outside.
            const Vec2 q{std::abs(local.x) - halfSize.x + cornerRadius,
                         std::abs(local.y) - halfSize.y + cornerRadius};
            const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
            return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - cornerRadius;
        },
        angle == 0.0f
            ? Box{centre.x - halfSize.x, centre.y - halfSize.y, centre.x + halfSize.x,
                  centre.y + halfSize.y}
            : Box{centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach});
}

Shape Polygon(std::vector<Vec2> points) {
    std::vector<Vec2> v = WithoutRepeats(std::move(points));
    // Taken before v is moved into the closure below.
    const Box bounds = Box::Around(v);
    // Fewer than three distinct points enclose nothing, so the shape is far away everywhere.
    if (v.size() < 3) return Shape([](Vec2) { return Far; }, Box{});
    return Shape(
        [v = std::move(v)](Vec2 p) {
            float nearest = std::numeric_limits<float>::max();
            bool inside = false;
            // j trails i by one and starts at the last point, which includes the closing edge.
            for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
                const Vec2 e = v[j] - v[i];
                const Vec2 w = p - v[i];
                const Vec2 b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
                // Compares squared distances, leaving one square root for after the loop.
                nearest = std::min(nearest, Dot(b, b));
                const bool above = p.y >= v[i].y;
                const bool below = p.y < v[j].y;
                const bool left = e.x * w.y > e.y * w.x;
                // Flips for each edge crossed by a ray along p's row. The >= and < tests count a
                // corner shared by two edges once, and the two cases cover edges running either
                // way.
                if ((above && below && left) || (!above && !below && !left)) inside = !inside;
            }
            const float distance = std::sqrt(nearest);
            return inside ? -distance : distance;
        },
        bounds);
}

Shape Capsule(Vec2 a, Vec2 b, float radius) {
    return Shape([=](Vec2 p) { return SegmentDistance(p, a, b) - radius; },
                 Box::Around({a, b}).Grown(radius));
}

Shape Polyline(std::vector<Vec2> points, float halfWidth) {
    const Box bounds = Box::Around(points).Grown(halfWidth);
    return Shape(
        [points = std::move(points), halfWidth](Vec2 p) {
            // Fewer than two points leave this at Far, so a lone point draws nothing.
            float nearest = Far;
            for (std::size_t i = 1; i < points.size(); ++i) {
                nearest = std::min(nearest, SegmentDistance(p, points[i - 1], points[i]));
            }
            return nearest - halfWidth;
        },
        bounds);
}

Shape HalfPlane(Vec2 point, Vec2 outwardNormal) {
    // Unit length makes the dot product a distance in pixels.
    const Vec2 n = Normalized(outwardNormal);
    return Shape([=](Vec2 p) { return Dot(p - point, n); }, Box::Everything());
}

Shape Union(const Shape& a, const Shape& b) {
    return Shape([=](Vec2 p) { return std::min(a(p), b(p)); }, a.bounds().Joined(b.bounds()));
}

Shape Union(const std::vector<Shape>& shapes) {
    // Inside out like the start of Box::Around, so an empty list gives an empty box.
    Box bounds{Far, Far, -Far, -Far};
    for (const Shape& s : shapes) bounds = bounds.Joined(s.bounds());
    return Shape(
        [shapes](Vec2 p) {
            float nearest = Far;
            for (const Shape& s : shapes) nearest = std::min(nearest, s(p));
            return nearest;
        },
        bounds);
}

Shape Intersect(const Shape& a, const Shape& b) {
    return Shape([=](Vec2 p) { return std::max(a(p), b(p)); }, a.bounds().Overlap(b.bounds()));
}

Shape Subtract(const Shape& a, const Shape& cut) {
    // Cutting can only remove area, so the box of a still holds the result.
    return Shape([=](Vec2 p) { return std::max(a(p), -cut(p)); }, a.bounds());
}

Shape Grow(const Shape& shape, float amount) {
    // A negative amount keeps the old box, which is larger than needed but still correct.
    return Shape([=](Vec2 p) { return shape(p) - amount; },
                 shape.bounds().Grown(std::max(amount, 0.0f)));
}

Shape Outline(const Shape& shape, float halfWidth) {
    // With a half width of 2, a point 1.5 inside the edge gives -0.5 and is painted; one 3 away
    // gives 1 and is not.
    return Shape([=](Vec2 p) { return std::abs(shape(p)) - halfWidth; },
                 shape.bounds().Grown(halfWidth));
}

Shape Invert(const Shape& shape) {
    return Shape([=](Vec2 p) { return -shape(p); }, Box::Everything());
}

Shape Moved(const Shape& shape, Vec2 offset) {
    return Shape([=](Vec2 p) { return shape(p - offset); }, shape.bounds().Moved(offset));
}

// Looks p up in the unscaled shape, then scales the distance back to pixels. A circle of radius 5
// at the origin, doubled, gives (7 - 5) * 2 = 4 at (14,0). The factor must be positive: zero
// divides by zero, and a negative one swaps inside and outside.
Shape Scaled(const Shape& shape, Vec2 about, float factor) {
    const Box b = shape.bounds();
    const Vec2 low = about + (Vec2{b.minX, b.minY} - about) * factor;
    const Vec2 high = about + (Vec2{b.maxX, b.maxY} - about) * factor;
    return Shape([=](Vec2 p) { return shape(about + (p - about) / factor) * factor; },
                 Box::Around({low, high}));
}

}  // namespace assetgen
