// The laws of the panel's printed scales: where a fixed-face dial's needle points for a value.
#include "KQ_PANEL_LAWS.h"

#include <algorithm>
#include <cmath>

#include "KQ_MATH_FUN.h"

// Turns instrument readings into needle angles, one function per scale or family of scales, with
// no state kept between calls. The airspeed and vertical-speed laws look up constants by
// instrument type and read a non-finite input as 0; the rest are direct formulas.
float a_of_v(int type, float vel)
{
    // three segments from v[0] to v[3]: each adds span * k * (fraction ^ p)
    // degrees; the last runs on past its end
    struct face { float v[4], p[3], k[3], ang; };
    // Type 74 at 80: the first segment gives 40 x 0.75 = 30 degrees, the second 80 x 2.2 x 0.5 =
    // 88, so the needle stands at 118.
    static const face k_faces[4] = {
        {{0, 40, 120, 200}, {1.2f, 1.0f, 0.85f}, {0.75f, 2.2f, 1.425f}, 0},
        {{0, 60, 140, 300}, {2.0f, 0.95f, 0.95f}, {0.7f, 1.625f, 1.025f}, 0},
        {{0, 60, 200, 400}, {1.2f, 1.0f, 0.86f}, {0.4333f, 1.1f, 0.75f}, 0},
        {{0, 60, 250, 450}, {1.2f, 1.0f, 0.86f}, {0.1333f, 1.2842f, 0.45f}, -8},
    };
    int i = -1;
    switch (type) {
    case 74: i = 0; break;
    case 75: i = 1; break;
    case 76: case 77: i = 2; break;
    case 78: case 79: i = 3; break;
    default: return std::nanf("");
    }
    const face& f = k_faces[i];
    const double v = std::isfinite(vel) ? double(vel) : 0.0;
    double ang = f.ang;
    for (int n = 0; n < 3; ++n) {
        // Stopping here keeps the fraction from going negative, which pow could not raise to a
        // fractional power.
        if (v < f.v[n]) break;
        double r = (v - f.v[n]) / (f.v[n + 1] - f.v[n]);
        if (n < 2) r = std::clamp(r, 0.0, 1.0);
        ang += (f.v[n + 1] - f.v[n]) * f.k[n] * std::pow(r, double(f.p[n]));
    }
    // Types 78 and 79 start at -8 degrees, so this limit holds their needle at 0 until about 60.
    return float(std::clamp(std::isfinite(ang) ? ang : 0.0, 0.0, 360.0));
}

float vvi_needle_angle(int type, float vvi)
{
    struct law { int type; float vvi_max1, ang_max1, vvi_max2, ang_max2, pow2; };
    static const law k_laws[] = {
        {122, 0, 0, 2000, 160, 1},     {123, 1000, 70, 3000, 150, 1}, {124, 0, 0, 2000, 160, 1},
        {125, 0, 0, 5000, 160, 1},     {126, 1000, 60, 6000, 170, 0.65f}, {127, 0, 0, 2000, 160, 1},
        {128, 0, 0, 5000, 160, 1},     {129, 1000, 60, 6000, 170, 0.65f}, {421, 0, 0, 2000, 160, 1},
        {172, 1000, 30, 6000, 70, 0.65f},
    };
    if (!std::isfinite(vvi)) vvi = 0.0f;
    for (const law& l : k_laws) {
        if (l.type != type) continue;
        const float a = std::fabs(vvi);
        float ang = 0.0f;
        // The strict comparison keeps rows whose vvi_max1 is 0 out of this division.
        if (a < l.vvi_max1) ang = l.ang_max1 * a / l.vvi_max1;
        else ang = l.ang_max1 + (l.ang_max2 - l.ang_max1) * std::pow((a - l.vvi_max1) / (l.vvi_max2 - l.vvi_max1), l.pow2);
        if (vvi < 0.0f) ang = -ang;
        ang = std::trunc(fltlim(ang, -l.ang_max2, l.ang_max2));
        return ang;
    }
    return 0.0f;
}

float gmeter_needle_angle(float g) { return g * 17.0f - 90.0f; }

float radalt_needle_angle(float ft)
{
    return ft < 500.0f ? 0.33f * ft : 165.0f + (ft - 500.0f) * 74.0f / 1500.0f;
}

float vario_needle_angle(float fpm) { return interp(-800.0f, -218.0f, 800.0f, 38.0f, fpm, 0); }

float suction_needle_angle(float vacuum) { return vacuum * 225.0f - 180.0f; }
