#pragma once

#include "assetgen/canvas.h"

namespace assetgen {

// The body's outer radius in pixels; the game's collider is a little smaller.
inline constexpr float TargetRadius = 205.0f;
inline constexpr int TargetSize = 420;
inline constexpr int TargetFaceCount = 5;
inline constexpr int TargetPieceSize = 220;
inline constexpr int TargetPieceCount = 4;
// A piece's picture holds the body's centre this far in from its inner corner.
inline constexpr float TargetPieceInset = 9.0f;

// Greyscale throughout: the game multiplies the body by its colour.
void PaintTargetBody(Canvas& canvas, Vec2 centre);
Canvas TargetBody();
// Drawn over the body and multiplied by the face colour: light greys take
// the colour, black stays black.
Canvas TargetFace(int index);
// Quarters of the broken body: top-left, top-right, bottom-left, bottom-right.
Canvas TargetPiece(int index);

}  // namespace assetgen
