// Trigonometry computed in this program's own arithmetic, so that every machine gets the same
// bits (the C library's sin and cos may differ in the last place between builds).
#pragma once

#include <cmath>

namespace assetgen {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTau = 2.0 * kPi;

// Sine of `x` radians: reduced to [-pi/4, pi/4], where Taylor series to the 16th power hold to
// 1e-16.
inline double Sin(double x) {
    const double quarter = std::floor(x / (kPi / 2.0) + 0.5);
    const double r = x - quarter * (kPi / 2.0);
    const double r2 = r * r;
    double sine = 1.0;
    double cosine = 1.0;
    for (int k = 8; k >= 1; --k) {
        sine = 1.0 - r2 / ((2.0 * k) * (2.0 * k + 1.0)) * sine;
        cosine = 1.0 - r2 / ((2.0 * k - 1.0) * (2.0 * k)) * cosine;
    }
    sine *= r;
    const long turn = static_cast<long>(quarter) & 3;
    if (turn == 0)
        return sine;
    if (turn == 1)
        return cosine;
    if (turn == 2)
        return -sine;
    return -cosine;
}

inline double Cos(double x) {
    return Sin(x + kPi / 2.0);
}

inline float Sinf(float x) {
    return static_cast<float>(Sin(x));
}
inline float Cosf(float x) {
    return static_cast<float>(Cos(x));
}

// Smooth step from 0 at `edge0` to 1 at `edge1`.
inline float SmoothStep(float edge0, float edge1, float x) {
    float t = (x - edge0) / (edge1 - edge0);
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace assetgen
