/*
 * Stores a corner and a size and works out the far edges and centre from them on each call, so a
 * change to x or y moves the whole rect without resizing it.
 */
#pragma once

#include "engine/core/vector2.h"

namespace engine {

// A rectangle of floats, y up: (x, y) is its lower-left corner.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included.
    constexpr bool Contains(Vector2 point) const {
        // A rect of zero size still contains its own corner, and neighbours that share an edge
        // both contain it.
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
