#pragma once

#include <vector>

#include "assetgen/canvas.h"

namespace assetgen {

// Materials and finishes the ten knives are made from.
struct Steel {
    Color light;
    Color dark;
};
inline constexpr Steel BrightSteel{{0.96f, 0.98f, 1.0f, 1.0f}, {0.62f, 0.68f, 0.77f, 1.0f}};
inline constexpr Steel DarkSteel{{0.78f, 0.81f, 0.86f, 1.0f}, {0.38f, 0.42f, 0.5f, 1.0f}};
inline constexpr Steel Ice{{0.9f, 0.99f, 1.0f, 1.0f}, {0.36f, 0.72f, 0.9f, 1.0f}};

inline constexpr Color Silver = {0.8f, 0.84f, 0.88f, 1.0f};
inline constexpr Color Gold = {0.96f, 0.72f, 0.2f, 1.0f};
inline constexpr Color Gunmetal = {0.34f, 0.37f, 0.43f, 1.0f};

// One ink outline around all the parts, so the knife reads as one object
// against any background.
void KnifeOutline(Canvas& canvas, const std::vector<Shape>& parts, float width = 2.2f);
// Steel in two facets split by the ridge (a line from tip to base): one side
// catches the light, the other is in shade; the cutting edge glints.
void PaintBlade(Canvas& canvas, const Shape& blade, const std::vector<Vec2>& ridge,
                bool lightOnLeft, const Steel& steel = BrightSteel);
// The bright line along the blade that says "polished".
void BladeShine(Canvas& canvas, const std::vector<Vec2>& line, float width = 1.2f,
                float opacity = 0.9f);
// The soft shadow a guard throws on the blade just above it.
void GuardShadow(Canvas& canvas, float guardTop, float halfWidth);
// A horizontal metal part lit from above.
void PaintBar(Canvas& canvas, const Shape& shape, Color metal);
// A round grip lit from the left.
void PaintGrip(Canvas& canvas, const Shape& handle, Color base, float left, float right);
void Rivet(Canvas& canvas, Vec2 at, float radius, Color metal = Silver);
// Diagonal bands clipped to the handle: cord or leather wrapped round it.
void Wraps(Canvas& canvas, const Shape& handle, float top, float bottom, int count, float slant,
           float halfWidth, Color color);
// A cut stone with a light facet and a sparkle.
void Gem(Canvas& canvas, Vec2 at, float radius, Color color);

}  // namespace assetgen
