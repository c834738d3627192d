#pragma once

#include <cstdint>

#include "assetgen/vec2.h"

namespace assetgen {

// A small seeded generator of our own, so that the pictures are the same on
// every standard library.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next();
    // Uniform in [low, high).
    float Between(float low, float high);

private:
    std::uint64_t state_;
};

// Smooth noise in 0..1 with features about one unit apart.
float ValueNoise(Vec2 p, std::uint32_t seed);
// Several octaves of value noise, still in 0..1.
float Fractal(Vec2 p, std::uint32_t seed, int octaves = 4);

}  // namespace assetgen
