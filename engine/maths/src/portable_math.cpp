#include "engine/maths/portable_math.h"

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

// x as r + qπ/2 with r in [-π/4, π/4]: returns q mod 4 (for negative q too).
int Reduce(double x, double& r) {
    const double k = std::floor(x * TwoOverPi + 0.5);
    r = (x - k * PiOver2Hi) - k * PiOver2Lo;
    return static_cast<int>((static_cast<long long>(k) % 4 + 4) % 4);
}

// sin (quadrant 0) or cos (quadrant 1) of x, through its quadrant.
double SinOrCos(double x, int shift) {
    double r = 0.0;
    const int q = (Reduce(x, r) + shift) % 4;
    switch (q) {
        case 0: return SinNear(r);
        case 1: return CosNear(r);
        case 2: return -SinNear(r);
        default: return -CosNear(r);
    }
}

// atan(k / 8), k = 0 … 8, as doubles.
constexpr double AtanOfEighths[9] = {
    0.0,
    0.12435499454676144,
    0.24497866312686414,
    0.35877067027057225,
    0.4636476090008061,
    0.5585993153435624,
    0.6435011087932844,
    0.7188299996216245,
    0.7853981633974483,
};

// atan of t in [0, 1]: from the nearest eighth c, atan t = atan c +
// atan((t - c) / (1 + t c)), whose argument is under 1/16, where seven terms
// of the series reach below 1e-17.
double AtanUnit(double t) {
    const double k = std::floor(t * 8.0 + 0.5);
    const double c = k * 0.125;
    const double x = (t - c) / (1.0 + t * c);
    const double x2 = x * x;
    double p = -1.0 / 13.0;
    p = p * x2 + 1.0 / 11.0;
    p = p * x2 - 1.0 / 9.0;
    p = p * x2 + 1.0 / 7.0;
    p = p * x2 - 1.0 / 5.0;
    p = p * x2 + 1.0 / 3.0;
    return AtanOfEighths[static_cast<int>(k)] + (x - x * x2 * p);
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

void PortableMath::SinCos(float radians, float& sine, float& cosine) {
    if (!std::isfinite(radians)) {
        sine = cosine = std::numeric_limits<float>::quiet_NaN();
        return;
    }
    // One reduction for both: cos x is sin x a quadrant on.
    double r = 0.0;
    const int q = Reduce(radians, r);
    const double s = SinNear(r);
    const double c = CosNear(r);
    const double values[4] = {s, c, -s, -c};
    sine = radians == 0.0f ? radians : static_cast<float>(values[q]);
    cosine = static_cast<float>(values[(q + 1) % 4]);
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
