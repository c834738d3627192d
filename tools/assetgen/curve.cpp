/*
 * Samples curves into point lists and joins such lists into outlines. The samplers step a
 * parameter evenly from one end to the other and return samples + 1 points, both ends included, so
 * samples must be at least 1. Append joins pieces that share an end point, and Ribbon uses it to
 * link the two sides of a stroke.
 */
#include "assetgen/curve.h"

#include <algorithm>

namespace assetgen {

std::vector<Vec2> QuadraticBezier(Vec2 p0, Vec2 p1, Vec2 p2, int samples) {
    std::vector<Vec2> points;
    for (int i = 0; i <= samples; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(samples);
        const float u = 1.0f - t;
        points.push_back(p0 * (u * u) + p1 * (2.0f * u * t) + p2 * (t * t));
    }
    return points;
}

std::vector<Vec2> CubicBezier(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, int samples) {
    std::vector<Vec2> points;
    for (int i = 0; i <= samples; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(samples);
        const float u = 1.0f - t;
        points.push_back(p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) +
                         p3 * (t * t * t));
    }
    return points;
}

std::vector<Vec2> ArcPoints(Vec2 centre, Vec2 radii, float start, float end, int samples) {
    std::vector<Vec2> points;
    for (int i = 0; i <= samples; ++i) {
        const float a = start + (end - start) * static_cast<float>(i) / static_cast<float>(samples);
        points.push_back(centre + Scale(FromAngle(a), radii));
    }
    return points;
}

void Append(std::vector<Vec2>& to, const std::vector<Vec2>& more) {
    for (const Vec2 p : more) {
        // Compares every point with the last one kept, so a run of near-equal points inside `more`
        // also collapses to one.
        if (!to.empty() && Length(to.back() - p) < 1e-4f) continue;
        to.push_back(p);
    }
}

std::vector<Vec2> Ribbon(const std::vector<Vec2>& line,
                         const std::function<float(float)>& halfWidth) {
    std::vector<Vec2> left;
    std::vector<Vec2> right;
    const std::size_t n = line.size();
    if (n < 2) return {};
    for (std::size_t i = 0; i < n; ++i) {
        // The direction comes from both neighbours; an end has only one. With three points, the
        // first uses 0 and 1, the middle 0 and 2, the last 1 and 2.
        const Vec2 before = line[i == 0 ? 0 : i - 1];
        const Vec2 after = line[std::min(i + 1, n - 1)];
        const Vec2 normal = Perp(Normalized(after - before));
        const float w = halfWidth(static_cast<float>(i) / static_cast<float>(n - 1));
        left.push_back(line[i] + normal * w);
        right.push_back(line[i] - normal * w);
    }
    // The outline goes out along the left side and returns along the right. Where the last width
    // is 0 the sides meet and Append drops the repeat.
    std::reverse(right.begin(), right.end());
    Append(left, right);
    return left;
}

std::vector<Vec2> MirroredX(const std::vector<Vec2>& points, float axisX) {
    std::vector<Vec2> mirrored;
    for (auto it = points.rbegin(); it != points.rend(); ++it) {
        // Walking backwards lets the mirror continue from where the half outline ended. About axis
        // 24, x = 14 becomes 34.
        mirrored.push_back({2.0f * axisX - it->x, it->y});
    }
    return mirrored;
}

}  // namespace assetgen
