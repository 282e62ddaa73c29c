// A stock aeroplane taken off and left alone climbs away: flown by the
// simulator's own step at 0.05 s in the simulator brought up in this process
// (KSBD's runway 06), without drawing. The trainer and the tow plane built on
// it are taken off by keys, as a user flies them, at the Quick Flight load
// and at maximum mass in test_takeoff_keys_light.cpp. Each design is started on the runway
// by the runway start, which gives it its take-off trim (every trim
// neutral), flaps up and the gear down, at maximum mass on a standard day
// without wind; full power off the brakes. The test's hand keeps the centre
// line with the rudder (steering back toward it gently, as a pilot does at
// speed) and the wings level; at the rotation speed (1.1 times
// the clean stall speed) it raises the nose at 3 degrees a second to 8
// degrees and holds it through the lift-off, the ball centred with the
// rudder; 35 ft above the runway it lets go of everything. Left alone for
// two minutes the aeroplane climbs (higher at every 30 s), never slower than
// 1.2 times its stall speed and never banked 30 degrees or more.
//
// The stall speed is the design's own at the same mass: a piston
// aeroplane's clean stall flown with the kit of flight_test.h (an idle glide
// slowed by 1 kt/s until the first wing part stalls), a jet's its 1-g stall
// from a trimmed entry (trimmed_stall), printed beside its class's figure
// where the class has one. Speeds are calibrated airspeeds of the true
// airflow. The orbiter has no engine to take off with.
//
// Each flight starts from the same state whatever flew before it in this
// process: what the simulator keeps for the whole run and a flight start does
// not clear (the tyres' slip-adaptive friction, the propeller engines'
// throttle lag, the run clock that pulses a stalled wing's wake) is brought
// to the same values first, so the results do not hang on the order of the
// tests.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "KQ_BIG_FUN.h"
#include "class_figures.h"
#include "cruise_trim.h"
#include "flight_test.h"
#include "sim_harness.h"
#include "stock_aeroplanes.h"

namespace {

using namespace flight_test;

constexpr float k_dt = 0.05f;

struct climb_case {
    const stock_aeroplanes::design* d;
    const class_figures::figure* stall;  // the class's clean stall, printed beside the design's (none: nullptr)
};

// Every stock aeroplane with engines but the trainer and the tow plane.
const climb_case k_cases[] = {
    {&stock_aeroplanes::k_all[1], &class_figures::k_twin_stall},
    {&stock_aeroplanes::k_all[2], &class_figures::k_airliner_stall},
    {&stock_aeroplanes::k_all[3], &class_figures::k_bizjet_stall},
    {&stock_aeroplanes::k_all[5], nullptr},
    {&stock_aeroplanes::k_all[6], nullptr},
};

bool jet()
{
    return pln[0].num_engines > 0 && pln[0].en_type[0] >= 4;
}

// The run's kept state brought to the same values before a flight: the run
// clock back to 0 and the tyres' friction gains cleared; the throttle lag of
// the propeller engines settles at idle in the idle glide of the stall
// flight that comes first (flown for longer than any spool time).
void same_start()
{
    msc.time_run = 0.0f;
    contact_reset_for_tests();
}

float heading_error(float want, float have)
{
    float d = std::fmod(want - have, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

// The clean stall at maximum mass, power idle, at the design's centre of
// gravity: a piston aeroplane's entered at 1.3 times the design's estimated
// stall speed and held there 20 s, a jet's 1-g stall trimmed for 60 s at 1.3
// times its estimate; both first glide at idle for longer than the engines'
// throttle lag, from the same start, so that the stall flight itself starts
// alike.
float clean_stall_kcas()
{
    const float est = pln[0].est_Vs * con.msctokts;
    start_flight({k_sea_lat, k_centre_lon + 0.1f, 5000.0f, 270.0f, 1.3f * est}, k_dt);
    for (float& t : flt[0].ENGN_thro) t = 0.0f;
    if (!fly(fltmax2(10.0f, 2.0f * pln[0].spooltime_prop))) return std::nanf("");
    same_start();
    if (jet()) return trimmed_stall(5000.0f, 1.3f * est, 60.0f, k_dt, k_centre_lon + 0.1f, 0.0f, 0.5f).kcas_1g;
    return stall_flight(5000.0f, 1.3f * est, 0.0f, 1.3f * est, 20.0f, k_dt, k_centre_lon + 0.1f).kcas;
}

struct climb_result {
    float off_centre_m = 0.0f;  // the most the roll strayed from the centre line
    float release_kcas = std::nanf("");
    float least_kcas = 999.0f, most_bank = 0.0f, least_pitch = 99.0f, most_pitch = -99.0f;
    float height_ft[5] = {0, 0, 0, 0, 0};  // above the runway at release and every 30 s after
    bool came_down = false, flown = false;
};

// The runway start, the take-off and two minutes hands off after the
// release (see the file's head).
climb_result take_off_and_let_go(float vs_kcas)
{
    climb_result r;
    g_dt = k_dt;
    g_clock = 0.0;
    MACIBM_frame_reset();
    msc.auto_fly = 0;
    standard_day();
    init_flt_0(208, 201);
    standard_day();
    same_start();
    set.yoke_scale = 1.0f;
    flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    float fuel = 0.0f;
    for (int t = 0; t < FLT_TANK_DIM; ++t) fuel += f.m_fuel[t];
    f.m_fixed = a.m_max - a.m_empty - fuel;
    EXPECT_EQ(f.elv_trim, 0.0f);
    EXPECT_EQ(f.flaprat, 0.0f);

    // the centre line: the start's place and heading
    const float runway_hdg = f.psi;
    const double x0 = f.double_x, z0 = f.double_z, ground = f.y;
    const double ax = std::sin(runway_hdg * con.degtorad), az = -std::cos(runway_hdg * con.degtorad);
    f.parkbrake = 0.0f;
    for (float& t : f.ENGN_thro) t = a.throtmax_FWD;
    float pitch_cmd = f.the, pitch_int = 0.0f, yaw_int = 0.0f;
    bool rotating = false, airborne = false;
    auto hand = [&] {
        // left of the centre line (m): the heading asked turns back to it
        const float left = float((f.double_x - x0) * az - (f.double_z - z0) * ax);
        if (!airborne) {
            // the heading asked closes on the line at 0.5 m/s for each metre
            // off it, at any speed (a fixed angle per metre had the heavy
            // aeroplanes weave across the line as they gathered speed)
            const float want =
                runway_hdg + fltlim(std::atan2(0.5f * left, fltmax2(f.v, 5.0f)) * con.radtodeg, -10.0f, 10.0f);
            mnw.YK_hdng = fltlim(0.1f * heading_error(want, f.psi) - 0.1f * f.R, -1.0f, 1.0f);
        } else {
            yaw_int -= 0.002f * f.Beta;
            mnw.YK_hdng = fltlim(yaw_int - 0.05f * f.Beta, -1.0f, 1.0f);
        }
        mnw.YK_roll = fltlim(-0.05f * f.phi - 0.02f * f.P, -1.0f, 1.0f);
        if (kcas() >= 1.1f * vs_kcas) rotating = true;
        if (rotating) {
            pitch_cmd = fltmin2(pitch_cmd + 3.0f * g_dt, 8.0f);
            const float err = pitch_cmd - f.the;
            pitch_int += 0.05f * err * g_dt;
            mnw.YK_ptch = fltlim(pitch_int + 0.1f * err - 0.02f * f.Q, -1.0f, 1.0f);
        }
    };
    for (float t = 0.0f;; t += g_dt) {
        if (t > 120.0f) {
            std::printf("no release in two minutes: %.1f KCAS, %.0f ft\n", kcas(), (f.y - ground) / k_ft);
            return r;
        }
        advance(hand);
        if (!state_finite(f)) return r;
        if (!airborne) {
            const float left = float((f.double_x - x0) * az - (f.double_z - z0) * ax);
            r.off_centre_m = std::fmax(r.off_centre_m, std::fabs(left));
        }
        if (rotating && !f.onground_any) airborne = true;
        if (airborne && (f.y - ground) / k_ft >= 35.0) break;
    }
    r.release_kcas = kcas();
    mnw.YK_ptch = 0.0f;
    mnw.YK_roll = mnw.YK_hdng = 0.0f;
    const int n = int(std::lround(120.0f / g_dt));
    for (int k = 1; k <= n; ++k) {
        advance([] {
            mnw.YK_ptch = 0.0f;
            mnw.YK_roll = mnw.YK_hdng = 0.0f;
        });
        if (!state_finite(f)) return r;
        if (f.onground_any) {
            r.came_down = true;
            return r;
        }
        r.least_kcas = fltmin2(r.least_kcas, kcas());
        r.most_bank = fltmax2(r.most_bank, std::fabs(f.phi));
        r.least_pitch = fltmin2(r.least_pitch, f.the);
        r.most_pitch = fltmax2(r.most_pitch, f.the);
        if (k % int(std::lround(30.0f / g_dt)) == 0) r.height_ft[k / int(std::lround(30.0f / g_dt))] =
            float((f.y - ground) / k_ft);
    }
    r.height_ft[0] = 35.0f;
    r.flown = true;
    return r;
}

class TakeoffClimb : public ::testing::TestWithParam<climb_case> {
protected:
    static void SetUpTestSuite() { sim_harness::start(); }
    static void TearDownTestSuite() { sim_harness::stop(); }
    void SetUp() override
    {
        NEED_WINDOW(sim_harness::start());
        ASSERT_EQ(mnw.top_win, 0);
    }
};

// The checks of a climb flown by take_off_and_let_go.
void expect_climbs_away(const char* what, float vs, const climb_result& r)
{
    std::printf("%s: the roll within %.1f m of the centre line; released at %.1f KCAS (%.2f Vs); in two minutes "
                "the least speed %.1f KCAS (%.2f Vs), bank within %.1f degrees, pitch %.1f to %.1f; "
                "%.0f, %.0f, %.0f, %.0f and %.0f ft above the runway every 30 s\n",
                what, r.off_centre_m, r.release_kcas, r.release_kcas / vs, r.least_kcas, r.least_kcas / vs,
                r.most_bank, r.least_pitch, r.most_pitch, r.height_ft[0], r.height_ft[1], r.height_ft[2],
                r.height_ft[3], r.height_ft[4]);
    ASSERT_FALSE(r.came_down) << what << " came back down";
    ASSERT_TRUE(r.flown) << what;
    EXPECT_LT(r.off_centre_m, 10.0f) << "the rudder keeps the roll on the centre line";
    EXPECT_GT(r.least_kcas, 1.2f * vs) << what << ": slower than 1.2 times the stall";
    EXPECT_LT(r.most_bank, 30.0f) << what;
    for (int k = 1; k < 5; ++k)
        EXPECT_GT(r.height_ft[k], r.height_ft[k - 1]) << what << ": not climbing over " << 30 * (k - 1) << " to "
                                                       << 30 * k << " s";
}

// The clean stall of the design in c, printed beside its class's.
float stall_of(const climb_case& c)
{
    const float vs = clean_stall_kcas();
    if (c.stall) std::printf("%s: clean stall %.1f KCAS (class %.0f)\n", c.d->what, vs, c.stall->value);
    else std::printf("%s: clean stall %.1f KCAS\n", c.d->what, vs);
    return vs;
}

}  // namespace

TEST_P(TakeoffClimb, ClimbsAwayHandsOff)
{
    const climb_case& c = GetParam();
    ASSERT_TRUE(cruise_trim::load_design(c.d->path)) << c.d->path;
    const float vs = stall_of(c);
    ASSERT_TRUE(std::isfinite(vs));
    expect_climbs_away(c.d->what, vs, take_off_and_let_go(vs));
}

INSTANTIATE_TEST_SUITE_P(Stock, TakeoffClimb, ::testing::ValuesIn(k_cases),
                         [](const ::testing::TestParamInfo<climb_case>& i) { return std::string(i.param.d->what); });
