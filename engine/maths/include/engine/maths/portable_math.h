#pragma once

namespace engine {

// The trigonometry of the simulation, the same to the bit on every machine.
// The C library's sinf, atan2f, ... differ between the desktop's (glibc) and
// the browser's (musl) in their last bits, so a match replayed in the other
// build drifts; these use the basic operations of IEEE 754 alone (in double,
// which leaves their float results correctly rounded but for near-ties).
struct PortableMath {
    static float Sin(float radians);
    static float Cos(float radians);
    // Both at once, bit for bit as Sin and Cos give them, for a reduction's price.
    static void SinCos(float radians, float& sine, float& cosine);
    static float Asin(float x);
    static float Acos(float x);
    static float Atan2(float y, float x);
};

}  // namespace engine
