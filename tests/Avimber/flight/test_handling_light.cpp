// The lateral handling of the four-seat high-wing singles the data kit
// writes (the trainer and the tow plane built on it) against their class,
// flown in the in-process simulator by its own frame step at 0.05 s: each
// design loaded through the aircraft load, started at maximum mass at 8000 ft
// over the sea on a standard day without wind, and trimmed in cruise at 75 %
// of its rated power by the autopilot (the altitude hold on the pitch trim,
// the heading hold on the ailerons and rudder, the test's hand on the
// throttle); the trims then take what the autopilot held, as a pilot's
// cruise trims do, and the autopilot goes off. From that state:
//
// - the rolling moment with sideslip (Cl_beta, per radian, the right wing
//   down positive, the sideslip with the wind from the right positive): the
//   force loop of the step run to rest with the flow turned 2 degrees either
//   way in yaw, the rates held at 0; the class (four-seat high-wing singles)
//   lies near -0.09;
// - a quarter of the rudder's travel held (five presses of a rudder key),
//   hands off otherwise: the bank it gives at 2 s and 5 s, either way;
// - the spiral: rolled to 10 degrees of bank by the test's hand and let go,
//   with the cruise trims: the bank neither halves nor doubles within 30 s,
//   either way (the class is near neutral in the spiral);
// - the Dutch roll after a second of a quarter of rudder, hands off: its bank
//   per degree of sideslip over the eight seconds after it;
// - the phugoid after two seconds of a twentieth of the yoke's travel back,
//   hands off: it decays, or doubles no faster than in 60 s.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "KQ_PARTS.h"
#include "cruise_trim.h"
#include "flight_test.h"
#include "sim_harness.h"
#include "stock_aeroplanes.h"

namespace {

using namespace flight_test;

constexpr float k_dt = 0.05f;
constexpr float k_alt_ft = 8000.0f;

struct handling_case {
    const stock_aeroplanes::design* d;
};

const handling_case k_cases[] = {
    {&stock_aeroplanes::k_all[0]},  // trainer
    {&stock_aeroplanes::k_all[4]},  // tow plane
};

// The class's bands.
constexpr float k_cl_beta_lo = -0.13f, k_cl_beta_hi = -0.06f;   // per radian
constexpr float k_rudder_bank_2s = 12.0f, k_rudder_bank_5s = 30.0f;
constexpr float k_dutch_roll_ratio = 0.6f;                       // degrees of bank a degree of sideslip
constexpr float k_phugoid_doubling_s = 60.0f;

// The trimmed cruise: the state to start each experiment from.
struct cruise_state {
    flit_struct f;
    float tas_kt = 0.0f, elv_trim = 0.0f, ail_trim = 0.0f, rud_trim = 0.0f;
    bool ok = false;
};

cruise_state trimmed_cruise()
{
    cruise_state c;
    // the cruise flown over about 30 km: the start east of the centre by half
    const autopilot_cruise ap = cruise_on_autopilot({k_sea_lat, k_centre_lon + 0.16f, k_alt_ft, 270.0f, 115.0f}, k_dt);
    if (!ap.ok) return c;
    c.tas_kt = ap.tas_kt;
    c.elv_trim = ap.elv_trim;
    c.ail_trim = ap.ail_trim;
    c.rud_trim = ap.rud_trim;
    let_go_on_trims(ap);
    // a few seconds hands off for the trims to take over
    if (!fly(5.0f, [] { mnw.YK_ptch = mnw.YK_roll = mnw.YK_hdng = 0.0f; })) return c;
    c.f = flt[0];
    c.ok = true;
    return c;
}

void restore(const cruise_state& c)
{
    flt[0] = c.f;
    mnw.YK_ptch = mnw.YK_roll = mnw.YK_hdng = 0.0f;
}

// The standard sideslip, degrees: the wind from the right positive.
float sideslip() { return -flt[0].Beta; }

// The rolling-moment coefficient with sideslip, per radian, at the state of
// c (see the file's head).
float cl_beta(const cruise_state& c)
{
    restore(c);
    flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    float area = 0.0f;
    for (int p : {8, 9})
        for (int j = 0; j < a.els[p]; ++j) area += a.s[p][j];
    const float span = get_el_base_loc(0, 9, float(a.els[9]), 'X') - get_el_base_loc(0, 8, float(a.els[8]), 'X');
    const float prd = mnw.prd;
    mnw.prd = 1.0e-4f;
    float L[2], beta[2], q = 0.0f;
    for (int k = 0; k < 2; ++k) {
        const float d = (k == 0 ? -2.0f : 2.0f) * con.degtorad;
        f = c.f;
        float bx, by, bz;
        wrl_to_lcl(f.vx, f.vy, f.vz, &bx, &by, &bz, 0);
        // the flow turned about the body's vertical axis
        const float nx = bx * std::cos(d) + bz * std::sin(d), nz = -bx * std::sin(d) + bz * std::cos(d);
        float before = std::nanf("");
        force_loop_in_flow(nx, by, nz, [&](int pass) {
            L[k] = f.L;
            const bool settled = pass >= 2 && std::fabs(L[k] - before) <= 1.0e-4f * std::fabs(L[k]) + 1.0f;
            before = L[k];
            return settled;
        });
        beta[k] = sideslip() * con.degtorad;
        q = f.Qstatic;
    }
    restore(c);
    set_vel_flight();
    set_vel_flight();
    restore(c);
    mnw.prd = prd;
    return (L[1] - L[0]) / (beta[1] - beta[0]) / (q * area * span);
}

// A quarter of the rudder held (right: `way` 1, left: -1), hands off
// otherwise: the bank at 2 s and at 5 s.
void rudder_held(const cruise_state& c, float way, float* at2, float* at5)
{
    restore(c);
    const float phi0 = flt[0].phi;
    *at2 = *at5 = std::nanf("");
    for (int k = 1; k <= int(std::lround(5.0f / k_dt)); ++k) {
        if (!step([way] {
                mnw.YK_ptch = mnw.YK_roll = 0.0f;
                mnw.YK_hdng = 0.25f * way;
            }))
            return;
        if (k == int(std::lround(2.0f / k_dt))) *at2 = flt[0].phi - phi0;
        if (k == int(std::lround(5.0f / k_dt))) *at5 = flt[0].phi - phi0;
    }
}

// Rolled to 10 degrees of bank (`way` 1 right, -1 left) by the test's hand
// on the ailerons, the ball kept in the middle with the rudder, held there
// for 5 s and let go: the least and the most bank over the next 30 s.
void spiral(const cruise_state& c, float way, float* least, float* most)
{
    restore(c);
    flit_struct& f = flt[0];
    *least = 999.0f;
    *most = 0.0f;
    const float want = 10.0f * way;
    float yaw_int = 0.0f;
    if (!fly(10.0f, [&] {
            mnw.YK_ptch = 0.0f;
            mnw.YK_roll = fltlim(0.05f * (want - f.phi) - 0.03f * f.P, -0.5f, 0.5f);
            yaw_int -= 0.002f * f.Beta;
            mnw.YK_hdng = fltlim(yaw_int - 0.05f * f.Beta, -1.0f, 1.0f);
        }))
        return;
    for (int k = 0; k < int(std::lround(30.0f / k_dt)); ++k) {
        if (!step([] { mnw.YK_ptch = mnw.YK_roll = mnw.YK_hdng = 0.0f; })) return;
        *least = fltmin2(*least, f.phi * way);
        *most = fltmax2(*most, f.phi * way);
    }
}

// The root-mean-square of the series less its least-squares line.
float detrended_rms(const std::vector<float>& y)
{
    const size_t n = y.size();
    if (n < 3) return 0.0f;
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (size_t k = 0; k < n; ++k) {
        sx += double(k);
        sy += y[k];
        sxx += double(k) * double(k);
        sxy += double(k) * y[k];
    }
    const double b = (double(n) * sxy - sx * sy) / (double(n) * sxx - sx * sx), a0 = (sy - b * sx) / double(n);
    double s = 0;
    for (size_t k = 0; k < n; ++k) s += (y[k] - a0 - b * double(k)) * (y[k] - a0 - b * double(k));
    return float(std::sqrt(s / double(n)));
}

// A second of a quarter of the rudder, then hands off: the Dutch roll's
// bank per degree of sideslip over the 8 s after.
float dutch_roll(const cruise_state& c)
{
    restore(c);
    if (!fly(1.0f, [] {
            mnw.YK_ptch = mnw.YK_roll = 0.0f;
            mnw.YK_hdng = 0.25f;
        }))
        return std::nanf("");
    std::vector<float> phi, beta;
    for (int k = 0; k < int(std::lround(8.0f / k_dt)); ++k) {
        if (!step([] { mnw.YK_ptch = mnw.YK_roll = mnw.YK_hdng = 0.0f; })) return std::nanf("");
        phi.push_back(flt[0].phi);
        beta.push_back(sideslip());
    }
    return detrended_rms(phi) / fltmax2(detrended_rms(beta), 1e-6f);
}

// Two seconds of the yoke a twentieth back, then hands off for 120 s: the
// phugoid in the speed.
phugoid_result cruise_phugoid(const cruise_state& c)
{
    restore(c);
    if (!fly(2.0f, [] {
            mnw.YK_roll = mnw.YK_hdng = 0.0f;
            mnw.YK_ptch = 0.05f;
        }))
        return {};
    std::vector<float> v;
    for (int k = 0; k < int(std::lround(120.0f / k_dt)); ++k) {
        if (!step([] { mnw.YK_ptch = mnw.YK_roll = mnw.YK_hdng = 0.0f; })) return {};
        v.push_back(kcas());
    }
    return phugoid_of(v, k_dt, 1.0f);
}

class LightHandling : public sim_harness::suite<::testing::TestWithParam<handling_case>> {};

}  // namespace

// The class's rigging, as the design file reads back: the wing's dihedral
// between 2 and 5 degrees (the model sees the wing alone, without the high
// wing's own roll with sideslip, worth about 2 degrees more than the class's
// own, under 2), the thrust line and the fin within 3 degrees of the fuselage's axis.
TEST_P(LightHandling, RiggedAsItsClass)
{
    const handling_case& h = GetParam();
    ASSERT_TRUE(cruise_trim::load_design(h.d->path)) << h.d->path;
    const acft_struct& a = pln[0];
    for (int p : {8, 9}) {
        EXPECT_GE(a.dihed1[p], 2.0f) << h.d->what << " wing part " << p;
        EXPECT_LE(a.dihed1[p], 5.0f) << h.d->what << " wing part " << p;
    }
    EXPECT_LE(std::fabs(a.sidecant[0]), 3.0f) << h.d->what;
    EXPECT_LE(std::fabs(a.vertcant[0]), 3.0f) << h.d->what;
    ASSERT_GT(a.els[18], 0);
    for (int j = 0; j < a.els[18]; ++j)
        EXPECT_LE(std::fabs(a.anginc[18][j]), 3.0f) << h.d->what << " fin element " << j;
}

TEST_P(LightHandling, RollsAndYawsAsItsClass)
{
    const handling_case& h = GetParam();
    ASSERT_TRUE(cruise_trim::load_design(h.d->path)) << h.d->path;
    const cruise_state c = trimmed_cruise();
    ASSERT_TRUE(c.ok);
    std::printf("%s: cruise %.1f kt true at %.0f ft; trims: elevator %.3f, aileron %.3f, rudder %.3f\n", h.d->what,
                c.tas_kt, k_alt_ft, c.elv_trim, c.ail_trim, c.rud_trim);

    const float clb = cl_beta(c);
    std::printf("%s: Cl_beta %.3f per radian (class %.2f to %.2f)\n", h.d->what, clb, k_cl_beta_lo, k_cl_beta_hi);
    EXPECT_GE(clb, k_cl_beta_lo);
    EXPECT_LE(clb, k_cl_beta_hi);

    for (float way : {1.0f, -1.0f}) {
        float at2, at5;
        rudder_held(c, way, &at2, &at5);
        std::printf("%s: a quarter of %s rudder held: bank %.1f at 2 s, %.1f at 5 s\n", h.d->what,
                    way > 0 ? "right" : "left", at2, at5);
        ASSERT_TRUE(std::isfinite(at5));
        EXPECT_LE(std::fabs(at2), k_rudder_bank_2s);
        EXPECT_LE(std::fabs(at5), k_rudder_bank_5s);
    }

    for (float way : {1.0f, -1.0f}) {
        float least, most;
        spiral(c, way, &least, &most);
        std::printf("%s: let go at 10 degrees of %s bank: within %.1f to %.1f over 30 s\n", h.d->what,
                    way > 0 ? "right" : "left", least, most);
        EXPECT_GT(least, 5.0f) << "the spiral levels the wings by half in under 30 s";
        EXPECT_LT(most, 20.0f) << "the spiral doubles the bank in under 30 s";
    }

    const float dr = dutch_roll(c);
    std::printf("%s: Dutch roll: %.2f degrees of bank a degree of sideslip\n", h.d->what, dr);
    EXPECT_LE(dr, k_dutch_roll_ratio);

    const phugoid_result ph = cruise_phugoid(c);
    std::printf("%s: cruise phugoid: period %.1f s, doubling in %.0f s (negative: halving)\n", h.d->what, ph.period_s,
                ph.doubling_s);
    ASSERT_TRUE(std::isfinite(ph.doubling_s));
    EXPECT_TRUE(ph.doubling_s < 0.0f || ph.doubling_s >= k_phugoid_doubling_s);
}

INSTANTIATE_TEST_SUITE_P(Light, LightHandling, ::testing::ValuesIn(k_cases),
                         [](const ::testing::TestParamInfo<handling_case>& i) { return std::string(i.param.d->what); });
