// Writes the simulator's magnetic-variation table (Avimber/world/GENWRLD_magvar.cpp)
// to standard output:
//     g++ -std=c++20 -O2 -o make_magvar tools/magvar/make_magvar.cpp
//     ./make_magvar > Avimber/GENWRLD_magvar.cpp
// Values are magnetic minus true heading (west positive), degrees, every 5
// degrees from -90 to 90 latitude and -180 to 180 longitude. The field is a
// centred tilted dipole, bent through the reference cells: the dipole's
// misfit at the reference cells of latitudes 0 and 40 is interpolated along
// each of those rows, blended linearly in latitude (towards the pole's misfit
// in the north, fading to nothing by 60 south) and added back. The pole rows
// run linearly with longitude.
#include <cmath>
#include <cstdio>

namespace {

constexpr int ROWS = 37, COLS = 73;
constexpr double PI = 3.14159265358979323846;
constexpr double D2R = PI / 180.0;

// The dipole's north pole.
constexpr double POLE_LAT = 80.5, POLE_LON = -72.5;

// Reference cells: latitudes 0 and 40 at longitudes -180, -120, -60, 0, 60, 120.
constexpr double REF_LON[6] = {-180, -120, -60, 0, 60, 120};
constexpr double REF_0[6] = {-10.2, -9.3, 13.8, 7.5, 4.2, -1.1};
constexpr double REF_40[6] = {-6.5, -15.9, 19.1, 2.0, -4.6, 6.8};

double wrap180(double a)
{
    while (a > 180.0) a -= 360.0;
    while (a <= -180.0) a += 360.0;
    return a;
}

// North pole row: -152 at -180, falling 1 degree per degree of longitude.
double north_pole(double lon) { return wrap180(28.0 - lon); }

// Declination of the dipole (bearing to its pole, east positive) as a
// variation (west positive).
double dipole(double lat, double lon)
{
    const double p1 = lat * D2R, p2 = POLE_LAT * D2R, dl = (POLE_LON - lon) * D2R;
    const double y = std::sin(dl) * std::cos(p2);
    const double x = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl);
    return wrap180(-std::atan2(y, x) / D2R);
}

// Misfit of the dipole along a reference row, linear between the reference
// longitudes (periodic).
double row_misfit(const double* ref, double ref_lat, double lon)
{
    double m[7];
    for (int k = 0; k < 6; ++k) m[k] = wrap180(ref[k] - dipole(ref_lat, REF_LON[k]));
    m[6] = m[0];
    double x = lon + 180.0;
    if (x >= 360.0) x -= 360.0;
    const int k = int(x / 60.0);
    const double t = (x - 60.0 * k) / 60.0;
    return m[k] + (m[k + 1] - m[k]) * t;
}

double value(int r, int c)
{
    const double lat = -90.0 + 5.0 * r, lon = -180.0 + 5.0 * c;
    if (r == ROWS - 1) return north_pole(lon);
    if (r == 0) return dipole(-89.999, lon);
    for (int k = 0; k < 6; ++k) {
        if (std::fabs(lon - REF_LON[k]) < 1e-9 || (k == 0 && std::fabs(lon - 180.0) < 1e-9)) {
            if (r == 18) return REF_0[k];
            if (r == 26) return REF_40[k];
        }
    }
    const double m0 = row_misfit(REF_0, 0.0, lon), m40 = row_misfit(REF_40, 40.0, lon);
    // the pole's misfit is the same at every longitude
    const double m90 = wrap180(north_pole(0.0) - dipole(89.999, 0.0));
    double m;
    if (lat >= 40.0) {
        const double d = wrap180(m90 - m40);
        m = m40 + d * (lat - 40.0) / 50.0;
    } else if (lat >= 0.0) {
        m = m0 + (m40 - m0) * lat / 40.0;
    } else {
        m = lat <= -60.0 ? 0.0 : m0 * (1.0 + lat / 60.0);
    }
    return wrap180(dipole(lat, lon) + m);
}

}  // namespace

int main()
{
    std::printf("// Magnetic variation every 5 degrees (magnetic minus true heading, west\n");
    std::printf("// positive). Written by tools/magvar/make_magvar.cpp; do not edit.\n");
    std::printf("#include \"GENWRLD.h\"\n\n");
    std::printf("const float raw_mag_var[MAG_VAR_ROWS][MAG_VAR_COLS] = {\n");
    for (int r = 0; r < ROWS; ++r) {
        std::printf("    // latitude %d\n    {", -90 + 5 * r);
        for (int c = 0; c < COLS; ++c) {
            double v = std::round(value(r, c) * 10.0) / 10.0;
            if (v == 0.0) v = 0.0;  // no negative zero
            std::printf("%s%.1ff", c == 0 ? "" : (c % 10 == 0 ? ",\n     " : ", "), v);
        }
        std::printf("}%s\n", r + 1 < ROWS ? "," : "");
    }
    std::printf("};\n");
    return 0;
}
