#pragma once

#include "assetgen/canvas.h"

namespace assetgen {

// Small recipes that every picture uses the same way, so the set looks of one hand.

// The ink of outlines: a deep blue-black reads softer than pure black.
inline constexpr Color Ink = {0.09f, 0.08f, 0.16f, 1.0f};

// The classic heart curve, scaled to the given width; about 0.9 as tall as wide.
// Shared so that a life looks the same on the target and in the corner of the screen.
Shape Heart(Vec2 centre, float width);
// The shape with an outline of the given width drawn around it, outside.
void FillOutlined(Canvas& canvas, const Shape& shape, const Paint& fill, Color outline,
                  float width);
// A soft white ellipse laid only on what is painted: the shine of a glossy surface.
void Gloss(Canvas& canvas, Vec2 centre, Vec2 radii, float angle, float opacity, float softness);
// Light across a cylinder whose sides are at left and right: dark edges, a
// bright band a third of the way in, the base colour between.
Paint CylinderPaint(Color base, float left, float right);
// Only the light and shade of a cylinder, to lay over a patterned surface.
Paint CylinderLight(float left, float right);
// The same across a vertical span, lit from above.
Paint BarPaint(Color base, float top, float bottom);
// A round button's symbol sits on a soft shadow so it looks raised; white
// unless painted otherwise.
void RaisedSymbol(Canvas& canvas, const Shape& symbol, Color shadow);
void RaisedSymbol(Canvas& canvas, const Shape& symbol, Color shadow, const Paint& paint);
// The dark glass disc of the round buttons, 57 pixels in radius, lit from above.
void GlassDisc(Canvas& canvas, Vec2 centre);

}  // namespace assetgen
