// Flight tests of the data kit's trainer against the published figures of
// its class (the common four-seat light trainer: clean stall 48 kt, best rate
// of climb 730 ft/min at sea level, cruise 124 kt true at 75 % power at
// 8000 ft; each within 10 %). The simulator is brought up in this process
// (no window, no drawing); each flight starts with a position start at
// maximum mass, flaps up, on a standard day without wind, and is flown by the
// simulator's own step and controls: the heading hold, the altitude hold,
// the speed-by-pitch mode and the test's hand on the yoke and levers. The
// frame clock is the flight's own time, so a run of the program repeats its
// figures exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "flight_test.h"
#include "runkit.h"
#include "sim_harness.h"

namespace {

// The published figures of the class and the band around them.
constexpr float k_stall_kt = 48.0f, k_climb_fpm = 730.0f, k_cruise_kt = 124.0f, k_band = 0.10f;

using namespace flight_test;

// The hands-off cruise starts at the region's centre and is judged by the
// height in the flat frame: an altitude hold away from the centre climbs or
// sinks in the flat frame to follow the curve.
constexpr float k_stall_lon = k_centre_lon + 0.025f;   // about 2.4 km
constexpr float k_climb_lon = k_centre_lon + 0.03f;    // about 2.9 km
constexpr float k_cruise_lon = k_centre_lon + 0.104f;  // about 9.7 km, to the hands-off part

bool wing_part_stalled()
{
    for (int p = 8; p <= 15; ++p)
        if (flt[0].stalled[p]) return true;
    return false;
}

// ---------------------------------------------------------------- the flights

// Stall: level at 3000 ft and 75 kt on the altitude hold, then power idle, wings held
// level by the heading hold and the yoke pulled so that the speed decays by
// 1 kt/s. The stall speed is the indicated airspeed when the first wing part
// stalls, or earlier when the nose drops while the yoke still rises. NaN when
// the flight went wrong.
float stall_speed(float dt)
{
    start_flight({k_sea_lat, k_stall_lon, 3000.0f, 270.0f, 75.0f}, dt);
    flit_struct& f = flt[0];
    set.altitude_mode = 17;
    set.ap_altitude = 3000.0f;
    set.ap_vvi = 500.0f;
    // the test's hand on the throttle holds the entry speed
    auto entry = [&] {
        const float thro = fltlim(f.ENGN_thro[0] + 0.02f * (75.0f - f.v_ind) * g_dt, 0.0f, pln[0].throtmax_FWD);
        for (float& th : f.ENGN_thro) th = thro;
    };
    if (!fly(40.0f, entry)) return std::nanf("");

    set.altitude_mode = 10;
    set.airspeed_mode = 10;
    for (float& t : f.ENGN_thro) t = 0.0f;
    // the hand: a pitch attitude that follows the speed error against a
    // target falling by 1 kt/s, held by the yoke with a proportional,
    // integral and rate term (gains falling with the dynamic pressure, as
    // the autopilot's)
    const float v0 = f.v_ind;
    float t = 0.0f, theta_cmd = f.the, integral = 0.0f, integral_1s_ago = 0.0f;
    float stall = std::nanf("");
    auto hand = [&] {
        theta_cmd = fltlim(theta_cmd + 0.5f * (f.v_ind - (v0 - t)) * g_dt, -5.0f, 25.0f);
        const float gain = sqr(50.0f / fltmax2(f.v_ind, 40.0f));
        const float err = theta_cmd - f.the;
        integral += 0.02f * err * gain * g_dt;
        mnw.YK_ptch = fltlim(integral + 0.05f * err * gain - 0.01f * f.Q * gain, -1.0f, 1.0f);
    };
    int k = 0;
    const int per_s = int(std::lround(1.0f / g_dt));
    while (t < 80.0f) {
        if (!step(hand)) return std::nanf("");
        t += g_dt;
        if (++k % per_s == 0) integral_1s_ago = integral;
        // the nose drops at a high angle of attack while the yoke still rises
        const bool drop = f.Alph > 10.0f && f.Q < -2.0f && integral > integral_1s_ago;
        if (wing_part_stalled() || drop) {
            stall = f.v_ind;
            break;
        }
    }
    mnw.YK_ptch = 0.0f;
    return stall;
}

// Climb at full throttle and best-power mixture from 500 ft with the speed
// held by pitch at `kt`: the rate over 60 s once steady, ft/min (NaN when the
// flight went wrong or the speed was not held within 3 kt).
float climb_rate(float kt, float dt)
{
    start_flight({k_sea_lat, k_climb_lon, 500.0f, 270.0f, kt}, dt);
    flit_struct& f = flt[0];
    for (float& t : f.ENGN_thro) t = pln[0].throtmax_FWD;
    set.airspeed_mode = 12;
    set.ap_airspeed = kt;
    if (!fly(45.0f)) return std::nanf("");
    const float y0 = f.y;
    float worst = 0.0f;
    if (!fly(60.0f, [&] { worst = std::fmax(worst, std::fabs(f.v_ind - kt)); })) return std::nanf("");
    if (worst > 3.0f) {
        std::printf("climb at %.0f kt: speed not held (off by %.1f kt)\n", kt, worst);
        return std::nanf("");
    }
    return (f.y - y0) / k_ft;
}

struct cruise_result {
    float tas_kt = std::nanf(""), power_pct = 0.0f, rpm = 0.0f, throttle = 0.0f, margin = std::nanf("");
    float elv_trim = 0.0f, ail_trim = 0.0f, rud_trim = 0.0f;
    float alt_dev_ft = 0.0f, spd_dev_kt = 0.0f, bank_dev = 0.0f;
    bool hands_off_flown = false;
};

// Cruise at 8000 ft on the altitude hold at 75 % power with best-power
// mixture, the true airspeed once steady; then the trims as the autopilot
// left them and the trainer hands off for `hands_off` seconds.
cruise_result cruise(float dt, float hands_off)
{
    cruise_result r;
    start_flight({k_sea_lat, k_cruise_lon, 8000.0f, 270.0f, 115.0f}, dt);
    flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    set.altitude_mode = 17;
    set.ap_altitude = 8000.0f;
    set.ap_vvi = 500.0f;
    for (float& t : f.ENGN_thro) t = 0.8f;
    // the test's hand on the throttle: power to 75 % of the engine's rating
    auto power = [&] {
        const float err = 0.75f - f.ENGN_power[0] / a.pmax;
        const float thro = fltlim(f.ENGN_thro[0] + 0.2f * err * g_dt, 0.0f, a.throtmax_FWD);
        for (float& t : f.ENGN_thro) t = thro;
    };
    if (!fly(150.0f, power)) return r;
    // 20 s of the steady state: speed, power and what the heading hold needs
    float tas = 0.0f, pwr = 0.0f, roll = 0.0f, yaw = 0.0f, pitch_trim = 0.0f;
    const int n = int(std::lround(20.0f / dt));
    for (int k = 0; k < n; ++k) {
        if (!step(power)) return r;
        tas += f.av * con.msctokts;
        pwr += f.ENGN_power[0] / a.pmax;
        roll += mnw.YK_roll;
        yaw += mnw.YK_hdng;
        pitch_trim += f.elv_trim;
    }
    r.rpm = f.ENGN_tacrad[0] * con.rsctorpm;
    r.margin = static_margin();
    r.throttle = f.ENGN_thro[0];
    r.tas_kt = tas / float(n);
    r.power_pct = 100.0f * pwr / float(n);
    if (hands_off <= 0.0f) return r;

    // hands off: autopilot off, the trims carrying what the autopilot held
    // (the control inputs take roll and yaw trim at their weights of 0.1 and
    // 0.25)
    r.elv_trim = pitch_trim / float(n);
    r.ail_trim = fltlim(roll / float(n) / 0.1f, -1.0f, 1.0f);
    r.rud_trim = fltlim(yaw / float(n) / 0.25f, -1.0f, 1.0f);
    set.autopilot_mode = 0;
    set.altitude_mode = set.heading_mode = set.airspeed_mode = 10;
    f.elv_trim = r.elv_trim;
    f.ail_trim = r.ail_trim;
    f.rud_trim = r.rud_trim;
    const float h0 = f.y / k_ft, v0 = f.v_ind;
    auto hands = [&] {
        mnw.YK_ptch = mnw.YK_roll = mnw.YK_hdng = 0.0f;
    };
    const int m = int(std::lround(hands_off / dt));
    for (int k = 0; k < m; ++k) {
        if (!step(hands)) return r;
        r.alt_dev_ft = std::fmax(r.alt_dev_ft, std::fabs(f.y / k_ft - h0));
        r.spd_dev_kt = std::fmax(r.spd_dev_kt, std::fabs(f.v_ind - v0));
        r.bank_dev = std::fmax(r.bank_dev, std::fabs(f.phi));
    }
    r.hands_off_flown = true;
    return r;
}

struct climb_result {
    float best_fpm = std::nanf(""), best_kt = 0.0f;
};

climb_result best_climb(float dt, float from_kt, float to_kt)
{
    climb_result r;
    for (float kt = from_kt; kt <= to_kt + 0.1f; kt += 5.0f) {
        const float rate = climb_rate(kt, dt);
        std::printf("  climb at %.0f kt: %.0f ft/min\n", kt, rate);
        if (std::isfinite(rate) && !(rate <= r.best_fpm)) {
            r.best_fpm = rate;
            r.best_kt = kt;
        }
    }
    return r;
}

bool within_band(float value, float target) { return std::fabs(value - target) <= k_band * target; }

class Fidelity : public ::testing::Test {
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

// The design as the aircraft load reads it back: span, wing area summed over
// the wing's elements by the build-up, maximum mass and power.
TEST_F(Fidelity, TrainerReadsBackWithTheDimensionsOfItsClass)
{
    const acft_struct& a = pln[0];
    float area = 0.0f;
    for (int p : {8, 9})
        for (int j = 0; j < a.els[p]; ++j) area += a.s[p][j];
    const float span = get_el_base_loc(0, 9, float(a.els[9]), 'X') - get_el_base_loc(0, 8, float(a.els[8]), 'X');
    std::printf("trainer: span %.2f m, wing area %.2f m2, %.0f kg, %.0f hp\n", span, area, a.m_max,
                a.pmax * con.watttohp);
    EXPECT_NEAR(span, 11.0f, 0.01f * 11.0f);
    EXPECT_NEAR(area, 16.2f, 0.02f * 16.2f);
    EXPECT_NEAR(a.m_max, 1157.0f, 1.0f);
    EXPECT_NEAR(a.pmax * con.watttohp, 180.0f, 0.5f);
}

// The first half step after a flight start already has the attitude's sines
// and the wings' lift: started level at 100 kt, the force loop's first half
// step (as the real step calls it) has the lift of the half step after it,
// not the body lift alone of wings without their dynamic-pressure centroid.
TEST_F(Fidelity, FirstHalfStepAfterAStartHasItsLift)
{
    // the air at the place from a few steps of the world step, then the start
    const start_at here{k_sea_lat, k_stall_lon, 3000.0f, 270.0f, 100.0f};
    start_flight(here, 0.02f);
    ASSERT_TRUE(fly(0.1f));
    start_flight(here, 0.02f);
    const flit_struct& f = flt[0];
    EXPECT_NEAR(f.sinpsi, std::sin(f.psi * con.degtorad), 1e-6f);
    EXPECT_NEAR(f.cospsi, std::cos(f.psi * con.degtorad), 1e-6f);
    EXPECT_NEAR(f.costhe, 1.0f, 1e-6f);
    EXPECT_GT(f.v_ind, 90.0f) << "the air data of the start";
    for (int p = 8; p <= 17; ++p) EXPECT_EQ(f.Q_centroid_MULT[p][0], 1.0f) << p;
    mnw.prd = 0.5f * g_dt;
    set_vel_flight();
    const float first = f.fnrml_aero;
    // the next half step, with the centroids the first one measured
    set_vel_flight();
    const float second = f.fnrml_aero;
    std::printf("aerodynamic normal force of the first two half steps: %.0f N, %.0f N\n", first, second);
    EXPECT_GT(second, 1000.0f);
    // (the angle of attack moves between the two: the half step starts the
    // aircraft falling; wings without lift would leave the body's alone)
    EXPECT_GT(first, 0.5f * second) << "the wing lifts in the first half step";
}

// The three figures at the real step, the climb speed found and the trims;
// the hands-off cruise holds its height, speed and bank for 5 minutes.
TEST_F(Fidelity, TrainerFliesTheFiguresOfItsClass)
{
    const float stall = stall_speed(0.02f);
    std::printf("stall: %.1f kt (target %.0f kt, %.1f to %.1f)\n", stall, k_stall_kt, k_stall_kt * (1 - k_band),
                k_stall_kt * (1 + k_band));
    const climb_result climb = best_climb(0.02f, 60.0f, 90.0f);
    std::printf("best climb: %.0f ft/min at %.0f kt (target %.0f ft/min, %.0f to %.0f)\n", climb.best_fpm,
                climb.best_kt, k_climb_fpm, k_climb_fpm * (1 - k_band), k_climb_fpm * (1 + k_band));
    const cruise_result cr = cruise(0.02f, 300.0f);
    std::printf("cruise at 8000 ft: %.1f kt true at %.1f %% power, %.0f rpm, throttle %.2f (target %.0f kt, %.1f to "
                "%.1f)\n",
                cr.tas_kt, cr.power_pct, cr.rpm, cr.throttle, k_cruise_kt, k_cruise_kt * (1 - k_band),
                k_cruise_kt * (1 + k_band));
    std::printf("static margin in cruise: %.1f %% of the mean chord\n", 100.0f * cr.margin);
    std::printf("trims: elevator %.3f, aileron %.3f, rudder %.3f; hands off for 5 min: height within %.0f ft, "
                "speed within %.1f kt, bank within %.1f degrees\n",
                cr.elv_trim, cr.ail_trim, cr.rud_trim, cr.alt_dev_ft, cr.spd_dev_kt, cr.bank_dev);

    ASSERT_TRUE(std::isfinite(stall));
    EXPECT_TRUE(within_band(stall, k_stall_kt)) << stall;
    ASSERT_TRUE(std::isfinite(climb.best_fpm));
    EXPECT_TRUE(within_band(climb.best_fpm, k_climb_fpm)) << climb.best_fpm;
    ASSERT_TRUE(std::isfinite(cr.tas_kt));
    EXPECT_NEAR(cr.power_pct, 75.0f, 1.0f);
    EXPECT_TRUE(within_band(cr.tas_kt, k_cruise_kt)) << cr.tas_kt;
    EXPECT_GT(cr.margin, 0.05f);
    EXPECT_LT(cr.margin, 0.30f);
    EXPECT_TRUE(cr.hands_off_flown);
    for (float t : {cr.elv_trim, cr.ail_trim, cr.rud_trim}) EXPECT_LT(std::fabs(t), 1.0f) << "inside the trim range";
    EXPECT_LT(cr.alt_dev_ft, 100.0f);
    EXPECT_LT(cr.spd_dev_kt, 3.0f);
    EXPECT_LT(cr.bank_dev, 5.0f);
}

// The same flights at the simulator's default step of 0.05 s agree within
// 2 %.
TEST_F(Fidelity, FiguresHoldAtTheLongerStep)
{
    const float stall_short = stall_speed(0.02f), stall_long = stall_speed(0.05f);
    const float climb_short = climb_rate(75.0f, 0.02f), climb_long = climb_rate(75.0f, 0.05f);
    const float cruise_short = cruise(0.02f, 0.0f).tas_kt, cruise_long = cruise(0.05f, 0.0f).tas_kt;
    std::printf("at 0.02 s and 0.05 s: stall %.2f / %.2f kt, climb at 75 kt %.1f / %.1f ft/min, cruise %.2f / %.2f kt\n",
                stall_short, stall_long, climb_short, climb_long, cruise_short, cruise_long);
    EXPECT_NEAR(stall_long, stall_short, 0.02f * stall_short);
    EXPECT_NEAR(climb_long, climb_short, 0.02f * climb_short);
    EXPECT_NEAR(cruise_long, cruise_short, 0.02f * cruise_short);
}

// The figures of a run of their own (this program started again with only
// these flights): the stall and the cruise speed, to the last digit, on
// standard error. The step keeps a few values of the previous
// flight across a flight start, so runs compare only as whole programs.
TEST_F(Fidelity, DISABLED_FiguresOfARunOfTheirOwn)
{
    const float stall = stall_speed(0.02f), tas = cruise(0.02f, 0.0f).tas_kt;
    std::fprintf(stderr, "figures: %.9g %.9g\n", stall, tas);
}

// Two runs of their own give the same figures to the last digit.
TEST_F(Fidelity, RepeatedRunsGiveTheSameFigures)
{
    auto figures = [](const char* folder) {
        const std::string cwd = testkit::here(folder);
        std::filesystem::create_directories(cwd);
        const testkit::run_result r = testkit::run(
            "/proc/self/exe", cwd,
            {{"GTEST_FILTER", "Fidelity.DISABLED_FiguresOfARunOfTheirOwn"}, {"GTEST_ALSO_RUN_DISABLED_TESTS", "1"}},
            300);
        EXPECT_TRUE(r.exited && r.status == 0) << r.err;
        const size_t at = r.err.find("figures: ");
        return at == std::string::npos ? std::string() : r.err.substr(at, r.err.find('\n', at) - at);
    };
    const std::string first = figures("run1"), second = figures("run2");
    std::printf("%s\n%s\n", first.c_str(), second.c_str());
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}
