#pragma once

#include <array>
#include <cstdint>

namespace engine {

// A small uniform generator (xoshiro128**) seeded through splitmix64.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint32_t NextUInt();
    // Integer in [min, max); min when max <= min.
    std::int32_t Range(std::int32_t min, std::int32_t max);
    // Float in [min, max], both ends included.
    float Range(float min, float max);
    // Float in [0, 1], both ends included.
    float Value();

    std::array<std::uint32_t, 4> State() const { return s_; }
    void SetState(const std::array<std::uint32_t, 4>& state) { s_ = state; }

private:
    std::array<std::uint32_t, 4> s_{};
};

// The engine's global generator, reached through the running engine.
class Random {
public:
    static std::int32_t Range(std::int32_t min, std::int32_t max);
    static float Range(float min, float max);
    static float Value();
    static void InitState(std::int32_t seed);
};

}  // namespace engine
