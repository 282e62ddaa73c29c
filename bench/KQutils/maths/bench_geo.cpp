// Ground height lookups (with and without the caller's cell hint, plain and
// contact form) and the geodesy conversions, on an Earth region grid laid out
// as the scenery reader lays it.
#include <benchmark/benchmark.h>

#include <utility>

#include <cmath>

#include "KQ_GEO.h"
#include "KQ_TERRAIN.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"

namespace {

// Each benchmark first calls load_bench_region, which sets the planet, reference point, region
// bounds and ground state anew but fills planexyz on the first call only. The height lookups then
// follow flight_path over that grid, while the two conversions sweep positions of their own. The
// three lookup benchmarks share one path, so they differ only in how the hint is kept and in the
// contact flag.
constexpr double kDeg = 3.14159265358979323846 / 180.0;

void load_bench_region()
{
    static bool built = false;
    mnw.planet = 0;
    con.planet_rad[0] = 6378145.0f;
    con.planet_rad[1] = 3396200.0f;
    env.lat_ref = 40.0f;
    env.lon_ref = -75.0f;
    // Half of the region's 3 degrees of longitude, narrowed by the cosine of latitude 40, gives
    // about 128,000 m either side of zero; half of its 2 degrees of latitude gives about 113,250
    // m.
    mnw.hix = float(1.5 * 60.15 * 1852.0 * std::cos(40.0 * kDeg));
    mnw.lox = -mnw.hix;
    mnw.hiz = float(1.0 * 61.15 * 1852.0);
    mnw.loz = -mnw.hiz;
    env.on_obj = env.on_carr = env.on_frig = 0;
    env.surf_type = 49;
    if (built) return;
    // Both ends are included, since 450 by 400 cells need 451 by 401 corner points; the last one
    // lies at latitude 42, longitude -72.
    for (int i = 0; i <= 450; ++i)
        for (int j = 0; j <= 400; ++j) {
            const double lat = 40.0 + j / 200.0, lon = -75.0 + i / 150.0;
            xyz_with_latlonel(&planexyz[i][j][0], &planexyz[i][j][1], &planexyz[i][j][2], lat, lon,
                              300.0 + 200.0 * std::sin(lat * 7.0) * std::cos(lon * 5.0));
        }
    built = true;
}

// A wheel of an aircraft flying east-north-east at 80 m/s, 60 frames a
// second, twice per frame: about 0.7 m between lookups.
struct flight_path {
    float x = -100000.0f, z = 60000.0f;
    void step()
    {
        x += 0.6f;
        z -= 0.35f;
        // x gets here after about 333,000 steps, when z is near -56,700, so the path stays within
        // the region's bounds. The jump back leaves a kept hint far from the new position for one
        // lookup.
        if (x > 100000.0f) {
            x = -100000.0f;
            z = 60000.0f;
        }
    }
};

void BM_find_local_y_hint(benchmark::State& state)
{
    load_bench_region();
    flight_path p;
    // Declared outside the loop, so each lookup is handed the cell indices as the last one left
    // them.
    int i = 0, j = 0;
    float vx, vy, vz;
    for (auto _ : state) {
        benchmark::DoNotOptimize(find_local_y(p.x, p.z, &vx, &vy, &vz, &i, &j, 0, "bench"));
        p.step();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_find_local_y_hint);

void BM_find_local_y_no_hint(benchmark::State& state)
{
    load_bench_region();
    flight_path p;
    float vx, vy, vz;
    for (auto _ : state) {
        // Put back to zero on every pass, so no lookup gains from the one before it.
        int i = 0, j = 0;
        benchmark::DoNotOptimize(find_local_y(p.x, p.z, &vx, &vy, &vz, &i, &j, 0, "bench"));
        p.step();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_find_local_y_no_hint);

// The contact form over open ground: the hint plus the surface bumps.
void BM_find_local_y_contact(benchmark::State& state)
{
    load_bench_region();
    flight_path p;
    int i = 0, j = 0;
    float vx, vy, vz;
    for (auto _ : state) {
        benchmark::DoNotOptimize(find_local_y(p.x, p.z, &vx, &vy, &vz, &i, &j, 1, "bench"));
        p.step();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_find_local_y_contact);

void BM_xyz_with_latlonel(benchmark::State& state)
{
    load_bench_region();
    double lat = 40.0, lon = -75.0;
    float x, y, z;
    for (auto _ : state) {
        xyz_with_latlonel(&x, &y, &z, lat, lon, 1234.0);
        benchmark::DoNotOptimize(std::as_const(x));
        benchmark::DoNotOptimize(std::as_const(z));
        lat += 0.0001;
        lon += 0.00015;
        // About 20,000 steps bring lat to 42 and lon to -72 together, so both restart at once and
        // the point follows the region's diagonal.
        if (lat > 42.0) lat = 40.0, lon = -75.0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_xyz_with_latlonel);

void BM_latlonel_with_xyz(benchmark::State& state)
{
    load_bench_region();
    float x = -120000.0f, z = 100000.0f;
    float lat, lon, ele;
    for (auto _ : state) {
        latlonel_with_xyz(&lat, &lon, &ele, x, 1500.0, z);
        benchmark::DoNotOptimize(std::as_const(lat));
        benchmark::DoNotOptimize(std::as_const(lon));
        x += 11.0f;
        z -= 9.0f;
        // x passes its limit after about 21,800 steps, with z near -96,400, so the sweep also
        // stays within the bounds.
        if (x > 120000.0f) x = -120000.0f, z = 100000.0f;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_latlonel_with_xyz);

}  // namespace
