// A loaded aircraft turned into SI units about its centre of gravity: an
// aircraft designed here, written to its file and read back, then converted;
// the defaults set at load (centre-of-gravity range, tanks, angles, gear
// steering, tyre springs), degenerate designs kept finite, and the estimated
// stall speed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "INITPLN.h"
#include "KQ_FILE_acf.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "testkit.h"

using namespace testkit;

namespace {

acft_struct g_as_read;  // the record as read from the file: feet, pounds, knots

// A small twin on tricycle gear, in the designer's units.
void design_small_twin()
{
    pln[0].ac_type = 0;
    setup_base_acf();
    acft_struct& a = pln[0];
    a.num_engines = 2;
    a.num_thrustpoints = 2;
    a.en_type[0] = 0;  // piston
    a.en_type[1] = 4;  // jet
    a.SFC[0] = 0.45f;  // lb per hp per hour
    a.SFC[1] = 0.8f;   // lb per lb of thrust per hour
    a.gear_rat = 1.5f;
    a.pmax = 200;
    a.RSC_idlespeed_eng = 700;
    a.RSC_redline_eng = 2700;
    a.RSC_mingreen_eng = 1800;
    a.RSC_maxgreen_eng = 2600;
    a.des_rpm_prp[0] = 2400;
    a.tmax = 1500;
    a.fmax_sl = 900;
    a.burnerinc = 300;
    a.puffY = 50;
    a.jato_thrust = 1000;
    a.nosewheel_k = 20;
    a.face_jet = 2;
    a.chute_area = 30;
    a.m_empty = 2000;
    a.m_max = 3000;
    a.m_fuel_tot = 600;
    a.m_jettison = 200;
    a.tip_weight = 4;
    a.nw_cutoff_speed = 20;
    a.blown_flap_add_speed = 30;
    a.puffM = 100;
    a.max_press_diff = 8;  // psi
    a.critalt = 8000;
    a.h_opt = 30000;
    a.spooltime_prop = 0;
    a.feathered_pitch = 0;
    a.HUD_cntry = 555;

    // centre of gravity 2 ft up, 10 ft aft of the datum; its range set
    a.cgY = 2;
    a.cgZ = 10;
    a.cgZ_fwd = 9;
    a.cgZ_aft = 11.5f;

    a.peX = -1;
    a.peY = 4;
    a.peZ = 6;
    a.lanlite2X = 7;
    a.lanlite2Y = 1;
    a.lanlite2Z = 8;
    a.refuel_Z = 3;
    a.jato_Y = -1;
    a.chute_Z = 20;
    a.tow_hook_Z = 22;
    a.win_hook_Y = 0.5f;
    a.tank_xyz12[1][0] = 5;
    a.tank_xyz12[1][1] = 3;
    a.tank_xyz12[1][2] = 11;
    a.jett_xyz[2] = 10.5f;
    a.mass_shift_dx = 0.5f;
    a.flap_arm = 0.7f;
    a.water_rud_longarm = 12;
    a.h_eqlbm = 4;
    a.vectarmZ = 1.2f;
    a.Xwpn_att[5] = 6;
    a.Ywpn_att[5] = 1.5f;
    a.Zwpn_att[5] = 9;
    a.gear_door_loc[2][1] = 0.5f;
    a.gear_door_loc[2][2] = 4;
    a.num_tanks = 2;
    a.tank_rat[0] = a.tank_rat[1] = 0.5f;

    // wings 8 and 9, the stabiliser 16 and 17, the fin 18
    for (int en : {8, 9, 16, 17, 18}) a.part_eq[en] = 1;
    a.Xarm[8] = -1;
    a.Yarm[8] = 1;
    a.Zarm[8] = 9;
    a.Croot[8] = 6;
    a.Ctip[8] = 4;
    a.semilen_SEG[8] = 15;
    a.semilen_JND[8] = 15;
    a.sweep1[8] = 200;
    a.dihed2[10] = -190;
    a.Croot[16] = 3;
    a.Ctip[16] = 2;
    a.semilen_SEG[16] = 6;
    a.Xarm[36] = 0.25f;
    a.Yarm[36] = 3;
    a.Zarm[36] = 12;

    // nose gear ahead, two mains behind the centre of gravity
    for (int g = 52; g <= 54; ++g) {
        a.part_eq[g] = 1;
        a.gear_type[g] = 2;
        a.gear_leglen[g] = 3;
        a.gear_tirrad[g] = 1;
        a.gearcon[g] = 1000;
        a.geardmp[g] = 100;
        a.gearstatdef[g] = 0.2f;
        a.gear_latE[g] = 2;
        a.gear_lonE[g] = 5;
        a.gear_axiE[g] = 1;
    }
    a.Zarm[52] = 3;
    a.gear_tirrad[52] = 0.5f;  // half the mains' tyre: a quarter of the spring
    a.Xarm[53] = -5;
    a.Zarm[53] = 12;
    a.Xarm[54] = 5;
    a.Zarm[54] = 12;
    a.gearcon[36] = 1000;  // the fuselage's contact spring
    a.geardmp[36] = 100;
}

// Writes the design, reads it into slot p and keeps the record as read.
void load_into(int p)
{
    char path[500];
    std::snprintf(path, sizeof path, "%s", here("small_twin").c_str());
    ASSERT_EQ(write_acf_file(path), 1);
    ASSERT_EQ(read_acf_struct(p, path), 1);
    std::memcpy(&g_as_read, &pln[p], sizeof g_as_read);
}

class Units : public ::testing::Test {
protected:
    void SetUp() override
    {
        init_con_constants();
        mnw.yoff = 40;
        std::memset(flt, 0, sizeof flt);
    }
};

}  // namespace

TEST_F(Units, TableOfConvertedFields)
{
    for (int p : {0, 3}) {
        design_small_twin();
        load_into(p);
        set_plane_SI_units(p);
        const acft_struct& a = pln[p];
        const acft_struct& f = g_as_read;
        const float ft = con.fttomtrs;
        const float cy = f.cgY * ft, cz = f.cgZ * ft;
        const float N_per_m = con.lbstokgs * con.g / con.fttomtrs;
        struct row {
            const char* name;
            float got, want;
        };
        const row table[] = {
            // lengths, and positions taken from the centre of gravity
            {"peX", a.peX, -1 * ft},
            {"peY", a.peY, 4 * ft - cy},
            {"peZ", a.peZ, 6 * ft - cz},
            {"critalt", a.critalt, 8000 * ft},
            {"h_opt", a.h_opt, 30000 * ft},
            {"lanlite2X", a.lanlite2X, 7 * ft},
            {"lanlite2Y", a.lanlite2Y, 1 * ft - cy},
            {"lanlite2Z", a.lanlite2Z, 8 * ft - cz},
            {"refuel_Z", a.refuel_Z, 3 * ft - cz},
            {"jato_Y", a.jato_Y, -1 * ft - cy},
            {"chute_Z", a.chute_Z, 20 * ft - cz},
            {"tow_hook_Z", a.tow_hook_Z, 22 * ft - cz},
            {"win_hook_Y", a.win_hook_Y, 0.5f * ft - cy},
            {"tank 2 x", a.tank_xyz12[1][0], 5 * ft},
            {"tank 2 y", a.tank_xyz12[1][1], 3 * ft - cy},
            {"tank 2 z", a.tank_xyz12[1][2], 11 * ft - cz},
            {"jett_xyz z", a.jett_xyz[2], 10.5f * ft - cz},
            {"Xarm[8]", a.Xarm[8], -1 * ft},
            {"Yarm[8]", a.Yarm[8], 1 * ft - cy},
            {"Zarm[8]", a.Zarm[8], 9 * ft - cz},
            {"Xarm[36]", a.Xarm[36], 0.25f * ft},
            {"Zarm[36]", a.Zarm[36], 12 * ft - cz},
            {"Yarm[40] (absent, still moved)", a.Yarm[40], -cy},
            {"Croot[8]", a.Croot[8], 6 * ft},
            {"Ctip[8]", a.Ctip[8], 4 * ft},
            {"semilen_SEG[8]", a.semilen_SEG[8], 15 * ft},
            {"semilen_JND[8]", a.semilen_JND[8], 15 * ft},
            {"element_len[8]", a.element_len[8], 15 * ft / 6},
            {"body_Z[36][5][3] (scaled, not moved)", a.body_Z[36][5][3], f.body_Z[36][5][3] * ft},
            {"body_Y[36][5][3]", a.body_Y[36][5][3], f.body_Y[36][5][3] * ft},
            {"body_X[9][2][4]", a.body_X[9][2][4], f.body_X[9][2][4] * ft},
            {"gear_leglen[53]", a.gear_leglen[53], 3 * ft},
            {"gear_tirrad[52]", a.gear_tirrad[52], 0.5f * ft},
            {"gearstatdef[54]", a.gearstatdef[54], 0.2f * ft},
            {"gear_door_geo[2][1][1] (not moved)", a.gear_door_geo[2][1][1], f.gear_door_geo[2][1][1] * ft},
            {"gear_door_loc[2] y", a.gear_door_loc[2][1], 0.5f * ft - cy},
            {"gear_door_loc[2] z", a.gear_door_loc[2][2], 4 * ft - cz},
            {"cgY", a.cgY, 0},
            {"cgZ", a.cgZ, 0},
            {"cgZ_fwd", a.cgZ_fwd, 9 * ft - cz},
            {"cgZ_aft", a.cgZ_aft, 11.5f * ft - cz},
            {"m_displaced_y", a.m_displaced_y, -cy},
            {"mass_shift_dx", a.mass_shift_dx, 0.5f * ft},
            {"flap_arm", a.flap_arm, 0.7f * ft},
            {"water_rud_longarm (not moved)", a.water_rud_longarm, 12 * ft},
            {"h_eqlbm", a.h_eqlbm, 4 * ft},
            {"vectarmZ", a.vectarmZ, 1.2f * ft},
            {"Xwpn_att[5]", a.Xwpn_att[5], 6 * ft},
            {"Ywpn_att[5]", a.Ywpn_att[5], 1.5f * ft - cy},
            {"Zwpn_att[5]", a.Zwpn_att[5], 9 * ft - cz},
            // engine: watts, rad/s, N m
            {"pmax", a.pmax, 200 * 745.7f},
            {"RSC_redline_eng", a.RSC_redline_eng, 2700 * 3.14159265f / 30},
            {"RSC_idlespeed_eng", a.RSC_idlespeed_eng, 700 * con.rpmtorsc},
            {"RSC_redline_prp", a.RSC_redline_prp, 2700 * con.rpmtorsc / 1.5f},
            {"RSC_mingreen_prp", a.RSC_mingreen_prp, 1800 * con.rpmtorsc / 1.5f},
            {"trq_max_eng", a.trq_max_eng, 200 * con.hptowatt / (2700 * con.rpmtorsc)},
            {"trq_max_prp", a.trq_max_prp, 1.5f * 200 * con.hptowatt / (2700 * con.rpmtorsc)},
            {"des_rpm_prp[0] (once)", a.des_rpm_prp[0], 2400 * con.rpmtorsc},
            // forces, areas, masses, speeds, moments, pressure
            {"tmax", a.tmax, 1500 * con.lbstontn},
            {"fmax_sl", a.fmax_sl, 900 * con.lbstontn},
            {"burnerinc", a.burnerinc, 300 * con.lbstontn},
            {"puffY", a.puffY, 50 * con.lbstontn},
            {"jato_thrust", a.jato_thrust, 1000 * con.lbstontn},
            {"nosewheel_k", a.nosewheel_k, 20 * con.lbstontn},
            {"face_jet", a.face_jet, 2 * ft * ft},
            {"chute_area", a.chute_area, 30 * ft * ft},
            {"m_empty", a.m_empty, 2000 * 0.4535925f},
            {"m_max", a.m_max, 3000 * con.lbstokgs},
            {"m_fuel_tot", a.m_fuel_tot, 600 * con.lbstokgs},
            {"m_jettison", a.m_jettison, 200 * con.lbstokgs},
            {"tip_weight", a.tip_weight, 4 * con.lbstokgs},
            {"nw_cutoff_speed", a.nw_cutoff_speed, 20 * 0.514444f},
            {"blown_flap_add_speed", a.blown_flap_add_speed, 30 * con.ktstomsc},
            {"puffM", a.puffM, 100 * con.ftlbtonm},
            {"max_press_diff", a.max_press_diff, 8 * 6894.76f * con.g / 9.80665f},
            // springs: N/m; the mains keep theirs, the nose wheel with half
            // their tyre gets a quarter; the fuselage's is softened to a quarter
            {"gearcon[53]", a.gearcon[53], 1000 * N_per_m},
            {"gearcon[52]", a.gearcon[52], 0.25f * 1000 * N_per_m},
            {"geardmp[52] (tyres scale the spring only)", a.geardmp[52], 100 * N_per_m},
            {"gearcon[36]", a.gearcon[36], 0.25f * 1000 * N_per_m},
            {"geardmp[36]", a.geardmp[36], 0.25f * 100 * N_per_m},
            // fuel burn: kg per watt-second, kg per newton-second
            {"SFC[0] piston", a.SFC[0], 0.45f * con.lbstokgs / con.hptowatt / 3600},
            {"SFC[1] jet", a.SFC[1], 0.8f / con.g / 3600},
            // angles wrapped, limits, the HUD centre
            {"sweep1[8]", a.sweep1[8], -160},
            {"dihed2[10]", a.dihed2[10], 170},
            {"spooltime_prop", a.spooltime_prop, 0.001f},
            {"feathered_pitch", a.feathered_pitch, 80},
            {"HUD_cntry", a.HUD_cntry, 555 + 20},
            // gear extended: the current angles are the extended ones
            {"gear_latN[53]", a.gear_latN[53], 2},
            {"gear_lonN[53]", a.gear_lonN[53], 5},
            {"gear_axiN[53]", a.gear_axiN[53], 1},
            {"tank_rat[1]", a.tank_rat[1], 0.5f},
        };
        for (const row& r : table)
            EXPECT_NEAR(r.got, r.want, 2e-4 * std::fmax(1.0f, std::fabs(r.want))) << r.name << ", slot " << p;
        EXPECT_EQ(a.num_tanks, 2);
        EXPECT_EQ(a.gear_steers[52], 1) << "the nose wheel steers";
        EXPECT_EQ(a.gear_steers[53], 0);
        EXPECT_EQ(a.gear_steers[54], 0);
        EXPECT_EQ(a.hybrid_gear, 0);
    }
}

TEST_F(Units, CentreOfGravityRangeWhenUnset)
{
    design_small_twin();
    pln[0].cgZ_fwd = pln[0].cgZ_aft = 0;
    load_into(0);
    set_plane_SI_units(0);
    EXPECT_NEAR(pln[0].cgZ_fwd, -0.15f * 6 * 0.3048f, 1e-5);
    EXPECT_NEAR(pln[0].cgZ_aft, 0.15f * 6 * 0.3048f, 1e-5);
    EXPECT_EQ(pln[0].cgZ, 0.0f);
}

TEST_F(Units, TankShares)
{
    struct row {
        int n;
        float r[3];
        int want_n;
        float want[3];
    };
    const row table[] = {
        {2, {0.3f, 0.3f, 0.9f}, 2, {0.5f, 0.5f, 0.9f}},
        {2, {0.5f, 0.503f, 0}, 2, {0.5f, 0.503f, 0}},
        {2, {0.5f, 0.495f, 0}, 2, {0.5f, 0.495f, 0}},
        {3, {0.2f, 0.2f, 0.2f}, 3, {1 / 3.0f, 1 / 3.0f, 1 / 3.0f}},
        {1, {0.999f, 0, 0}, 1, {0.999f, 0, 0}},
        {0, {0.2f, 0.7f, 0}, 1, {1, 0.7f, 0}},
    };
    for (const row& r : table) {
        design_small_twin();
        acft_struct& a = pln[0];
        a.num_tanks = r.n;
        for (int t = 0; t < 3; ++t) a.tank_rat[t] = r.r[t];
        a.tank_xyz12[0][0] = 5;
        a.tank_xyz12[0][2] = 30;
        set_plane_SI_units(0);
        EXPECT_EQ(a.num_tanks, r.want_n) << r.n << " " << r.r[0];
        for (int t = 0; t < 3; ++t) EXPECT_NEAR(a.tank_rat[t], r.want[t], 1e-6) << r.n << " tank " << t;
        if (r.n == 0) {
            EXPECT_EQ(a.tank_xyz12[0][0], 0.0f) << "a single tank at the centre of gravity";
            EXPECT_EQ(a.tank_xyz12[0][1], 0.0f);
            EXPECT_EQ(a.tank_xyz12[0][2], 0.0f);
        }
    }
}

TEST_F(Units, AnglesWrapOnce)
{
    const float in[][2] = {{200, -160}, {-200, 160}, {180, 180}, {-180, -180}, {370, 10}, {45, 45}};
    for (const auto& w : in) {
        design_small_twin();
        pln[0].sweep1[30] = w[0];
        pln[0].sweep2[3] = w[0];
        pln[0].dihed1[56] = w[0];
        pln[0].dihed2[12] = w[0];
        set_plane_SI_units(0);
        EXPECT_FLOAT_EQ(pln[0].sweep1[30], w[1]) << w[0];
        EXPECT_FLOAT_EQ(pln[0].sweep2[3], w[1]) << w[0];
        EXPECT_FLOAT_EQ(pln[0].dihed1[56], w[1]) << w[0];
        EXPECT_FLOAT_EQ(pln[0].dihed2[12], w[1]) << w[0];
    }
}

TEST_F(Units, GearSteeringAndTyreSprings)
{
    struct row {
        const char* what;
        int taildragger;
        int type[3];    // gear 52, 53, 54 (1 skid)
        float z[3];     // arm, ft; the centre of gravity is at 10
        float rad[3];   // tyre radius, ft
        int steers[3];
        int hybrid;
        float spring[3];  // ratio of the converted spring
    };
    const row table[] = {
        {"tricycle", 0, {2, 2, 2}, {3, 12, 12}, {1, 1, 1}, {1, 0, 0}, 0, {1, 1, 1}},
        {"taildragger", 1, {2, 2, 2}, {30, 9, 9}, {0.5f, 1, 1}, {1, 0, 0}, 0, {0.25f, 1, 1}},
        {"skids never steer", 0, {1, 1, 1}, {3, 12, 12}, {1, 2, 2}, {0, 0, 0}, 0, {1, 1, 1}},
        {"skid nose, wheeled mains", 0, {1, 2, 2}, {3, 12, 12}, {2, 1, 2}, {0, 0, 0}, 1, {1, 0.25f, 1}},
        {"a leg raked forward puts the wheel ahead", 0, {2, 2, 2}, {10.5f, 12, 12}, {1, 1, 1}, {1, 0, 0}, 0,
         {1, 1, 1}},
    };
    for (const row& r : table) {
        design_small_twin();
        acft_struct& a = pln[0];
        a.is_taildragger = r.taildragger;
        for (int k = 0; k < 3; ++k) {
            a.gear_type[52 + k] = r.type[k];
            a.Zarm[52 + k] = r.z[k];
            a.gear_tirrad[52 + k] = r.rad[k];
            a.gear_lonE[52 + k] = 0;
        }
        // the last row: leg 52 raked forward puts its wheel 1 ft ahead
        if (r.z[0] == 10.5f) a.gear_lonE[52] = 30;
        a.part_eq[55] = 0;  // an absent gear with a larger tyre counts for nothing
        a.gear_tirrad[55] = 10;
        a.gearcon[55] = 1000;
        set_plane_SI_units(0);
        const float k1000 = 1000 * con.lbstokgs * con.g / con.fttomtrs;
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(a.gear_steers[52 + k], r.steers[k]) << r.what << " gear " << 52 + k;
            EXPECT_NEAR(a.gearcon[52 + k] / k1000, r.spring[k], 1e-5) << r.what << " gear " << 52 + k;
        }
        EXPECT_EQ(a.hybrid_gear, r.hybrid) << r.what;
    }
}

TEST_F(Units, DegenerateDesignsStayFinite)
{
    // a glider with nothing turning, a part without elements, gear without
    // tyres, no mass
    design_small_twin();
    acft_struct& a = pln[0];
    a.num_engines = 0;
    a.num_thrustpoints = 0;
    a.pmax = 0;
    a.RSC_idlespeed_eng = a.RSC_redline_eng = a.RSC_mingreen_eng = a.RSC_maxgreen_eng = 0;
    a.gear_rat = 0;
    a.els[8] = 0;
    for (int g = 52; g <= 54; ++g) a.gear_tirrad[g] = 0;
    a.m_max = 0;
    a.size_x = 30;
    a.size_z = 40;
    scn.vis_scale = 1.25f;
    set_plane_SI_units(0);
    const float k1000 = 1000 * con.lbstokgs * con.g / con.fttomtrs;
    EXPECT_EQ(a.element_len[8], 0.0f);
    EXPECT_EQ(a.trq_max_eng, 0.0f);
    EXPECT_EQ(a.trq_max_prp, 0.0f);
    EXPECT_EQ(a.RSC_redline_prp, 0.0f);
    EXPECT_EQ(a.RSC_idlespeed_prp, 0.0f);
    for (int g = 52; g <= 54; ++g) EXPECT_NEAR(a.gearcon[g], k1000, 1e-2) << "spring kept, gear " << g;
    EXPECT_EQ(scn.vis_scale, 1.25f) << "no mass: the scale stays";
    set_plane_est_Vs(0);
    EXPECT_TRUE(std::isfinite(a.est_Vs));
    EXPECT_EQ(a.est_Vs, 0.0f);

    // engine speeds without a red line but with a drive ratio
    design_small_twin();
    pln[0].RSC_redline_eng = 0;
    set_plane_SI_units(0);
    EXPECT_EQ(pln[0].trq_max_eng, 0.0f);
    EXPECT_NEAR(pln[0].RSC_idlespeed_prp, 700 * con.rpmtorsc / 1.5f, 1e-3);
}

TEST_F(Units, VisualScaleOfTheUsersAircraft)
{
    design_small_twin();
    pln[0].size_x = 30;
    pln[0].size_z = 40;
    std::memcpy(&pln[2], &pln[0], sizeof pln[2]);
    scn.vis_scale = 7;
    set_plane_SI_units(2);
    EXPECT_EQ(scn.vis_scale, 7.0f) << "other aircraft leave it";
    set_plane_SI_units(0);
    EXPECT_NEAR(scn.vis_scale, 2 * 50 / (con.g * 3000 * con.lbstokgs), 1e-7);
}

TEST_F(Units, EstimatedStallSpeed)
{
    const float kt = con.ktstomsc;
    struct row {
        const char* what;
        int ac_type;
        float m_max, m_displaced;  // lb
        bool wings;
        float want;  // m/s; < 0: from the formula
    };
    const row table[] = {
        {"aeroplane", 0, 3000, 0, true, -1},
        {"no wings present", 0, 3000, 0, false, 250 * kt},
        {"lighter than air", 0, 3000, 1600, true, 40 * kt},
        {"helicopter", 1, 3000, 0, true, 50 * kt},
        {"autogyro", 2, 3000, 0, false, 50 * kt},
    };
    for (const row& r : table) {
        design_small_twin();
        acft_struct& a = pln[0];
        a.ac_type = r.ac_type;
        a.m_max = r.m_max;
        a.m_displaced = r.m_displaced;
        if (!r.wings)
            for (int en = 8; en <= 17; ++en) a.part_eq[en] = 0;
        set_plane_SI_units(0);
        set_plane_est_Vs(0);
        float want = r.want;
        if (want < 0) {
            // both halves of wing 1 and of the stabiliser, at a lift coefficient of 1
            const float ft = con.fttomtrs;
            const float S = (6 + 4) * ft * 15 * ft + (3 + 2) * ft * 6 * ft;
            want = std::sqrt(2 * r.m_max * con.lbstokgs * con.g / ((S + 0.01f) * 1.225f));
        }
        EXPECT_NEAR(a.est_Vs, want, 1e-3 * want) << r.what;
    }
    // a wing lost to a failure before the load does not count
    design_small_twin();
    set_plane_SI_units(0);
    flt[0].fail_stat[91] = 6;  // left wing 1
    set_plane_est_Vs(0);
    const float ft = con.fttomtrs;
    const float S = (3 + 2) * ft * 6 * ft;
    EXPECT_NEAR(pln[0].est_Vs, std::sqrt(2 * 3000 * con.lbstokgs * con.g / ((S + 0.01f) * 1.225f)), 0.05);
}
