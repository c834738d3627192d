#include "engine/core/portable_math.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

// π/2 in two parts, the first with its low bits clear, so that k * PiOver2Hi
// is exact for any whole k below 2^20 (Cody and Waite's reduction).
constexpr double PiOver2Hi = 1.57079632673412561417e+00;
constexpr double PiOver2Lo = 6.07710050650619224932e-11;
constexpr double TwoOverPi = 6.36619772367581382433e-01;
constexpr double Pi = 3.14159265358979311600e+00;
constexpr double PiOver2 = 1.57079632679489655800e+00;

// On [-π/4, π/4], Taylor's series to where its next term is below 1e-16.
double SinNear(double r) {
    const double r2 = r * r;
    double p = -1.0 / 1307674368000.0;
    p = p * r2 + 1.0 / 6227020800.0;
    p = p * r2 - 1.0 / 39916800.0;
    p = p * r2 + 1.0 / 362880.0;
    p = p * r2 - 1.0 / 5040.0;
    p = p * r2 + 1.0 / 120.0;
    p = p * r2 - 1.0 / 6.0;
    return r + r * r2 * p;
}

double CosNear(double r) {
    const double r2 = r * r;
    double p = 1.0 / 20922789888000.0;
    p = p * r2 - 1.0 / 87178291200.0;
    p = p * r2 + 1.0 / 479001600.0;
    p = p * r2 - 1.0 / 3628800.0;
    p = p * r2 + 1.0 / 40320.0;
    p = p * r2 - 1.0 / 720.0;
    p = p * r2 + 1.0 / 24.0;
    p = p * r2 - 0.5;
    return 1.0 + r2 * p;
}

// sin (quadrant 0) or cos (quadrant 1) of x, through its quadrant.
double SinOrCos(double x, int shift) {
    const double k = std::floor(x * TwoOverPi + 0.5);
    const double r = (x - k * PiOver2Hi) - k * PiOver2Lo;
    // k mod 4, for negative k too.
    const long long q = ((static_cast<long long>(k) + shift) % 4 + 4) % 4;
    switch (q) {
        case 0: return SinNear(r);
        case 1: return CosNear(r);
        case 2: return -SinNear(r);
        default: return -CosNear(r);
    }
}

// atan of t in [0, 1]: halved twice (tan θ/2 = t / (1 + √(1 + t²))) to below
// tan(π/16), then its series.
double AtanUnit(double t) {
    for (int i = 0; i < 2; ++i) t = t / (1.0 + std::sqrt(1.0 + t * t));
    const double t2 = t * t;
    double p = 0.0;
    for (int n = 25; n >= 3; n -= 2) p = (n % 4 == 1 ? 1.0 : -1.0) / n + t2 * p;
    return 4.0 * (t + t * t2 * p);
}

double Atan2Double(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<double>::quiet_NaN();
    const double ax = std::fabs(x);
    const double ay = std::fabs(y);
    double a;
    if (ax == 0.0 && ay == 0.0) {
        a = 0.0;
    } else if (std::isinf(ax) || std::isinf(ay)) {
        a = std::isinf(ax) && std::isinf(ay) ? Pi / 4.0 : (std::isinf(ay) ? PiOver2 : 0.0);
    } else if (ay <= ax) {
        a = AtanUnit(ay / ax);
    } else {
        a = PiOver2 - AtanUnit(ax / ay);
    }
    if (std::signbit(x)) a = Pi - a;
    return std::signbit(y) ? -a : a;
}

}  // namespace

float PortableMath::Sin(float radians) {
    if (!std::isfinite(radians)) return std::numeric_limits<float>::quiet_NaN();
    if (radians == 0.0f) return radians;  // keeps the sign of -0
    return static_cast<float>(SinOrCos(radians, 0));
}

float PortableMath::Cos(float radians) {
    if (!std::isfinite(radians)) return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(SinOrCos(radians, 1));
}

float PortableMath::Atan2(float y, float x) { return static_cast<float>(Atan2Double(y, x)); }

float PortableMath::Asin(float x) {
    if (!(std::fabs(x) <= 1.0f)) return std::numeric_limits<float>::quiet_NaN();
    const double d = x;
    return static_cast<float>(Atan2Double(d, std::sqrt((1.0 - d) * (1.0 + d))));
}

float PortableMath::Acos(float x) {
    if (!(std::fabs(x) <= 1.0f)) return std::numeric_limits<float>::quiet_NaN();
    const double d = x;
    return static_cast<float>(Atan2Double(std::sqrt((1.0 - d) * (1.0 + d)), d));
}

}  // namespace engine
