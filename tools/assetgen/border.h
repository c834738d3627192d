#pragma once

namespace assetgen {

// The parts of a picture, in pixels from each edge, that the game keeps at
// their own size when it stretches the picture (drawn sliced): everything
// between them must look the same however far it is stretched.
struct Border {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;

    constexpr bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    constexpr bool operator==(const Border&) const = default;
};

}  // namespace assetgen
