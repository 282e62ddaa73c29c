// The take-off of the four-seat high-wing singles (the trainer and the tow
// plane built on it) flown by fixed counts of keys that hold the runway in
// still air (the program tests of the first flight, test_first_flight_*,
// fly it as the README tells it, steering by what the pilot sees, in the
// first start's own wind), through the shell's key dispatch and the
// simulator's own frame step at 0.05 s in the simulator brought up in this
// process (KSBD's runway 06), without drawing.
// Each design is loaded through the aircraft load, which gives it the load a
// Quick Flight has (half the fuel and half the payload), or that load with
// the payload raised to the maximum mass; the runway start gives it its trims
// (every trim neutral), flaps up, a standard day without wind. The keys, one
// a frame: `b` off the parking brake, `F2` twenty times to full throttle and
// the row's presses of keypad 3 (right rudder); as the airspeed indicator
// passes the row's speed, the row's presses of keypad 1 (the rudder eased
// back); at the row's rotation speed the row's presses of keypad 2; at
// maximum mass keypad 5 as the wheels leave (the rudder centred). At 50 ft
// above the runway as many presses of keypad 8 (the yoke back to neutral) and
// keypad 5 (the rudder centred), and the aeroplane is let alone: for 60 s its
// calibrated airspeed stays above 1.15 times its stall, its pitch under 20
// degrees and its bank under 30, and it is higher every 15 s; over two
// minutes the phugoid in its speed decays or doubles no faster than in 60 s;
// the stall warning stays silent in that climb, and in the design's clean
// stall it first sounds 5 to 10 kt above the stall on the airspeed
// indicator.
// The rudder keys hold the roll within 10 m of the centre line. With the
// elevator left neutral it does not leave the runway by itself below 1.2
// times its stall.
//
// The stall speed is the design's own clean stall at maximum mass (an idle
// glide slowed by 1 kt/s until the first wing part stalls, as the class's
// figure is flown), taken at a lighter load as the square root of the mass
// ratio. Speeds are calibrated airspeeds of the true airflow; the rotation
// speed is the indicator's, as the pilot reads it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "KQ_CONTACT.h"
#include "cruise_trim.h"
#include "flight_test.h"
#include "sim_harness.h"
#include "stock_aeroplanes.h"

namespace {

using namespace flight_test;

constexpr float k_dt = 0.05f;

enum class load { quick_flight, maximum };

// One take-off: the aeroplane, its load, and the README's rudder presses,
// rotation speed (indicated kt) and presses of keypad 2.
struct takeoff_row {
    const stock_aeroplanes::design* d;
    load how;
    float vr_kias;
    int presses;
    int rudder;       // presses of keypad 3 with the throttle
    float ease_kias;  // at this indicated speed on the roll
    int ease;         // presses of keypad 1
    bool centre_at_liftoff;  // keypad 5 as the wheels leave
};

const takeoff_row k_rows[] = {
    {&stock_aeroplanes::k_all[0], load::quick_flight, 65.0f, 1, 7, 40.0f, 5, false},
    {&stock_aeroplanes::k_all[0], load::maximum, 65.0f, 1, 7, 40.0f, 5, true},
    {&stock_aeroplanes::k_all[4], load::quick_flight, 70.0f, 1, 8, 45.0f, 5, false},
    {&stock_aeroplanes::k_all[4], load::maximum, 70.0f, 1, 8, 45.0f, 5, true},
};

// A key pressed and let go, through the shell's key dispatch.
void press(const char* name)
{
    MACIBM_handlekey(plat_vk_from_name(name));
}

float heading_error(float want, float have)
{
    float d = std::fmod(want - have, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

// The clean stall of the loaded design at maximum mass (see the file's
// head), with the speed at which the stall warning first sounded on the way
// down: a glide at idle from 1.3 times the design's estimate first, for
// longer than the engine's throttle lag, so that the stall starts alike.
stall_result clean_stall_at_max()
{
    const float est = pln[0].est_Vs * con.msctokts;
    start_flight({k_sea_lat, k_centre_lon + 0.1f, 5000.0f, 270.0f, 1.3f * est}, k_dt);
    for (float& t : flt[0].ENGN_thro) t = 0.0f;
    if (!fly(fltmax2(10.0f, 2.0f * pln[0].spooltime_prop))) return {};
    return stall_flight(5000.0f, 1.3f * est, 0.0f, 1.3f * est, 20.0f, k_dt, k_centre_lon + 0.1f);
}

float mass_now()
{
    const flit_struct& f = flt[0];
    float m = pln[0].m_empty + f.m_fixed + f.m_jettison;
    for (float fu : f.m_fuel) m += fu;
    return m;
}

struct takeoff_result {
    float mass_kg = 0.0f, vs_kcas = 0.0f;
    float off_centre_m = 0.0f, heading_off = 0.0f;  // the most on the roll
    float liftoff_kcas = std::nanf(""), release_kcas = std::nanf("");
    float least_kcas = 999.0f, most_kcas = 0.0f, least_pitch = 99.0f, most_pitch = -99.0f, most_bank = 0.0f;
    float height_ft[5] = {0, 0, 0, 0, 0};  // above the runway at the release and every 15 s after
    float lowest_ft = 999.0f;               // the lowest in the first 60 s let go
    int warning_frames = 0;                 // frames of the first 60 s let go with the stall warning on
    float period_s = std::nanf(""), doubling_s = std::nanf("");
    bool came_down = false, flown = false;
};

// The take-off of the row (see the file's head); with `rotate` false the
// elevator stays neutral and the roll goes on until the wheels leave or a
// minute passes.
takeoff_result take_off(const takeoff_row& row, float vs_max_kcas, bool rotate = true)
{
    takeoff_result r;
    if (!cruise_trim::load_design(row.d->path)) return r;
    flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    fresh_clock(k_dt);
    msc.time_run = 0.0f;
    init_flt_0(208, 201);
    standard_day();
    contact_reset_for_tests();
    if (row.how == load::maximum) {
        float fuel = 0.0f;
        for (float fu : f.m_fuel) fuel += fu;
        f.m_fixed = a.m_max - a.m_empty - fuel - f.m_jettison;
    }
    r.mass_kg = mass_now();
    r.vs_kcas = vs_max_kcas * std::sqrt(r.mass_kg / a.m_max);

    const float runway_hdg = f.psi;
    const double x0 = f.double_x, z0 = f.double_z, ground = f.y;
    const double ax = std::sin(runway_hdg * con.degtorad), az = -std::cos(runway_hdg * con.degtorad);
    auto left_of_line = [&] { return float((f.double_x - x0) * az - (f.double_z - z0) * ax); };
    auto height_ft = [&] { return float((f.y - ground) / k_ft); };

    // the keys, one a frame
    std::vector<const char*> keys = {"B"};
    for (int k = 0; k < 20; ++k) keys.push_back("F2");
    for (int k = 0; k < row.rudder; ++k) keys.push_back("NUMPAD3");
    size_t next_key = 0;
    bool eased = false, rotated = false, airborne = false;
    for (float t = 0.0f;; t += g_dt) {
        if (t > 120.0f || (t > 60.0f && !airborne)) return r;
        if (next_key < keys.size()) press(keys[next_key++]);
        if (!eased && f.v_ind >= row.ease_kias) {
            eased = true;
            for (int k = 0; k < row.ease; ++k) keys.push_back("NUMPAD1");
        }
        if (rotate && !rotated && f.v_ind >= row.vr_kias) {
            rotated = true;
            for (int k = 0; k < row.presses; ++k) keys.push_back("NUMPAD2");
        }
        frame_step();
        if (!state_finite(f)) return r;
        if (!f.onground_any && !airborne) {
            airborne = true;
            r.liftoff_kcas = kcas();
            if (!rotate) return r;
            if (row.centre_at_liftoff) keys.push_back("NUMPAD5");
        }
        if (!airborne) {
            r.off_centre_m = std::fmax(r.off_centre_m, std::fabs(left_of_line()));
            r.heading_off = std::fmax(r.heading_off, std::fabs(heading_error(runway_hdg, f.psi)));
        }
        if (airborne && height_ft() >= 50.0f && next_key == keys.size()) break;
    }
    // hands off: the yoke back to neutral and the rudder centred
    for (int k = 0; k < row.presses; ++k) press("NUMPAD8");
    press("NUMPAD5");
    r.release_kcas = kcas();
    r.height_ft[0] = height_ft();
    std::vector<float> v;
    const int n = int(std::lround(120.0f / g_dt)), in_bands = int(std::lround(60.0f / g_dt)),
              every = int(std::lround(15.0f / g_dt));
    for (int k = 1; k <= n; ++k) {
        frame_step();
        if (!state_finite(f)) return r;
        if (f.onground_any) {
            r.came_down = true;
            return r;
        }
        const float s = kcas();
        v.push_back(s);
        if (k > in_bands) continue;
        r.least_kcas = fltmin2(r.least_kcas, s);
        r.most_kcas = fltmax2(r.most_kcas, s);
        r.least_pitch = fltmin2(r.least_pitch, f.the);
        r.most_pitch = fltmax2(r.most_pitch, f.the);
        r.most_bank = std::fabs(f.phi) > std::fabs(r.most_bank) ? f.phi : r.most_bank;
        r.lowest_ft = fltmin2(r.lowest_ft, height_ft());
        if (f.stallwarning) ++r.warning_frames;
        if (k % every == 0) r.height_ft[k / every] = height_ft();
    }
    const phugoid_result ph = phugoid_of(v, g_dt, 2.0f);
    r.period_s = ph.period_s;
    r.doubling_s = ph.doubling_s;
    r.flown = true;
    return r;
}

class TakeoffKeysLight : public sim_harness::suite<::testing::TestWithParam<takeoff_row>> {};

std::string row_name(const takeoff_row& row)
{
    return std::string(row.d->what) + (row.how == load::maximum ? "_maximum_mass" : "_quick_flight_load");
}

}  // namespace

TEST_P(TakeoffKeysLight, ClimbsAwayHandsOff)
{
    const takeoff_row& row = GetParam();
    ASSERT_TRUE(cruise_trim::load_design(row.d->path)) << row.d->path;
    const stall_result stall = clean_stall_at_max();
    const float vs_max = stall.kcas;
    ASSERT_TRUE(std::isfinite(vs_max));
    const std::string what = row_name(row);
    // a stall warner sounds 5 to 10 kt ahead of the stall as the pilot
    // reads it on the airspeed indicator (the indicator reads the flow along
    // the fuselage, a little slower near the stall's angle of attack than
    // the calibrated airspeed of the true airflow, so the margin there is
    // about a knot smaller)
    const float on_indicator = stall.warning_indicated - stall.indicated;
    std::printf("%s: at maximum mass the stall warning sounds at %.1f KCAS, %.1f kt above the stall (%.1f KIAS, %.1f kt "
                "above the stall on the indicator)\n",
                what.c_str(), stall.warning_kcas, stall.warning_kcas - vs_max, stall.warning_indicated, on_indicator);
    EXPECT_GE(on_indicator, 5.0f) << what;
    EXPECT_LE(on_indicator, 10.0f) << what;

    const takeoff_result still = take_off(row, vs_max, false);
    std::printf("%s: %.0f kg, stall %.1f KCAS; the elevator neutral, it leaves the runway at %.1f KCAS (%.2f Vs)\n",
                what.c_str(), still.mass_kg, still.vs_kcas, still.liftoff_kcas, still.liftoff_kcas / still.vs_kcas);
    if (std::isfinite(still.liftoff_kcas)) { EXPECT_GE(still.liftoff_kcas, 1.2f * still.vs_kcas) << what; }

    const takeoff_result r = take_off(row, vs_max);
    std::printf("%s: rotated at %.0f KIAS with %d press(es), keypad 3 %d times, keypad 1 %d times at %.0f KIAS%s; on "
                "the roll within %.1f m of the centre line "
                "and %.1f degrees of its heading; lift-off %.1f KCAS; let go at %.1f KCAS, %.0f ft; over 60 s: speed "
                "%.1f to %.1f KCAS (%.2f to %.2f Vs), pitch %.1f to %.1f, bank to %.1f (right positive); "
                "%.0f %.0f %.0f %.0f %.0f ft every 15 s, the lowest %.0f ft; over 120 s phugoid period %.1f s, doubling in %.0f s (negative: halving)\n",
                what.c_str(), row.vr_kias, row.presses, row.rudder, row.ease, row.ease_kias,
                row.centre_at_liftoff ? ", keypad 5 at lift-off" : "", r.off_centre_m,
                r.heading_off, r.liftoff_kcas,
                r.release_kcas, r.height_ft[0], r.least_kcas, r.most_kcas, r.least_kcas / r.vs_kcas,
                r.most_kcas / r.vs_kcas, r.least_pitch, r.most_pitch, r.most_bank, r.height_ft[0], r.height_ft[1],
                r.height_ft[2], r.height_ft[3], r.height_ft[4], r.lowest_ft, r.period_s, r.doubling_s);
    ASSERT_FALSE(r.came_down) << what << " came back down";
    ASSERT_TRUE(r.flown) << what;
    EXPECT_LT(r.off_centre_m, 10.0f) << what << ": the rudder keys hold the centre line";
    EXPECT_GT(r.least_kcas, 1.15f * r.vs_kcas) << what;
    EXPECT_LT(r.most_pitch, 20.0f) << what;
    EXPECT_LT(std::fabs(r.most_bank), 30.0f) << what;
    EXPECT_EQ(r.warning_frames, 0) << what << ": the stall warning sounded in the climb let go";
    for (int k = 1; k < 5; ++k) EXPECT_GT(r.height_ft[k], r.height_ft[k - 1]) << what << " at " << 15 * k << " s";
    EXPECT_TRUE(!std::isfinite(r.doubling_s) || r.doubling_s < 0.0f || r.doubling_s >= 60.0f) << what;
}

INSTANTIATE_TEST_SUITE_P(Light, TakeoffKeysLight, ::testing::ValuesIn(k_rows),
                         [](const ::testing::TestParamInfo<takeoff_row>& i) { return row_name(i.param); });
