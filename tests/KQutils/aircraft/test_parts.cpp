// Questions about an aircraft's parts: presence with failures and search
// kinds, weapons carried, the side of a part, element positions along blades
// and wings, gear contact points at rest, and body mesh dimensions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "KQ_PARTS.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"

namespace {

void fresh(int p)
{
    std::memset(&pln[p], 0, sizeof pln[p]);
    std::memset(flt[p].fail_stat, 0, sizeof flt[p].fail_stat);
    std::memset(wpn[p], 0, sizeof wpn[p]);
    init_con_constants();
}

// A twin: two piston engines on pylons 20/21 and 28/29 with nacelles 37/38.
void twin(int p)
{
    fresh(p);
    acft_struct& a = pln[p];
    a.ac_type = 0;
    a.num_engines = 2;
    a.num_thrustpoints = 2;
    for (int en : {8, 9, 16, 17, 18, 20, 21, 28, 29, 36, 37, 38, 52, 53, 54}) a.part_eq[en] = 1;
    a.Xarm[0] = -2;
    a.Xarm[1] = 2;
}

}  // namespace

TEST(Parts, FailedEngineTakesItsPartsAlong)
{
    twin(2);
    flt[2].fail_stat[52] = 6;  // engine 1 gone
    for (int s = -1; s <= 5; ++s) {
        EXPECT_EQ(have_this_part(2, 1, s), 0) << s;
        // engine 0, a piston engine: not a jet
        EXPECT_EQ(have_this_part(2, 0, s), (s == 0 || s == 1 || s == 3 || s == 4) ? 1 : 0) << s;
    }
    EXPECT_EQ(have_this_part(2, 21, 0), 0);
    EXPECT_EQ(have_this_part(2, 29, 0), 0);
    EXPECT_EQ(have_this_part(2, 38, 0), 0);
    EXPECT_EQ(have_this_part(2, 20, 0), 1);
    EXPECT_EQ(have_this_part(2, 28, 0), 1);
    EXPECT_EQ(have_this_part(2, 37, 0), 1);
    // a failure in another state removes nothing
    flt[2].fail_stat[52] = 5;
    EXPECT_EQ(have_this_part(2, 1, 0), 1);
    EXPECT_EQ(have_this_part(2, 38, 3), 1);
}

TEST(Parts, LostPartsAndTheDesign)
{
    twin(3);
    struct row {
        int en, slot;  // part, and the failure slot that removes it (-1: none)
    };
    const row table[] = {{8, 91}, {17, 100}, {20, 51}, {20, 103}, {28, 51}, {29, 112}, {36, 119},
                         {37, 51}, {38, 121}, {52, -1}, {54, -1}};
    for (const row& r : table) {
        std::memset(flt[3].fail_stat, 0, sizeof flt[3].fail_stat);
        EXPECT_EQ(have_this_part(3, r.en, 4), 1) << r.en;
        if (r.slot < 0) continue;
        flt[3].fail_stat[r.slot] = 6;
        EXPECT_EQ(have_this_part(3, r.en, 4), 0) << r.en << " slot " << r.slot;
    }
    std::memset(flt[3].fail_stat, 0, sizeof flt[3].fail_stat);
    // parts not in the design, and a design value other than 1
    EXPECT_EQ(have_this_part(3, 10, 0), 0);
    EXPECT_EQ(have_this_part(3, 56, 0), 0);
    pln[3].part_eq[45] = 7;
    EXPECT_EQ(have_this_part(3, 45, 0), 1);
    // gear is never lost through a failure slot
    for (int s = 0; s < FLT_FAIL_DIM; ++s) flt[3].fail_stat[s] = 6;
    EXPECT_EQ(have_this_part(3, 52, 0), 1);
    EXPECT_EQ(have_this_part(3, 47, 0), 0);
    // indices outside the tables
    EXPECT_EQ(have_this_part(3, 57, 0), 0);
    EXPECT_EQ(have_this_part(3, -1, 0), 0);
    EXPECT_EQ(have_this_part(8, 36, 0), 0);
    EXPECT_EQ(have_this_part(-1, 36, 0), 0);
}

TEST(Parts, SearchKindsOfThrustPoints)
{
    fresh(1);
    acft_struct& a = pln[1];
    // engines 0, 1 piston, 2 jet, 3 second jet type, 4 rocket, 5 rocket on blade tips;
    // six engines, seven thrust points
    a.num_engines = 6;
    a.num_thrustpoints = 7;
    const int types[8] = {0, 2, 4, 5, 6, 7, 0, 0};
    for (int e = 0; e < 8; ++e) a.en_type[e] = types[e];
    struct row {
        int ac_type, en;
        int want[6];  // search 0..5
    };
    const row table[] = {
        {0, 0, {1, 1, 0, 1, 1, 0}},
        {0, 1, {1, 1, 0, 1, 1, 0}},
        {0, 2, {1, 0, 1, 1, 0, 0}},
        {0, 3, {1, 0, 1, 1, 0, 0}},
        {0, 4, {1, 0, 0, 1, 0, 0}},
        {0, 5, {1, 1, 0, 1, 1, 0}},
        {0, 6, {0, 0, 0, 1, 1, 0}},  // a thrust point without an engine
        {0, 7, {0, 0, 0, 0, 0, 0}},
        // helicopters and autogyros: every thrust point carries a rotor
        {1, 2, {1, 0, 1, 1, 1, 0}},
        {2, 4, {1, 0, 0, 1, 1, 0}},
        {1, 7, {0, 0, 0, 0, 0, 0}},
        {3, 0, {1, 1, 0, 1, 0, 0}},  // an unknown kind has no propellers
    };
    for (const row& r : table) {
        a.ac_type = r.ac_type;
        for (int s = 0; s < 6; ++s) EXPECT_EQ(have_this_part(1, r.en, s), r.want[s]) << r.ac_type << " " << r.en << " " << s;
    }
    // search 4 goes by the kind of the aircraft asked about
    a.ac_type = 1;
    a.num_thrustpoints = 2;
    pln[0].ac_type = 0;
    EXPECT_EQ(have_this_part(1, 0, 4), 1);
    EXPECT_EQ(have_this_part(1, 1, 4), 1);
    EXPECT_EQ(have_this_part(1, 2, 4), 0);
}

TEST(Parts, WeaponsOnTheBodySlots)
{
    fresh(4);
    wpn[4][0].type = 1;
    wpn[4][23].type = 3;
    wpn[4][24].type = 2;  // the weapon under edit is never reported
    EXPECT_EQ(have_this_wepn(4, 8), 1);
    EXPECT_EQ(have_this_wepn(4, 9), 0);
    EXPECT_EQ(have_this_wepn(4, 31), 1);
    EXPECT_EQ(have_this_wepn(4, 32), 0);
    EXPECT_EQ(have_this_wepn(4, 7), 0);
    EXPECT_EQ(have_this_wepn(4, -5), 0);
    EXPECT_EQ(have_this_wepn(8, 8), 0);
}

TEST(Parts, SideOfAPart)
{
    fresh(5);
    acft_struct& a = pln[5];
    a.Xarm[0] = 0;
    a.Xarm[1] = -0.005f;
    a.Xarm[2] = -0.02f;
    a.Xarm[3] = 3;
    a.Xarm[20] = -1;
    a.Xarm[35] = -0.011f;
    a.Xarm[36] = -5;  // a body off to the left still counts as centre
    a.Xarm[18] = -5;
    struct row {
        int en;
        float want;
    };
    const row table[] = {{0, 1}, {1, 1}, {2, -1}, {3, 1}, {20, -1}, {35, -1}, {8, -1}, {9, 1},
                         {16, -1}, {17, 1}, {18, 1}, {19, 1}, {36, 1}, {56, 1}, {57, 1}, {-1, 1}};
    for (const row& r : table) EXPECT_EQ(lat_sign(5, r.en), r.want) << r.en;
}

TEST(Parts, PointsAlongABlade)
{
    fresh(6);
    acft_struct& a = pln[6];
    a.els[0] = 10;
    a.element_len[0] = 0.2f;
    // no sweep: 2.5 elements out
    EXPECT_NEAR(get_el_base_loc(6, 0, 2.5f, 'X'), 0.5f, 1e-6);
    EXPECT_EQ(get_el_base_loc(6, 0, 2.5f, 'Y'), 0.0f);
    EXPECT_NEAR(get_el_base_loc(6, 0, 2.5f, 'Z'), 0.0f, 1e-6);
    // never past the blade's last element, nothing inboard of the hub
    EXPECT_NEAR(get_el_base_loc(6, 0, 14.0f, 'X'), 2.0f, 1e-5);
    EXPECT_NEAR(get_el_base_loc(6, 0, 1e30f, 'X'), 2.0f, 1e-5);
    EXPECT_EQ(get_el_base_loc(6, 0, -1.5f, 'X'), 0.0f);
    EXPECT_EQ(get_el_base_loc(6, 0, NAN, 'X'), 0.0f);
    a.els[0] = 4;
    EXPECT_NEAR(get_el_base_loc(6, 0, 7.0f, 'X'), 0.8f, 1e-6);
    a.els[0] = 0;
    EXPECT_EQ(get_el_base_loc(6, 0, 3.0f, 'X'), 0.0f);
    a.els[0] = 55;  // a count beyond the element table reads ten elements
    EXPECT_NEAR(get_el_base_loc(6, 0, 30.0f, 'X'), 2.0f, 1e-5);

    // each element along its own sweep: the first two straight, the rest at 90
    a.els[0] = 10;
    for (int i = 2; i < 10; ++i) a.bladesweep[0][i] = 90;
    EXPECT_NEAR(get_el_base_loc(6, 0, 3.5f, 'X'), 0.4f, 1e-5);
    EXPECT_NEAR(get_el_base_loc(6, 0, 3.5f, 'Z'), 0.3f, 1e-5);
}

TEST(Parts, PointsAlongAWing)
{
    fresh(7);
    acft_struct& a = pln[7];
    const int left = 8, right = 9;
    for (int en : {left, right, 18}) {
        a.Xarm[en] = en == left ? -0.5f : 0.5f;
        a.Yarm[en] = -0.3f;
        a.Zarm[en] = 1.0f;
        a.element_len[en] = 1.5f;
    }
    a.dihednow[left] = a.dihednow[right] = 6;
    a.sweepnow[left] = a.sweepnow[right] = 20;
    a.dihednow[18] = 90;  // the fin stands straight up
    const double d = 6 * con.degtorad, s = 20 * con.degtorad;
    const double out = 2.0 * 1.5;  // two elements out
    EXPECT_NEAR(get_el_base_loc(7, right, 2, 'X'), 0.5 + out * std::cos(s) * std::cos(d), 1e-5);
    EXPECT_NEAR(get_el_base_loc(7, left, 2, 'X'), -0.5 - out * std::cos(s) * std::cos(d), 1e-5);
    EXPECT_NEAR(get_el_base_loc(7, left, 2, 'Y'), -0.3 + out * std::cos(s) * std::sin(d), 1e-5);
    EXPECT_NEAR(get_el_base_loc(7, left, 2, 'Z'), 1.0 + out * std::sin(s), 1e-5);
    EXPECT_NEAR(get_el_base_loc(7, 18, 2, 'Y'), -0.3 + 3.0, 1e-5);
    EXPECT_NEAR(get_el_base_loc(7, 18, 2, 'X'), 0.5, 1e-5);

    // a tilting wing: its roll tilt lowers one side's dihedral and raises the other's
    flt[7].wing_tilt_roll = 6;
    EXPECT_NEAR(get_el_base_loc(7, right, 2, 'Y'), -0.3, 1e-5);
    EXPECT_NEAR(get_el_base_loc(7, left, 2, 'Y'), -0.3 + out * std::cos(s) * std::sin(2 * d), 1e-5);
    flt[7].wing_tilt_roll = 0;
    EXPECT_EQ(get_el_base_loc(7, 57, 2, 'X'), 0.0f);
    EXPECT_EQ(get_el_base_loc(-1, 8, 2, 'X'), 0.0f);
}

TEST(Parts, GearContactPointAtRest)
{
    fresh(0);
    acft_struct& a = pln[0];
    struct row {
        float lat, lon, len, statdef, deploy;
        float x, y, z;  // relative to the arm
    };
    const row table[] = {
        {0, 0, 1.2f, 0, 1, 0, -1.2f, 0},                       // a vertical leg
        {0, 0, 1.2f, 0.1f, 1, 0, -1.3f, 0},                    // static deflection when down
        {0, 0, 1.2f, 0.1f, 0.5f, 0, -1.25f, 0},                // half of it half down
        {30, 0, 2, 0, 0, 1, -1.7320508f, 0},                   // splayed to the right
        {0, 30, 2, 0, 0, 0, -1.7320508f, -1},                  // raked forward: the wheel moves ahead
        {30, 30, 2, 0, 0, 0.8660254f, -1.5f, -1},
    };
    for (const row& r : table) {
        a.Xarm[53] = 0.4f;
        a.Yarm[53] = -0.2f;
        a.Zarm[53] = 3;
        a.gear_latN[53] = r.lat;
        a.gear_lonN[53] = r.lon;
        a.gear_leglen[53] = r.len;
        a.gearstatdef[53] = r.statdef;
        a.gear_deploy[53] = r.deploy;
        EXPECT_NEAR(ret_gear_xnodef(0, 53), 0.4f + r.x, 1e-5) << r.lat << " " << r.lon;
        EXPECT_NEAR(ret_gear_ynodef(0, 53), -0.2f + r.y, 1e-5) << r.lat << " " << r.lon;
        EXPECT_NEAR(ret_gear_znodef(0, 53), 3 + r.z, 1e-5) << r.lat << " " << r.lon;
    }
    EXPECT_EQ(ret_gear_ynodef(0, 57), 0.0f);
    EXPECT_EQ(ret_gear_znodef(9, 53), 0.0f);
}

TEST(Parts, BodyMeshDimensions)
{
    fresh(1);
    pln[1].els[3] = 10;
    pln[1].els[30] = 3;
    pln[1].els[12] = 0;
    pln[1].els[20] = 40;  // a count beyond the table: the mesh still fits its 20 stations
    struct row {
        int en, is_wpn, s, r;
    };
    const row table[] = {{3, 0, 20, 14}, {30, 0, 6, 14}, {12, 0, 0, 14}, {20, 0, 20, 14}, {36, 0, 12, 18},
                         {46, 0, 12, 18}, {47, 0, 8, 10}, {51, 0, 8, 10}, {52, 0, 0, 0},  {56, 0, 0, 0},
                         {8, 1, 12, 18},  {31, 7, 12, 18}, {57, 0, 0, 0},  {-1, 0, 0, 0}};
    for (const row& r : table) {
        EXPECT_EQ(f_body_s_DIM(1, r.en, r.is_wpn), r.s) << r.en;
        EXPECT_EQ(f_body_r_DIM(r.en, r.is_wpn), r.r) << r.en;
        EXPECT_LE(f_body_s_DIM(1, r.en, r.is_wpn), ACF_STATION_DIM);
        EXPECT_LE(f_body_r_DIM(r.en, r.is_wpn), ACF_POINT_DIM);
    }
}
