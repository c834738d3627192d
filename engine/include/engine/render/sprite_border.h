#pragma once

namespace engine {

// How far in from each edge of a sprite's rect its corners reach, in texels.
// A sliced image draws the corners at their own size and stretches the rest.
struct SpriteBorder {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;

    constexpr bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    constexpr bool IsNegative() const { return left < 0 || bottom < 0 || right < 0 || top < 0; }
    constexpr bool operator==(const SpriteBorder&) const = default;
};

}  // namespace engine
