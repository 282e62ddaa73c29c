// Aircraft snapshots: the packed record of a known state against a golden
// file worked out by hand, the round trips of the digit groups, replay
// interpolation, network steering, region re-basing and the checks on
// records from the network.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "KQ_GEO.h"
#include "KQ_NET.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "SIM_MAIN.h"
#include "testkit.h"

namespace {

void clear_state()
{
    if (!xer.is_open()) MACIBM_open_streams();
    init_con_constants();
    std::memset(static_cast<void*>(pln), 0, sizeof pln);
    std::memset(static_cast<void*>(flt), 0, sizeof flt);
    std::memset(static_cast<void*>(&env), 0, sizeof env);
    std::memset(static_cast<void*>(&nav), 0, sizeof nav);
    std::memset(static_cast<void*>(&net), 0, sizeof net);
    mnw.net_time = 0.0f;
    mnw.top_win = 0;
    mnw.planet = 0;
}

// The state whose record tests/fixtures/snap_golden.bin holds.
void fixture_state()
{
    clear_state();
    mnw.net_time = 123.5f;
    env.lat_ref = 34.0f;
    env.lon_ref = -118.0f;
    flit_struct& f = flt[0];
    f.onground_any = 1;
    f.ENGN_running[0] = f.ENGN_running[1] = 1;
    f.ENGN_aburning[1] = 1;
    f.nav_lite = f.lan_lite = 1;
    f.sbrkrqst = 0.5f;
    f.FC_ptch = 0.5f;
    f.FC_roll = -0.25f;
    f.FC_hdng = 0.0f;
    f.flaprat = 0.5f;
    f.swdi = 0.0f;
    f.elv_trim = -0.5f;
    f.m_jettison = 42.7f;
    f.nosewheel_steer = -12.5f;
    pln[0].vertcant[0] = 10.6f;
    pln[0].sidecant[0] = -5.2f;
    pln[0].sidecant[1] = 3.0f;
    f.cyclic_elev_disc_tilt[0] = -2.9f;
    f.cyclic_ailn_disc_tilt[0] = 1.0f;
    f.tire_locked[52] = 1;
    pln[0].gear_deploy[52] = 1.0f;
    pln[0].gear_def[52] = 0.25f;
    pln[0].gear_deploy[53] = 1.0f;
    pln[0].gear_def[53] = 0.125f;
    f.v_ind = 123.9f;
    f.nosewheel_speed = 35.0f;
    f.turnrate_roll = 0.0f;
    f.slip = 15.0f;
    nav.rad_freq[0] = 11030;
    nav.rad_freq[1] = 10850;
    nav.rad_freq[2] = 382;
    nav.rad_freq[3] = 520;
    f.x = 1000.5f;
    f.y = 250.25f;
    f.z = -3000.75f;
    f.vx = 50.0f;
    f.vy = -2.5f;
    f.vz = 10.0f;
    f.the = 5.0f;
    f.psi = 270.5f;
    f.phi = -10.0f;
    env.boat_x[0] = 500.0f;
    env.boat_z[0] = -600.0f;
    env.boat_x[1] = 700.5f;
    env.boat_z[1] = -800.25f;
    env.boat_psi[0] = 45.5f;
    env.boat_psi[1] = 359.5f;
    f.ENGN_thro[0] = 0.75f;
    f.POINT_tacrad[0] = 250.5f;
    f.ENGN_thro[1] = 1.0f;
    f.POINT_tacrad[1] = 1200.0f;
    f.fail_stat[43] = 6;
    f.DVinc[0] = 12.5f;
    f.DVinc[1] = -6000.0f;
}

snap_struct saved(int32_t p = 0)
{
    snap_struct s;
    std::memset(&s, 0xAB, sizeof s);  // every field must be written
    snap_save(&s, p);
    return s;
}

}  // namespace

TEST(Snapshot, PackedRecordEqualsTheGoldenFile)
{
    fixture_state();
    const snap_struct s = saved();
    const std::vector<unsigned char> golden = testkit::read_file(QUENMARK_TEST_SOURCE "fixtures/snap_golden.bin");
    ASSERT_EQ(golden.size(), sizeof s);
    const unsigned char* b = reinterpret_cast<const unsigned char*>(&s);
    for (size_t k = 0; k < sizeof s; ++k) EXPECT_EQ(b[k], golden[k]) << "byte " << k;
}

TEST(Snapshot, GoldenRecordRestoresTheFixtureState)
{
    fixture_state();
    snap_struct s;
    const std::vector<unsigned char> golden = testkit::read_file(QUENMARK_TEST_SOURCE "fixtures/snap_golden.bin");
    ASSERT_EQ(golden.size(), sizeof s);
    std::memcpy(&s, golden.data(), sizeof s);
    clear_state();
    env.lat_ref = 34.0f;
    env.lon_ref = -118.0f;
    snap_recall(s, s, 0.3f, 4, 0);
    const flit_struct& f = flt[0];
    EXPECT_FLOAT_EQ(mnw.net_time, 123.5f);
    EXPECT_EQ(f.onground_any, 1);
    EXPECT_EQ(f.smoking, 0);
    EXPECT_EQ(f.ENGN_running[0] + f.ENGN_running[1] + f.ENGN_running[2], 2);
    EXPECT_EQ(f.ENGN_aburning[1], 1);
    EXPECT_EQ(f.ENGN_aburning[0], 0);
    EXPECT_EQ(f.nav_lite + f.lan_lite + f.bea_lite + f.str_lite, 2);
    EXPECT_FLOAT_EQ(f.sbrkrqst, 1.0f);
    EXPECT_FLOAT_EQ(f.FC_ptch, 0.5f);
    EXPECT_NEAR(f.FC_roll, -0.26f, 1e-6);
    EXPECT_FLOAT_EQ(f.elv_trim, -0.5f);
    EXPECT_FLOAT_EQ(f.m_jettison, 42.0f);
    EXPECT_FLOAT_EQ(f.nosewheel_steer, -13.0f);
    EXPECT_FLOAT_EQ(pln[0].vertcant[0], 10.0f);
    EXPECT_FLOAT_EQ(pln[0].sidecant[0], 355.0f);  // not wrapped after the interpolation
    EXPECT_FLOAT_EQ(pln[0].vertcant[5], 10.0f);   // engines 2 to 7 follow engine 0
    EXPECT_FLOAT_EQ(f.cyclic_elev_disc_tilt[0], -2.0f);
    EXPECT_EQ(f.tire_locked[52], 1);
    EXPECT_FLOAT_EQ(pln[0].gear_deploy[52], 1.0f);
    EXPECT_FLOAT_EQ(pln[0].gear_def[53], 0.125f);
    EXPECT_FLOAT_EQ(f.v_ind, 123.0f);
    EXPECT_FLOAT_EQ(f.nosewheel_speed, 30.0f);
    EXPECT_FLOAT_EQ(f.slip, 15.0f);
    EXPECT_EQ(nav.rad_freq[0], 11030);
    EXPECT_EQ(nav.rad_freq[3], 520);
    EXPECT_FLOAT_EQ(f.x, 1000.5f);
    EXPECT_FLOAT_EQ(f.psi, 270.5f);
    EXPECT_FLOAT_EQ(env.boat_psi[1], 359.5f);
    EXPECT_FLOAT_EQ(f.ENGN_thro[0], 0.75f);
    EXPECT_FLOAT_EQ(f.POINT_tacrad[0], 250.5f);
    // a rotation speed above 500 keeps its throttle
    EXPECT_FLOAT_EQ(f.ENGN_thro[1], 1.0f);
    EXPECT_NEAR(f.ENGN_tacrad[1], 999.9f, 0.01f);
    EXPECT_EQ(f.fail_stat[43], 6);
    EXPECT_FLOAT_EQ(f.DVinc[0], 12.0f);
    EXPECT_FLOAT_EQ(f.DVinc[1], -5000.0f);
}

TEST(Snapshot, DigitGroupsRoundTrip)
{
    struct row {
        const char* what;
        void (*set)(float v);
        float (*get)();
        float in, out;
    };
    const row rows[] = {
        {"pitch -1", [](float v) { flt[0].FC_ptch = v; }, [] { return flt[0].FC_ptch; }, -1.0f, -1.0f},
        {"pitch +1", [](float v) { flt[0].FC_ptch = v; }, [] { return flt[0].FC_ptch; }, 1.0f, 0.98f},
        {"roll +1", [](float v) { flt[0].FC_roll = v; }, [] { return flt[0].FC_roll; }, 1.0f, 0.98f},
        {"yaw -1", [](float v) { flt[0].FC_hdng = v; }, [] { return flt[0].FC_hdng; }, -1.0f, -1.0f},
        {"flaps 1", [](float v) { flt[0].flaprat = v; }, [] { return flt[0].flaprat; }, 1.0f, 0.98f},
        {"flaps 0", [](float v) { flt[0].flaprat = v; }, [] { return flt[0].flaprat; }, 0.0f, 0.0f},
        {"nosewheel speed 95", [](float v) { flt[0].nosewheel_speed = v; }, [] { return flt[0].nosewheel_speed; }, 95.0f, 90.0f},
        {"airspeed 1500", [](float v) { flt[0].v_ind = v; }, [] { return flt[0].v_ind; }, 1500.0f, 999.0f},
        {"jettison 5000", [](float v) { flt[0].m_jettison = v; }, [] { return flt[0].m_jettison; }, 5000.0f, 99.0f},
        {"turn rate -55", [](float v) { flt[0].turnrate_roll = v; }, [] { return flt[0].turnrate_roll; }, -55.0f, -55.0f},
        {"turn rate 99", [](float v) { flt[0].turnrate_roll = v; }, [] { return flt[0].turnrate_roll; }, 99.0f, 55.0f},
        {"slip -40", [](float v) { flt[0].slip = v; }, [] { return flt[0].slip; }, -40.0f, -15.0f},
        {"cant -1", [](float v) { pln[0].vertcant[0] = v; }, [] { return pln[0].vertcant[0]; }, -1.0f, 359.0f},
        {"tilt -1", [](float v) { flt[0].cyclic_ailn_disc_tilt[1] = v; }, [] { return flt[0].cyclic_ailn_disc_tilt[1]; }, -1.0f, -1.0f},
    };
    for (const row& r : rows) {
        clear_state();
        r.set(r.in);
        const snap_struct s = saved();
        clear_state();
        snap_recall(s, s, 0.0f, 4, 0);
        EXPECT_NEAR(r.get(), r.out, 1e-5) << r.what;
    }
    // the nosewheel speed never reaches the airspeed digits
    clear_state();
    flt[0].nosewheel_speed = 95.0f;
    flt[0].v_ind = 120.0f;
    const snap_struct s = saved();
    snap_recall(s, s, 0.0f, 4, 0);
    EXPECT_FLOAT_EQ(flt[0].v_ind, 120.0f);
}

TEST(Snapshot, ReplayInterpolatesAcrossTheShortWay)
{
    struct row {
        const char* what;
        float a, b;       // value in record a and b
        int field;        // 6 pitch, 7 heading, 0 carrier heading
        float expected;   // at rat 0.5
    };
    const row rows[] = {
        {"heading 350 to 20", 350.0f, 20.0f, 7, 5.0f},
        {"pitch 170 to -170", 170.0f, -170.0f, 6, 180.0f},
        {"carrier 359.9 to 0.1", 359.9f, 0.1f, 0, 180.0f},  // ship headings go the long way
    };
    for (const row& r : rows) {
        clear_state();
        snap_struct a = saved(), b = saved();
        if (r.field == 0) {
            env.boat_psi[0] = r.a;
            a = saved();
            env.boat_psi[0] = r.b;
            b = saved();
        } else {
            a.pln_loc[r.field] = r.a;
            b.pln_loc[r.field] = r.b;
        }
        snap_recall(a, b, 0.5f, 4, 0);
        const float got = r.field == 6 ? flt[0].the : r.field == 7 ? flt[0].psi : env.boat_psi[0];
        EXPECT_NEAR(got, r.expected, 0.06f) << r.what;
    }
    // identical records give that record whatever the fraction
    fixture_state();
    const snap_struct s = saved();
    flit_struct at_a;
    for (float rat : {0.0f, 0.37f, 1.0f}) {
        clear_state();
        env.lat_ref = 34.0f;
        env.lon_ref = -118.0f;
        snap_recall(s, s, rat, 4, 0);
        if (rat == 0.0f) at_a = flt[0];
        EXPECT_EQ(std::memcmp(&flt[0], &at_a, sizeof at_a), 0) << rat;
        EXPECT_FLOAT_EQ(flt[0].z, -3000.75f) << rat;
    }
    // position and time interpolate straight
    clear_state();
    snap_struct a = saved(), b = saved();
    a.net_time = 10.0f;
    b.net_time = 10.1f;
    a.pln_loc[0] = 100.0f;
    b.pln_loc[0] = 110.0f;
    snap_recall(a, b, 0.25f, 4, 0);
    EXPECT_FLOAT_EQ(flt[0].x, 102.5f);
    EXPECT_NEAR(mnw.net_time, 10.025f, 1e-5);
}

TEST(Snapshot, NetworkRecordSteersOtherAircraftAndMovesTheUsers)
{
    clear_state();
    flt[3].x = 200.0f;
    flt[3].z = -50.0f;
    flt[3].psi = 90.0f;
    snap_struct s = saved(3);
    s.pln_loc[0] = 210.0f;  // 10 m east of aircraft 3
    s.pln_loc[3] = 40.0f;   // its own speed east
    s.pln_loc[7] = 100.0f;
    s.net_time = 20.0f;
    mnw.net_time = 10.0f;
    snap_recall(s, s, 0.0f, 5, 3);
    EXPECT_FLOAT_EQ(flt[3].vx, 45.0f);
    EXPECT_FLOAT_EQ(flt[3].x, 200.0f);  // not moved
    EXPECT_FLOAT_EQ(flt[3].R, 5.0f);
    EXPECT_FLOAT_EQ(flt[3].psi, 90.0f);
    EXPECT_FLOAT_EQ(mnw.net_time, 10.1f);

    // the user's aircraft on a following station is put where the record says
    snap_recall(s, s, 0.0f, 5, 0);
    EXPECT_FLOAT_EQ(flt[0].x, 210.0f);
    EXPECT_FLOAT_EQ(flt[0].psi, 100.0f);
    EXPECT_FLOAT_EQ(mnw.net_time, 20.0f);
    EXPECT_FLOAT_EQ(flt[0].vx, 0.0f);  // speeds left alone

    // ships are pulled toward the received position
    env.boat_x[0] = 0.0f;
    s.boat_xz[0] = 100.0f;
    snap_recall(s, s, 0.0f, 5, 2);
    EXPECT_FLOAT_EQ(env.boat_vx[0], 10.0f);
    EXPECT_FLOAT_EQ(env.boat_x[0], 0.0f);
}

// A record's place, speeds and attitude are held to their physical ranges
// before they move an aircraft: no farther than the parked slots (where a
// parked slot's record and this station's parked slot agree, nothing
// moves), not below the deepest trench, a heading that wraps into 0..360; a
// replay record (not checked for finite numbers) puts no number that is not
// one.
TEST(Snapshot, PlacesSpeedsAndAnglesOfARecordAreHeld)
{
    clear_state();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    snap_struct s = saved();
    s.pln_loc[0] = 1e30f;
    s.pln_loc[1] = -1e30f;
    s.pln_loc[2] = -3e30f;
    s.pln_loc[7] = 1e30f;
    snap_recall(s, s, 0.0f, 5, 0);
    const flit_struct& f = flt[0];
    EXPECT_EQ(f.x, SIM_PARKED_XZ);
    EXPECT_EQ(f.z, -SIM_PARKED_XZ);
    EXPECT_GE(f.y, -11000.0f);
    EXPECT_TRUE(f.psi >= 0.0f && f.psi <= 360.0f) << f.psi;

    // a parked slot and a parked ship of the peer where ours are parked: still
    flt[3].x = flt[3].z = SIM_PARKED_XZ;
    env.boat_x[1] = env.boat_z[1] = -9.9e9f;
    s = saved(3);
    snap_recall(s, s, 0.0f, 5, 3);
    EXPECT_EQ(flt[3].vx, 0.0f);
    EXPECT_EQ(flt[3].vz, 0.0f);
    EXPECT_EQ(env.boat_vx[1], 0.0f);
    EXPECT_EQ(env.boat_vz[1], 0.0f);

    s = saved();
    s.pln_loc[0] = nan;
    s.pln_loc[4] = nan;
    s.pln_loc[8] = nan;
    snap_recall(s, s, 0.5f, 4, 0);
    EXPECT_TRUE(std::isfinite(f.x) && std::isfinite(f.vy) && std::isfinite(f.phi));
}

TEST(Snapshot, RecordFromAnotherRegionLandsInTheCurrentFrame)
{
    clear_state();
    env.lat_ref = 34.0f;
    env.lon_ref = -118.0f;
    flt[0].x = 1500.0f;
    flt[0].y = 300.0f;
    flt[0].z = -2500.0f;
    float lat, lon, ele;
    latlonel_with_xyz(&lat, &lon, &ele, flt[0].x, flt[0].y, flt[0].z);
    const snap_struct s = saved();
    EXPECT_EQ(s.latlonrefcode, 2341118);

    // this station's region is one degree further north and east
    clear_state();
    env.lat_ref = 35.0f;
    env.lon_ref = -117.0f;
    float ex, ey, ez;
    xyz_with_latlonel(&ex, &ey, &ez, lat, lon, ele);
    snap_recall(s, s, 0.0f, 4, 0);
    EXPECT_NEAR(flt[0].x, ex, 1.0f);
    EXPECT_NEAR(flt[0].y, ey, 1.0f);
    EXPECT_NEAR(flt[0].z, ez, 1.0f);
    EXPECT_GT(flt[0].z, 100000.0f);  // a degree south of the new reference
    EXPECT_EQ(env.lat_ref, 35.0f);
}

TEST(Snapshot, NetworkRecordsAreCheckedBeforeUse)
{
    clear_state();
    flt[2].x = 7.0f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (int field = 0; field < 4; ++field) {
        snap_struct s = saved(2);
        if (field == 0) s.net_time = nan;
        if (field == 1) s.pln_loc[3] = inf;
        if (field == 2) s.boat_xz[2] = -inf;
        if (field == 3) s.thro_omega[7] = nan;
        s.pln_loc[0] = 99.0f;
        s.int_sit = 2;
        snap_recall(s, s, 0.0f, 5, 2);
        EXPECT_EQ(flt[2].smoking, 0) << field;
        EXPECT_FLOAT_EQ(flt[2].vx, 0.0f) << field;
        EXPECT_EQ(testkit::log_tail(1)[0], "A network snapshot holding a number that is not finite was dropped!");
    }

    // failure states stay within 0..6; only the 23 flags count
    snap_struct s = saved(2);
    s.fail_dv[0] = 9 * 10000 + 5000;
    s.fail_dv[1] = -3 * 10000;
    s.int_sit = (1 << 23) | (1 << 24) | 1;
    snap_recall(s, s, 0.0f, 5, 2);
    EXPECT_EQ(flt[2].fail_stat[43], 6);
    EXPECT_EQ(flt[2].fail_stat[44], 0);
    EXPECT_EQ(flt[2].onground_any, 1);
    EXPECT_FLOAT_EQ(flt[2].sbrkrqst, 0.0f);
    EXPECT_EQ(flt[2].str_lite, 0);

    // the instructor's console keeps its own failures; failure pages keep theirs
    net.use_ip[9] = 1;
    s.fail_dv[0] = 3 * 10000 + 5000;
    snap_recall(s, s, 0.0f, 5, 2);
    EXPECT_EQ(flt[2].fail_stat[43], 6);
    net.use_ip[9] = 0;
    mnw.top_win = 19;
    snap_recall(s, s, 0.0f, 5, 2);
    EXPECT_EQ(flt[2].fail_stat[43], 6);
    mnw.top_win = 0;
    snap_recall(s, s, 0.0f, 5, 2);
    EXPECT_EQ(flt[2].fail_stat[43], 3);
}

// Values from outside (a serial console, a data-input packet, a peer's
// record, a plugin) far past their fields, or not numbers: the record
// saturates each field at its bound instead of overflowing or converting a
// value no int holds (the sanitizer build stops on either).
TEST(Snapshot, OutsideValuesAreBoundedInTheRecord)
{
    struct bad {
        const char* what;
        std::function<void()> set;
        std::function<void(const snap_struct&)> check;
    };
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const bad cases[] = {
        {"frequency 2e9", [] { nav.rad_freq[0] = 2000000000; },
         [](const snap_struct& s) { EXPECT_EQ(s.radio[0], 2000000000 + 382); }},
        {"frequency -2e9", [] { nav.rad_freq[1] = -2000000000; nav.rad_freq[3] = 5000; },
         [](const snap_struct& s) { EXPECT_EQ(s.radio[1], 999); }},
        {"throttle 1e30", [] { flt[0].ENGN_thro[0] = 1e30f; },
         [](const snap_struct& s) { EXPECT_FLOAT_EQ(s.thro_omega[0], 999000.0f + 250.5f); }},
        {"throttle inf", [inf] { flt[0].ENGN_thro[0] = inf; },
         [](const snap_struct& s) { EXPECT_FLOAT_EQ(s.thro_omega[0], 999000.0f + 250.5f); }},
        {"throttle NaN", [nan] { flt[0].ENGN_thro[0] = nan; },
         [](const snap_struct& s) { EXPECT_FLOAT_EQ(s.thro_omega[0], 250.5f); }},
        {"throttle -1e30", [] { flt[0].ENGN_thro[1] = -1e30f; },
         [](const snap_struct& s) { EXPECT_FLOAT_EQ(s.thro_omega[1], 999.9f); }},
        // engine 0 has failure state 6: 6 x 10000 plus the speed group
        {"speed change NaN", [nan] { flt[0].DVinc[0] = nan; },
         [](const snap_struct& s) { EXPECT_EQ(s.fail_dv[0], 60000); }},
        {"speed change 1e30", [] { flt[0].DVinc[0] = 1e30f; },
         [](const snap_struct& s) { EXPECT_EQ(s.fail_dv[0], 69999); }},
        {"speed change -inf", [inf] { flt[0].DVinc[1] = -inf; },
         [](const snap_struct& s) { EXPECT_EQ(s.fail_dv[1], 0); }},
        // gear 52 is locked (1e9), deployed and deflected 0.25 m (250)
        {"gear deployment 1e30", [] { pln[0].gear_deploy[52] = 1e30f; },
         [](const snap_struct& s) { EXPECT_EQ(s.gear_sit[0], 1000000000 + 999000000 + 250); }},
        {"gear deflection NaN", [nan] { pln[0].gear_def[52] = nan; },
         [](const snap_struct& s) { EXPECT_EQ(s.gear_sit[0], 1000000000 + 100000000); }},
        {"gear deflection -1e30", [] { pln[0].gear_def[53] = -1e30f; },
         [](const snap_struct& s) { EXPECT_EQ(s.gear_sit[1], 100000000); }},
        // the region is 34 N, 118 W: sLat 2, sLon 1
        {"region latitude 1e30", [] { env.lat_ref = 1e30f; },
         [](const snap_struct& s) { EXPECT_EQ(s.latlonrefcode, 2000000 + 900000 + 1000 + 118); }},
        {"region latitude NaN", [nan] { env.lat_ref = nan; },
         [](const snap_struct& s) { EXPECT_EQ(s.latlonrefcode, 1000000 + 1000 + 118); }},
        {"region longitude -1e30", [] { env.lon_ref = -1e30f; },
         [](const snap_struct& s) { EXPECT_EQ(s.latlonrefcode, 2000000 + 340000 + 1000 + 180); }},
    };
    for (const bad& b : cases) {
        SCOPED_TRACE(b.what);
        fixture_state();
        b.set();
        b.check(saved());
    }
}

// A peer's record with a throttle of 4e24 (finite, so it passes the finite
// check) gives a throttle within the record's range, and saving the state
// again stays within its fields.
TEST(Snapshot, PeerThrottleFarOutOfRangeIsBounded)
{
    fixture_state();
    snap_struct s = saved(1);
    s.thro_omega[0] = 4e24f;
    s.thro_omega[1] = -4e24f;
    snap_recall(s, s, 0.0f, 2, 1);
    EXPECT_GE(flt[1].ENGN_thro[0], 0.0f);
    EXPECT_LE(flt[1].ENGN_thro[0], 9.99f);
    EXPECT_GE(flt[1].ENGN_thro[1], 0.0f);
    const snap_struct again = saved(1);
    EXPECT_LE(again.thro_omega[0], 999999.9f);
    EXPECT_GE(again.thro_omega[1], 0.0f);
}
