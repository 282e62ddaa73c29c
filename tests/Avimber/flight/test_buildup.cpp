// The flying model built from a converted aircraft: finite wings and the
// Oswald table, downwash, propeller discs, bodies and inertia, with small
// designs made here in SI units; the failures of impossible designs; and the
// data kit's trainer and airliner built in full, the trainer's report
// compared with its layout.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "INITPLN.h"
#include "KQ_FILE_acf.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "flight_setup.h"

using testing::HasSubstr;

namespace {

const float k_pi = 3.14159265f;

// The load's build-up steps after the unit conversion, in their order.
void build(int p)
{
    // as the load: an aircraft slot given up stops the build-up
    for (auto step : {set_plane_finite_wings, set_plane_prop_discs, set_plane_inertia, set_plane_slat_effect,
                      set_plane_est_Vs, set_plane_downwash}) {
        // A design the steps cannot accept ends the program when it is in slot 0, so the check
        // after the step matters for the other slots: there the slot is emptied, and running the
        // next step would work on an aircraft that is no longer there.
        step(p);
        if (acf_slot_empty(p)) return;
    }
}

// A new aircraft in slot p, already in SI units: no parts but the default
// fuselage tube, no engines, 1000 kg.
void base(int p, int ac_type = 0)
{
    // The design is made in slot 0 whichever slot is asked for and copied to p at the end, so a
    // call with p = 5 also overwrites slot 0. A test that needs two aircraft must fill the other
    // slot after this call or copy it itself.
    pln[0].ac_type = ac_type;
    setup_base_acf();
    acft_struct& a = pln[0];
    // Clearing the parts first means a test's design holds just what it adds with part(), plus the
    // tube in slot 36. Without the tube or a wing, the inertia step would stop on an aircraft with
    // no wetted area.
    for (int en = 0; en < ACF_PART_DIM; ++en) a.part_eq[en] = 0;
    a.part_eq[36] = 1;
    a.num_engines = 0;
    a.num_thrustpoints = 0;
    a.m_empty = 1000;
    a.m_max = 1500;
    // Manifold pressure, empty mass and rotor_mi_rat must be non-zero for a design with a
    // propeller to build; ImpossibleDesignsStopAtLoad zeroes them one at a time to raise the
    // alerts.
    a.mpmax = 29.92f;
    a.rotor_mi_rat = 1;
    if (p != 0) pln[p] = pln[0];
    std::snprintf(set.plane_path[p], sizeof set.plane_path[p], "%s", "/nowhere/test.acf");
}

// Adds one flying surface or blade to a slot that base() has already prepared. The element count
// a.els is read, not set, so it is whatever the base design gave this part: six for part 8, four
// for part 16. Changing a.els afterwards leaves element_len out of step with it.
void part(int p, int en, float x, float y, float z, float semilen, float cr, float ct, float sweep = 0,
          float dihed = 0)
{
    acft_struct& a = pln[p];
    a.part_eq[en] = 1;
    a.Xarm[en] = x;
    a.Yarm[en] = y;
    a.Zarm[en] = z;
    a.semilen_SEG[en] = semilen;
    a.Croot[en] = cr;
    a.Ctip[en] = ct;
    // Sweep and dihedral are written to both the design value and the current one, so the geometry
    // is the same whichever of the two a step reads.
    a.sweep1[en] = a.sweepnow[en] = sweep;
    a.dihed1[en] = a.dihednow[en] = dihed;
    // A part without elements gets a length of 0 instead of a division by zero.
    a.element_len[en] = a.els[en] > 0 ? semilen / float(a.els[en]) : 0.0f;
}

// The aircraft, airfoil and settings tables are globals that outlive a test, so a test must call
// base() or load an aircraft before it reads pln.
class Buildup : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fills con, whose lbstontn and lbstokgs the inertia test uses to work out its own
        // expected masses.
        init_con_constants();
        mnw.yoff = 0;
        std::memset(flt, 0, sizeof flt);
        std::snprintf(afl_path, sizeof afl_path, "%s", QUENMARK_PROGRAM_FOLDER "Airfoils/");
    }
};

// Interference factor between two wings as a polynomial in r, the gap over the full span. At r =
// 0.2 it is 0.9962 - 0.9792 + 0.7192 - 0.3024 + 0.0496 = 0.4834.
float sigma_at(float r) { return 0.9962f - 4.896f * r + 17.98f * r * r - 37.8f * r * r * r + 31.0f * r * r * r * r; }

}  // namespace

// ---------------------------------------------------------------- Oswald table

TEST_F(Buildup, OswaldTableAtAndBetweenItsBreakPoints)
{
    struct row {
        float AR, W, S, T, want;
    };
    // Several rows show inputs held at the table's edge: aspect ratio 100 gives the 0.951 of 60,
    // 0.5 gives the 0.983 of 1, a sweep of 90 the 0.883 of 70, and a negative washout the 0.996 of
    // none. An aspect ratio of 7.5 lies between break points and tests the interpolation.
    const row table[] = {
        {10, 0, 0, 0.4f, 0.996f},   {5, 0, 0, 1, 0.986f},      {100, 0, 0, 0.4f, 0.951f},
        {60, 0, 0, 0.4f, 0.951f},   {0.5f, 0, 0, 0.4f, 0.983f}, {1, 0, 0, 0.4f, 0.983f},
        {10, 0, 90, 0, 0.883f},     {10, 0, 70, 0, 0.883f},    {10, -3, 0, 0.4f, 0.996f},
        {7.5f, 0, 0, 0.4f, 0.995f}, {10, 0, -40, 0.7f, 0.970f}, {10, 5, 0, 1, 0.999f},
        {25, 0, 0, 0.3f, 0.978f},   {60, 5, 70, 0.5f, 0.874f}, {60, 5, 99, 2, 0.801f},
    };
    for (const row& r : table)
        EXPECT_NEAR(ret_e(r.AR, r.W, r.S, r.T), r.want, 1e-6) << r.AR << " " << r.W << " " << r.S << " " << r.T;
}

TEST_F(Buildup, OswaldTableFilledRowsStayInRangeAndFollowTheChart)
{
    // every row between 0.5 and 1; efficiency falls with washout at a taper
    // of 0 and with aspect ratio at the unswept, untwisted optimum; steps
    // between neighbouring break points stay small (no seams)
    const float ARs[] = {1, 5, 10, 25, 60}, Ws[] = {0, 2, 5}, Ss[] = {-40, -25, 0, 25, 40, 70};
    const float Ts[] = {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.7f, 1};
    for (float AR : ARs)
        for (float W : Ws)
            for (float S : Ss)
                for (float T : Ts) {
                    const float e = ret_e(AR, W, S, T);
                    EXPECT_GE(e, 0.5f);
                    EXPECT_LE(e, 1.0f);
                }
    for (float AR : ARs) {
        // Both comparisons are strict, so two washout rows filled with equal values at a taper of
        // 0 would fail here.
        EXPECT_GT(ret_e(AR, 0, 0, 0), ret_e(AR, 2, 0, 0)) << AR;
        EXPECT_GT(ret_e(AR, 2, 0, 0), ret_e(AR, 5, 0, 0)) << AR;
        for (float W : Ws)
            for (int s = 0; s + 1 < 6; ++s)
                for (float T : Ts) EXPECT_LT(std::fabs(ret_e(AR, W, Ss[s], T) - ret_e(AR, W, Ss[s + 1], T)), 0.2f);
    }
    // The 0.02 of slack is needed because the efficiency does not fall everywhere: the table above
    // has 0.983 at an aspect ratio of 1 and 0.996 at 10, so it rises first and falls towards 0.951
    // at 60.
    for (int k = 0; k + 1 < 5; ++k) EXPECT_GT(ret_e(ARs[k], 0, 0, 0.4f), ret_e(ARs[k + 1], 0, 0, 0.4f) - 0.02f);
}

// ---------------------------------------------------------------- finite wings

TEST_F(Buildup, RectangularSegmentHasEqualElements)
{
    base(0);
    // Six elements over a semi-length of 6 are 1 m wide each, which with a chord of 1.5 gives the
    // 1.5 square metres expected below. The aspect ratio is 12 / 1.5 = 8.
    part(0, 8, -0.5f, 1, 0, 6, 1.5f, 1.5f);
    // The same incidence along the span means no washout, which is why the expected efficiency is
    // looked up with W = 0.
    for (int j = 0; j < 6; ++j) pln[0].anginc[8][j] = 2;
    build(0);
    const acft_struct& a = pln[0];
    for (int j = 0; j < 6; ++j) {
        EXPECT_NEAR(a.s[8][j], 1.5f, 1e-5) << j;
        EXPECT_NEAR(a.mac[8][j], 1.5f, 1e-5) << j;
    }
    EXPECT_NEAR(a.AR[8], 2 * 6 / 1.5f, 1e-4);
    EXPECT_NEAR(a.e[8], ret_e(8, 0, 0, 1), 1e-6);
    EXPECT_FLOAT_EQ(a.delta_fac[8], 0);
    EXPECT_FLOAT_EQ(a.sweepnow[8], 0);
    // a0 from the airfoils' lift slope; F the finite-wing share
    const airf_struct& f = afl[0];
    // The mean of the lift slopes at both ends of the segment and both Reynolds numbers, turned
    // from per degree into per radian because the formula for F needs radians.
    const float a0 = (f.clM[8][0][0] + f.clM[8][0][1] + f.clM[8][1][0] + f.clM[8][1][1]) / 4 * 180 / k_pi;
    // For round numbers take a0 = 6.28 and e = 1 at the aspect ratio of 8: F = 1 / (1 + 6.28 /
    // 25.13) = 0.8, so the angle factor is 1 - 0.68 * 0.2 = 0.864 and the lift factor 1 - 0.32 *
    // 0.2 = 0.936. The moment factor does not use F and is 8 / 10 = 0.8.
    const float F = 1 / (1 + a0 / (k_pi * a.e[8] * a.AR[8]));
    EXPECT_NEAR(a.al_D_al0[8], 1 - 0.68f * (1 - F), 1e-5);
    EXPECT_NEAR(a.cl_D_cl0[8], 1 - 0.32f * (1 - F), 1e-5);
    EXPECT_NEAR(a.cm_D_cm0[8], a.AR[8] / (a.AR[8] + 2), 1e-5);
    // the same file at both Reynolds numbers: 0 and 99.9 million
    EXPECT_FLOAT_EQ(f.re_num[8][0][0], 0);
    EXPECT_FLOAT_EQ(f.re_num[8][0][1], 99.9f);
    EXPECT_FLOAT_EQ(f.re_num[8][1][0], 0);
    EXPECT_NEAR(a.stall_warn_alpha, a.alpha_max[8] - 4, 1e-5);
    // The factor is below 1, so a finite wing stalls at a larger angle than its airfoil: with
    // 0.864, 15.5 degrees becomes about 17.9.
    EXPECT_NEAR(a.alpha_max[8], 15.5f / a.al_D_al0[8], 1e-4) << "the airfoil's stall angle over the lift-slope factor";
}

TEST_F(Buildup, SegmentsJoinTipToRootWithinFortyFiveDegreesOfDihedral)
{
    struct row {
        const char* what;
        int segments;
        float dihed2;
        float jnd[3];
    };
    // A joined length adds the segment's own length and those of its direct neighbours, not the
    // whole chain. With lengths 5, 4 and 3 the inner one gets 5 + 4 = 9, the middle 5 + 4 + 3 = 12
    // and the outer 4 + 3 = 7. The third number is not checked for two segments.
    const row table[] = {
        {"two, 30 degrees apart: joined", 2, 30, {9, 9, 0}},
        {"two, 50 degrees apart (a winglet): apart", 2, 50, {5, 4, 0}},
        {"three in a row: the middle joins both", 3, 0, {9, 12, 7}},
    };
    for (const row& r : table) {
        base(0);
        part(0, 8, 0, 0, 0, 5, 2, 1.5f);
        // the next segment starts where the first ends
        part(0, 10, -5, 0, 0, 4, 1.5f, 1.0f, 0, r.dihed2);
        if (r.segments == 3) part(0, 12, -9, 0, 0, 3, 1.0f, 0.8f);
        build(0);
        const acft_struct& a = pln[0];
        EXPECT_NEAR(a.semilen_JND[8], r.jnd[0], 1e-4) << r.what;
        EXPECT_NEAR(a.semilen_JND[10], r.jnd[1], 1e-4) << r.what;
        if (r.segments == 3) {
            EXPECT_NEAR(a.semilen_JND[12], r.jnd[2], 1e-4) << r.what;
        }
        if (r.segments == 2 && r.dihed2 == 30) {
            // root chord of wing 1, tip chord of wing 2, the same aspect ratio
            const float cos_sweep = 1.0f;
            // Joined segments are treated as one wing: 2 * 9 over the mean chord of 1.5 is 12, and
            // both segments must carry that same value.
            EXPECT_NEAR(a.AR[8], 2 * 9 * cos_sweep / ((2 + 1.0f) / 2), 0.02f) << r.what;
            EXPECT_NEAR(a.AR[10], a.AR[8], 1e-4) << r.what;
        }
    }
}

TEST_F(Buildup, DeltaFactorFromLeadingEdgeSweepAndTaper)
{
    // quarter-chord sweep chosen to put the leading edge at 60 degrees with
    // a root chord of 10 and a span of 5
    const float b = 5, cr = 10, le = 60 * k_pi / 180;
    // At the root the quarter-chord line starts cr / 4 behind the leading edge; at a tip chord of
    // 0 the two meet. So it runs back 5 * tan(60) - 2.5 = 6.16 over a span of 5, a sweep of about
    // 50.9 degrees and a length along the wing of about 7.93.
    const float along = b * std::tan(le) - cr / 4;
    const float S = std::atan2(along, b) * 180 / k_pi, L = std::sqrt(b * b + along * along);
    struct row {
        const char* what;
        float L, cr, ct, sweep, want;
    };
    // The delta row expects (60 / 65) squared, about 0.852. The other two rows must give exactly
    // no delta effect: one has sweep but no taper, the other taper but forward sweep.
    const row table[] = {
        {"delta, 60 degrees, taper 0", L, cr, 0, S, (60 / 65.0f) * (60 / 65.0f)},
        {"swept back, taper 1", 6, 2, 2, 35, 0},
        {"swept forward", 6, 2, 0.5f, -30, 0},
    };
    for (const row& r : table) {
        base(0);
        part(0, 8, 0, 0, 0, r.L, r.cr, r.ct, r.sweep);
        build(0);
        EXPECT_NEAR(pln[0].delta_fac[8], r.want, 1e-3) << r.what;
        // A tip chord of 0 is a legal design, so it must not lead to a division by zero in the
        // aspect ratio or the efficiency.
        EXPECT_TRUE(std::isfinite(pln[0].AR[8]) && std::isfinite(pln[0].e[8])) << r.what;
    }
}

TEST_F(Buildup, BiplaneWingsShareTheirEfficiency)
{
    base(0);
    const float s = 5;
    part(0, 8, 0, 0, 0, s, 1.5f, 1.5f);
    // The wings are 0.4 * 5 = 2 m apart with a full span of 10 m, which is the gap ratio of 0.2
    // given to sigma_at.
    part(0, 10, 0, -0.4f * s, 0, s, 1.5f, 1.5f);
    build(0);
    const float sigma = sigma_at(0.2f);
    // With sigma 0.4834 both wings end at 2 / 2.967, about 0.674, well below what either would
    // have alone.
    EXPECT_NEAR(pln[0].e[8], 2 / (2 + 2 * sigma), 1e-5);
    EXPECT_NEAR(pln[0].e[10], 2 / (2 + 2 * sigma), 1e-5);
}

TEST_F(Buildup, PropellerWashoutIsNilAndALiftFanIsIdeal)
{
    for (int fan : {0, 8}) {
        base(0);
        acft_struct& a = pln[0];
        a.num_engines = a.num_thrustpoints = 4;
        for (int e = 0; e < 4; ++e) {
            a.en_type[e] = e == 3 ? fan : 0;
            part(0, e, 0, 0, -2, 1, 0.3f, 0.2f);
            // The blade twist falls two degrees per element. On a wing this would count as washout
            // and lower the efficiency; the propeller's expected value below is looked up with W =
            // 0 all the same.
            for (int j = 0; j < a.els[e]; ++j) a.anginc[e][j] = 30 - 2 * j;
        }
        build(0);
        const float planform_AR = 2 * 1 / 0.25f;
        if (fan == 8) {
            EXPECT_FLOAT_EQ(a.e[3], 1);
            // A lift fan gets ten times its blade's aspect ratio, 80 instead of 8, and an
            // efficiency of exactly 1. The table is not used for it, as no row of it is that long.
            EXPECT_NEAR(a.AR[3], 10 * planform_AR, 1e-3);
        } else {
            EXPECT_NEAR(a.AR[3], planform_AR, 1e-4);
            EXPECT_NEAR(a.e[3], ret_e(planform_AR, 0, 0, 0.2f / 0.3f), 1e-6) << "no washout on a propeller";
        }
    }
}

TEST_F(Buildup, SlatsStretchTheStall)
{
    base(0);
    part(0, 8, 0, 0, 0, 5, 2, 1);
    part(0, 16, 0, 0, 5, 2, 1, 1);
    // One flagged element out of six is enough for the whole segment to get the slat effect.
    pln[0].slat[8][2] = 1;
    pln[0].slat_inc = 6;
    build(0);
    // The slat's angle is added to the stall angle and expressed as a ratio: with a stall at 18
    // degrees, 24 / 18 gives 1.33. Part 16 has no slats and part 12 is not fitted, and both must
    // stay at the neutral 1 so that they can be multiplied in.
    EXPECT_NEAR(pln[0].slat_effect[8], (6 + pln[0].alpha_max[8]) / pln[0].alpha_max[8], 1e-5);
    EXPECT_FLOAT_EQ(pln[0].slat_effect[16], 1);
    EXPECT_FLOAT_EQ(pln[0].slat_effect[12], 1);
}

// ---------------------------------------------------------------- downwash

TEST_F(Buildup, SpecificDownwashFromTheCharts)
{
    // The separations are in semi-spans of the surface ahead, as the callers in the next two tests
    // work them out; AR and TR are its aspect and taper ratio.
    struct row {
        float vsep, lsep, AR, TR, want;
    };
    // Some rows test where the inputs are held. The drop of 1.5 from length 0.6 to 1.6 goes on for
    // 1.4 in all, so length 3 gives the value at 2.0, 6.2 - 2.1 = 4.1. Aspect ratio 20 gives the
    // same 2.0 as 15. Taper 2 goes only 0.1 past 1, to 6.2 - 0.36 = 5.84.
    const row table[] = {
        {0, 0.6f, 6, 1, 6.2f}, {0, 0.6f, 9, 0.5f, 5.1f}, {0.4f, 0.6f, 12, 0.2f, 2.3f},
        {0, 1.6f, 6, 1, 4.7f}, {0, 3, 6, 1, 6.2f - 1.4f * 1.5f}, {0, 0.6f, 20, 1, 2.0f},
        {0, 0.6f, 15, 1, 2.0f}, {2, 0.6f, 6, 1, 6.2f - 5.25f}, {0, 0.6f, 6, 0.2f, 9.1f}, {0, 0.6f, 6, 2, 6.2f + (6.2f - 8) / 0.5f * 0.1f},
    };
    for (const row& r : table)
        EXPECT_NEAR(findspecwash(r.vsep, r.lsep, r.AR, r.TR), r.want, 1e-4)
            << r.vsep << " " << r.lsep << " " << r.AR << " " << r.TR;
    // The position 3 lies outside the grid of 0 to 2, and the answer 3 shows that interp9 goes on
    // in a straight line instead of holding the last value, which would be 2. The limits seen in
    // the rows above therefore belong to findspecwash.
    EXPECT_FLOAT_EQ(interp9(0, 1, 2, 0, 1, 2, 0, 1, 2, 3, 4, 5, 6, 7, 8, 3, 0), 3);
}

TEST_F(Buildup, WakeFlagsBehindSurfacesOnTheSameSide)
{
    for (int p : {0, 5}) {
        base(p);
        part(p, 8, -0.5f, 0, 0, 5, 1.5f, 1.0f);    // wing 1, |x| 0.5 .. 5.5
        part(p, 9, 0.5f, 0, 0, 5, 1.5f, 1.0f);
        part(p, 16, -0.2f, 0.5f, 5, 2, 1, 0.8f);    // tail: elements at |x| 0.45, 0.95, 1.45, 1.95
        part(p, 10, -6, 0, 1, 2, 1, 1);             // wing 2 outboard of wing 1's tip
        part(p, 12, -0.3f, 0, -4, 3, 0.8f, 0.8f);   // canard, |x| 0.3 .. 3.3
        build(p);
        // in_downwash is indexed by the surface in the wake, then the surface that makes the wake,
        // then the element of the first.
        const acft_struct& a = pln[p];
        // The tail's innermost element is centred at 0.45, just inboard of the wing root at 0.5,
        // so it alone is clear of the wake.
        const int tail[4] = {0, 1, 1, 1};
        for (int j = 0; j < 4; ++j) EXPECT_EQ(a.in_downwash[16][8][j], tail[j]) << "tail element " << j;
        for (int j = 0; j < 2; ++j) EXPECT_EQ(a.in_downwash[10][8][j], 0) << "outboard wing 2";
        const int wing[6] = {1, 1, 1, 0, 0, 0};  // wing centres at |x| 0.92, 1.75, 2.58, 3.42 ...
        for (int j = 0; j < 6; ++j) EXPECT_EQ(a.in_downwash[8][12][j], wing[j]) << "wing behind the canard " << j;
        // The loop goes past the elements these parts have, so the flags of unused elements must
        // be 0 too.
        for (int j = 0; j < 10; ++j) {
            EXPECT_EQ(a.in_downwash[12][8][j], 0) << "the canard flies ahead of the wing's wake";
            EXPECT_EQ(a.in_downwash[16][9][j], 0) << "no wake across the fuselage";
            EXPECT_EQ(a.in_downwash[9][16][j], 0);
        }
        // factors only for the user's aircraft
        if (p == 0)
            EXPECT_NEAR(a.spec_wash[8], findspecwash(0.1f, 1.0f, a.AR[8], 1.0f / 1.5f), 1e-5);
        else
            EXPECT_FLOAT_EQ(a.spec_wash[8], 0.0f);
    }
}

TEST_F(Buildup, OverlappingRootsHalveTheDownwash)
{
    for (float z : {2.5f, 6.0f}) {
        base(0);
        part(0, 8, -0.5f, 0, 0, 5, 2, 1);
        part(0, 16, -0.2f, 0.5f, z, 2, 1, 0.8f);
        build(0);
        const acft_struct& a = pln[0];
        // The two tails are 0.5 and 1.2 semi-spans back at the same vertical distance. The nearer
        // one, at 2.5 m, overlaps the wing's root and gets half the chart's value.
        float want = findspecwash(0.5f / 5, z / 5, a.AR[8], 0.5f);
        if (z < 3) want *= 0.5f;
        EXPECT_NEAR(a.spec_wash[8], want, 1e-5) << z;
    }
}

// ---------------------------------------------------------------- discs

TEST_F(Buildup, PropellerDiscMassAndInertia)
{
    struct row {
        const char* what;
        int ac_type, en_type, vect;
        float factor;
    };
    // Mass is the same in all rows; the factor changes only the inertia, mass * 0.5 * radius
    // squared. With a radius of 1 the piston gives 14.472 * 0.5 * 1.1 = 7.96 and the turboprop
    // 14.472. Vectored engines and helicopters get no addition for the engine, whatever its type.
    const row table[] = {
        {"piston", 0, 0, 0, 1.1f},     {"piston without carburettor heat", 0, 1, 0, 1.1f},
        {"turboprop", 0, 2, 0, 2.0f},  {"lift fan", 0, 8, 0, 1.0f},
        {"vectored piston", 0, 0, 1, 1.0f}, {"helicopter", 1, 0, 0, 1.0f},
    };
    for (const row& r : table) {
        base(0, r.ac_type);
        acft_struct& a = pln[0];
        a.num_engines = 1;
        a.num_thrustpoints = r.ac_type == 1 ? 2 : 1;
        a.en_type[0] = r.en_type;
        a.vectEQ = r.vect;
        a.num_blades[0] = 2;
        part(0, 0, 0, 0, -2, 1, 0.2f, 0.2f);
        if (r.ac_type == 1) part(0, 1, 1, 0, 8, 0.5f, 0.1f, 0.1f);
        // The disc step is called on its own here, without the finite-wing step before it, so the
        // thickness ratios it needs are put straight into the airfoil table for root and tip.
        for (int en : {0, 1})
            for (int rt : {0, 1}) afl[0].t_rat[en][rt][0] = 0.1f;
        set_plane_prop_discs(0);
        EXPECT_NEAR(a.prop_mass[0], 14.472f, 1e-3) << r.what;
        EXPECT_NEAR(a.miprop_rpm[0], 14.472f * 0.5f * r.factor, 2e-3) << r.what;
        // The element rings must cover the disc without gaps or overlap, or their sum would differ
        // from pi times the radius squared.
        float rings = 0;
        for (int j = 0; j < a.els[0]; ++j) rings += a.ringarea[0][j];
        EXPECT_NEAR(rings, a.discarea[0], 1e-4) << r.what;
        EXPECT_NEAR(a.discarea[0], k_pi, 1e-4) << r.what;
    }
}

TEST_F(Buildup, TipWeightsOnTheMainRotorOnly)
{
    for (int ac_type : {0, 1, 2}) {
        base(0, ac_type);
        acft_struct& a = pln[0];
        a.num_engines = 1;
        a.num_thrustpoints = 2;
        a.tip_weight = 5;
        a.en_type[0] = a.en_type[1] = 2;
        for (int en : {0, 1}) {
            part(0, en, 0, 0, -2, 1, 0.2f, 0.2f);
            afl[0].t_rat[en][0][0] = afl[0].t_rat[en][1][0] = 0.1f;
        }
        set_plane_prop_discs(0);
        const float engine = ac_type == 0 ? 2.0f : 1.0f;
        // The tip weights act at 0.85 of the radius: 5 * 2 blades * 0.7225 = 7.225. The blade
        // count is not set in this test; two come with the base design.
        const float plain = 14.472f * 0.5f * engine, tips = 5 * 2 * 0.85f * 0.85f;
        // Type 1 carries the weights on disc 0, type 2 on disc 1, and type 0 on both. For type 1
        // that is 7.236 + 7.225 = 14.461 on disc 0 and the plain 7.236 on disc 1.
        const bool tip0 = ac_type != 2, tip1 = ac_type != 1;
        EXPECT_NEAR(a.miprop_rpm[0], plain + (tip0 ? tips : 0), 2e-3) << ac_type;
        EXPECT_NEAR(a.miprop_rpm[1], plain + (tip1 ? tips : 0), 2e-3) << ac_type;
    }
}

// ---------------------------------------------------------------- bodies and inertia

TEST_F(Buildup, TubeAreasAndCentroid)
{
    for (int p : {0, 2}) {
        base(p);  // the default fuselage: a tube of radius 2, stations 0 .. 11
        pln[p].Xarm[36] = 0.3f;
        pln[p].Yarm[36] = -1;
        pln[p].Zarm[36] = -4;
        // The areas, moments and wetted area are running sums that get_MI_S_body adds to, so they
        // must start at 0. The centroid is a plain output and needs no start value.
        float f = 0, s = 0, t = 0, xc, yc, zc, jx = 0, jy = 0, jz = 0, w = 0;
        get_MI_S_body(p, 36, 0, 0.3f, -1, -4, &f, &s, &t, &xc, &yc, &zc, &jx, &jy, &jz, &w);
        // A regular polygon of 16 sides and radius 2 has the area 8 * 4 * sin(22.5 degrees) =
        // 12.25, against 12.57 for the circle; hence the wide tolerance in the next check.
        EXPECT_NEAR(f, 8 * 4 * std::sin(k_pi / 8), 1e-4) << "the sixteen-sided section";
        EXPECT_NEAR(f, k_pi * 4, 0.35f);
        // Seen from the side the tube is 11 long and 4 high, 44 in all, and its centroid lies 5.5
        // behind the reference point.
        EXPECT_NEAR(s, 11 * 4, 1e-3);
        EXPECT_NEAR(t, s, 1e-3);
        EXPECT_FLOAT_EQ(xc, 0.3f);
        EXPECT_NEAR(yc, -1, 1e-4);
        EXPECT_NEAR(zc, -4 + 5.5f, 1e-4);
        // the wetted area of a 16-sided prism 11 long, accumulated onto what was there
        EXPECT_NEAR(w, 16 * 2 * 2 * std::sin(k_pi / 16) * 11, 1e-2);
        const float before = w;
        get_MI_S_body(p, 36, 0, 0.3f, -1, -4, &f, &s, &t, &xc, &yc, &zc, &jx, &jy, &jz, &w);
        EXPECT_NEAR(w, 2 * before, 1e-2);
        EXPECT_NEAR(s, 2 * 44, 1e-2);
    }
}

TEST_F(Buildup, BodyWithoutFrontalAreaStopsTheUsersAircraftOnly)
{
    base(0);
    // Putting all points of the sections on the axis leaves a body with length but no width, so
    // the area that the centroid is divided by is 0.
    for (int st = 0; st < ACF_STATION_DIM; ++st)
        for (int k = 0; k < ACF_POINT_DIM; ++k) pln[0].body_X[36][st][k] = pln[0].body_Y[36][st][k] = 0;
    pln[4] = pln[0];
    float f = 0, s = 0, t = 0, xc, yc, zc, jx = 0, jy = 0, jz = 0, w = 0;
    get_MI_S_body(4, 36, 0, 1, 2, 3, &f, &s, &t, &xc, &yc, &zc, &jx, &jy, &jz, &w);
    EXPECT_FLOAT_EQ(f, 0);
    EXPECT_FLOAT_EQ(yc, 2) << "no area: the centroid stays at the reference point";
    EXPECT_FLOAT_EQ(zc, 3);
    EXPECT_TRUE(std::isfinite(yc) && std::isfinite(zc));
    // The exit check runs the call in a child process, so the exit does not end the test program.
    EXPECT_EXIT(get_MI_S_body(0, 36, 0, 1, 2, 3, &f, &s, &t, &xc, &yc, &zc, &jx, &jy, &jz, &w),
                testing::ExitedWithCode(1), HasSubstr("I have found a body with no frontal area!"));
}

TEST_F(Buildup, InertiaOfWettedAreaAndEngines)
{
    struct row {
        const char* what;
        float m_empty;
        float tmax_lbf;
    };
    // two jets of 10,000 lbf weigh 1,800 lb each; with a light airframe they
    // weigh in the blend as half the empty mass, their inertia in full
    const row table[] = {{"airliner-like", 20000, 10000}, {"engines heavier than half", 1000, 10000}};
    for (const row& r : table) {
        base(3);
        acft_struct& a = pln[3];
        a.m_empty = r.m_empty;
        a.num_engines = 2;
        for (int e = 0; e < 2; ++e) {
            a.en_type[e] = 4;
            a.Xarm[e] = e ? 5.0f : -5.0f;
            a.Yarm[e] = -1;
            a.Zarm[e] = 2;
        }
        // The thrust limit is kept in newtons, so the 10,000 lbf has to be converted before the
        // engine's mass is worked out from it.
        a.tmax = r.tmax_lbf * con.lbstontn;
        // the tube alone, at the centre of gravity
        float f = 0, s = 0, t = 0, xc, yc, zc, jx = 0, jy = 0, jz = 0, w = 0;
        // Gives the test its own tube figures: a moment divided by the wetted area w is the
        // inertia per unit mass of a skin with its mass spread evenly.
        get_MI_S_body(3, 36, 0, 0, 0, 0, &f, &s, &t, &xc, &yc, &zc, &jx, &jy, &jz, &w);
        set_plane_inertia(3);
        const float m = 1800 * con.lbstokgs;
        EXPECT_NEAR(a.eng_mass[0], m, 1e-2) << r.what;
        EXPECT_NEAR(a.eng_mass[1], m, 1e-2) << r.what;
        // Two engines weigh about 1633 kg. For 20,000 kg that is below half and is taken as it is;
        // for 1000 kg the blend takes 500, so the airframe keeps a positive share.
        const float M = std::fmin(2 * m, 0.5f * r.m_empty);
        // Each axis takes the squares of the two distances across it, from arms of 5, -1 and 2.
        // The full engine mass is used even when M is cut to half.
        const float Ix = 2 * m * (1 + 4), Iy = 2 * m * (25 + 4), Iz = 2 * m * (25 + 1);
        EXPECT_NEAR(a.Jxx_unitmass, ((r.m_empty - M) * jx / w + Ix) / r.m_empty, 1e-3 * a.Jxx_unitmass) << r.what;
        EXPECT_NEAR(a.Jyy_unitmass, ((r.m_empty - M) * jy / w + Iy) / r.m_empty, 1e-3 * a.Jyy_unitmass) << r.what;
        EXPECT_NEAR(a.Jzz_unitmass, ((r.m_empty - M) * jz / w + Iz) / r.m_empty, 1e-3 * a.Jzz_unitmass) << r.what;
        EXPECT_NEAR(a.s[36][0], f, 1e-4) << "the body's areas land in its element slots";
        EXPECT_NEAR(a.Z_body_aero[36], zc, 1e-4);
    }
}

// ---------------------------------------------------------------- impossible designs

TEST_F(Buildup, ImpossibleDesignsStopAtLoad)
{
    struct row {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*spoil)(acft_struct&);
        const char* alert;
    };
    const row table[] = {
        {"zero root chord", [](acft_struct& a) { a.Croot[8] = 0; },
         "This aircraft has a zero root chord for a flying surface!"},
        {"zero span", [](acft_struct& a) { a.semilen_SEG[16] = 0; },
         "This aircraft has a flying surface with a semi-length of zero!"},
        {"no elements", [](acft_struct& a) { a.els[9] = 0; },
         "This aircraft has a flying surface that is not cut into any elements!"},
        {"zero empty mass", [](acft_struct& a) { a.m_empty = 0; }, "You have entered an empty weight of zero!"},
        {"weightless propeller", [](acft_struct& a) { a.rotor_mi_rat = 0; },
         "This aircraft has a propeller or rotor with no mass to turn!"},
        {"no wetted area", [](acft_struct& a) {
             // Wings and tube both have skin, so both have to go before the wetted area is zero.
             // The propeller in part 0 stays fitted and does not count.
             for (int en = 8; en < 36; ++en) a.part_eq[en] = 0;
             a.part_eq[36] = 0;
         },
         "This aircraft has no wetted area at all!"},
        {"no manifold pressure", [](acft_struct& a) { a.mpmax = 0; },
         "You have entered a maximum manifold pressure in the ENGINES screen of 0!"},
    };
    for (const row& r : table) {
        for (int p : {0, 6}) {
            base(p);
            acft_struct& a = pln[p];
            a.num_engines = a.num_thrustpoints = 1;
            part(p, 0, 0, 0, -2, 1, 0.2f, 0.15f);
            part(p, 8, -0.5f, 0, 0, 5, 1.5f, 1);
            part(p, 9, 0.5f, 0, 0, 5, 1.5f, 1);
            part(p, 16, -0.2f, 0, 5, 2, 1, 0.8f);
            // The fault is put in after the sound design is complete, so that each case differs
            // from a buildable aircraft in one respect.
            r.spoil(a);
            if (p == 0) {
                // The build runs in a child process, so slot 0 of the test itself is not built,
                // and the loop can go on to slot 6.
                EXPECT_EXIT(build(p), testing::ExitedWithCode(1), HasSubstr(std::string(r.alert) + "\n"))
                    << r.what;
                continue;
            }
            // another aircraft: its slot is left empty, the program goes on
            build(p);
            EXPECT_TRUE(acf_slot_empty(p)) << r.what;
        }
    }
}

// ---------------------------------------------------------------- the data kit's aircraft

namespace {

const char* const k_trainer = QUENMARK_PROGRAM_FOLDER "Aircraft/General Aviation/Quenmark Trainer/Trainer.acf";
const char* const k_airliner = QUENMARK_PROGRAM_FOLDER "Aircraft/Heavy Metal/Quenmark Airliner/Airliner.acf";

// What the load does before the build-up: read, count thrust points, convert.
void load_converted(int p, const char* path)
{
    // A failed ASSERT leaves only this helper, not the test that called it; the caller goes on to
    // build whatever the slot holds.
    ASSERT_EQ(read_acf_struct(p, path), 1) << path;
    std::snprintf(set.plane_path[p], sizeof set.plane_path[p], "%s", path);
    acft_struct& a = pln[p];
    // Types 1 and 2 have two discs whatever their number of engines. The count must be set before
    // the build-up, which works through thrust points.
    a.num_thrustpoints = (a.ac_type == 1 || a.ac_type == 2) ? 2 : a.num_engines;
    set_plane_SI_units(p);
}

// Compares the report with its layout: literal text matches exactly; {w.d}
// matches a fixed-point number with d decimals, right-aligned in at least w
// characters, {w} an integer. Returns an empty string or the first mismatch.
std::string match_layout(const std::string& layout, const std::string& text)
{
    // i walks the layout and k the text; line counts the layout's line ends and is used only for
    // the messages.
    size_t i = 0, k = 0, line = 1;
    while (i < layout.size()) {
        if (layout[i] == '{') {
            const size_t close = layout.find('}', i);
            // d stays -1 when the marker has no decimals, and that marks it as an integer: {6}
            // sets w alone, {8.2} sets both.
            int w = 0, d = -1;
            if (std::sscanf(layout.c_str() + i + 1, "%d.%d", &w, &d) < 1) return "bad marker";
            // Spaces written in the layout before the marker have been matched already, so the
            // spaces counted from here belong to the number's own field.
            const size_t start = k;
            while (k < text.size() && text[k] == ' ') ++k;
            const size_t num = k;
            if (k < text.size() && text[k] == '-') ++k;
            while (k < text.size() && std::isdigit((unsigned char)text[k])) ++k;
            if (d >= 0) {
                if (k >= text.size() || text[k] != '.') return "line " + std::to_string(line) + ": no decimal point";
                ++k;
                const size_t dec = k;
                while (k < text.size() && std::isdigit((unsigned char)text[k])) ++k;
                if (int(k - dec) != d) return "line " + std::to_string(line) + ": wrong decimals";
            }
            const size_t len = k - num, pad = num - start;
            if (len == 0) return "line " + std::to_string(line) + ": no number";
            // Padding must fill the field exactly: {8.2} accepts 12.50 after three spaces, 5 + 3 =
            // 8. A number wider than its field, such as 1234.5 for {4.1}, is accepted only without
            // padding. A minus sign counts towards the width.
            if (len + pad != std::max<size_t>(len, size_t(w)) && !(len >= size_t(w) && pad == 0))
                return "line " + std::to_string(line) + ": width " + std::to_string(len + pad);
            i = close + 1;
            continue;
        }
        if (k >= text.size() || text[k] != layout[i]) {
            const size_t eol = text.find('\n', k);
            return "line " + std::to_string(line) + ": expected '" + layout.substr(i, layout.find('\n', i) - i) +
                   "' got '" + text.substr(k, eol == std::string::npos ? std::string::npos : eol - k) + "'";
        }
        if (layout[i] == '\n') ++line;
        ++i;
        ++k;
    }
    // The layout is used up here, so text left over is a mismatch as well; at most 200 characters
    // of it are shown.
    if (k != text.size()) return "extra text after line " + std::to_string(line) + ": " + text.substr(k, 200);
    return "";
}

}  // namespace

TEST_F(Buildup, TrainerReportFollowsItsLayout)
{
    MACIBM_open_streams();
    ASSERT_TRUE(cyc.is_open());
    // The report file may already hold text from before this test. Flushing and noting the
    // position lets the comparison start at this build's first character.
    cyc.flush();
    const std::streamoff from = cyc.tellp();
    load_converted(0, k_trainer);
    build(0);
    // The report is read back from the file, so what is still in the stream's buffer has to be
    // written out first.
    cyc.flush();
    std::ifstream golden(QUENMARK_TEST_SOURCE "fixtures/trainer_buildup.txt", std::ios::binary);
    ASSERT_TRUE(golden.is_open());
    std::stringstream ss;
    ss << golden.rdbuf();
    const std::string report = file_from("Avimber.out", from);
    EXPECT_EQ(match_layout(ss.str(), report), "") << report;
    // a few numbers of the trainer worth knowing
    const acft_struct& a = pln[0];
    // 32.56 over 5.355 is about 6.08; the tolerance allows for a little sweep.
    EXPECT_NEAR(a.AR[8], 2 * 16.28f / ((6.0f + 4.71f) / 2), 0.05f) << "twice the semi-span over the mean chord";
    EXPECT_GT(a.e[8], 0.9f);
    EXPECT_NEAR(a.discarea[0], k_pi * std::pow(38.0f / 12.0f * 0.3048f, 2.0f), 1e-3) << "76 in across";
    EXPECT_GT(a.miprop_rpm[0], 0.5f);
    EXPECT_LT(a.miprop_rpm[0], 5.0f) << "a light aluminium propeller";
}

TEST_F(Buildup, TrainerAndAirlinerBuildWithoutAlert)
{
    for (const char* path : {k_trainer, k_airliner}) {
        for (int p : {0, 1}) {
            load_converted(p, path);
            build(p);
            const acft_struct& a = pln[p];
            for (int en = 0; en < ACF_FOIL_PART_DIM; ++en) {
                // Absent wings are skipped, but the first eight parts are checked even when no
                // blade is fitted, so their factors must be finite as well.
                if (!a.part_eq[en] && en >= 8) continue;
                for (float v : {a.AR[en], a.e[en], a.al_D_al0[en], a.cl_D_cl0[en], a.cm_D_cm0[en], a.alpha_max[en],
                                a.spec_wash[en], a.slat_effect[en]})
                    EXPECT_TRUE(std::isfinite(v)) << path << " part " << en;
            }
            // radii of gyration of the right size: metres for the trainer,
            // a few metres more for the airliner
            for (float J : {a.Jxx_unitmass, a.Jyy_unitmass, a.Jzz_unitmass}) {
                // These are squares of the radius of gyration: 0.5 stands for about 0.7 m and 400
                // for 20 m.
                EXPECT_GT(J, 0.5f) << path;
                EXPECT_LT(J, 400.0f) << path;
            }
            // at a lift coefficient of 1: about 55 knots and 180 knots
            EXPECT_GT(a.est_Vs, path == k_trainer ? 20.0f : 80.0f) << path;
            EXPECT_LT(a.est_Vs, path == k_trainer ? 40.0f : 110.0f) << path;
            EXPECT_GT(a.s[36][0], 0.5f) << path;
        }
    }
    // the airliner's swept wing with slats
    EXPECT_GT(pln[1].slat_effect[8], 1.2f);
    EXPECT_GT(pln[1].delta_fac[8], 0.0f);
    EXPECT_GT(pln[1].eng_mass[0], 2000.0f);
}
