// Five simulated minutes of the seven start-up aircraft around the trainer
// standing at KSBD, with KSBD's runway 06 as the active runway: application
// steps alone (nothing drawn). After the first respawns every aircraft stays
// in the square of 12 nm around the user, the circuit traffic reaches its
// aim points, and nothing turns into NaN.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "KQ_GEO.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_world.h"
#include "sim_harness.h"

namespace {

// KSBD's runway record whose end 06 is one of its two ends (+1: its own
// heading, -1: the reciprocal); false when there is none.
bool runway_06(int apt, int* rwy, int* end)
{
    if (apt < 0 || apt > apt_wrl_max) return false;
    for (int r = apt_lo_ind[apt]; r <= apt_hi_ind[apt] && r >= 0 && r <= rwy_wrl_max; ++r) {
        // the record is named by its own end; the other end is 18 apart
        if (std::strncmp(rwy_numstr[r], "06", 2) == 0) { *rwy = r; *end = 1; return true; }
        if (std::strncmp(rwy_numstr[r], "24", 2) == 0) { *rwy = r; *end = -1; return true; }
    }
    return false;
}

}  // namespace

TEST(TrafficSoak, FiveMinutesOfTrafficAroundKsbd)
{
    NEED_WINDOW(sim_harness::start());
    const int apt = msc.loc_apt_wrl;
    ASSERT_GE(apt, 0);
    ASSERT_EQ(std::strncmp(apt_id[apt], "KSBD", 4), 0);
    int rwy = -1, end = 0;
    ASSERT_TRUE(runway_06(apt, &rwy, &end));

    const float R1 = 12.0f * con.nmtomtrs, R2 = 6.0f * con.nmtomtrs;
    const float H = end < 0 ? rwy_hdng[rwy] + 180.0f : rwy_hdng[rwy];
    EXPECT_NEAR(fltwrap(H, 0.0f, 360.0f), 60.0f, 10.0f) << "landing toward about 060";
    auto set_runway = [&] {
        msc.act_apt_wrl = apt;
        msc.act_rwy_wrl = rwy;
        msc.act_rwy_end = end;
    };
    set_runway();

    // the runway centre and the two aim points of the circuit
    float Rx, Ry, Rz;
    xyz_with_latlonel(&Rx, &Ry, &Rz, rwy_lat[rwy], rwy_lon[rwy], apt_h[apt]);
    const float sH = std::sin(H * con.degtorad), cH = std::cos(H * con.degtorad);
    const float o_fix = 0.45f * rwy_len[rwy] + R2, o_thr = 0.45f * rwy_len[rwy];
    const float fix_x = Rx - o_fix * sH, fix_z = Rz + o_fix * cH;
    const float thr_x = Rx - o_thr * sH, thr_z = Rz + o_thr * cH;

    float nearest_fix = 1e9f, nearest_thr = 1e9f;
    int outside = 0, not_finite = 0;
    const int steps = int(300.0 / sim_harness::k_step);
    for (int k = 0; k < steps; ++k) {
        set_runway();
        sim_harness::app_steps(1);
        const flit_struct& u = flt[0];
        for (int p = 1; p < FLT_PLN_DIM; ++p) {
            const flit_struct& f = flt[p];
            if (!std::isfinite(f.x) || !std::isfinite(f.y) || !std::isfinite(f.z) || !std::isfinite(f.psi) ||
                !std::isfinite(f.the) || !std::isfinite(f.phi) || !std::isfinite(f.v))
                ++not_finite;
            // after the first frames' respawns: inside the square, give or
            // take one frame's flight past its edge
            if (k > 0 && (std::fabs(f.x - u.x) > R1 + 100.0f || std::fabs(f.z - u.z) > R1 + 100.0f)) ++outside;
            if (f.ai_app_mode == 1) nearest_fix = std::fmin(nearest_fix, std::hypot(f.x - fix_x, f.z - fix_z));
            if (f.ai_app_mode == 2) nearest_thr = std::fmin(nearest_thr, std::hypot(f.x - thr_x, f.z - thr_z));
        }
    }
    EXPECT_EQ(not_finite, 0);
    EXPECT_EQ(outside, 0);
    EXPECT_LT(nearest_fix, 1500.0f) << "circuit traffic reaches the approach fix";
    EXPECT_LT(nearest_thr, 1500.0f) << "and the runway";
    sim_harness::stop();
}
