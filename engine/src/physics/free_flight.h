#pragma once

#include <box2d/b2_math.h>

class b2Body;

namespace engine {

// A dynamic body with nothing it can touch (no fixtures, joints or contacts:
// a broken target's pieces, a knife flying off) moved through one step as
// Box2D's island solver would move it, to the bit. Box2D gives every such
// body an island of its own, and each island reads the wall clock seven
// times for its profile: with a dozen pieces in the air that was a fifth of
// a busy match.
//
// Only for a step that leaves the body moving: one slowing to a stop counts
// towards Box2D's time to sleep, which only Box2D can keep, so it is left to
// Box2D. So is one under a continuous force in this step, whose sum Box2D
// keeps to itself.
struct FreeFlight {
    // Whether the body can be moved here at all.
    static bool Applies(const b2Body& body);
    // Moves the body through a step of `seconds` under `gravity` and returns
    // true; or returns false and leaves it untouched when the step would let
    // it rest. The caller keeps it out of the world's own step.
    static bool Step(b2Body& body, b2Vec2 gravity, float seconds);
};

}  // namespace engine
