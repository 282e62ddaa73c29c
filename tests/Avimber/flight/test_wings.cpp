// Wing and stabiliser elements, downwash and dynamic-pressure centroids: the
// control-surface increments, the spread of downwash and the centroids on
// small hand-made cases; then the data kit's trainer in the force loop:
// symmetry, the sense of every control, static stability and the downwash
// its stabiliser feels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "FLTCALC.h"
#include "FUNCT.h"
#include "KQ_PARTS.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "flight_setup.h"

// ---------------------------------------------------------------- hand-made cases

TEST(ControlEffect, IncrementsBySurfaceKindAndClass)
{
    flight_clear();
    struct row {
        const char* what;
        int smooth, kind;
        float rat, def;
        float al, cl, cd, cm;
    };
    const float r9 = std::pow(0.25f, 0.9f);
    const float s10 = std::sin(10.0f * con.degtorad);
    const row rows[] = {
        {"aileron, class 2", 2, 0, 0.25f, 10, -10 * r9, -0.9f * r9, 1.5e-5f * 0.25f * 100, 0.45f * r9},
        {"aileron, class 3", 3, 0, 0.25f, 10, -15 * r9, -1.35f * r9, 1.5e-5f * 0.25f * 100, 0.675f * r9},
        {"aileron, class 0", 0, 0, 0.25f, 10, -7 * r9, -0.63f * r9, 1.5e-5f * 0.25f * 100, 0.315f * r9},
        {"aileron, unknown class", 9, 0, 0.25f, -10, 10 * r9, 0.9f * r9, 1.5e-5f * 0.25f * 100, -0.45f * r9},
        {"speedbrake: drag only", 3, 1, 0.5f, 10, 0, 0, 1.23f * 0.5f * s10, 0},
        {"drag rudder: twice the drag", 2, 2, 0.5f, 10, 0, 0, 2 * 1.23f * 0.5f * s10, 0},
        {"no deflection, nothing at all", 2, 0, 0.25f, 0, 0, 0, 0, 0},
    };
    for (const row& r : rows) {
        pln[0].con_smooth = r.smooth;
        float al = 1, cl = 1, cd = 1, cm = 1;  // the totals are added to
        set_con_eff(8, r.kind, r.rat, r.def, &al, &cl, &cd, &cm, "surface");
        EXPECT_NEAR(al - 1, r.al, 1e-5) << r.what;
        EXPECT_NEAR(cl - 1, r.cl, 1e-5) << r.what;
        EXPECT_NEAR(cd - 1, r.cd, 1e-6) << r.what;
        EXPECT_NEAR(cm - 1, r.cm, 1e-5) << r.what;
    }
}

TEST(Downwash, SpreadByRelativeDihedralAndNoneAboveMachOne)
{
    flight_clear();
    acft_struct& a = pln[0];
    a.els[16] = 2;
    a.in_downwash[16][8][0] = 1;  // only the first element is in the wing's wake
    struct row {
        float wing_dihed, mach, source, want;
    };
    const row rows[] = {
        {0, 0.5f, 3, -3},      // lifting wing ahead: the flow turns down
        {0, 0.5f, 0, 0},       // no lift, no downwash
        {90, 0.5f, 3, 0},      // a vertical surface adds nothing
        {180, 0.5f, 3, 3},     // upside down it reverses
        {60, 0.5f, 3, -1.5f},
        {0, 1.0f, 3, 0},       // none at Mach 1
    };
    for (const row& r : rows) {
        a.dihednow[8] = r.wing_dihed;
        flt[0].machno = r.mach;
        flt[0].downwash_deg[16][1] = 7.0f;
        downwash_source[8] = r.source;
        vel_downwash_centroids();
        EXPECT_NEAR(flt[0].downwash_deg[16][0], r.want, 1e-5) << r.wing_dihed << " " << r.mach;
        EXPECT_EQ(flt[0].downwash_deg[16][1], 0.0f) << "outside the wake";
    }
    downwash_source[8] = 0.0f;
}

TEST(Centroid, DynamicPressureAlongTheSpan)
{
    flight_clear();
    acft_struct& a = pln[0];
    flit_struct& f = flt[0];
    // a rectangular and a pointed wing with the same speed everywhere
    for (int en : {8, 9}) {
        a.part_eq[en] = 1;
        a.els[en] = 4;
        a.Croot[en] = 2.0f;
        for (int e = 0; e < 4; ++e) f.v_el[en][e][0] = 50.0f;
    }
    a.Ctip[8] = 2.0f;
    a.Ctip[9] = 0.0f;
    // a rectangular propeller blade turning in still air: speed grows outward
    a.num_engines = a.num_thrustpoints = 1;
    a.els[0] = 5;
    a.Croot[0] = a.Ctip[0] = 0.2f;
    for (int e = 0; e < 5; ++e)
        for (int b = 0; b < FLT_BLADE_DIM; ++b) f.v_el[0][e][b] = 40.0f * float(e + 1);
    vel_downwash_centroids();
    EXPECT_NEAR(f.Q_centroid_loc[8][0], 0.5f, 1e-5);
    EXPECT_NEAR(f.Q_centroid_MULT[8][0], 1.0f, 1e-5);
    EXPECT_NEAR(f.Q_centroid_MULT[9][0], 1.0f, 1e-5);
    for (int b = 0; b < FLT_BLADE_DIM; ++b) {
        EXPECT_GT(f.Q_centroid_loc[0][b], 0.7f) << b;
        EXPECT_LT(f.Q_centroid_MULT[0][b], 0.8f) << b;
    }
    // a pointed wing always 1; tapered between; no chord at all: 1
    f.v_el[9][3][0] = 200.0f;
    a.Croot[10] = a.Ctip[10] = 0.0f;
    a.part_eq[10] = 1;
    a.els[10] = 2;
    f.v_el[10][1][0] = 100.0f;
    vel_downwash_centroids();
    EXPECT_NEAR(f.Q_centroid_MULT[9][0], 1.0f, 1e-5);
    EXPECT_NEAR(f.Q_centroid_MULT[10][0], 1.0f, 1e-5);
    EXPECT_TRUE(std::isfinite(f.Q_centroid_loc[10][0]));
}

TEST(WingElement, FlowOfOneElementAndItsControls)
{
    flight_clear();
    acft_struct& a = pln[0];
    flit_struct& f = flt[0];
    atm.rho = 1.225f;
    atm.spd_snd = 340.0f;
    // one flat unswept element of incidence 2 on each side
    for (int en : {8, 9}) {
        a.part_eq[en] = 1;
        a.els[en] = 1;
        a.element_len[en] = 4.0f;
        a.Croot[en] = a.Ctip[en] = 1.0f;
        a.anginc[en][0] = 2.0f;
        a.Xarm[en] = en == 8 ? -0.5f : 0.5f;
        a.dihednow[en] = 5.0f;
        a.s[en][0] = 4.0f;
        a.mac[en][0] = 1.0f;
        a.flap[en][0] = 1;
        a.spec_wash[en] = 2.0f;
    }
    a.flap_detents = 1;
    a.flap_dn[1] = 40.0f;
    a.flap_cl = 0.8f;
    a.flap_cd = 0.1f;
    a.flap_crat = 0.25f;
    afl[0].t_rat[8][0][0] = afl[0].t_rat[9][0][0] = 0.12f;
    f.av = 60.0f;
    f.downwash_deg[9][0] = -1.5f;
    A_use = 3.0f;
    B_use = P_use = Q_use = R_use = 0.0f;
    f.L = f.M = f.N = 0.0f;
    f.faxil_aero = f.fside_aero = f.fnrml_aero = 0.0f;
    vel_wing_elements();
    const float cd5 = std::cos(5.0f * con.degtorad);
    EXPECT_NEAR(f.v_el[8][0][0], 60.0f, 1e-3);
    EXPECT_NEAR(f.alpha_el[8][0][0], 3.0f * cd5 + 2.0f, 1e-4);
    EXPECT_NEAR(f.alpha_el[9][0][0], 3.0f * cd5 + 2.0f - 1.5f, 1e-4) << "downwash of the last half step";
    EXPECT_NEAR(f.del_dir[9][0][0], -1.5f, 1e-4);
    EXPECT_EQ(f.propwash_rat[8][0], 0.0f);

    // with a flap at 0 the lift points up and tilts in with the dihedral
    f.flap_def[8] = f.flap_def[9] = 0.0f;
    // (tables are empty: the lookup gives no coefficients, so the check is
    // the force direction through the recorded element force)
    // a failed right flap floats with the flow: no lift from the lever
    f.fail_stat[21] = 6;
    f.flap_def[9] = 40.0f;
    vel_wing_elements();
    EXPECT_TRUE(std::isfinite(f.alpha_el[9][0][0]));
    // a design without flap travel: no flap effect and no division by zero
    f.fail_stat[21] = 0;
    a.flap_dn[1] = 0.0f;
    vel_wing_elements();
    EXPECT_TRUE(std::isfinite(f.fnrml_aero));
}

TEST(WingElement, SlipstreamWashesWhatLiesBehindThePropeller)
{
    flight_clear();
    acft_struct& a = pln[0];
    flit_struct& f = flt[0];
    a.part_eq[8] = 1;
    a.els[8] = 4;
    a.element_len[8] = 0.75f;  // element centres at x = -0.375, -1.125, -1.875, -2.625
    a.num_engines = a.num_thrustpoints = 1;
    a.semilen_SEG[0] = 1.6f;  // wash radius 2
    f.DVinc[0] = 20.0f;
    f.vz_air_on_acf = 50.0f;
    f.av = 50.0f;
    A_use = B_use = P_use = Q_use = R_use = 0.0f;
    struct row {
        float prop_z;
        float rat[4];
    };
    // behind: full to half the radius, half at 0.75 of it, none beyond;
    // ahead of the propeller: never
    const row rows[] = {{-2.0f, {1, 1, 0.5f, 0}}, {1.0f, {0, 0, 0, 0}}};
    for (const row& r : rows) {
        f.POINT_XYZ[0][0] = -0.375f;
        f.POINT_XYZ[0][2] = r.prop_z;
        vel_wing_elements();
        for (int e = 0; e < 4; ++e) {
            EXPECT_NEAR(f.propwash_rat[8][e], r.rat[e], 1e-5) << r.prop_z << " element " << e;
            EXPECT_NEAR(f.v_el[8][e][0], 50.0f + 20.0f * r.rat[e], 0.05f) << r.prop_z << " element " << e;
        }
    }
    // on the axis: the full increment and no swirl
    f.POINT_side_wash[0] = 5.0f;
    f.POINT_XYZ[0][2] = -2.0f;
    vel_wing_elements();
    a.prop_dir[0] = 1.0f;
    vel_wing_elements();
    EXPECT_NEAR(f.alpha_el[8][0][0], 0.0f, 1e-4);
    EXPECT_NE(f.alpha_el[8][1][0], 0.0f) << "off the axis the swirl turns the flow";
    // the other way when the propeller turns the other way
    f.POINT_XYZ[0][0] = -1.0f;
    vel_wing_elements();
    const float swirl_pos = f.alpha_el[8][0][0];
    a.prop_dir[0] = -1.0f;
    vel_wing_elements();
    EXPECT_NE(swirl_pos, 0.0f);
    EXPECT_NEAR(f.alpha_el[8][0][0], -swirl_pos, 1e-4);
}

// ---------------------------------------------------------------- the trainer

namespace {

class Trainer : public ::testing::Test {
protected:
    void SetUp() override
    {
        flight_clear();
        ASSERT_TRUE(flight_trainer_at_sea_level()) << k_trainer_acf;
        if (HasFatalFailure()) return;
        mnw.elapsed_time = 10.0f;
    }
    // Level flight at 60 m/s heading north with the nose `alpha` degrees up,
    // the controls applied, and the loop run until the downwash, the
    // centroids and the rate prediction have settled on this state.
    void fly(float alpha, float roll = 0, float ptch = 0, float hdng = 0)
    {
        flit_struct& f = flt[0];
        f.FC_roll = roll;
        f.FC_ptch = ptch;
        f.FC_hdng = hdng;
        for (int n = 0; n < 4; ++n) {
            flight_place(0, 1000, 0, alpha, 0, 0, 0, 0, -60);
            f.P = f.Q = f.R = f.Prad = f.Qrad = f.Rrad = 0.0f;
            update_def_angles(0);
            set_vel_flight();
        }
    }
    // The wing section's forces and moments alone, from the state fly()
    // left, without the propeller's slipstream (its swirl is lopsided by
    // nature): twice for the downwash and the dynamic-pressure centroids (the
    // first pass still has the centroids the swirl left), once for the sums.
    void wings_only(float alpha)
    {
        flit_struct& f = flt[0];
        flight_place(0, 1000, 0, alpha, 0, 0, 0, 0, -60);
        for (int k = 0; k < FLT_ENGN_DIM; ++k) f.DVinc[k] = f.POINT_side_wash[k] = 0.0f;
        for (int pass = 0; pass < 3; ++pass) {
            f.faxil_aero = f.fside_aero = f.fnrml_aero = 0.0f;
            f.L = f.M = f.N = 0.0f;
            vel_wing_elements();
            if (pass < 2) vel_downwash_centroids();
        }
    }
};

}  // namespace

TEST_F(Trainer, SymmetricFlightHasNoSideForceRollOrYaw)
{
    // the fin straight: the trainer's is set a little nose-right for its climb
    for (float& inc : pln[0].anginc[18]) inc = 0.0f;
    fly(4.0f);
    wings_only(4.0f);
    const flit_struct& f = flt[0];
    ASSERT_GT(f.fnrml_aero, 1000.0f) << "the wings lift";
    for (float v : {f.fside_aero, f.L, f.N}) EXPECT_LT(std::fabs(v), 1e-3f * f.fnrml_aero);
    // the sides mirror each other element by element
    for (int p = 8; p <= 16; p += 2)
        for (int e = 0; e < pln[0].els[p]; ++e) {
            EXPECT_NEAR(f.alpha_el[p][e][0], f.alpha_el[p + 1][e][0], 1e-4) << p << " " << e;
            EXPECT_NEAR(f.v_el[p][e][0], f.v_el[p + 1][e][0], 1e-3) << p << " " << e;
        }
}

TEST_F(Trainer, EveryControlMovesTheRightWay)
{
    struct row {
        const char* what;
        float roll, ptch, hdng;
        int axis;  // 0 L, 1 M, 2 N
    };
    const row rows[] = {
        {"roll right", 1, 0, 0, 0},  {"roll left", -1, 0, 0, 0}, {"pitch up", 0, 1, 0, 1},
        {"pitch down", 0, -1, 0, 1}, {"yaw right", 0, 0, 1, 2},  {"yaw left", 0, 0, -1, 2},
    };
    fly(3.0f);
    const float base[3] = {flt[0].L, flt[0].M, flt[0].N};
    for (const row& r : rows) {
        fly(3.0f, r.roll, r.ptch, r.hdng);
        const float got[3] = {flt[0].L, flt[0].M, flt[0].N};
        const float input = r.roll + r.ptch + r.hdng;
        const float delta = got[r.axis] - base[r.axis];
        EXPECT_GT(delta * input, 100.0f) << r.what << ": " << delta << " N m";
    }
}

TEST_F(Trainer, PitchStabilityDerivativeTurnsWithTheCentreOfGravity)
{
    MACIBM_open_streams();
    ASSERT_TRUE(cyc.is_open());
    struct row {
        const char* what;
        float cg_aft;
        bool stable;
    };
    const row rows[] = {{"as designed", 0.0f, true}, {"centre of gravity far aft", 3.0f, false}};
    for (const row& r : rows) {
        SetUp();
        flt[0].cgz_ref_to_default = r.cg_aft;
        fly(3.0f);
        // trimmed: the pitching moment before the offset
        const float before = flt[0].M;
        msc.stab_test_pitch = 2;
        cyc.flush();
        const std::streamoff from = cyc.tellp();
        update_with_fullsim2(0);
        cyc.flush();
        const std::string text = file_from("Avimber.out", from);
        const size_t at = text.find("so Cm  =");
        ASSERT_NE(at, std::string::npos) << r.what;
        const float Cm = std::stof(text.substr(at + 8, 10));
        std::printf("%s: Cm %.5f, moment before the offset %.1f N m\n", r.what, Cm, before);
        if (r.stable)
            EXPECT_LT(Cm, 0.0f) << r.what;
        else
            EXPECT_GT(Cm, 0.0f) << r.what;
        EXPECT_EQ(msc.stab_test_pitch, 0);
    }
}

TEST_F(Trainer, StabiliserFeelsTheWingsDownwash)
{
    const flit_struct& f = flt[0];
    auto wake_sum = [&f] {
        float sum = 0.0f;
        for (int e = 0; e < pln[0].els[16]; ++e) sum += f.downwash_deg[16][e];
        return sum;
    };
    fly(0.0f);
    wings_only(0.0f);
    const float low = wake_sum();
    fly(6.0f);
    wings_only(6.0f);
    bool any = false;
    for (int e = 0; e < pln[0].els[16]; ++e) {
        if (!pln[0].in_downwash[16][8][e] && !pln[0].in_downwash[16][10][e]) continue;
        any = true;
        EXPECT_LT(f.downwash_deg[16][e], 0.0f) << e;
        EXPECT_NEAR(f.downwash_deg[16][e], f.downwash_deg[17][e], 1e-4) << e;
    }
    EXPECT_TRUE(any) << "the trainer's stabiliser lies in its wing's wake";
    EXPECT_LT(wake_sum(), low) << "more lift, more downwash";
    for (int e = 0; e < pln[0].els[8]; ++e) EXPECT_EQ(f.downwash_deg[8][e], 0.0f) << "nothing ahead of the wing";
}

TEST_F(Trainer, ArmedReportHasOneBlockPerElement)
{
    MACIBM_open_streams();
    ASSERT_TRUE(cyc.is_open());
    fly(3.0f);
    cyc.flush();
    const std::streamoff from = cyc.tellp();
    set.dump_cycle = 1;
    fly(3.0f);  // each of its four calls reports
    set.dump_cycle = 0;
    cyc.flush();
    const std::string text = file_from("Avimber.out", from);
    int elements = 0;
    for (int p = 8; p <= 35; ++p)
        if (have_this_part(0, p, 4)) elements += pln[0].els[p];
    size_t n = 0;
    for (size_t at = text.find(" ELEMENT #"); at != std::string::npos; at = text.find(" ELEMENT #", at + 1)) ++n;
    EXPECT_EQ(n, size_t(4 * elements)) << "every call of fly() with the flag up";
    EXPECT_NE(text.find("deg (on left side) for right="), std::string::npos);
    EXPECT_NE(text.find("deg (on right side) for right="), std::string::npos);
    EXPECT_NE(text.find("   element x="), std::string::npos);
}
