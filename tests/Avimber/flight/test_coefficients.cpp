// Coefficients of one element from airfoil tables that are straight lines in
// the angle of attack (so that a wrong row, weight or band shows at once),
// with every correction; the supersonic panels; the element force and its
// report lines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "FLTUTIL.h"
#include "KQ_FOILS.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "flight_setup.h"

namespace {

// Table slot offsets: root low, root high, tip low, tip high Reynolds number.
const float k_off[2][2] = {{0.0f, 0.2f}, {0.4f, 0.6f}};

// Lift 0.1 per degree, drag 0.05 + 0.001 per degree, moment -0.01 per
// degree, each plus the slot's offset.
float tcl(float a, int i, int j) { return 0.1f * a + k_off[i][j]; }
float tcd(float a, int i, int j) { return 0.05f + 0.001f * a + k_off[i][j]; }
float tcm(float a, int i, int j) { return -0.01f * a + k_off[i][j]; }

// Gives one part of aircraft 0 a set of tables in which the corrections come out neutral, so that
// a test sees only the value it changes. The records must have been zeroed before, because only
// the fields needed are written.
void setup_part(int part)
{
    acft_struct& a = pln[0];
    airf_struct& f = afl[0];
    a.part_eq[part] = 1;
    a.els[part] = 4;
    for (int e = 0; e < 4; ++e) {
        a.mac[part][e] = 1.0f;
        a.s[part][e] = 2.0f;
    }
    // The cleared record holds 0 here, which would wipe out the lift and the moment; a ratio of 1
    // passes the table values through unscaled.
    a.al_D_al0[part] = a.cl_D_cl0[part] = a.cm_D_cm0[part] = 1.0f;
    a.AR[part] = 1.0e9f;  // no induced drag to speak of
    a.e[part] = 1.0f;
    a.alpha_max[part] = 15.0f;
    // The arrays decay to pointers in the braced list, so sizeof name would give the size of a
    // pointer and the length has to come from ACF_NAME_LEN. Four equal names stand for one
    // airfoil, for which the tests expect no blend.
    for (const auto& name : {a.Rafl0[part], a.Rafl1[part], a.Tafl0[part], a.Tafl1[part]})
        std::snprintf(name, ACF_NAME_LEN, "%s", "same.afl");
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            // Slope 0.1 with intercept 0 puts the zero-lift angle at 0 degrees, the point about
            // which the lookup scales the angle.
            f.clM[part][i][j] = 0.1f;
            f.clB[part][i][j] = 0.0f;
            // Counted in millions. Reynolds number 2 therefore falls half-way between the root
            // tables and exactly on the lower tip table.
            f.re_num[part][i][j] = float(1 + i + 2 * j);  // root 1..3, tip 2..4
            f.mach_div[part][i][j] = 0.9f;
            for (int n = 0; n < 721; ++n) {
                // Filling each entry at the angle that belongs to its index keeps fine and coarse
                // bands on one straight line, so interpolation between entries is exact but for
                // rounding.
                const float al = ret_alpha(n);
                f.cl[part][i][j][n] = tcl(al, i, j);
                f.cd[part][i][j][n] = tcd(al, i, j);
                f.cm[part][i][j][n] = tcm(al, i, j);
            }
        }
    for (int k = 0; k < FLT_BLADE_DIM; ++k) flt[0].Q_centroid_MULT[part][k] = 1.0f;
    flt[0].CL_grndeffect[part] = flt[0].CD_grndeffect[part] = 1.0f;
}

// Leaves the low root slot as it is and renames the other three, so that no two slots match and
// both the Reynolds and the span blend take part. Has to follow setup_part, which writes the equal
// names back.
void name_all_apart(int part)
{
    acft_struct& a = pln[0];
    std::snprintf(a.Rafl1[part], ACF_NAME_LEN, "%s", "root_hi.afl");
    std::snprintf(a.Tafl0[part], ACF_NAME_LEN, "%s", "tip_lo.afl");
    std::snprintf(a.Tafl1[part], ACF_NAME_LEN, "%s", "tip_hi.afl");
}

// Rebuilds the global records from zero with two parts in use, 8 and 20, which react differently
// to sideslip. Tests that work through rows call SetUp again for each row, since rows and calls
// write to the same globals.
class Coefficients : public ::testing::Test {
protected:
    void SetUp() override
    {
        init_con_constants();
        std::memset(&pln[0], 0, sizeof pln[0]);
        std::memset(&afl[0], 0, sizeof afl[0]);
        std::memset(&flt[0], 0, sizeof flt[0]);
        set.dump_cycle = 0;
        atm.rho = 1.225f;
        atm.spd_snd = 340.0f;
        flt[0].cosbeta = 1.0f;
        setup_part(8);
        setup_part(20);
        // The reference case of the later tests: at 4 degrees the low root table gives lift 0.4,
        // drag 0.054 and moment -0.04.
        flt[0].alpha_el[8][1][0] = 4.0f;
        flt[0].v_el[8][1][0] = 40.0f;
    }
};

}  // namespace

// ---------------------------------------------------------------- table lookup

TEST_F(Coefficients, LookupReadsTheTableAtTheScaledAngle)
{
    struct row {
        const char* what;
        float alpha, al_D_al0, clB, slat_effect, slatrat, qmult;
        int slat;
        // The angle at which the table is finally read. Ratio 0.5 turns 10 degrees into 5; at 55,
        // half-way from 20 to 90, the ratio has risen to 0.75 and gives 41.25. With clB 0.2 the
        // zero-lift angle is -2, so 10 becomes 0.5 x 12 - 2 = 4. A slat effect of 1.5 divides the
        // angle and multiplies the lift.
        float used, slat_fac;
        // Judged on the scaled angle against the limit of 15: 20 degrees with the slat out becomes
        // 13.3 and is not stalled. Large negative angles leave the flag at 0.
        int stalled;
    };
    const row rows[] = {
        {"on a fine-band entry", 5.0f, 1, 0, 1, 0, 1, 0, 5.0f, 1, 0},
        {"half-way between fine entries", 5.05f, 1, 0, 1, 0, 1, 0, 5.05f, 1, 0},
        {"coarse band below", -150.0f, 1, 0, 1, 0, 1, 0, -150.0f, 1, 0},
        {"coarse band above the fine band", 20.5f, 1, 0, 1, 0, 1, 0, 20.5f, 1, 1},
        {"raw angle past 90", 100.0f, 0.8f, 0, 1, 0, 1, 0, 100.0f, 1, 1},
        {"raw angle at 90", 90.0f, 0.5f, 0, 1, 0, 1, 0, 90.0f, 1, 1},
        {"finite-wing scaling below 20", 10.0f, 0.5f, 0, 1, 0, 1, 0, 5.0f, 1, 0},
        {"blend between 20 and 90", 55.0f, 0.5f, 0, 1, 0, 1, 0, 41.25f, 1, 1},
        {"scaling about the zero-lift angle", 10.0f, 0.5f, 0.2f, 1, 0, 1, 0, 4.0f, 1, 0},
        {"slat out", 9.0f, 1, 0, 1.5f, 1, 1, 1, 6.0f, 1.5f, 0},
        {"slat half out", 10.0f, 1, 0, 1.5f, 0.5f, 1, 1, 8.0f, 1.25f, 0},
        {"slat raises the stall angle", 20.0f, 1, 0, 1.5f, 1, 1, 1, 20.0f / 1.5f, 1.5f, 0},
        {"slat effect without slat on the element", 9.0f, 1, 0, 1.5f, 1, 1, 0, 9.0f, 1, 0},
        {"pressure centroid", 10.0f, 1, 0, 1, 0, 0.5f, 0, 5.0f, 1, 0},
        {"top of the table", 180.0f, 1, 0, 1, 0, 1, 0, 179.0f, 1, 1},
        {"bottom of the table", -180.0f, 1, 0, 1, 0, 1, 0, -180.0f, 1, 0},
    };
    for (const row& r : rows) {
        SetUp();
        acft_struct& a = pln[0];
        a.al_D_al0[8] = r.al_D_al0;
        afl[0].clB[8][0][0] = r.clB;
        a.slat[8][0] = r.slat;
        a.slat_effect[8] = r.slat_effect;
        flt[0].slatrat = r.slatrat;
        flt[0].Q_centroid_MULT[8][0] = r.qmult;
        float cl, cd, cm;
        subsonic_co_lookup(r.alpha, &cl, &cd, &cm, 8, 0, 0, 0, 0);
        // An angle wrong by 0.1 degree would shift the lift by 0.01 and the drag by 0.0001, both
        // beyond the tolerances. The slat factor applies to the lift alone.
        EXPECT_NEAR(cl, tcl(r.used, 0, 0) * r.slat_fac, 2e-4) << r.what;
        EXPECT_NEAR(cd, tcd(r.used, 0, 0), 2e-5) << r.what;
        EXPECT_NEAR(cm, tcm(r.used, 0, 0), 2e-5) << r.what;
        EXPECT_EQ(flt[0].stalled[8], r.stalled) << r.what;
    }
}

TEST_F(Coefficients, LookupSurvivesANotANumberAngleAndAFlatLiftLine)
{
    float cl, cd, cm;
    // No value is checked, the call only has to return: NaN fails every ordered comparison and has
    // no valid conversion to a table index.
    subsonic_co_lookup(std::nanf(""), &cl, &cd, &cm, 8, 0, 0, 0, 0);
    // With slope 0 the zero-lift angle would be -0.3 / 0. An infinite centre would turn the scaled
    // angle into NaN and fail the check below.
    afl[0].clM[8][0][0] = 0.0f;
    afl[0].clB[8][0][0] = 0.3f;
    subsonic_co_lookup(10.0f, &cl, &cd, &cm, 8, 0, 0, 0, 0);
    EXPECT_NEAR(cl, 1.0f, 1e-4) << "scaled about zero";
    // Slot index 2 lies past the two slots. The lift still holds about 1 from the call before, so
    // reading 0 proves that the output was written.
    subsonic_co_lookup(10.0f, &cl, &cd, &cm, 8, 2, 0, 0, 0);
    EXPECT_EQ(cl, 0.0f) << "no such table";
}

// ---------------------------------------------------------------- subsonic

TEST_F(Coefficients, SubsonicBlendsAndCorrections)
{
    // Density x speed x chord / viscosity, solved for the speed. The Mach number is a separate
    // argument, 0 in the rows below, so this speed brings in no compressibility.
    const float re2_speed = 2.0e6f * con.muair / 1.225f;  // Reynolds number 2 million on a 1 m chord
    struct row {
        const char* what;
        void (*set)();
        float cl, cd, cm;
        float dcl = 0, dcd = 0, dcm = 0;
    };
    // The rows hold plain function pointers, to which only lambdas without captures convert; a
    // static can be read without a capture.
    static float s_re;
    s_re = re2_speed;
    const row rows[] = {
        {"four equal airfoils: no blend", [] {}, 0.4f, 0.054f, -0.04f},
        {"Reynolds and span blend",
         [] {
             // The root is half-way from 0 to 0.2, giving 0.1, and the tip sits on 0.4. The middle
             // of element 1 of 4 lies at 1.5 / 4 = 0.375 of the span: 0.1 + 0.375 x 0.3 = 0.2125.
             name_all_apart(8);
             flt[0].v_el[8][1][0] = s_re;
         },
         0.4f + 0.2125f, 0.054f + 0.2125f, -0.04f + 0.2125f},
        {"Reynolds number above both",
         [] {
             name_all_apart(8);
             // Beyond the upper tables their values are held, not extrapolated: 0.2 + 0.375 x (0.6
             // - 0.2) = 0.35.
             flt[0].v_el[8][1][0] = 100.0f * s_re;
         },
         0.4f + 0.35f, 0.054f + 0.35f, -0.04f + 0.35f},
        {"Reynolds number below both",
         [] {
             name_all_apart(8);
             // Held at the lower tables in the same way: 0.375 x 0.4 = 0.15.
             flt[0].v_el[8][1][0] = 0.01f * s_re;
         },
         0.4f + 0.15f, 0.054f + 0.15f, -0.04f + 0.15f},
        {"control increments", [] {}, 0.5f, 0.064f, -0.02f, 0.1f, 0.01f, 0.02f},
        {"induced drag",
         [] {
             pln[0].AR[8] = 8.0f;
             pln[0].e[8] = 0.8f;
         },
         0.4f, 0.054f + 0.16f / (3.14159265f * 0.8f * 8.0f), -0.04f},
        {"pressure-centroid factor, held to 2 in the induced drag",
         [] {
             pln[0].AR[8] = 8.0f;
             pln[0].e[8] = 0.8f;
             // The table gives lift 1.2 at 12 degrees. Lift and moment are then multiplied by the
             // full 3, to 3.6 and -0.36, while the induced drag uses 1.2 squared and a factor of
             // only 2.
             flt[0].Q_centroid_MULT[8][0] = 3.0f;  // angle 12 in the table
         },
         3.6f, 0.062f + 1.44f / (3.14159265f * 0.8f * 8.0f * 2.0f), -0.36f},
        {"finite-wing lift and moment ratios",
         [] {
             pln[0].cl_D_cl0[8] = 0.8f;
             pln[0].cm_D_cm0[8] = 0.5f;
         },
         0.32f, 0.054f, -0.02f},
        {"ground effect with lift",
         [] {
             flt[0].CL_grndeffect[8] = 1.5f;
             flt[0].CD_grndeffect[8] = 0.5f;
         },
         0.6f, 0.027f, -0.04f},
        {"no ground effect without lift",
         [] {
             flt[0].CL_grndeffect[8] = 1.5f;
             flt[0].CD_grndeffect[8] = 0.5f;
             flt[0].alpha_el[8][1][0] = -4.0f;
         },
         -0.4f, 0.046f, 0.04f},
        {"ice", [] { flt[0].frm_ice = 0.5f; }, 0.32f, 0.162f, -0.04f},
        {"aerodynamic-centre moment", [] { pln[0].delta_fac[8] = 0.5f; }, 0.4f, 0.054f, -0.09f},
    };
    // In the ice row, an ice value of 0.5 takes the lift from 0.4 to 0.32, a fifth less, and
    // triples the drag from 0.054 to 0.162.
    for (const row& r : rows) {
        SetUp();
        r.set();
        float cl, cd, cm;
        // Drag-divergence Mach number first, then the flight Mach number, then the three control
        // increments.
        Fco_subsonic(0.9f, 0.0f, r.dcl, r.dcd, r.dcm, &cl, &cd, &cm, 8, 1, 0);
        EXPECT_NEAR(cl, r.cl, 2e-4) << r.what;
        EXPECT_NEAR(cd, r.cd, 2e-4) << r.what;
        EXPECT_NEAR(cm, r.cm, 2e-4) << r.what;
    }
}

TEST_F(Coefficients, SideslipShrinksTheAspectRatioOfWingsOnly)
{
    for (int part : {8, 20}) {
        SetUp();
        pln[0].AR[part] = 4.0f;
        // Negative on purpose: only the size of the cosine may count, or the aspect ratio would
        // lose its sign.
        flt[0].cosbeta = -0.5f;
        // SetUp gives an angle to part 8 only; part 20 would otherwise stand at 0 degrees without
        // induced drag.
        flt[0].alpha_el[part][1][0] = 4.0f;
        float cl, cd, cm;
        Fco_subsonic(0.9f, 0.0f, 0, 0, 0, &cl, &cd, &cm, part, 1, 0);
        // For the wing, 2.125 equals 0.5 x 4 + 0.5 x 1/4, a mean of the aspect ratio and its
        // inverse weighted by the cosine's size.
        const float A = part == 8 ? 2.125f : 4.0f;
        EXPECT_NEAR(cd, 0.054f + 0.16f / (con.pi * A), 1e-5) << part;
    }
}

TEST_F(Coefficients, MachAboveTheLimitIsEvaluatedAtPointEight)
{
    float cl, cd, cm;
    Fco_subsonic(0.9f, 0.95f, 0, 0, 0, &cl, &cd, &cm, 8, 1, 0);
    // At Mach 0.8 the compressibility divisor is sqrt(1 - 0.64) = 0.6, so the lift is 0.667.
    const float l = 0.4f / 0.6f;
    // More lift lowers the critical Mach number: 0.9 - 0.2 x 0.667 = 0.767. The drag rise is then
    // 2.5 x 0.033 squared, about 0.0028.
    const float Mc = 0.9f - 0.2f * l;
    EXPECT_NEAR(cl, l, 1e-5);
    EXPECT_NEAR(cm, -0.04f / 0.6f, 1e-5);
    EXPECT_NEAR(cd, 0.054f + 2.5f * (0.8f - Mc) * (0.8f - Mc), 1e-5);
    // below the critical Mach number no drag rise
    Fco_subsonic(0.9f, 0.5f, 0, 0, 0, &cl, &cd, &cm, 8, 1, 0);
    EXPECT_NEAR(cl, 0.4f / std::sqrt(0.75f), 1e-5);
    EXPECT_NEAR(cd, 0.054f, 1e-6);
}

// ---------------------------------------------------------------- supersonic

TEST_F(Coefficients, SupersonicDoubleWedge)
{
    float cl, cd, cm;
    flt[0].alpha_el[8][1][0] = 0.0f;
    Fco_supersonic(0.0f, 2.0f, 0, 0, 0, &cl, &cd, &cm, 8, 1, 0);
    EXPECT_EQ(cl, 0.0f);
    EXPECT_NEAR(cd, 0.0046f, 1e-7) << "friction only";
    EXPECT_EQ(cm, 0.0f);

    // thin plate at 2 degrees: lift slope 4 / sqrt(M^2 - 1)
    flt[0].alpha_el[8][1][0] = 2.0f;
    Fco_supersonic(0.0f, 2.0f, 0, 0, 0, &cl, &cd, &cm, 8, 1, 0);
    const float r = 2.0f * con.degtorad;
    // With r = 0.0349 the lift is about 0.081 and the drag below about 0.0074, of which 0.0028 is
    // wave drag.
    EXPECT_NEAR(cl, 4.0f * r / std::sqrt(3.0f), 2e-4);
    EXPECT_NEAR(cd, 0.0046f + 4.0f * r * r / std::sqrt(3.0f), 2e-5);
    EXPECT_NEAR(cm, -0.24f * cl, 1e-6);

    // a wedge at zero angle: no lift, wave drag 4 t^2 / sqrt(M^2 - 1)
    flt[0].alpha_el[8][1][0] = 0.0f;
    // The three increments are added to the panel results unscaled, so the zero-lift wedge shows
    // them directly.
    Fco_supersonic(0.05f, 2.0f, 0.1f, 0.01f, 0.02f, &cl, &cd, &cm, 8, 1, 0);
    EXPECT_NEAR(cl, 0.1f, 1e-6);
    EXPECT_NEAR(cd, 0.0046f + 4.0f * 0.0025f / std::sqrt(3.0f) + 0.01f, 2e-5);
    EXPECT_NEAR(cm, 0.02f, 1e-6);

    // Mach held within 1.1..3
    flt[0].alpha_el[8][1][0] = 3.0f;
    float cl5, cd5, cm5, cl05, cd05, cm05;
    Fco_supersonic(0.02f, 3.0f, 0, 0, 0, &cl, &cd, &cm, 8, 1, 0);
    Fco_supersonic(0.02f, 5.0f, 0, 0, 0, &cl5, &cd5, &cm5, 8, 1, 0);
    // Exact equality holds only if both calls work at the same Mach number; a mere tolerance could
    // hide a limit that is slightly off.
    EXPECT_EQ(cl, cl5);
    Fco_supersonic(0.02f, 1.1f, 0, 0, 0, &cl, &cd, &cm, 8, 1, 0);
    Fco_supersonic(0.02f, 0.5f, 0, 0, 0, &cl05, &cd05, &cm05, 8, 1, 0);
    EXPECT_EQ(cl, cl05);
    EXPECT_TRUE(std::isfinite(cl05) && std::isfinite(cd05));

    // one panel called below Mach 1 stays finite (taken at 1.1)
    float pl = 0, pd = 0;
    // At 0.9 the root of M^2 - 1 would be taken of a negative number and give NaN.
    supersonic_flatplate(3.0f, &pl, &pd, 0.9f, 1.0f);
    EXPECT_TRUE(std::isfinite(pl) && std::isfinite(pd));
}

// ---------------------------------------------------------------- element force

TEST_F(Coefficients, ElementForceFromDynamicPressure)
{
    // v 40 m/s, area 2, density 1.225: q S = 1960 N; no compressibility
    atm.spd_snd = 1.0e9f;
    float lift, drag, moment;
    float cl = F_el_force(0, 0, 0, &lift, &drag, &moment, 8, 1, 0);
    EXPECT_NEAR(cl, 0.4f, 1e-5);
    EXPECT_NEAR(lift, 0.4f * 1960.0f, 0.01f);
    EXPECT_NEAR(drag, 0.054f * 1960.0f, 0.01f);
    EXPECT_NEAR(moment, -0.04f * 1960.0f * 1.0f, 0.01f);

    // the flow turned by 90 degrees: the local drag becomes the lift and
    // minus the local lift the drag
    flt[0].del_dir[8][1][0] = 90.0f;
    cl = F_el_force(0, 0, 0, &lift, &drag, &moment, 8, 1, 0);
    EXPECT_NEAR(cl, 0.4f, 1e-5) << "the result is the local lift coefficient";
    EXPECT_NEAR(lift, 0.054f * 1960.0f, 0.01f);
    EXPECT_NEAR(drag, -0.4f * 1960.0f, 0.01f);

    // no flow, no force
    flt[0].v_el[8][1][0] = 0.0f;
    // The increments alone would give coefficients above zero; the squared speed has to cancel
    // them.
    F_el_force(0.3f, 0.1f, 0.2f, &lift, &drag, &moment, 8, 1, 0);
    EXPECT_EQ(lift, 0.0f);
    EXPECT_EQ(drag, 0.0f);
    EXPECT_EQ(moment, 0.0f);

    // outside the tables nothing
    EXPECT_EQ(F_el_force(0, 0, 0, &lift, &drag, &moment, 57, 0, 0), 0.0f);
    EXPECT_EQ(F_el_force(0, 0, 0, &lift, &drag, &moment, 8, 10, 0), 0.0f);
}

TEST_F(Coefficients, ElementForceFollowsTheAircraftsMachNumber)
{
    // a tip element at Mach 1.05 of an aircraft at 0.99: subsonic, at 0.8
    flt[0].v_el[8][1][0] = 1.05f * atm.spd_snd;
    // The aircraft's number selects the method, not the element's. The result 0.4 / 0.6 shows that
    // the element's 1.05 was lowered to 0.8.
    flt[0].machno = 0.99f;
    float lift, drag, moment;
    EXPECT_NEAR(F_el_force(0, 0, 0, &lift, &drag, &moment, 8, 1, 0), 0.4f / 0.6f, 1e-5);

    // the aircraft supersonic: the element's own Mach number and thickness,
    // the thickness from root 0 to tip 0.08 at element 1 of 4: 0.03
    afl[0].t_rat[8][1][0] = 0.08f;
    flt[0].alpha_el[8][1][0] = 0.0f;
    flt[0].v_el[8][1][0] = 2.0f * atm.spd_snd;
    flt[0].machno = 1.2f;
    EXPECT_EQ(F_el_force(0, 0, 0, &lift, &drag, &moment, 8, 1, 0), 0.0f);
    const float qS = 0.5f * 1.225f * std::pow(2.0f * atm.spd_snd, 2.0f) * 2.0f;
    EXPECT_NEAR(drag / qS, 0.0046f + 4.0f * 0.03f * 0.03f / std::sqrt(3.0f), 2e-5);
}

TEST_F(Coefficients, DumpWritesTheCoefficientAndForceLines)
{
    MACIBM_open_streams();
    ASSERT_TRUE(cyc.is_open());
    cyc.flush();
    // The stream may already hold text, so the comparison starts at this position. The flushes
    // before and after matter because the file is read back separately from the stream.
    const std::streamoff from = cyc.tellp();
    atm.spd_snd = 1.0e9f;
    set.dump_cycle = 1;
    float lift, drag, moment;
    F_el_force(0, 0, 0, &lift, &drag, &moment, 8, 1, 0);
    set.dump_cycle = 0;
    F_el_force(0, 0, 0, &lift, &drag, &moment, 8, 1, 0);  // disarmed: nothing
    cyc.flush();
    EXPECT_EQ(file_from("Avimber.out", from),
              "   FINAL LOCAL-VELOCITY COEFFICIENTS: cl=   0.40000, cd=   0.05400, cm=  -0.04000.\n"
              "   force=coeff*S*V*V*rho/2.0\n"
              "   lift=   0.40000*    2.00* sqr(  40.00) *  1.2250 / 2          =    784.00 N.\n"
              "   drag=   0.05400*    2.00* sqr(  40.00) *  1.2250 / 2          =    105.84 N.\n"
              "   momt=  -0.04000*    2.00* sqr(  40.00) *  1.2250 / 2 *    1.00=    -78.40 N-m.\n\n");
}
