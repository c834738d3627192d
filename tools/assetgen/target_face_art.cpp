/*
 * TargetFace picks one of five expressions by index and has it painted onto a canvas as large as
 * the body's, so the two can be laid over each other. The expressions place their features around
 * the shared centre C, with y growing downwards, and mirror the paired ones through a side of -1
 * or 1. They build on common helpers for eyes, brush strokes, cheeks, mouths and teeth. Whatever
 * has to stay inside an eye or a mouth is painted on a separate layer, trimmed there with an erase
 * and only then drawn onto the face. Nothing is kept between calls.
 */
#include <functional>

#include "assetgen/art_kit.h"
#include "assetgen/curve.h"
#include "assetgen/target_art.h"

namespace assetgen {
namespace {

// Faces are multiplied by a light face colour: white takes it, black stays.
constexpr Color Light = Grey(1.0f);
constexpr Color Dark = Grey(0.07f);
constexpr Color MouthInside = Grey(0.13f);
// Pink survives a light tint nearly as it is.
constexpr Color Tongue = Rgb(0xFF6F8E);
constexpr Color Blush = Rgb(0xFF8FAB);
constexpr float Line = 7.0f;
// TargetBody centres the body on this same point, so face and body line up when both are drawn at
// the same origin.
constexpr Vec2 C{TargetSize * 0.5f, TargetSize * 0.5f};

// The light sits up and to the left. For a radius of 40 it is about 17 px off centre, so the far
// edge is 57 px away, near the end of the 60 px gradient and its darkest grey.
Paint EyeWhite(Vec2 centre, float radius) {
    // Rounded by a shadow at the bottom, as a ball would be.
    return RadialGradient(centre + Vec2{-radius * 0.25f, -radius * 0.35f}, radius * 1.5f,
                          {{0.0f, Light}, {0.55f, Grey(0.97f)}, {1.0f, Grey(0.78f)}});
}

// Both glints are fractions of the radius and fit inside the pupil: the large one reaches about
// 0.86 of the way to its edge, the small one 0.63.
void Pupil(Canvas& canvas, Vec2 at, float radius) {
    canvas.Fill(Circle(at, radius), Dark);
    canvas.Fill(Circle(at + Vec2{-radius * 0.35f, -radius * 0.38f}, radius * 0.34f), Light);
    canvas.Fill(Circle(at + Vec2{radius * 0.38f, radius * 0.3f}, radius * 0.15f), Light,
                {.opacity = 0.85f});
}

// An eye: the white (possibly cut by a lid) with an outline, and its pupil.
void Eye(Canvas& canvas, const Shape& white, Vec2 centre, float radius, Vec2 pupil,
         float pupilRadius) {
    // The grown shape goes first; the white then covers all but a rim as wide as Line.
    canvas.Fill(Grow(white, Line), Dark);
    // Shaded by the eye's full centre and radius rather than the cut shape, so a lid does not
    // shift the light.
    canvas.Fill(white, EyeWhite(centre, radius));
    // A radius of zero leaves the eye blank, for a caller that paints its own iris, as Cyclops
    // does.
    if (pupilRadius <= 0.0f) return;
    // The pupil needs its own layer because the erase below clears everything outside the white;
    // on the canvas itself it would wipe the outline and the rest of the face.
    Canvas pupilLayer(canvas.width(), canvas.height());
    Pupil(pupilLayer, pupil, pupilRadius);
    // The pupil stays inside the white, however far it looks.
    pupilLayer.Fill(Invert(white), Grey(1.0f), {.blend = Blend::Erase});
    canvas.Draw(pupilLayer);
}

// A thick brush stroke, fat in the middle and thin at the ends.
void Stroke(Canvas& canvas, const std::vector<Vec2>& line, float width, Color color,
            float endWidth = 0.35f) {
    // The swell is 0 at both ends and 1 halfway, so the width goes from width * endWidth up to
    // width and back: 14 with an endWidth of 0.6 gives 8.4, 14, 8.4.
    canvas.Fill(Polygon(Ribbon(line,
                               [=](float t) {
                                   const float swell = std::sin(Pi * t);
                                   return width * (endWidth + (1.0f - endWidth) * swell);
                               })),
                color);
    // Discs of the end width round off the ribbon. The line must hold at least one point, as
    // front() and back() are read unchecked.
    canvas.Fill(Circle(line.front(), width * endWidth), color);
    canvas.Fill(Circle(line.back(), width * endWidth), color);
}

void Cheeks(Canvas& canvas, float spread, float y) {
    for (const float side : {-1.0f, 1.0f}) {
        canvas.Fill(Ellipse(C + Vec2{side * spread, y}, {26.0f, 15.0f}), Blush,
                    {.opacity = 0.7f, .feather = 12.0f});
    }
}

// A mouth with an outline; what is painted inside is kept within it.
void Mouth(Canvas& canvas, const Shape& mouth, const std::function<void(Canvas&)>& inside) {
    canvas.Fill(Grow(mouth, Line), Dark);
    Canvas layer(canvas.width(), canvas.height());
    layer.Fill(mouth,
               LinearGradient(Vec2{0.0f, mouth.bounds().minY}, Vec2{0.0f, mouth.bounds().maxY},
                              {{0.0f, Grey(0.05f)}, {1.0f, MouthInside}}));
    // Runs before the erase, so the callback may paint past the lips. It gets the layer, not the
    // face, and cannot reach anything outside the mouth.
    inside(layer);
    layer.Fill(Invert(mouth), Grey(1.0f), {.blend = Blend::Erase});
    canvas.Draw(layer);
}

void Teeth(Canvas& canvas, float top, float height, float left, float right, int count) {
    // Each tooth fills its step less 2 px a side, which leaves 4 px gaps: 180 px shared by 6 teeth
    // gives steps of 30 and teeth 26 wide.
    const float step = (right - left) / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const float x = left + step * (static_cast<float>(i) + 0.5f);
        canvas.Fill(RoundedBox({x, top + height * 0.5f}, {step * 0.5f - 2.0f, height * 0.5f}, 5.0f),
                    LinearGradient({0.0f, top}, {0.0f, top + height},
                                   {{0.0f, Light}, {1.0f, Grey(0.82f)}}));
    }
}

void Angry(Canvas& canvas) {
    for (const float side : {-1.0f, 1.0f}) {
        const Vec2 eye = C + Vec2{side * 62.0f, -34.0f};
        // The brow presses the eye flat from above towards the nose.
        const Vec2 browInner = C + Vec2{side * 22.0f, -62.0f};
        const Vec2 browOuter = C + Vec2{side * 112.0f, -108.0f};
        // The cut runs parallel to the brow, 12 px below its inner end. Multiplying by -side makes
        // the normal point up for both eyes, so the part below the line is kept.
        const Shape white = Intersect(
            Ellipse(eye, {40.0f, 40.0f}),
            HalfPlane(browInner + Vec2{0.0f, 12.0f}, Perp(browOuter - browInner) * -side));
        Eye(canvas, white, eye, 40.0f, eye + Vec2{-side * 9.0f, 12.0f}, 17.0f);
        // Drawn after the eye so that it lies over the outline. The middle point is lifted 3 px to
        // bow the brow.
        Stroke(canvas, {browOuter, Lerp(browOuter, browInner, 0.5f) + Vec2{0.0f, -3.0f}, browInner},
               14.0f, Dark, 0.6f);
    }
    // Gritted teeth in a mouth whose corners drop.
    std::vector<Vec2> outline = CubicBezier(C + Vec2{-78.0f, 92.0f}, C + Vec2{-40.0f, 58.0f},
                                            C + Vec2{40.0f, 58.0f}, C + Vec2{78.0f, 92.0f});
    // The second curve runs back from right to left and ends where the first began, which closes
    // the outline. Reversing it would make the polygon cross itself.
    Append(outline, CubicBezier(C + Vec2{78.0f, 92.0f}, C + Vec2{50.0f, 108.0f},
                                C + Vec2{-50.0f, 108.0f}, C + Vec2{-78.0f, 92.0f}));
    const Shape mouth = Polygon(outline);
    Mouth(canvas, mouth, [](Canvas& inside) {
        // The rows are larger than the mouth on purpose and get trimmed by it. In the middle the
        // lips lie at about 66 and 104, while the teeth span 60 to 108 with a 2 px dark line
        // between the rows.
        Teeth(inside, C.y + 60.0f, 22.0f, C.x - 80.0f, C.x + 80.0f, 6);
        Teeth(inside, C.y + 84.0f, 24.0f, C.x - 80.0f, C.x + 80.0f, 6);
    });
}

void Happy(Canvas& canvas) {
    for (const float side : {-1.0f, 1.0f}) {
        const Vec2 eye = C + Vec2{side * 60.0f, -40.0f};
        Eye(canvas, Ellipse(eye, {33.0f, 41.0f}), eye, 40.0f, eye + Vec2{side * 3.0f, 6.0f}, 22.0f);
        // Raised brows, one a little higher: cheerful rather than startled.
        Stroke(canvas,
               ArcPoints(eye + Vec2{side * 4.0f, -14.0f}, {36.0f, 50.0f}, Radians(-140.0f),
                         Radians(-40.0f), 16),
               6.0f, Dark, 0.5f);
    }
    // The blush comes before the mouth because it reaches in to the corners of the grin, which has
    // to lie on top.
    Cheeks(canvas, 118.0f, 38.0f);
    // A wide D-shaped grin.
    std::vector<Vec2> outline = CubicBezier(C + Vec2{-92.0f, 32.0f}, C + Vec2{-40.0f, 44.0f},
                                            C + Vec2{40.0f, 44.0f}, C + Vec2{92.0f, 32.0f});
    Append(outline, CubicBezier(C + Vec2{92.0f, 32.0f}, C + Vec2{86.0f, 130.0f},
                                C + Vec2{-86.0f, 130.0f}, C + Vec2{-92.0f, 32.0f}));
    const Shape mouth = Polygon(outline);
    Mouth(canvas, mouth, [](Canvas& inside) {
        Teeth(inside, C.y + 28.0f, 30.0f, C.x - 90.0f, C.x + 90.0f, 6);
        // Most of the tongue is cut away: it starts at 82 and the lower lip is at about 105 in the
        // middle, so only its rounded top shows.
        inside.Fill(Ellipse(C + Vec2{0.0f, 122.0f}, {58.0f, 40.0f}),
                    RadialGradient(C + Vec2{-12.0f, 100.0f}, 70.0f,
                                   {{0.0f, Shade(Tongue, 1.2f)}, {1.0f, Shade(Tongue, 0.75f)}}));
        inside.Fill(Capsule(C + Vec2{0.0f, 96.0f}, C + Vec2{0.0f, 112.0f}, 2.5f),
                    Shade(Tongue, 0.55f));
    });
}

void Surprised(Canvas& canvas) {
    for (const float side : {-1.0f, 1.0f}) {
        const Vec2 eye = C + Vec2{side * 64.0f, -38.0f};
        // A pupil of 12 in a white of 40, against 22 for Happy, is what makes the stare.
        Eye(canvas, Circle(eye, 40.0f), eye, 40.0f, eye + Vec2{side * 2.0f, 2.0f}, 12.0f);
        Stroke(canvas,
               ArcPoints(eye + Vec2{0.0f, -6.0f}, {44.0f, 62.0f}, Radians(-145.0f), Radians(-35.0f),
                         16),
               7.0f, Dark, 0.45f);
    }
    const Vec2 mouthCentre = C + Vec2{0.0f, 82.0f};
    const Shape mouth = Ellipse(mouthCentre, {30.0f, 38.0f});
    Mouth(canvas, mouth, [mouthCentre](Canvas& inside) {
        inside.Fill(Ellipse(mouthCentre + Vec2{0.0f, 36.0f}, {26.0f, 18.0f}), Tongue);
    });
}

void Cyclops(Canvas& canvas) {
    const Vec2 eye = C + Vec2{0.0f, -30.0f};
    const float r = 76.0f;
    // The zero radius asks Eye for the white and outline only; the iris needs more than a plain
    // pupil.
    Eye(canvas, Ellipse(eye, {r, r * 0.92f}), eye, r, eye, 0.0f);
    // Iris and pupil, looking a little down at the thrower.
    const Vec2 iris = eye + Vec2{0.0f, 10.0f};
    Canvas layer(canvas.width(), canvas.height());
    layer.Fill(Circle(iris, 44.0f), Dark);
    layer.Fill(Circle(iris, 39.0f),
               RadialGradient(iris + Vec2{0.0f, 8.0f}, 40.0f,
                              {{0.0f, Grey(0.7f)}, {0.6f, Grey(0.45f)}, {1.0f, Grey(0.28f)}}));
    Pupil(layer, iris, 21.0f);
    // This ellipse has to match the one given to Eye, or the iris would be trimmed to a different
    // edge than the white.
    layer.Fill(Invert(Ellipse(eye, {r, r * 0.92f})), Grey(1.0f), {.blend = Blend::Erase});
    canvas.Draw(layer);
    // A heavy brow gives the one eye its mood.
    Stroke(
        canvas,
        ArcPoints(eye + Vec2{0.0f, 40.0f}, {104.0f, 118.0f}, Radians(-140.0f), Radians(-40.0f), 24),
        11.0f, Dark, 0.4f);
    // A toothy smile with two fangs.
    std::vector<Vec2> outline = CubicBezier(C + Vec2{-70.0f, 78.0f}, C + Vec2{-30.0f, 92.0f},
                                            C + Vec2{30.0f, 92.0f}, C + Vec2{70.0f, 78.0f});
    Append(outline, CubicBezier(C + Vec2{70.0f, 78.0f}, C + Vec2{50.0f, 128.0f},
                                C + Vec2{-50.0f, 128.0f}, C + Vec2{-70.0f, 78.0f}));
    // Nothing to add inside, but the callback must still be callable: calling an empty
    // std::function throws.
    Mouth(canvas, Polygon(outline), [](Canvas&) {});
    // The fangs go straight onto the face after the mouth, so they overlap the upper lip instead
    // of being cut off by it.
    for (const float side : {-1.0f, 1.0f}) {
        const Vec2 root = C + Vec2{side * 36.0f, 84.0f};
        const Shape fang = Polygon({root + Vec2{-11.0f, -2.0f}, root + Vec2{11.0f, -2.0f},
                                    root + Vec2{side * 2.0f, 24.0f}});
        canvas.Fill(Grow(fang, 3.0f), Dark);
        canvas.Fill(fang, LinearGradient(root, root + Vec2{0.0f, 24.0f},
                                         {{0.0f, Light}, {1.0f, Grey(0.85f)}}));
    }
}

void Sleepy(Canvas& canvas) {
    for (const float side : {-1.0f, 1.0f}) {
        const Vec2 eye = C + Vec2{side * 62.0f, -30.0f};
        const float r = 36.0f;
        const Shape ball = Circle(eye, r);
        // Done by hand instead of through Eye, because the lid has to go over the pupil before
        // both are trimmed to the ball.
        canvas.Fill(Grow(ball, Line), Dark);
        canvas.Fill(ball, EyeWhite(eye, r));
        Canvas layer(canvas.width(), canvas.height());
        Pupil(layer, eye + Vec2{side * 4.0f, 14.0f}, 17.0f);
        // The heavy lid, drooping to the outside.
        const Vec2 lidNormal = Rotated({0.0f, -1.0f}, Radians(side * 10.0f));
        // lidNormal points up, so its negative keeps the half above the line. The line passes 4 px
        // below the eye's centre and hides the top of the pupil.
        const Shape lid = HalfPlane(eye + Vec2{0.0f, 4.0f}, -lidNormal);
        layer.Fill(lid, LinearGradient(eye + Vec2{0.0f, -r}, eye + Vec2{0.0f, 4.0f},
                                       {{0.0f, Grey(0.96f)}, {1.0f, Grey(0.74f)}}));
        // Outlines just the straight edge of the lid; the erase that follows removes the parts
        // running past the ball.
        layer.Fill(Outline(HalfPlane(eye + Vec2{0.0f, 4.0f}, -lidNormal), 4.0f), Dark);
        layer.Fill(Invert(ball), Grey(1.0f), {.blend = Blend::Erase});
        canvas.Draw(layer);
        // Lashes hang from the outer end of the lid.
        const Vec2 lidEnd = eye + Rotated({side * (r + 2.0f), 4.0f}, Radians(side * 10.0f));
        // Painted on the face rather than the layer, since the lash lies outside the ball and
        // would be erased.
        canvas.Fill(Capsule(lidEnd, lidEnd + Vec2{side * 12.0f, 10.0f}, 3.5f), Dark);
    }
    Cheeks(canvas, 112.0f, 36.0f);
    // A lopsided smile with the tongue hanging out of one side.
    const std::vector<Vec2> smile = CubicBezier(C + Vec2{-64.0f, 62.0f}, C + Vec2{-30.0f, 98.0f},
                                                C + Vec2{30.0f, 98.0f}, C + Vec2{70.0f, 56.0f});
    // Its square top hides under the smile line.
    const Vec2 root = C + Vec2{22.0f, 96.0f};
    // A square with a corner radius of half its side is a disc, the tip of the tongue; the flat
    // bar gives it a straight root.
    const Shape tongue =
        Union(RoundedBox(root + Vec2{0.0f, 16.0f}, {21.0f, 21.0f}, 21.0f, Radians(-8.0f)),
              RoundedBox(root + Vec2{0.0f, 0.0f}, {21.0f, 8.0f}, 4.0f, Radians(-8.0f)));
    canvas.Fill(Grow(tongue, Line), Dark);
    canvas.Fill(tongue,
                RadialGradient(root + Vec2{-8.0f, 10.0f}, 44.0f,
                               {{0.0f, Shade(Tongue, 1.15f)}, {1.0f, Shade(Tongue, 0.78f)}}));
    canvas.Fill(Capsule(root + Vec2{0.0f, 4.0f}, root + Vec2{2.0f, 22.0f}, 2.5f),
                Shade(Tongue, 0.55f));
    // Has to come after the tongue, or the tongue's outline would cut across the smile.
    Stroke(canvas, smile, 7.0f, Dark, 0.75f);
}

}  // namespace

// An index outside 0 to 3, negative ones included, gives the sleepy face and no error. A new face
// needs its own case here and a higher TargetFaceCount. The tutorial frames use face 0, so
// reordering the cases changes them too.
Canvas TargetFace(int index) {
    Canvas canvas(TargetSize, TargetSize);
    switch (index) {
        case 0: Angry(canvas); break;
        case 1: Happy(canvas); break;
        case 2: Surprised(canvas); break;
        case 3: Cyclops(canvas); break;
        default: Sleepy(canvas); break;
    }
    return canvas;
}

}  // namespace assetgen
