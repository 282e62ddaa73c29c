// Road vehicles: body tables against their profiles, the type a seed picks,
// the cut-offs by day and night, the lights a moving vehicle shows by the
// direction of view, the emergency flashers' phases and the full list.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "SCN_CARS.h"
#include "scenery_fixture.h"
#include "testkit.h"

namespace {

void eye_at_origin(float night)
{
    con.view_xyz[0] = con.view_xyz[1] = con.view_xyz[2] = 0.0f;
    con.view_psi = 0.0f;
    scn.lite_rat_on = night;
    car_reset();
}

// Advances the flash flags by one call of the drawing with an empty list.
void tick(int p5, int p10, int p20)
{
    const int keep = car_max_index;
    car_max_index = 0;
    mnw.puff5 = p5;
    mnw.puff10 = p10;
    mnw.puff20 = p20;
    plot_cars();
    mnw.puff5 = mnw.puff10 = mnw.puff20 = 0;
    car_max_index = keep;
}

// A seed that gives vehicle type `type` (8 police car or 9 fire engine).
int seed_of(int type)
{
    for (int s = type; s < 10000; s += 10)
        if (!(flt_seedrand(0.0f, 1.0f, s) > 0.4f)) return s;
    return -1;
}

const float* vtx(const float* table, int v) { return table + 5 * v; }

}  // namespace

TEST(Cars, BodyTablesFollowTheProfiles)
{
    init_all_car_geo();
    const float H = 1.21158f, W = 1.86944f, L = 4.56438f;
    const float T1 = 33.0f / 256.0f;
    // lower ring, front right (k 0): width 0.9, height 2.5 / 13.5, station 0
    const float* v = vtx(dat_vett0, 0);
    EXPECT_NEAR(v[0], W * 0.9f * 0.5f, 1e-5f);
    EXPECT_NEAR(v[1], H * 2.5f / 13.5f, 1e-5f);
    EXPECT_NEAR(v[2], -0.5f * L, 1e-5f);
    EXPECT_NEAR(v[3], 0.0f, 1e-6f);
    EXPECT_NEAR(v[4], T1 * 2.5f / 13.5f, 1e-6f);
    // its mirror on the left side is ring entry 19
    const float* m = vtx(dat_vett0, 19);
    EXPECT_NEAR(m[0], -v[0], 1e-6f);
    EXPECT_NEAR(m[1], v[1], 1e-6f);
    EXPECT_NEAR(m[2], v[2], 1e-6f);
    // upper ring, the roof's top (k 4): full height at station 29.2 / 50.4
    const float* u = vtx(dat_vett0, 24);
    EXPECT_NEAR(u[1], H, 1e-5f);
    EXPECT_NEAR(u[2], (29.2f / 50.4f - 0.5f) * L, 1e-5f);
    EXPECT_NEAR(u[4], T1, 1e-6f);
    // the rear of the lower ring (k 9) on the left side is entry 10
    EXPECT_NEAR(vtx(dat_vett0, 10)[2], 0.5f * L, 1e-5f);
    EXPECT_NEAR(vtx(dat_vett0, 10)[3], 1.0f, 1e-6f);

    // fire engine: its own shape and size, strip 5
    const float* f = vtx(dat_fire, 22);  // upper k 2: station 0.31, height 1
    EXPECT_NEAR(f[0], 2.4f * 0.5f, 1e-5f);
    EXPECT_NEAR(f[1], 2.5f, 1e-5f);
    EXPECT_NEAR(f[2], (0.31f - 0.5f) * 11.0f, 1e-5f);
    EXPECT_NEAR(f[4], (34.0f * 5 + 33.0f) / 256.0f, 1e-6f);
    EXPECT_NEAR(vtx(dat_fire, 2)[4], 170.0f / 256.0f, 1e-6f);  // lower k 2: height 0
    // police car: the car's shape on strip 4
    EXPECT_NEAR(vtx(dat_cop, 2)[4], 136.0f / 256.0f, 1e-6f);
    EXPECT_NEAR(vtx(dat_cop, 2)[2], vtx(dat_vett0, 2)[2], 1e-6f);
    // types 0 and 4 (1 and 5 ...) are the same livery
    EXPECT_EQ(std::memcmp(dat_vett0, dat_vett4, sizeof dat_vett0), 0);
    EXPECT_EQ(std::memcmp(dat_vett3, dat_vett7, sizeof dat_vett3), 0);
    EXPECT_NE(std::memcmp(dat_vett0, dat_vett1, sizeof dat_vett0), 0);
}

TEST(Cars, SeedsPickTypes)
{
    eye_at_origin(0.0f);
    int emergency = 0, total = 0;
    for (int s = 0; s < 2000; ++s) {
        car_reset();
        car_spawn(s, 0, 0, 0, 0, 0);
        ASSERT_EQ(car_max_index, 1);
        const int want_ordinary = s % 10;
        if (want_ordinary < 8) {
            EXPECT_EQ(car_type[0], want_ordinary) << s;
            continue;
        }
        ++total;
        const bool keeps = !(flt_seedrand(0.0f, 1.0f, s) > 0.4f);
        EXPECT_EQ(car_type[0], keeps ? want_ordinary : s % 8) << s;
        if (car_type[0] >= 8) ++emergency;
    }
    EXPECT_NEAR(double(emergency) / total, 0.4, 0.06);
}

TEST(Cars, CutOffsByDayAndNight)
{
    struct row { float night; float d; int moving; bool stored; };
    const row rows[] = {
        {0.0f, 1852.0f, 0, true},  {0.0f, 1852.0f, 1, true},  {0.0f, 1853.0f, 1, false},
        {0.0f, 1853.0f, 0, false}, {1.0f, 1853.0f, 0, false}, {1.0f, 20000.0f, 1, true},
        {1.0f, 46300.0f, 1, true}, {1.0f, 46301.0f, 1, false},
    };
    for (const row& r : rows) {
        eye_at_origin(r.night);
        car_spawn(3, r.d, 0, 0, 0, r.moving);
        EXPECT_EQ(car_max_index, r.stored ? 1 : 0) << r.night << " " << r.d << " " << r.moving;
    }
    // exactly 1 nm: stored, but no body
    eye_at_origin(0.0f);
    car_spawn(3, 1852.0f, 0, 0, 0, 0);
    car_spawn(3, 1851.9f, 0, 0, 0, 0);
    EXPECT_FLOAT_EQ(car_xyzpsidissqr[0][4], 3429904.0f);
    EXPECT_EQ(car_body_in_range(0), 0);
    EXPECT_EQ(car_body_in_range(1), 1);
}

TEST(Cars, HeadAndTailLightsByViewDirection)
{
    eye_at_origin(1.0f);
    car_spawn(3, 100, 0, 0, 90.0f, 1);   // seen from the side: rear
    car_spawn(3, 100, 0, 0, 90.1f, 1);   // just facing the viewer
    car_spawn(3, 100, 0, 0, 90.0f, 0);   // parked: no lights
    car_lite l[8];
    ASSERT_EQ(car_lights(0, l), 2);
    for (int k = 0; k < 2; ++k) {
        EXPECT_FLOAT_EQ(l[k].r, 1.0f);
        EXPECT_FLOAT_EQ(l[k].g, 0.0f);
        EXPECT_FLOAT_EQ(l[k].a, 0.5f);
        // heading 90: the rear (+4 m) lies to the west, x = 100 - 4
        EXPECT_NEAR(l[k].x, 96.0f, 1e-4f);
        EXPECT_NEAR(l[k].y, 1.0f, 1e-6f);
    }
    EXPECT_NEAR(l[0].z, 0.8f, 1e-4f);   // the right side of an east-bound car is south
    EXPECT_NEAR(l[1].z, -0.8f, 1e-4f);
    ASSERT_EQ(car_lights(1, l), 2);
    for (int k = 0; k < 2; ++k) {
        EXPECT_FLOAT_EQ(l[k].g, 1.0f);
        EXPECT_FLOAT_EQ(l[k].a, 1.0f);
        EXPECT_NEAR(l[k].x, 103.0f, 1e-2f);
    }
    EXPECT_EQ(car_lights(2, l), 0);
}

TEST(Cars, FlashFlagsAndEmergencyLights)
{
    // the flags start 0, 0, 1, 0 and advance on their ticks with an empty list
    EXPECT_EQ(flash0, 0);
    EXPECT_EQ(flash1, 0);
    EXPECT_EQ(flash2, 1);
    EXPECT_EQ(flash3, 0);
    eye_at_origin(1.0f);
    tick(1, 0, 0);
    EXPECT_EQ(flash0, 1);
    tick(0, 0, 1);
    EXPECT_EQ(flash1, 1);
    EXPECT_EQ(flash2, 0);
    tick(0, 1, 0);
    EXPECT_EQ(flash3, 1);
    tick(0, 0, 0);
    EXPECT_EQ(flash0 * 1000 + flash1 * 100 + flash2 * 10 + flash3, 1101);

    const int cop = seed_of(8), fire = seed_of(9);
    ASSERT_GE(cop, 0);
    ASSERT_GE(fire, 0);
    car_spawn(cop, 0, 0, -50, 180.0f, 1);   // facing the viewer
    car_spawn(fire, 0, 0, -50, 180.0f, 1);
    ASSERT_EQ(car_type[0], 8);
    ASSERT_EQ(car_type[1], 9);
    car_lite l[8];
    // police car: the blue light, then one headlight, the side by flash3
    float side[2];
    for (int phase = 0; phase < 2; ++phase) {
        ASSERT_EQ(car_lights(0, l), 2);
        EXPECT_FLOAT_EQ(l[0].b, 1.0f);
        EXPECT_FLOAT_EQ(l[0].r, 0.5f);
        EXPECT_FLOAT_EQ(l[0].size, flash1 ? 3.0f : 1.0f);
        EXPECT_NEAR(l[0].y, 2.0f, 1e-6f);
        EXPECT_FLOAT_EQ(l[1].g, 1.0f);
        side[phase] = l[1].x;
        tick(0, 1, 0);
    }
    EXPECT_NEAR(std::fabs(side[0]), 0.8f, 1e-4f);
    EXPECT_NEAR(side[1], -side[0], 1e-4f);
    // fire engine: two red flashers at 3 m and one headlight at 6 m ahead
    ASSERT_EQ(car_lights(1, l), 3);
    EXPECT_FLOAT_EQ(l[0].g, 0.2f);
    EXPECT_NEAR(l[0].y, 3.0f, 1e-6f);
    EXPECT_NEAR(l[2].z, -50.0f + 6.0f, 1e-3f);  // heading 180: the front is south
    // by day no lights are drawn at all (the drawing checks the darkness)
}

TEST(Cars, FullListDropsTheRestOnce)
{
    scenery::fresh_log();
    eye_at_origin(0.0f);
    for (int k = 0; k < CAR_LIST_DIM; ++k) car_spawn(k, 0, 0, 0, 0, 0);
    EXPECT_EQ(car_max_index, CAR_LIST_DIM);
    car_spawn(1, 0, 0, 0, 0, 0);
    car_spawn(2, 0, 0, 0, 0, 1);
    EXPECT_EQ(car_max_index, CAR_LIST_DIM);
    car_reset();
    for (int k = 0; k <= CAR_LIST_DIM; ++k) car_spawn(k, 0, 0, 0, 0, 0);
    const auto log = testkit::read_lines("Error.out");
    int lines = 0;
    for (const std::string& s : log)
        if (s.rfind("Too many cars!", 0) == 0) ++lines;
    EXPECT_EQ(lines, 1);
    car_reset();
    EXPECT_EQ(car_max_index, 0);
}
