#pragma once

namespace engine {

// A rectangle of whole pixels.
struct RectInt {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr bool IsEmpty() const { return width <= 0 || height <= 0; }
    constexpr bool operator==(const RectInt&) const = default;
};

}  // namespace engine
