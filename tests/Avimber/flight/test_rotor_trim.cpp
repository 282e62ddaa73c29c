// The data kit's helicopter trimmed by its cyclic. A helicopter's pitch trim
// is the cyclic stick's (the pitch trim moves the longitudinal cyclic at its
// full weight): flown level at maximum mass at 2000 ft on a standard day,
// the speed held by the cyclic trim alone (the stick untouched) and the
// height by the collective, the longitudinal cyclic it needs at the class's
// cruise of 110 kt true lies inside its travel with a tenth to spare, and so
// do the lateral cyclic and pedals the heading hold needs. A rotorcraft has
// no wing whose mean chord would measure a static margin; its static
// stability in trim is with speed: flying faster takes the cyclic further
// forward (at 60, 80 and 110 kt in turn, the trim at 110 kt ahead of the
// trim at 60 kt by a clear part of the travel), so a hand that lets go of
// the stick sees the speed come back. It also hovers with the pilot's hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "cruise_trim.h"
#include "propel_harness.h"
#include "sim_harness.h"

using namespace cruise_trim;

namespace {

const design_case k_helicopter{"helicopter", k_heli_acf, cruise_by::cyclic, 2000.0f, 110.0f};

class RotorTrim : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sim_harness::start(); }
    static void TearDownTestSuite() { sim_harness::stop(); }
    void SetUp() override
    {
        NEED_WINDOW(sim_harness::start());
        ASSERT_EQ(mnw.top_win, 0);
    }
};

}  // namespace

TEST_F(RotorTrim, HelicopterTrimsByCyclicInsideItsTravel)
{
    ASSERT_TRUE(load_design(k_helicopter.path));
    const acft_struct& a = pln[0];
    trim_result at[3];
    const float speeds[3] = {60.0f, 80.0f, k_helicopter.tas_kt};
    for (int k = 0; k < 3; ++k) {
        at[k] = trim_at(k_helicopter, speeds[k], 200.0f, 0.05f);
        const trim_result& r = at[k];
        std::printf("helicopter at %.0f ft: %.1f kt true, %.0f ft/min, pitch %.1f, power %.1f %%, collective %.2f "
                    "degrees; longitudinal cyclic trim %.3f (of %.0f degrees), lateral cyclic %.3f, pedals %.3f\n",
                    r.alt_ft, r.tas_kt, r.vvi_fpm, r.pitch, r.power_pct, r.lever, r.elv_trim, a.cyclic_elev, r.roll_in,
                    r.yaw_in);
        ASSERT_TRUE(std::isfinite(r.tas_kt)) << speeds[k];
        EXPECT_NEAR(r.tas_kt, speeds[k], 3.0f);
        EXPECT_NEAR(r.alt_ft, k_helicopter.alt_ft, 100.0f);
        EXPECT_LT(std::fabs(r.vvi_fpm), 100.0f);
        EXPECT_LT(r.lever, a.maxpitch[0]) << "collective to spare";
        for (float in : {r.elv_trim, r.roll_in, r.yaw_in}) EXPECT_LT(std::fabs(in), 0.9f) << speeds[k];
    }
    EXPECT_LT(at[1].elv_trim, at[0].elv_trim) << "more forward cyclic for more speed";
    EXPECT_LT(at[2].elv_trim, at[1].elv_trim) << "more forward cyclic for more speed";
    EXPECT_LT(at[2].elv_trim, at[0].elv_trim - 0.1f) << "more forward cyclic for more speed";
}

// The hover out of ground effect at 2000 ft, maximum mass, standard day,
// with the pilot's hand on the controls (no autopilot): the collective holds
// the height by the climb rate, the cyclic the spot by the ground speed
// (fore and aft by a pitch attitude, sideways by a bank), the pedals the
// heading. Once settled the helicopter stays over its spot and at its
// height within a few feet, its controls inside their travel.
TEST_F(RotorTrim, HelicopterHoversHandsOn)
{
    ASSERT_TRUE(load_design(k_helicopter.path));
    const acft_struct& a = pln[0];
    flit_struct& f = flt[0];
    const float alt_ft = 2000.0f, psi0 = 270.0f;
    start_flight({k_sea_lat, k_centre_lon, alt_ft, psi0, 0.0f}, 0.05f);
    set.heading_mode = 10;  // the pedals by hand
    set.auto_coord = 0;
    for (float& t : f.ENGN_thro) t = a.throtmax_FWD;
    // the spot: where it is after the first second (the local position is
    // placed in the first steps), held from the start
    bool placed = false;
    float x0 = 0.0f, y0 = 0.0f, z0 = 0.0f;
    const float d2r = 3.14159265f / 180.0f;
    float coll = 0.5f * (a.minpitch[0] + a.maxpitch[0]);
    float the_int = 0.0f, phi_int = 0.0f, yaw_int = 0.0f, the_trim = 0.0f, phi_trim = 0.0f;
    auto hand = [&] {
        // the spot's offset and the ground speed, ahead of the nose and to
        // its right (x east, z south)
        const float s = std::sin(f.psi * d2r), c = std::cos(f.psi * d2r);
        const float dx = placed ? x0 - f.x : 0.0f, dz = placed ? z0 - f.z : 0.0f;
        const float ahead = dx * s - dz * c, right = dx * c + dz * s;
        const float v_ahead = f.vx * s - f.vz * c, v_right = f.vx * c + f.vz * s;
        // fore and aft: nose down to move ahead
        const float want_a = fltlim(0.15f * ahead, -2.0f, 2.0f);
        the_trim = fltlim(the_trim - 0.3f * (want_a - v_ahead) * g_dt, -10.0f, 10.0f);
        const float the_cmd = fltlim(the_trim - 2.0f * (want_a - v_ahead), -10.0f, 10.0f);
        the_int = fltlim(the_int + 0.02f * (the_cmd - f.the) * g_dt, -1.0f, 1.0f);
        mnw.YK_ptch = fltlim(the_int + 0.02f * (the_cmd - f.the) - 0.02f * f.Q, -1.0f, 1.0f);
        // sideways: bank towards the spot
        const float want_r = fltlim(0.15f * right, -2.0f, 2.0f);
        phi_trim = fltlim(phi_trim + 0.3f * (want_r - v_right) * g_dt, -10.0f, 10.0f);
        const float phi_cmd = fltlim(phi_trim + 3.0f * (want_r - v_right), -10.0f, 10.0f);
        phi_int = fltlim(phi_int + 0.05f * (phi_cmd - f.phi) * g_dt, -1.0f, 1.0f);
        mnw.YK_roll = fltlim(phi_int + 0.05f * (phi_cmd - f.phi) - 0.02f * f.P, -1.0f, 1.0f);
        // the pedals: the heading
        float dpsi = std::fmod(psi0 - f.psi + 540.0f, 360.0f) - 180.0f;
        yaw_int = fltlim(yaw_int + 0.02f * dpsi * g_dt, -1.0f, 1.0f);
        mnw.YK_hdng = fltlim(yaw_int + 0.05f * dpsi - 0.05f * f.R, -1.0f, 1.0f);
        // the collective: the height seen outside, by the climb rate
        const float ev = fltlim(0.3f * (placed ? y0 - f.y : 0.0f), -2.0f, 2.0f) - f.vy;
        coll = fltlim(coll + 0.3f * ev * g_dt, a.minpitch[0], a.maxpitch[0]);
        f.POINT_pitch_deg[0] = fltlim(coll + 0.5f * ev, a.minpitch[0], a.maxpitch[0]);
    };
    ASSERT_TRUE(fly(1.0f, hand));
    x0 = f.x;
    y0 = f.y;
    z0 = f.z;
    placed = true;
    ASSERT_TRUE(fly(40.0f, hand)) << "settling into the hover";
    float worst_pos = 0.0f, worst_h = 0.0f, worst_in = 0.0f, worst_hdg = 0.0f;
    const int n = int(std::lround(30.0f / g_dt));
    for (int k = 0; k < n; ++k) {
        ASSERT_TRUE(step(hand)) << k;
        worst_pos = std::fmax(worst_pos, std::hypot(f.x - x0, f.z - z0));
        worst_h = std::fmax(worst_h, std::fabs(f.y - y0));
        worst_hdg = std::fmax(worst_hdg, std::fabs(std::fmod(psi0 - f.psi + 540.0f, 360.0f) - 180.0f));
        for (float in : {f.FC_ptch, f.FC_roll, f.FC_hdng}) worst_in = std::fmax(worst_in, std::fabs(in));
    }
    std::printf("hover at %.0f ft for 30 s: within %.1f ft of the spot, %.1f ft of the height, %.1f degrees of "
                "heading; collective %.2f degrees (of %.0f), largest control input %.2f\n",
                alt_ft, worst_pos / k_ft, worst_h / k_ft, worst_hdg, f.POINT_pitch_deg[0], a.maxpitch[0], worst_in);
    EXPECT_LT(worst_pos, 10.0f * k_ft) << "over the spot";
    EXPECT_LT(worst_h, 5.0f * k_ft) << "at the height";
    EXPECT_LT(worst_hdg, 5.0f);
    EXPECT_LT(f.POINT_pitch_deg[0], a.maxpitch[0]) << "collective to spare";
    EXPECT_LT(worst_in, 0.9f) << "controls inside their travel";
}
