// A stock aeroplane's take-off by the README's keys in still air (the
// program tests of the first flight, test_first_flight_*, fly it in the
// first start's own wind, steered by what the pilot sees): the aeroplane loaded as Quick Flight loads it (half the fuel and half the
// payload) or at its maximum mass (the payload filled up), started on KSBD's
// runway 06 by the runway start (every trim neutral, flaps up, parking brake
// set), on a standard day without wind; then the keys a user presses, sent
// through the shell's key entry (as the window's key events reach it)
// between application steps of 0.05 s: `b` for the brake, `F2` twenty times
// for full power (17 times for a jet's reduced take-off thrust), no steering
// (in still air these keep the centre line alone), keypad 2 as often as the
// README says once
// the airspeed indicator passes the rotation speed, and at 50 ft above the
// runway keypad 8 as often (the yoke back to neutral) and keypad 5 (the
// rudder centred): hands off. The roll keeps to the centre line and the
// aeroplane leaves the ground before the runway's end; for the next minute
// it stays faster than 1.15 times its stall speed, its bank under 30 degrees
// and its pitch under 20, and it is higher every 15 s; over three minutes of
// that climb, and in cruise let go from its trim, its slow swing of speed
// and pitch (the phugoid) dies away or at worst grows no faster than
// doubling in a minute.
// Rolled with the elevator neutral, no aeroplane leaves the runway by itself
// below 1.2 times its stall speed.
//
// The stall speed at maximum mass is the design's own, flown as the
// take-off climb test flies it (a piston aeroplane's clean stall from an idle
// glide slowed by 1 kt/s, a jet's 1-g stall from a trimmed entry); at a
// smaller mass it goes as the square root of the mass (the same lift
// coefficient). Speeds are calibrated airspeeds of the true airflow, except
// the rotation speed, which is what the airspeed indicator reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "KQ_CONTACT.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "cruise_trim.h"
#include "flight_test.h"
#include "sim_harness.h"
#include "stall_speed.h"
#include "stock_aeroplanes.h"

namespace {

using namespace flight_test;

constexpr float k_dt = 0.05f;
constexpr float k_lb_per_kg = 2.20462f;

// The window's key codes the shell's key entry takes.
constexpr int32_t k_vk_b = 'B', k_vk_f1 = 0x70, k_vk_f2 = 0x71, k_vk_pad1 = 0x61, k_vk_pad2 = 0x62, k_vk_pad3 = 0x63,
                  k_vk_pad5 = 0x65, k_vk_pad8 = 0x68;

const stock_aeroplanes::design& twin = stock_aeroplanes::k_all[1];
const stock_aeroplanes::design& airliner = stock_aeroplanes::k_all[2];
const stock_aeroplanes::design& business_jet = stock_aeroplanes::k_all[3];
const stock_aeroplanes::design& tanker = stock_aeroplanes::k_all[5];
const stock_aeroplanes::design& drop_carrier = stock_aeroplanes::k_all[6];

enum class load { quick_flight, maximum };

struct takeoff_row {
    const stock_aeroplanes::design* d;
    load mass;
    float rotate_kias;   // keypad 2 pressed as the airspeed indicator passes this, kt
    int presses;         // how often
    int rudder_vk;       // keypad 1 or 3 held from the brake's release to 50 ft (0: none)
    int rudder_presses;  // how often
    int power;           // F2 presses off the brakes: 20 full power, 17 a jet's reduced thrust
    int power_back = 0;  // F1 presses at 50 ft
};

// The take-offs of the README's first flight for the twin and the jets: none
// needs the rudder on the roll (each keeps within a few metres of the centre
// line without it). The jets take off on a reduced thrust, the throttle at
// 85 %, but for the big ones at their maximum mass (at full power, two
// fifths to a half of their weight at the Quick Flight load, they climbed
// 21 to 28 degrees nose up let go); the tanker and the drop carrier at
// their maximum mass take the power back a twentieth (F1 once) as they are
// let go at 50 ft: on full power they climbed to 19.2 to 20.4 degrees in
// the first start's winds (the airliner, so throttled back, stops climbing
// for a few seconds in its first swing).
const takeoff_row k_rows[] = {
    {&twin, load::quick_flight, 85.0f, 1, 0, 0, 20},
    {&twin, load::maximum, 85.0f, 1, 0, 0, 20},
    {&airliner, load::quick_flight, 150.0f, 2, 0, 0, 17},
    {&airliner, load::maximum, 150.0f, 2, 0, 0, 20},
    {&business_jet, load::quick_flight, 150.0f, 2, 0, 0, 17},
    {&business_jet, load::maximum, 150.0f, 2, 0, 0, 17},
    {&tanker, load::quick_flight, 150.0f, 2, 0, 0, 17},
    {&tanker, load::maximum, 150.0f, 2, 0, 0, 20, 1},
    {&drop_carrier, load::quick_flight, 150.0f, 1, 0, 0, 17},
    {&drop_carrier, load::maximum, 150.0f, 1, 0, 0, 20, 1},
};

// One key pressed and let go, as the window's key events reach the shell.
void press(int32_t vk, int times = 1)
{
    for (int k = 0; k < times; ++k) MACIBM_handlekey_with(vk, 0, 0);
}

// The run's kept state brought to the same values before a flight: the run
// clock back to 0 and the tyres' friction gains cleared.
void same_start()
{
    msc.time_run = 0.0f;
    contact_reset_for_tests();
}

// The slow swing of a signal sampled every dt: its turning points (each
// taken once the signal has come back from it by `hysteresis`), the period
// from their spacing, and the time the swing takes to double (negative: to
// halve) from the swings between neighbouring turning points, each averaged
// with the next so that a steady drift of the signal cancels. Fewer than
// four turning points: no swing that lasts (the period and time are NaN).
struct swing {
    int turns = 0;
    float period_s = std::nanf("");
    float doubling_s = std::nanf("");
};

swing swing_of(const std::vector<float>& v, float dt, float hysteresis)
{
    swing s;
    std::vector<float> at, value;
    if (v.empty()) return s;
    int dir = 0;  // +1 rising, -1 falling, 0 not known yet
    float hi = v[0], lo = v[0];
    size_t hi_k = 0, lo_k = 0;
    auto keep = [&](size_t k, float x) {
        if (k == 0) return;  // the start, not a turn
        at.push_back(float(k) * dt);
        value.push_back(x);
    };
    for (size_t k = 1; k < v.size(); ++k) {
        if (v[k] > hi) {
            hi = v[k];
            hi_k = k;
        }
        if (v[k] < lo) {
            lo = v[k];
            lo_k = k;
        }
        if (dir >= 0 && v[k] < hi - hysteresis) {
            keep(hi_k, hi);
            dir = -1;
            lo = v[k];
            lo_k = k;
        } else if (dir <= 0 && v[k] > lo + hysteresis) {
            keep(lo_k, lo);
            dir = 1;
            hi = v[k];
            hi_k = k;
        }
    }
    s.turns = int(at.size());
    if (s.turns < 4) return s;
    s.period_s = 2.0f * (at.back() - at.front()) / float(s.turns - 1);
    const size_t n = at.size();
    auto pair = [&](size_t k) {  // the swings either side of turning point k
        return 0.5f * (std::fabs(value[k] - value[k - 1]) + std::fabs(value[k + 1] - value[k]));
    };
    const float first = pair(1), last = pair(n - 2), span = at[n - 2] - at[1];
    if (first > 0.0f && last > 0.0f && span > 0.0f && last != first)
        s.doubling_s = span * std::log(2.0f) / std::log(last / first);
    return s;
}

// A swing that dies away, or doubles no faster than in a minute.
bool swing_ok(const swing& s)
{
    return s.turns < 4 || !(s.doubling_s > 0.0f && s.doubling_s < 60.0f);
}

// The speed's mean over the last minute of a signal sampled every dt, as a
// ratio to `reference`: a swing that dies away, or one that lasts, comes back
// about its trimmed speed; a steady dive or climb away from it, with too few
// turning points to count as a swing, does not.
float last_minute_ratio(const std::vector<float>& v, float dt, float reference)
{
    const size_t n = std::min(v.size(), size_t(std::lround(60.0f / dt)));
    if (n == 0 || !(reference > 0.0f)) return std::nanf("");
    double sum = 0.0;
    for (size_t k = v.size() - n; k < v.size(); ++k) sum += v[k];
    return float(sum / double(n)) / reference;
}

struct takeoff_result {
    bool flown = false;
    std::string why;
    float vs = std::nanf("");  // the stall speed at the flight's mass, KCAS
    float mass_lb = 0.0f, mass_max_lb = 0.0f;
    float off_centre_m = 0.0f;  // on the roll
    bool airborne = false;
    float liftoff_kcas = std::nanf(""), liftoff_m = 0.0f, runway_m = 0.0f;
    float release_kcas = std::nanf("");
    float least_kcas = 999.0f, most_kcas = 0.0f, least_pitch = 99.0f, most_pitch = -99.0f, most_bank = 0.0f;
    float most_pitch_s = 0.0f, most_pitch_3 = -99.0f;  // when the minute's top pitch came; the top over three minutes
    float height_ft[5] = {};  // above the runway at release and every 15 s after
    swing phugoid;            // of the speed over three minutes from 5 s after the release
};

// The take-off of a row (see the file's head). With `rotate` false the
// elevator stays neutral and the roll ends when the aeroplane leaves the
// ground or reaches 1.2 times its stall speed.
takeoff_result take_off(const takeoff_row& row, bool rotate)
{
    takeoff_result r;
    const float vs_max = stall_speed::at_max(*row.d, k_dt);
    if (!std::isfinite(vs_max) || !cruise_trim::load_design(row.d->path)) {
        r.why = "no design or no stall speed";
        return r;
    }
    fresh_clock(k_dt);
    flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    // Quick Flight's load is the one the aircraft load gives
    float fuel = 0.0f;
    for (int t = 0; t < FLT_TANK_DIM; ++t) fuel += f.m_fuel[t];
    if (row.mass == load::maximum) f.m_fixed = a.m_max - a.m_empty - fuel - f.m_jettison;
    r.mass_lb = (a.m_empty + fuel + f.m_fixed + f.m_jettison) * k_lb_per_kg;
    r.mass_max_lb = a.m_max * k_lb_per_kg;
    r.vs = vs_max * std::sqrt(r.mass_lb / r.mass_max_lb);
    init_flt_0(208, 201);
    standard_day();
    same_start();
    EXPECT_EQ(f.elv_trim, 0.0f);
    EXPECT_EQ(f.flaprat, 0.0f);
    EXPECT_GT(f.parkbrake, 0.0f);
    const int rwy = msc.loc_rwy_wrl;
    r.runway_m = rwy >= 0 && rwy <= rwy_wrl_max ? rwy_len[rwy] : 0.0f;

    const float runway_hdg = f.psi;
    const double x0 = f.double_x, z0 = f.double_z, ground = f.y;
    const double ax = std::sin(runway_hdg * con.degtorad), az = -std::cos(runway_hdg * con.degtorad);
    auto off_line = [&] { return float((f.double_x - x0) * az - (f.double_z - z0) * ax); };
    auto along = [&] { return float((f.double_x - x0) * ax + (f.double_z - z0) * az); };
    auto height_ft = [&] { return float((f.y - ground) / k_ft); };

    // the brake off, the power, the rudder
    press(k_vk_b);
    frame_step();
    for (int k = 0; k < row.power; ++k) {
        press(k_vk_f2);
        frame_step();
    }
    if (row.rudder_vk) press(row.rudder_vk, row.rudder_presses);
    bool rotated = false;
    for (int k = 0;; ++k) {
        if (k * k_dt > 240.0f) {
            r.why = "still on the ground after four minutes";
            return r;
        }
        if (rotate && !rotated && f.v_ind >= row.rotate_kias) {
            press(k_vk_pad2, row.presses);
            rotated = true;
        }
        frame_step();
        if (!state_finite(f)) {
            r.why = "not a number";
            return r;
        }
        if (!r.airborne) {
            r.off_centre_m = std::fmax(r.off_centre_m, std::fabs(off_line()));
            if (!f.onground_any) {
                r.airborne = true;
                r.liftoff_kcas = kcas();
                r.liftoff_m = along();
                if (!rotate) break;
            }
        }
        if (!rotate && kcas() >= 1.2f * r.vs) break;
        if (r.airborne && height_ft() >= 50.0f) break;
    }
    if (!rotate) {
        r.flown = true;
        return r;
    }
    // hands off: the yoke back to neutral and the rudder centred
    press(k_vk_pad8, row.presses);
    press(k_vk_pad5);
    press(k_vk_f1, row.power_back);
    r.release_kcas = kcas();
    r.height_ft[0] = height_ft();
    std::vector<float> speed;
    const int per_15 = int(std::lround(15.0f / k_dt)), minute = 4 * per_15, three = 12 * per_15;
    for (int k = 1; k <= three; ++k) {
        frame_step();
        if (!state_finite(f)) {
            r.why = "not a number";
            return r;
        }
        if (f.onground_any) {
            r.why = "back on the ground " + std::to_string(k * k_dt) + " s after the release";
            return r;
        }
        if (k > 5 * int(std::lround(1.0f / k_dt))) speed.push_back(kcas());
        r.most_pitch_3 = fltmax2(r.most_pitch_3, f.the);
        if (k <= minute) {
            r.least_kcas = fltmin2(r.least_kcas, kcas());
            r.most_kcas = fltmax2(r.most_kcas, kcas());
            r.least_pitch = fltmin2(r.least_pitch, f.the);
            if (f.the > r.most_pitch) r.most_pitch_s = k * k_dt;
            r.most_pitch = fltmax2(r.most_pitch, f.the);
            r.most_bank = fltmax2(r.most_bank, std::fabs(f.phi));
            if (k % per_15 == 0) r.height_ft[k / per_15] = height_ft();
        }
    }
    r.phugoid = swing_of(speed, k_dt, 0.5f);
    r.flown = true;
    return r;
}

const char* load_name(load l) { return l == load::quick_flight ? "Quick Flight load" : "maximum mass"; }

std::string row_name(const takeoff_row& row)
{
    return std::string(row.d->what) + (row.mass == load::maximum ? "_maximum_mass" : "_quick_flight_load");
}

class TakeoffKeys : public sim_harness::suite<::testing::TestWithParam<takeoff_row>> {};

// The cruise of each design: the twin at 75 % power at 8000 ft; the
// airliner and the tanker built on it at Mach 0.76 at 31,000 ft; the drop
// carrier and the business jet a little higher and slower.
struct cruise_row {
    const stock_aeroplanes::design* d;
    cruise_trim::cruise_by how;
    float alt_ft, tas_kt, settle_s;
};

const cruise_row k_cruises[] = {
    {&twin, cruise_trim::cruise_by::power, 8000.0f, 160.0f, 150.0f},
    {&airliner, cruise_trim::cruise_by::speed, 31000.0f, 450.0f, 240.0f},
    {&business_jet, cruise_trim::cruise_by::speed, 35000.0f, 400.0f, 240.0f},
    {&tanker, cruise_trim::cruise_by::speed, 31000.0f, 450.0f, 240.0f},
    {&drop_carrier, cruise_trim::cruise_by::speed, 35000.0f, 430.0f, 240.0f},
};

class CruisePhugoidDesigns : public sim_harness::suite<::testing::TestWithParam<cruise_row>> {};

}  // namespace

TEST_P(TakeoffKeys, ClimbsAwayLetGoAtFiftyFeet)
{
    const takeoff_row& row = GetParam();
    const takeoff_result r = take_off(row, true);
    std::printf("%s at the %s (%.0f of %.0f lb), stall %.1f KCAS; keypad 2 x%d at %.0f KIAS: the roll within %.1f m of "
                "the centre line, off at %.1f KCAS (%.2f Vs) %.0f ft from the start; let go at 50 ft at %.1f KCAS; in "
                "the minute after %.1f to %.1f KCAS (%.2f to %.2f Vs), pitch %.1f to %.1f, bank within %.1f, %.0f %.0f "
                "%.0f %.0f %.0f ft every 15 s; phugoid %.0f s, doubling in %.0f s (%d turns) %s [runway %.0f ft; the "
                "top pitch %.1f s after the release, %.1f over three minutes]\n",
                row.d->what, load_name(row.mass), r.mass_lb, r.mass_max_lb, r.vs, row.presses, row.rotate_kias,
                r.off_centre_m, r.liftoff_kcas, r.liftoff_kcas / r.vs, r.liftoff_m / k_ft, r.release_kcas,
                r.least_kcas, r.most_kcas, r.least_kcas / r.vs, r.most_kcas / r.vs, r.least_pitch, r.most_pitch,
                r.most_bank, r.height_ft[0], r.height_ft[1], r.height_ft[2], r.height_ft[3], r.height_ft[4],
                r.phugoid.period_s, r.phugoid.doubling_s, r.phugoid.turns, r.why.c_str(), r.runway_m / k_ft,
                r.most_pitch_s, r.most_pitch_3);
    ASSERT_TRUE(r.flown) << r.why;
    EXPECT_LT(r.off_centre_m, 10.0f) << "the roll keeps to the centre line";
    EXPECT_LT(r.liftoff_m, r.runway_m) << "off the ground before the runway's end";
    EXPECT_GT(r.least_kcas, 1.15f * r.vs) << "slower than 1.15 times the stall";
    EXPECT_LT(r.most_bank, 30.0f);
    EXPECT_LT(r.most_pitch, 20.0f);
    for (int k = 1; k < 5; ++k)
        EXPECT_GT(r.height_ft[k], r.height_ft[k - 1]) << "not climbing from " << 15 * (k - 1) << " to " << 15 * k
                                                       << " s after the release";
    EXPECT_TRUE(swing_ok(r.phugoid)) << "the phugoid of the climb doubles in " << r.phugoid.doubling_s << " s";
}

TEST_P(TakeoffKeys, StaysOnTheRunwayWithTheElevatorNeutral)
{
    const takeoff_row& row = GetParam();
    const takeoff_result r = take_off(row, false);
    std::printf("%s at the %s, the elevator neutral: %s at %.1f KCAS (%.2f Vs), the roll within %.1f m of the centre "
                "line\n",
                row.d->what, load_name(row.mass), r.airborne ? "off the ground" : "still on the ground",
                r.airborne ? r.liftoff_kcas : kcas(), (r.airborne ? r.liftoff_kcas : kcas()) / r.vs, r.off_centre_m);
    ASSERT_TRUE(r.flown) << r.why;
    EXPECT_FALSE(r.airborne) << "off by itself at " << r.liftoff_kcas << " KCAS, under 1.2 times the stall";
    EXPECT_LT(r.off_centre_m, 10.0f) << "the roll keeps to the centre line";
}

// The cruise let go: trimmed level by the altitude hold, which moves the
// pitch trim alone, the hand on the power; then the autopilot off, the yoke
// pushed two presses of keypad 8 for two seconds and back, and five minutes
// hands off: its swing of speed dies away or grows slowly, and over the last
// minute it flies about its trimmed speed (a design that dove or climbed away
// steadily would swing too little to be judged by its swing alone).
TEST_P(CruisePhugoidDesigns, DiesAwayOrGrowsSlowly)
{
    const cruise_row& c = GetParam();
    ASSERT_TRUE(cruise_trim::load_design(c.d->path)) << c.d->path;
    const cruise_trim::design_case d{c.d->what, c.d->path, c.how, c.alt_ft, c.tas_kt, c.settle_s};
    const cruise_trim::trim_result t = cruise_trim::trim_at(d, c.tas_kt, c.settle_s, k_dt);
    ASSERT_TRUE(std::isfinite(t.tas_kt)) << c.d->what;
    set.altitude_mode = 10;
    set.heading_mode = 10;
    set.airspeed_mode = 10;
    const float trim_kcas = kcas();
    press(k_vk_pad8, 2);
    std::vector<float> speed;
    for (int k = 0; k < int(std::lround(300.0f / k_dt)); ++k) {
        if (k == int(std::lround(2.0f / k_dt))) press(k_vk_pad2, 2);
        ASSERT_TRUE(step([] {})) << c.d->what;
        speed.push_back(kcas());
    }
    const swing s = swing_of(speed, k_dt, 0.3f);
    const float back = last_minute_ratio(speed, k_dt, trim_kcas);
    std::printf("%s cruising at %.0f ft, %.0f kt true, pitch trim %.3f: let go, the phugoid %.0f s, doubling in %.0f s "
                "(%d turns); the last minute at %.3f times the trimmed %.1f KCAS\n",
                c.d->what, t.alt_ft, t.tas_kt, t.elv_trim, s.period_s, s.doubling_s, s.turns, back, trim_kcas);
    EXPECT_TRUE(swing_ok(s)) << c.d->what << ": the phugoid doubles in " << s.doubling_s << " s";
    EXPECT_NEAR(back, 1.0f, 0.05f) << c.d->what << ": five minutes after the push its speed has not come back (a "
                                      "steady dive or climb)";
}

INSTANTIATE_TEST_SUITE_P(Stock, TakeoffKeys, ::testing::ValuesIn(k_rows),
                         [](const ::testing::TestParamInfo<takeoff_row>& i) { return row_name(i.param); });
INSTANTIATE_TEST_SUITE_P(Stock, CruisePhugoidDesigns, ::testing::ValuesIn(k_cruises),
                         [](const ::testing::TestParamInfo<cruise_row>& i) { return std::string(i.param.d->what); });
