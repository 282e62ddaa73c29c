// Control deflections of any aircraft slot: a small design with every
// surface, moved by the controls through update_def_angles; the rates of the
// afterburner and speedbrake over time.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "FUNCT.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"

namespace {

// Slot 3 (deflections run for every aircraft): wings 8/9 behind the centre
// of gravity, stabilisers 16/17 far aft, fin 18, gear 52 and 53, two doors.
class Deflections : public ::testing::Test {
protected:
    static constexpr int P = 3;
    void SetUp() override
    {
        init_con_constants();
        std::memset(&pln[P], 0, sizeof pln[P]);
        std::memset(&flt[P], 0, sizeof flt[P]);
        mnw.prd = 0.05f;
        acft_struct& a = pln[P];
        for (int en : {8, 9, 16, 17, 18, 52, 53}) a.part_eq[en] = 1;
        for (int en : {8, 9}) {
            a.Croot[en] = 2.0f;
            a.Zarm[en] = 0.2f;
        }
        for (int en : {16, 17}) {
            a.Croot[en] = 1.0f;
            a.Zarm[en] = 5.0f;
            a.elev[en][0] = 1;
        }
        a.dihed1[18] = 90.0f;
        a.ail1_up = 20.0f;
        a.ail1_dn = 15.0f;
        a.ail2_up = 10.0f;
        a.ail2_dn = 8.0f;
        a.ail2vmax = 150.0f;
        a.elev_up = 25.0f;
        a.elev_dn = 20.0f;
        a.rudd_lr = 30.0f;
        a.splr_up = 45.0f;
        a.drud_ud = 40.0f;
        a.flap_detents = 3;
        a.flap_dn[0] = 0.0f;
        a.flap_dn[1] = 10.0f;
        a.flap_dn[2] = 20.0f;
        a.flap_dn[3] = 40.0f;
        a.hstb_trim_up = 5.0f;
        a.hstb_trim_dn = 3.0f;
        a.Vne = 200.0f;
        a.Xarm[52] = -2.0f;
        a.Zarm[52] = 1.0f;
        a.Xarm[53] = 2.0f;
        a.Zarm[53] = 1.0f;
        a.gear_door_typ[0] = 3;  // beside the right leg
        a.gear_door_loc[0][0] = 2.1f;
        a.gear_door_loc[0][2] = 1.0f;
        a.gear_door_ret_ang[0] = 0.0f;
        a.gear_door_ext_ang[0] = 90.0f;
        a.gear_door_typ[1] = 1;  // beside the left leg
        a.gear_door_loc[1][0] = -2.1f;
        a.gear_door_loc[1][2] = 1.0f;
        a.gear_door_ret_ang[1] = 10.0f;
        a.gear_door_ext_ang[1] = 80.0f;
        a.sweep1[8] = a.sweep1[9] = 20.0f;
        a.sweep2[8] = a.sweep2[9] = 60.0f;
        a.varsweepEQ[8] = a.varsweepEQ[9] = 1;
    }
};

}  // namespace

TEST_F(Deflections, ControlCases)
{
    struct row {
        const char* what;
        float roll, ptch, hdng, flaprat, trim;
        int fail;    // failure slot set to 6, or 0
        float v_ind;
        float lail1, rail1, lail2, rail2, lsplr, rsplr, ldrud, rdrud;
        float flap8, flap9, elev16, elev17, trim16, rudd18;
    };
    const row rows[] = {
        {"all zero", 0, 0, 0, 0, 0, 0, 0, /**/ 0, 0, 0, 0, 0, 0, 0, 0, /**/ 0, 0, 0, 0, 0, 0},
        {"roll left", -1, 0, 0, 0, 0, 0, 0, /**/ 20, -15, 10, -8, 45, 0, 0, 0, /**/ 0, 0, 0, 0, 0, 0},
        {"roll right", 1, 0, 0, 0, 0, 0, 0, /**/ -15, 20, -8, 10, 0, 45, 0, 0, /**/ 0, 0, 0, 0, 0, 0},
        {"roll right above the second aileron's speed", 1, 0, 0, 0, 0, 0, 160, /**/ -15, 20, 0, 0, 0, 45, 0, 0,
         /**/ 0, 0, 0, 0, 0, 0},
        {"pitch up", 0, 1, 0, 0, 0, 0, 0, /**/ 0, 0, 0, 0, 0, 0, 0, 0, /**/ 0, 0, 25, 25, 0, 0},
        {"pitch down half", 0, -0.5f, 0, 0, 0, 0, 0, /**/ 0, 0, 0, 0, 0, 0, 0, 0, /**/ 0, 0, -10, -10, 0, 0},
        {"yaw right", 0, 0, 1, 0, 0, 0, 0, /**/ 0, 0, 0, 0, 0, 0, 0, 40, /**/ 0, 0, 0, 0, 0, -30},
        {"nose-up trim", 0, 0, 0, 0, 1, 0, 0, /**/ 0, 0, 0, 0, 0, 0, 0, 0, /**/ 0, 0, 0, 0, -5, 0},
        {"nose-down trim", 0, 0, 0, 0, -1, 0, 0, /**/ 0, 0, 0, 0, 0, 0, 0, 0, /**/ 0, 0, 0, 0, 3, 0},
        {"half flaps", 0, 0, 0, 0.5f, 0, 0, 0, /**/ 0, 0, 0, 0, 0, 0, 0, 0, /**/ 20, 20, 0, 0, 0, 0},
        {"half flaps, left flap failed", 0, 0, 0, 0.5f, 0, 18, 0, /**/ 0, 0, 0, 0, 0, 0, 0, 0,
         /**/ 0, 20, 0, 0, 0, 0},
        {"full flaps, right flap failed", 0, 0, 0, 1, 0, 19, 0, /**/ 0, 0, 0, 0, 0, 0, 0, 0, /**/ 40, 0, 0, 0, 0, 0},
    };
    for (const row& r : rows) {
        SetUp();
        flit_struct& f = flt[P];
        f.FC_roll = r.roll;
        f.FC_ptch = r.ptch;
        f.FC_hdng = r.hdng;
        f.flaprat = r.flaprat;
        f.elv_trim = r.trim;
        f.v_ind = r.v_ind;
        if (r.fail) f.fail_stat[r.fail] = 6;
        update_def_angles(P);
        const float got[] = {f.lail1def, f.rail1def, f.lail2def, f.rail2def, f.lsplrdef, f.rsplrdef,
                             f.ldruddef, f.rdruddef, f.flap_def[8], f.flap_def[9], f.elev_cont_def[16],
                             f.elev_cont_def[17], f.elev_trim_def[16], f.rudd_cont_def[18]};
        const float want[] = {r.lail1, r.rail1, r.lail2, r.rail2, r.lsplr, r.rsplr, r.ldrud,
                              r.rdrud, r.flap8, r.flap9, r.elev16, r.elev17, r.trim16, r.rudd18};
        for (size_t n = 0; n < sizeof got / sizeof got[0]; ++n) EXPECT_NEAR(got[n], want[n], 1e-4) << r.what << " #" << n;
        EXPECT_NEAR(f.foil_inc[16], r.trim16, 1e-4) << r.what << ": the trim turns the stabiliser";
        EXPECT_NEAR(f.elem_inc[8][0], 0.0f, 1e-6) << r.what;
    }
}

TEST_F(Deflections, CanardElevatorWorksAgainstTheTail)
{
    acft_struct& a = pln[P];
    // wing pair 10/11 far ahead of the centre of gravity, carrying elevators
    for (int en : {10, 11}) {
        a.part_eq[en] = 1;
        a.Croot[en] = 1.0f;
        a.Zarm[en] = -4.0f;
        a.elev[en][0] = 1;
    }
    a.part_eq[12] = 1;  // ahead but without elevator: not reversed
    a.Zarm[12] = -4.0f;
    flt[P].FC_ptch = 1.0f;
    update_def_angles(P);
    EXPECT_NEAR(flt[P].elev_cont_def[16], 25.0f, 1e-4);
    EXPECT_NEAR(flt[P].elev_cont_def[10], -20.0f, 1e-4) << "trailing edge down on the canard";
    EXPECT_NEAR(flt[P].elev_cont_def[11], -20.0f, 1e-4);
    EXPECT_NEAR(flt[P].elev_cont_def[12], 25.0f, 1e-4);
    flt[P].FC_ptch = -1.0f;
    update_def_angles(P);
    EXPECT_NEAR(flt[P].elev_cont_def[10], 25.0f, 1e-4);
    EXPECT_NEAR(flt[P].elev_cont_def[16], -20.0f, 1e-4);
}

TEST_F(Deflections, GearDoorsFollowTheNearestLeg)
{
    acft_struct& a = pln[P];
    struct row {
        float deploy, type3, type1;
    };
    // type 3 opens by 0.2, stays open to 0.8 and closes behind the gear;
    // type 1 opens by 0.2 and stays open
    const row rows[] = {{0, 0, 10},  {0.1f, 45, 45},   {0.2f, 90, 80}, {0.5f, 90, 80},
                        {0.8f, 90, 80}, {0.9f, 45, 80}, {1, 0, 80}};
    for (const row& r : rows) {
        a.gear_deploy[53] = r.deploy;           // the type-3 door's leg
        a.gear_deploy[52] = r.deploy;           // the type-1 door's leg
        update_def_angles(P);
        EXPECT_NEAR(a.gear_door_ang_now[0], r.type3, 1e-3) << r.deploy;
        EXPECT_NEAR(a.gear_door_ang_now[1], r.type1, 1e-3) << r.deploy;
    }
    // the right door follows the right leg only
    a.gear_deploy[53] = 0.5f;
    a.gear_deploy[52] = 0.0f;
    update_def_angles(P);
    EXPECT_NEAR(a.gear_door_ang_now[0], 90.0f, 1e-3);
    EXPECT_NEAR(a.gear_door_ang_now[1], 10.0f, 1e-3);
    // the legs swing between their retracted and extended angles
    a.gear_latR[53] = 80.0f;
    a.gear_latE[53] = 0.0f;
    a.gear_deploy[53] = 0.25f;
    update_def_angles(P);
    EXPECT_NEAR(a.gear_latN[53], 60.0f, 1e-4);
}

TEST_F(Deflections, SweepDihedralAndFoilOffsets)
{
    acft_struct& a = pln[P];
    flit_struct& f = flt[P];
    f.swdi = 0.5f;
    update_def_angles(P);
    EXPECT_NEAR(a.sweepnow[8], 40.0f, 1e-4);
    EXPECT_NEAR(f.foil_swe[8], 20.0f, 1e-4) << "left wing: sign of its side reversed";
    EXPECT_NEAR(f.foil_swe[9], -20.0f, 1e-4);
    EXPECT_NEAR(a.sweepnow[16], 0.0f, 1e-6) << "no variable sweep";
    // the rudder follows the fin's dihedral of the call before
    EXPECT_NEAR(a.dihednow[18], 90.0f, 1e-6);
    f.FC_hdng = 1.0f;
    update_def_angles(P);
    EXPECT_NEAR(f.rudd_cont_def[18], -30.0f, 1e-4);
    // aileron-linked element incidence, stabiliser schedule with airspeed
    a.inc_ail[9][2] = 1;
    a.stab_delinc_to_Vne = 2.0f;
    f.v_ind = 100.0f;
    f.FC_hdng = 0.0f;
    f.FC_roll = 1.0f;
    update_def_angles(P);
    EXPECT_NEAR(f.elem_inc[9][2], -20.0f, 1e-4);
    EXPECT_NEAR(f.foil_inc[17], 1.0f, 1e-4);
    // a slot without a never-exceed speed schedules nothing
    a.Vne = 0.0f;
    update_def_angles(P);
    EXPECT_EQ(f.foil_inc[17], 0.0f);
}

TEST_F(Deflections, ThrustVectorsFollowTheControls)
{
    acft_struct& a = pln[P];
    flit_struct& f = flt[P];
    a.num_engines = a.num_thrustpoints = 2;
    a.tvec_ptch = 10.0f;
    a.vertcant[0] = a.vertcant[1] = 0.0f;
    f.POINT_XYZ[0][2] = 3.0f;  // behind the centre of gravity
    f.POINT_XYZ[1][2] = 3.0f;
    a.en_type[1] = 8;          // a lift fan is not vectored
    f.FC_ptch = 1.0f;
    f.cyclic_elev_disc_tilt[0] = 1.0f;
    update_def_angles(P);
    EXPECT_NEAR(f.vertcant[0], -10.0f + 1.0f, 1e-4) << "pitch vectoring plus the cyclic tilt";
    EXPECT_NEAR(f.vertcant[1], 0.0f, 1e-4);
    a.phase_tvect_out_at_00 = 1;
    update_def_angles(P);
    EXPECT_NEAR(f.vertcant[0], 1.0f, 1e-4);
    // with linked vectoring the second engine takes the first's design cant
    a.vectEQ = 1;
    a.en_type[1] = 0;
    a.vertcant[0] = 70.0f;
    update_def_angles(P);
    EXPECT_EQ(a.vertcant[1], 70.0f);
}

TEST_F(Deflections, RatesOverTime)
{
    acft_struct& a = pln[P];
    flit_struct& f = flt[P];
    a.num_engines = 1;
    f.ENGN_aburning[0] = 1;
    const int steps = int(std::lround(1.0f / (0.5f * mnw.prd)));  // 40 steps of 0.05 s
    for (int n = 0; n < steps - 1; ++n) update_def_angles(P);
    EXPECT_LT(f.ENGN_burn_rat[0], 1.0f);
    update_def_angles(P);
    EXPECT_NEAR(f.ENGN_burn_rat[0], 1.0f, 1e-4);
    update_def_angles(P);
    EXPECT_EQ(f.ENGN_burn_rat[0], 1.0f) << "held at full";
    f.ENGN_aburning[0] = 0;
    update_def_angles(P);
    EXPECT_NEAR(f.ENGN_burn_rat[0], 1.0f - 0.025f, 1e-5);

    // the speedbrake approaches its handle at 4 per second
    f.sbrkrqst = 1.0f;
    update_def_angles(P);
    EXPECT_NEAR(f.sbrkrat, 0.2f, 1e-6);
    for (int n = 0; n < 19; ++n) update_def_angles(P);  // one second
    EXPECT_NEAR(f.sbrkrat, 1.0f - std::pow(0.8f, 20.0f), 1e-5);
    EXPECT_LE(f.sbrkrat, 1.0f);
}

// Every slot holds the design with its controls deflected, so a call that
// ran on any slot would move surfaces; an index just outside the table on
// either side leaves every aircraft and flight record as it was, byte for
// byte.
TEST_F(Deflections, OutsideTheTableDoesNothing)
{
    for (int p = 0; p < ACF_PLN_DIM; ++p) pln[p] = pln[P];
    for (int p = 0; p < FLT_PLN_DIM; ++p) {
        flit_struct& f = flt[p];
        f.FC_roll = 0.7f;
        f.FC_ptch = -0.4f;
        f.FC_hdng = 0.3f;
        f.flaprat = 0.5f;
        f.elv_trim = 0.2f;
        f.the = 5.0f;
        f.phi = -10.0f;
        f.psi = 30.0f;
    }
    static acft_struct pln_before[ACF_PLN_DIM];
    static flit_struct flt_before[FLT_PLN_DIM];
    std::memcpy(pln_before, pln, sizeof pln_before);
    std::memcpy(flt_before, flt, sizeof flt_before);

    for (int p : {-1, FLT_PLN_DIM}) {
        update_def_angles(p);
        for (int s = 0; s < ACF_PLN_DIM; ++s)
            EXPECT_EQ(std::memcmp(&pln[s], &pln_before[s], sizeof pln[s]), 0) << "index " << p << ", aircraft " << s;
        for (int s = 0; s < FLT_PLN_DIM; ++s)
            EXPECT_EQ(std::memcmp(&flt[s], &flt_before[s], sizeof flt[s]), 0) << "index " << p << ", flight " << s;
    }
    // the same call on a slot of the table does change its flight record
    update_def_angles(P);
    EXPECT_NE(std::memcmp(&flt[P], &flt_before[P], sizeof flt[P]), 0);
    EXPECT_NEAR(flt[P].elev_cont_def[16], -8.0f, 1e-4f);  // 0.4 of the 20 degrees down
}
