// The standard atmosphere of Earth and Mars.
#include "GENWRLD.h"

#include "KQ_TYPES_shell.h"

namespace {

// Earth: altitude in feet, density in slug per cubic foot.
constexpr int k_earth_rows = 31;
constexpr float k_earth_ft[k_earth_rows] = {
    0,      10000,  20000,  30000,  40000,  50000,  60000,  70000,  80000,  90000,  100000,
    110000, 120000, 130000, 140000, 150000, 160000, 170000, 180000, 190000, 200000, 206000,
    212000, 221000, 232500, 253000, 259000, 268000, 280000, 300000, 395000};
constexpr float k_earth_slug[k_earth_rows] = {
    0.0023769f, 0.001756f,  0.001267f,  0.0008907f, 0.0005873f, 0.0003639f, 0.0002256f, 0.0001399f,
    8.594e-05f, 5.253e-05f, 3.211e-05f, 2.001e-05f, 1.27e-05f,  8.19e-06f,  5.364e-06f, 3.564e-06f,
    2.433e-06f, 1.693e-06f, 1.2e-06f,   8.589e-07f, 6.061e-07f, 5e-07f,     4e-07f,     3e-07f,
    2e-07f,     1e-07f,     8e-08f,     6e-08f,     4e-08f,     2e-08f,     0.0f};

// Mars: metres and kg per cubic metre.
constexpr int k_mars_rows = 13;
constexpr float k_mars_m[k_mars_rows] = {-25000, 0,     5000,  10000, 15000, 20000, 25000,
                                         30000,  35000, 40000, 45000, 50000, 55000};
constexpr float k_mars_rho[k_mars_rows] = {0.074f,     0.01505f,   0.009861f, 0.006319f, 0.004034f,
                                           0.002588f,  0.001603f,  0.0009217f, 0.0005215f, 0.0002699f,
                                           0.0001001f, 4.02e-05f, 0.0f};

// The first interval holding h, scaled by alt_k and rho_k into SI units.
float table_rho(const float* alt, const float* rho, int rows, float alt_k, float rho_k, float h)
{
    for (int k = 0; k + 1 < rows; ++k) {
        const float a0 = alt[k] * alt_k, a1 = alt[k + 1] * alt_k;
        if (a0 <= h && h <= a1) {
            const float r0 = rho[k] * rho_k, r1 = rho[k + 1] * rho_k;
            return a1 > a0 ? r0 + (r1 - r0) * (h - a0) / (a1 - a0) : r0;
        }
    }
    return h < alt[0] * alt_k ? rho[0] * rho_k : rho[rows - 1] * rho_k;
}

}  // namespace

float find_standard_rho(float altitude)
{
    if (mnw.planet == 1) return table_rho(k_mars_m, k_mars_rho, k_mars_rows, 1.0f, 1.0f, altitude);
    return table_rho(k_earth_ft, k_earth_slug, k_earth_rows, con.fttomtrs, con.endtomed, altitude);
}
