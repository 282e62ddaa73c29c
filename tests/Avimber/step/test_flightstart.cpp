// Placing an aircraft and starting a flight: init_flt_p's clean flying state,
// and init_flt_0's runway, ramp and final-approach starts at the data kit's
// KSBD with the trainer, the switches by start kind, the replay ring, the
// call sign, and starts with bad airport indices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "FLTCALC.h"
#include "GENWRLD.h"
#include "INITNAV.h"
#include "INITPLN.h"
#include "KQ_FILE.h"
#include "KQ_GEO.h"
#include "KQ_MATH_FUN.h"
#include "KQ_NET.h"
#include "KQ_STR_FUN.h"
#include "KQ_TERRAIN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "MENUS.h"
#include "testkit.h"

namespace fs = std::filesystem;
using testkit::here;

namespace {

constexpr float k_pi = 3.14159265358979f;
constexpr float k_field_m = 1159.0f * 0.3048f;  // KSBD elevation
constexpr float k_rwy_len = 3048.0f;            // runway 06/24
constexpr float k_rwy_hdg = 58.0f;              // runway 06, true

// ------------------------------------------------------------ init_flt_p

// A region of 2 x 4 km on Earth, its grid of 450 x 400 cells.
void small_region()
{
    init_con_constants();
    mnw.planet = 0;
    mnw.lox = -1000.0f;
    mnw.hix = 1000.0f;
    mnw.loz = -2000.0f;
    mnw.hiz = 2000.0f;
}

TEST(Placement, InitFltPTable)
{
    small_region();
    atm.spd_snd = 340.0f;
    struct row { float psi, v; int retract; float vx, vz; };
    const row rows[] = {
        {90.0f, 50.0f, 0, 50.0f, 0.0f},
        {180.0f, 50.0f, 1, 0.0f, 50.0f},
        {0.0f, 20.0f, 0, 0.0f, -20.0f},
        {270.0f, 0.0f, 1, 0.0f, 0.0f},
    };
    for (const row& r : rows) {
        std::memset(&flt[3], 0x55, sizeof flt[3]);
        pln[3].gear_retract = r.retract;
        for (int e = 0; e < 8; ++e) pln[3].en_type[e] = e < 4 ? e : 4;  // 0..2 propeller engines
        init_flt_p(3, 2.0f, r.psi, 5.0f, 0.0f, 300.0f, 1000.0f, r.v);
        const flit_struct& f = flt[3];
        EXPECT_NEAR(f.vx, r.vx, 1e-3f) << r.psi;
        EXPECT_EQ(f.vy, 0.0f);
        EXPECT_NEAR(f.vz, r.vz, 1e-3f) << r.psi;
        EXPECT_EQ(f.the, 2.0f);
        EXPECT_EQ(f.phi, 5.0f);
        EXPECT_EQ(f.y, 300.0f);
        EXPECT_EQ(f.v, r.v);
        // (0 + 1000) / 2000 * 449 = 224.5 and (1000 + 2000) / 4000 * 399 = 299.25, truncated
        EXPECT_EQ(f.i, 224);
        EXPECT_EQ(f.j, 299);
        for (int g = 52; g <= 56; ++g) {
            EXPECT_EQ(pln[3].gear_deploy[g], r.retract ? 0.0f : 1.0f) << g;
            EXPECT_EQ(pln[3].gear_def[g], 0.0f);
        }
        for (int e = 0; e < 8; ++e) {
            EXPECT_EQ(f.ENGN_running[e], 1);
            EXPECT_EQ(f.ENGN_thro[e], 1.0f);
            EXPECT_FLOAT_EQ(f.ENGN_tacrad[e], 99.9f);
            EXPECT_FLOAT_EQ(f.POINT_tacrad[e], 99.9f);
            EXPECT_FLOAT_EQ(f.DVinc[e], e < 3 ? 34.0f : 255.0f) << e;
        }
        EXPECT_GE(f.ai_app_mode, 0);
        EXPECT_LE(f.ai_app_mode, 2);
        // everything else is cleared
        EXPECT_EQ(f.m_fuel[0], 0.0f);
        EXPECT_EQ(f.fail_stat[7], 0);
        EXPECT_EQ(f.q[0], 0.0f);
    }
}

// A place that is not a number or lies far outside the region (a flight
// state gone wrong, a parked slot) gives a cell of the grid, the nearest
// (not a number: the first): never a conversion the sanitizer ends the run
// on, nor a cell a region shift cannot add its steps to.
TEST(Placement, InitFltPCellOfAnyPlace)
{
    small_region();
    // the grid's 450 x 400 cells: i 0..449, j 0..399 (1000 m gives 299, as above)
    struct row { float x, z; int32_t i, j; };
    const row rows[] = {
        {std::nanf(""), std::nanf(""), 0, 0},
        {-std::nanf(""), 1000.0f, 0, 299},
        {1.0e30f, -1.0e30f, 449, 0},
        {-9.9e9f, 9.9e9f, 0, 399},
    };
    for (const row& r : rows) {
        init_flt_p(3, 0.0f, 0.0f, 0.0f, r.x, 300.0f, r.z, 50.0f);
        EXPECT_EQ(flt[3].i, r.i) << r.x;
        EXPECT_EQ(flt[3].j, r.j) << r.z;
    }
}

// ------------------------------------------------------------ init_flt_0

// The data kit's world, the trainer in slot 0 and KSBD's runway 06 as the
// start runway; the region around it loaded.
class FlightStart : public ::testing::Test {
protected:
    static int ksbd;
    static acft_struct trainer;

    static void SetUpTestSuite()
    {
        MACIBM_set_paths();
        MACIBM_open_streams();
        mnw.planet = 0;
        init_con_constants();
        std::snprintf(ear_path, sizeof ear_path, "%s", QUENMARK_PROGRAM_FOLDER "Resources/Earth nav data/");
        apt_wrl_max = rwy_wrl_max = nav_wrl_max = fix_wrl_max = -1;
        mnw.mas_max = mnw.obj_max = mnw.pol_max = -1;
        read_aptnavfix_dat();
        for (int a = 0; a <= apt_wrl_max; ++a)
            if (std::strncmp(apt_id[a], "KSBD", 4) == 0) ksbd = a;
        std::snprintf(msc.loc_apt_id, sizeof msc.loc_apt_id, "KSBD");
        get_basic_specs_with_apt_ID();
        load_region(1, "test");

        C_to_C("Aircraft:General Aviation:Quenmark Trainer:Trainer.acf", set.dflt_plane_path);
        C_to_C("Trainer.acf", set.dflt_plane_name);
        std::snprintf(set.plane_path[0], SET_PATH_LEN, "%s",
                      QUENMARK_PROGRAM_FOLDER "Aircraft/General Aviation/Quenmark Trainer/Trainer.acf");
        std::snprintf(set.plane_name[0], SET_PATH_LEN, "%s", "Trainer.acf");
        load_plane(0);
        trainer = pln[0];
    }

    void SetUp() override
    {
        ASSERT_GE(ksbd, 0);
        pln[0] = trainer;
        std::snprintf(set.plane_name[0], SET_PATH_LEN, "%s", "Trainer.acf");
        msc.loc_apt_wrl = ksbd;
        msc.loc_rwy_wrl = apt_lo_ind[ksbd];
        msc.loc_rwy_end = 0;
        std::snprintf(msc.loc_apt_id, sizeof msc.loc_apt_id, "KSBD");
        set.start_running = 1;
        mnw.planet = 0;
    }

    // Local position of KSBD's runway centre at the field's elevation.
    static void centre(float* x, float* y, float* z)
    {
        const int r = apt_lo_ind[ksbd];
        xyz_with_latlonel(x, y, z, double(rwy_lat[r]), double(rwy_lon[r]), double(k_field_m));
    }
};
int FlightStart::ksbd = -1;
acft_struct FlightStart::trainer;

TEST_F(FlightStart, RunwayStartAndTheReciprocalEnd)
{
    float cx, cy, cz;
    for (int end : {0, 1}) {
        msc.loc_rwy_end = end;
        init_flt_0(208, 201);
        centre(&cx, &cy, &cz);
        const flit_struct& f = flt[0];
        const int r = apt_lo_ind[ksbd];
        const float hd = std::fmod(k_rwy_hdg + (end ? 180.0f : 0.0f), 360.0f) + z_north_os(rwy_lat[r], rwy_lon[r]);
        EXPECT_NEAR(f.psi, hd, 0.01f) << end;
        // 10 m inside the end: half the runway less 10 m back from the centre,
        // pointing at it
        const float dx = cx - f.x, dz = cz - f.z;
        EXPECT_NEAR(std::hypot(dx, dz), k_rwy_len / 2.0f - 10.0f, 1.0f) << end;
        EXPECT_NEAR(dx, std::sin(hd * k_pi / 180.0f) * (k_rwy_len / 2.0f - 10.0f), 1.0f);
        // at the field's elevation where it stands (the local frame is flat,
        // so the runway's end lies metres off the height of its middle), or
        // on the ground where that rises above it
        float gvx, gvy, gvz;
        int gi = 0, gj = 0;
        const float ground = find_local_y(f.x, f.z, &gvx, &gvy, &gvz, &gi, &gj, 0, "test");
        float lat, lon, ele, ex, ey, ez;
        latlonel_with_xyz(&lat, &lon, &ele, double(f.x), double(f.y), double(f.z));
        xyz_with_latlonel(&ex, &ey, &ez, double(lat), double(lon), double(k_field_m));
        EXPECT_NEAR(f.y, std::max(ey, ground) + trainer.h_eqlbm, 0.1f) << end;
        if (end == 0) {
            EXPECT_NEAR(f.h, k_field_m + trainer.h_eqlbm, 0.1f);
        }
        EXPECT_EQ(f.v, 0.0f);
        EXPECT_EQ(f.the, trainer.the_eqlbm);
        EXPECT_EQ(f.vx, 0.0f);
        // engines running, brakes set, winch 2000 m down the runway
        EXPECT_EQ(set.magnetos[0], 3);
        EXPECT_EQ(set.battery_on, 1);
        EXPECT_EQ(f.ENGN_thro[0], 0.0f);
        EXPECT_FLOAT_EQ(f.ENGN_tacrad[0], trainer.RSC_idlespeed_eng);
        EXPECT_EQ(f.parkbrake, 1.0f);
        EXPECT_EQ(set.winch_len, 2000.0f);
        EXPECT_NEAR(std::hypot(set.winch_x - f.x, set.winch_z - f.z), 2000.0f, 0.5f);
        // the attitude quaternion from the angles
        float q[4];
        init_quaternion(f.the, f.psi, f.phi, q);
        for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(f.q[k], q[k]);
        EXPECT_STREQ(atc.callsign_for_us, "Trainer");
        EXPECT_STREQ(fpl.dep_id_str, "KMMM");
        EXPECT_EQ(fpl.ifr, 1);
        EXPECT_STREQ(nav.fms_idstr[99], "     ");
    }
}

// The force loop carries each flow angle and rate forward by three quarters
// of its change since the last half step; a new flight's first half step
// has no last one and predicts from 0, as the program's first does, whatever
// the flight before it was doing.
TEST_F(FlightStart, FirstHalfStepPredictsFromNothingOfTheFlightBefore)
{
    // a flight whose last half step was at 6 degrees of angle of attack, 3 of
    // sideslip and rolling, pitching and yawing
    init_flt_0(208, 202);
    flit_struct& f = flt[0];
    f.Alph = 6.0f;
    f.Beta = 3.0f;
    f.Prad = 0.2f;
    f.Qrad = -0.1f;
    f.Rrad = 0.05f;
    set_vel_flight();
    // a new one at 2 and -1 degrees with small rates
    init_flt_0(208, 202);
    f.Alph = 2.0f;
    f.Beta = -1.0f;
    f.Prad = 0.04f;
    f.Qrad = 0.02f;
    f.Rrad = -0.01f;
    set_vel_flight();
    EXPECT_FLOAT_EQ(A_use, 3.5f);
    EXPECT_FLOAT_EQ(B_use, -1.75f);
    EXPECT_FLOAT_EQ(P_use, 0.07f);
    EXPECT_FLOAT_EQ(Q_use, 0.035f);
    EXPECT_FLOAT_EQ(R_use, -0.0175f);
}

TEST_F(FlightStart, RampStart)
{
    init_flt_0(208, 200);
    const flit_struct& f = flt[0];
    EXPECT_NEAR(f.psi, 148.0f, 1e-3f);
    EXPECT_EQ(f.v, 0.0f);
    EXPECT_EQ(f.the, trainer.the_eqlbm);
    EXPECT_NEAR(f.lat, apt_sta_lat[ksbd], 1e-4f);
    EXPECT_NEAR(f.lon, apt_sta_lon[ksbd], 1e-4f);
    EXPECT_NEAR(f.h, k_field_m + trainer.h_eqlbm, 0.1f);
}

TEST_F(FlightStart, FinalApproaches)
{
    struct row { int sub; int planet; int engines; int gear_type; float nm; float deg; float vrat; };
    const row rows[] = {
        {202, 0, -1, -1, 3.0f, 3.0f, 1.2f},   // 3 nm final
        {203, 0, -1, -1, 10.0f, 3.0f, 1.2f},  // 10 nm final
        {202, 0, 0, -1, 3.0f, 6.0f, 1.2f},    // a glider comes in at 6 degrees
        {201, 0, -1, 0, 3.0f, 3.0f, 1.2f},    // no landing gear: 201 becomes 202
    };
    for (const row& r : rows) {
        pln[0] = trainer;
        if (r.engines >= 0) pln[0].num_engines = r.engines;
        if (r.gear_type >= 0) pln[0].gear_type[52] = r.gear_type;
        set.start_running = 0;
        init_flt_0(208, r.sub);
        const flit_struct& f = flt[0];
        float cx, cy, cz;
        centre(&cx, &cy, &cz);
        const float d = r.nm * 1852.0f;
        EXPECT_NEAR(std::hypot(cx - f.x, cz - f.z), k_rwy_len / 2.0f - 10.0f + d, 2.0f) << r.sub;
        // the threshold at field elevation plus the resting height, the climb over d
        EXPECT_NEAR(f.y - (cy + trainer.h_eqlbm), std::sin(r.deg * k_pi / 180.0f) * d, 1.0f) << r.sub;
        EXPECT_FLOAT_EQ(f.v, r.vrat * trainer.est_Vs);
        EXPECT_EQ(f.the, 0.0f);
        // moving: the engines run at 0.75 whatever start_running says
        EXPECT_EQ(f.ENGN_thro[0], 0.75f);
        EXPECT_EQ(set.magnetos[0], 3);
        EXPECT_EQ(f.parkbrake, 0.0f);
        EXPECT_NEAR(std::hypot(f.vx, f.vz), f.v, 0.01f * f.v);
    }
}

TEST_F(FlightStart, MarsApproachSpeedIsThreeTimes)
{
    mnw.planet = 1;
    init_flt_0(208, 202);
    EXPECT_FLOAT_EQ(flt[0].v, 3.0f * 1.2f * trainer.est_Vs);
    mnw.planet = 0;
}

TEST_F(FlightStart, StoppedEnginesWithoutStartRunning)
{
    set.start_running = 0;
    init_flt_0(208, 201);
    const flit_struct& f = flt[0];
    for (int e = 0; e < 8; ++e) {
        EXPECT_EQ(f.ENGN_tacrad[e], 0.0f);
        EXPECT_EQ(f.POINT_tacrad[e], 0.0f);
        EXPECT_EQ(f.ENGN_N1_[e], 0.0f);
        EXPECT_EQ(set.magnetos[e], 0);
        EXPECT_EQ(set.generator_on[e], 0);
    }
    EXPECT_EQ(set.battery_on, 0);
    EXPECT_EQ(set.avionics_on, 0);
    EXPECT_EQ(f.parkbrake, 1.0f);
    EXPECT_EQ(set.gear_handle, 1);
    EXPECT_EQ(f.nav_lite, 0);
    EXPECT_EQ(f.bea_lite, 0);
}

TEST_F(FlightStart, ReplayRingKeptOnlyForAReplay)
{
    pat.snap[5].net_time = 7.0f;
    init_flt_0(106, 0);
    EXPECT_EQ(pat.snap[5].net_time, 7.0f);
    init_flt_0(208, 201);
    EXPECT_EQ(pat.snap[5].net_time, 0.0f);
}

// A situation's heading is wrapped into 0 .. 360 whatever the file held:
// whole turns away on either side come back to the same heading, and a
// value that is no number starts the aircraft facing north. (Far-out values
// are the program run's case: they must not hold the start.)
TEST_F(FlightStart, SituationHeadingIsWrappedIntoOneTurn)
{
    struct row {
        float stored, heading;
    };
    const row rows[] = {{370.0f, 10.0f}, {-90.0f, 270.0f}, {720.0f, 0.0f}, {359.5f, 359.5f}, {std::nanf(""), 0.0f}};
    float x, y, z;
    centre(&x, &y, &z);
    for (const row& r : rows) {
        latlonel_with_xyz(&set.start_lat, &set.start_lon, &set.start_ele, x, y + 300.0f, z);
        set.start_psi = r.stored;
        set.start_v = 50.0f;
        init_flt_0(103, 0);
        EXPECT_NEAR(flt[0].psi, r.heading, 1e-3f) << r.stored;
    }
}

TEST_F(FlightStart, CallSignFromTheFileName)
{
    struct row { const char* name; const char* sign; };
    const row rows[] = {
        {"My Plane.acf", "My"}, {"Trainer.ACF", "Trainer"}, {"Glider", "Glider"},
        {"ab", "ab"},           {"Tail.acfx", "Tail.acfx"}, {" Lead.acf", ""},
    };
    for (const row& r : rows) {
        std::snprintf(set.plane_name[0], SET_PATH_LEN, "%s", r.name);
        init_flt_0(208, 201);
        EXPECT_STREQ(atc.callsign_for_us, r.sign) << r.name;
    }
    // a name filling its whole field without an end
    std::memset(set.plane_name[0], 'A', SET_PATH_LEN);
    init_flt_0(208, 201);
    EXPECT_EQ(std::strlen(atc.callsign_for_us), sizeof atc.callsign_for_us - 1);
}

TEST_F(FlightStart, BadAirportIndicesAreFoundAgainOrSkipped)
{
    float cx, cy, cz;
    centre(&cx, &cy, &cz);
    // an airport index past the table, a runway of another airport: found again from "KSBD"
    struct row { int apt, rwy; };
    const row rows[] = {{99999, 0}, {-1, 5}, {0, 99999}, {ksbd, apt_hi_ind[ksbd] + 1}};
    for (const row& r : rows) {
        msc.loc_apt_wrl = r.apt;
        msc.loc_rwy_wrl = r.rwy;
        init_flt_0(208, 201);
        EXPECT_EQ(msc.loc_apt_wrl, ksbd) << r.apt << " " << r.rwy;
        EXPECT_EQ(msc.loc_rwy_wrl, apt_lo_ind[ksbd]);
        EXPECT_NEAR(std::hypot(cx - flt[0].x, cz - flt[0].z), k_rwy_len / 2.0f - 10.0f, 1.0f);
    }
    // no such airport at all: the aircraft stays where it was
    flt[0].x = 500.0f;
    flt[0].z = -700.0f;
    flt[0].y = 5000.0f;
    flt[0].v = 60.0f;
    msc.loc_apt_wrl = 99999;
    std::snprintf(msc.loc_apt_id, sizeof msc.loc_apt_id, "ZZZZ");
    init_flt_0(208, 201);
    EXPECT_EQ(flt[0].x, 500.0f);
    EXPECT_EQ(flt[0].z, -700.0f);
    EXPECT_EQ(flt[0].y, 5000.0f);
    EXPECT_EQ(flt[0].v, 60.0f);
}

TEST_F(FlightStart, StartAtTheSavedAirport)
{
    msc.loc_apt_wrl = 0;
    msc.loc_rwy_wrl = 0;
    std::snprintf(msc.loc_apt_id, sizeof msc.loc_apt_id, "KSBD");
    get_basic_specs_with_apt_ID();
    EXPECT_EQ(msc.loc_apt_wrl, ksbd);
    EXPECT_EQ(msc.loc_rwy_wrl, apt_lo_ind[ksbd]);
    EXPECT_FLOAT_EQ(flt[0].lat, rwy_lat[apt_lo_ind[ksbd]]);
    EXPECT_EQ(env.lat_ref, 33.0f);   // 34.1 - 1 rounded
    EXPECT_EQ(env.lon_ref, -119.0f); // -117.2 - 1.5 rounded
    // an unknown identifier keeps the index read from the preferences
    std::snprintf(msc.loc_apt_id, sizeof msc.loc_apt_id, "ZZZZ");
    msc.loc_apt_wrl = ksbd;
    get_basic_specs_with_apt_ID();
    EXPECT_EQ(msc.loc_apt_wrl, ksbd);
}

}  // namespace

// A situation's loads (from its file, or a peer's choice of file) are held
// to what the aircraft it starts carries: no tank past its share of the
// fuel or below empty, no more to drop than the aircraft can, no negative
// payload.
TEST_F(FlightStart, SituationLoadsAreHeldToTheAircraft)
{
    const acft_struct& a = pln[0];
    const float tank0 = a.m_fuel_tot * a.tank_rat[0];
    ASSERT_GT(tank0, 0.0f) << "the trainer's first tank";
    const int r = apt_lo_ind[ksbd];
    set.start_lat = rwy_lat[r];
    set.start_lon = rwy_lon[r];
    set.start_ele = k_field_m + 500.0f;
    set.start_psi = 60.0f;
    set.start_v = 50.0f;
    set.sit_m_fuel[0] = 1e9f;
    set.sit_m_fuel[1] = -4.0f;
    set.sit_m_fuel[2] = 1e9f;
    set.sit_m_jettison = 1e9f;
    set.sit_m_fixed = -1e30f;
    init_flt_0(103, 0);
    const flit_struct& f = flt[0];
    EXPECT_FLOAT_EQ(f.m_fuel[0], tank0);
    EXPECT_EQ(f.m_fuel[1], 0.0f);
    EXPECT_FLOAT_EQ(f.m_fuel[2], a.m_fuel_tot * a.tank_rat[2]);
    EXPECT_FLOAT_EQ(f.m_jettison, a.m_jettison);
    EXPECT_EQ(f.m_fixed, 0.0f);
}
