// The take-off roll of the four-seat high-wing singles (the trainer and the
// tow plane built on it) at full power from KSBD's runway 06, in the
// simulator brought up in this process, without drawing: with the controls
// centred, in still air and in 5 kt straight across from either side, and
// steered by the roll axis (which turns the nosewheel when no pedals are
// fitted) as a pilot steers by what is seen.
//
// A roll is the same at whatever rate the frames come: with the controls
// centred the largest offset from the centre line over the roll at 20 frames
// a second is within 4 m or a fifth of the one at 60 frames a second (the
// tyres' grip is stiff; in long steps their side force swung from side to
// side and held the heading far less, and the trainer ended 113 m off in
// still air at 20 frames a second against 35 m at 60). In still air the
// wheels stay on the pavement (29 m either side of the centre line) all the
// way to the lift-off. Steered by the nosewheel, the roll keeps within 10 m of
// the centre line in still air and in the crosswinds with a few degrees of
// steering, under 3 on average.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "KQ_CONTACT.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "cruise_trim.h"
#include "flight_test.h"
#include "sim_harness.h"
#include "stock_aeroplanes.h"

namespace {

using namespace flight_test;

// where the wind comes from, against the runway's heading
enum class wind { calm, right, left };

struct roll_case {
    int design;  // in stock_aeroplanes::k_all
    wind from;
};

struct roll_result {
    float most_off = 0.0f;       // m, largest distance from the centre line
    float most_heading = 0.0f;   // degrees, largest turn from the runway's heading
    float mean_steer = 0.0f;     // degrees, mean of the nosewheel's angle
    float most_steer = 0.0f;     // degrees
    bool lifted = false;         // the wheels left the runway
};

constexpr float k_half_width = 29.0f;  // KSBD's runway 06, m either side of the centre line

// The roll at full power, one frame every dt s, from the runway start with
// the parking brake held for 5 s to let the aircraft settle; with `steer`
// the roll axis steers toward the centre line from the offset and the
// heading seen.
roll_result roll(const roll_case& c, float dt, bool steer)
{
    roll_result out;
    const stock_aeroplanes::design& d = stock_aeroplanes::k_all[c.design];
    if (!cruise_trim::load_design(d.path)) {
        ADD_FAILURE() << "the design " << d.what << " did not load";
        return out;
    }
    g_dt = dt;
    g_clock = 0.0;
    MACIBM_frame_reset();
    msc.auto_fly = 0;
    standard_day();
    init_flt_0(208, 201);
    standard_day();
    msc.time_run = 0.0f;
    contact_reset_for_tests();
    flit_struct& f = flt[0];
    const float hdg = f.psi;
    if (c.from != wind::calm) {
        const float rel = c.from == wind::right ? 90.0f : -90.0f;
        for (int k = 0; k < ATM_WND_DIM; ++k) {
            atm.wndspd[k] = 5.0f;
            atm.wnddir[k] = fltwrap(hdg + rel + mnw.mag_var, 0.0f, 360.0f);
        }
    }
    const double x0 = f.double_x, z0 = f.double_z;
    const double ax = std::sin(hdg * con.degtorad), az = -std::cos(hdg * con.degtorad);
    auto off = [&] { return float((f.double_z - z0) * ax - (f.double_x - x0) * az); };  // right positive
    auto centred = [] { mnw.YK_ptch = mnw.YK_roll = mnw.YK_hdng = 0.0f; };
    for (int k = 0; k < int(std::lround(5.0f / dt)); ++k) advance(centred);
    f.parkbrake = 0.0f;
    for (float& t : f.ENGN_thro) t = 1.0f;

    double steer_sum = 0.0;
    int frames = 0;
    const int n = int(std::lround(45.0f / dt));
    for (int k = 0; k < n && !out.lifted; ++k) {
        advance([&] {
            centred();
            if (!steer) return;
            // turn toward a heading that brings the aircraft back to the
            // centre line, never more than 5 degrees off the runway's
            const float turned = fltwrap(f.psi - hdg, -180.0f, 180.0f);
            const float want = fltlim(-0.5f * off(), -5.0f, 5.0f);
            mnw.YK_roll = fltlim(0.15f * (want - turned) - 0.05f * f.R, -1.0f, 1.0f);
        });
        out.most_off = std::max(out.most_off, std::fabs(off()));
        out.most_heading = std::max(out.most_heading, std::fabs(fltwrap(f.psi - hdg, -180.0f, 180.0f)));
        steer_sum += std::fabs(f.nosewheel_steer);
        out.most_steer = std::max(out.most_steer, std::fabs(f.nosewheel_steer));
        ++frames;
        out.lifted = !f.onground_any;
    }
    out.mean_steer = frames ? float(steer_sum / frames) : 0.0f;
    std::printf("%s, wind %s, %.0f frames a second%s: %.1f m off at most, heading %.1f, steering %.2f mean %.2f most%s\n",
                d.what, c.from == wind::calm ? "calm" : (c.from == wind::right ? "from the right" : "from the left"),
                1.0f / dt, steer ? ", steered" : "", out.most_off, out.most_heading, out.mean_steer, out.most_steer,
                out.lifted ? "" : ", no lift-off");
    return out;
}

class GroundRoll : public sim_harness::suite<::testing::TestWithParam<roll_case>> {};

constexpr int k_trainer = 0, k_tow_plane = 4;

}  // namespace

TEST_P(GroundRoll, ControlsCentredTheRollIsTheSameAtEveryFrameRate)
{
    const roll_case c = GetParam();
    ASSERT_STREQ(stock_aeroplanes::k_all[k_trainer].what, "trainer");
    ASSERT_STREQ(stock_aeroplanes::k_all[k_tow_plane].what, "tow_plane");
    const roll_result slow = roll(c, 0.05f, false);
    const roll_result fast = roll(c, 1.0f / 60.0f, false);
    EXPECT_TRUE(slow.lifted && fast.lifted);
    EXPECT_LE(std::fabs(slow.most_off - fast.most_off), std::max(4.0f, 0.2f * fast.most_off))
        << "at 20 frames a second " << slow.most_off << " m off, at 60 " << fast.most_off;
    if (c.from == wind::calm) {
        const float track = 0.5f * std::fabs(pln[0].gear_xnodef[53] - pln[0].gear_xnodef[54]);
        EXPECT_LT(slow.most_off + track, k_half_width) << "a wheel off the pavement at 20 frames a second";
        EXPECT_LT(fast.most_off + track, k_half_width) << "a wheel off the pavement at 60 frames a second";
    }
}

TEST_P(GroundRoll, SteeredByTheNosewheelHoldsTheCentreLine)
{
    const roll_case c = GetParam();
    const roll_result r = roll(c, 0.05f, true);
    EXPECT_TRUE(r.lifted);
    EXPECT_LT(r.most_off, 10.0f);
    EXPECT_LT(r.mean_steer, 3.0f);
}

INSTANTIATE_TEST_SUITE_P(Light, GroundRoll,
                         ::testing::Values(roll_case{k_trainer, wind::calm}, roll_case{k_trainer, wind::left},
                                           roll_case{k_trainer, wind::right}, roll_case{k_tow_plane, wind::calm},
                                           roll_case{k_tow_plane, wind::left}, roll_case{k_tow_plane, wind::right}));
