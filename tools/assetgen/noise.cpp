/*
 * Produces repeatable pseudo-random numbers and smooth noise from integer mixing. Random advances
 * its state on each draw, so the order of calls matters; the noise functions hold no state and
 * depend on their arguments alone.
 */
#include "assetgen/noise.h"

#include <cmath>

namespace assetgen {
namespace {

float Hash(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x27D4EB2Du ^
                      static_cast<std::uint32_t>(y) * 0x165667B1u ^ seed * 0x9E3779B9u;
    h ^= h >> 15;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    // 24 bits fit a float exactly, so the result is at least 0 and below 1.
    return static_cast<float>(h & 0xFFFFFFu) / 16777216.0f;
}

// The slope is zero at 0 and 1, so neighbouring noise cells join without a crease.
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

std::uint64_t Random::Next() {
    // splitmix64
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float Random::Between(float low, float high) {
    const float unit = static_cast<float>(Next() >> 40) / 16777216.0f;
    return low + (high - low) * unit;
}

float ValueNoise(Vec2 p, std::uint32_t seed) {
    // Floor, unlike a cast, also works below zero: -0.25 falls in cell -1 with a fraction of 0.75.
    const float fx = std::floor(p.x);
    const float fy = std::floor(p.y);
    const auto ix = static_cast<std::int32_t>(fx);
    const auto iy = static_cast<std::int32_t>(fy);
    const float tx = Smooth(p.x - fx);
    const float ty = Smooth(p.y - fy);
    const float top = Hash(ix, iy, seed) + (Hash(ix + 1, iy, seed) - Hash(ix, iy, seed)) * tx;
    const float bottom =
        Hash(ix, iy + 1, seed) + (Hash(ix + 1, iy + 1, seed) - Hash(ix, iy + 1, seed)) * tx;
    return top + (bottom - top) * ty;
}

float Fractal(Vec2 p, std::uint32_t seed, int octaves) {
    float sum = 0.0f;
    float weight = 0.5f;
    float total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += ValueNoise(p, seed + static_cast<std::uint32_t>(i) * 101u) * weight;
        total += weight;
        weight *= 0.5f;
        p = p * 2.0f;
    }
    // Dividing by the weights used keeps the range: four octaves add up to 0.9375. At least one
    // octave is needed.
    return sum / total;
}

}  // namespace assetgen
