// The scenario starts of init_flt_0 on the data kit's world with the
// trainer at KSBD: ships and platforms (placed here), water, formation,
// tow, winch, refuelling, drop, forest fire (placed here), helipad,
// nearest runway of a surface and the four re-entries to KEDW; the
// aircraft files they load, the drawing options they force on, the notices
// (read back from "Error.out", exactly), the starts that end early with the
// flight untouched, and the re-entry runway's fallbacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "KQ_GEO.h"
#include "KQ_MAP_TEX.h"
#include "KQ_SOUND.h"
#include "KQ_TERRAIN.h"
#include "world_fixture.h"

namespace {

// Drives init_flt_0 with one scenario command at a time and compares the resulting place, speed,
// options and log lines with values worked out here from the same inputs. Local coordinates are
// metres with x to the east and z to the south, so a heading h points along (sin h, -cos h) and a
// place behind an aircraft is its own plus (-sin h, +cos h) times the distance. World, region and
// aircraft are globals that the starts change, so a test relies on SetUp having put them back, and
// loops over several commands call it again for each row.
constexpr float k_d2r = 3.14159265358979f / 180.0f;
constexpr float k_nm = 1852.0f;
constexpr float k_ft = 0.3048f;

using lines4 = std::vector<std::string>;

// The world is loaded once for the suite, and SetUp rebuilds the state a start may have changed.
// Calling SetUp inside a test is intended: it also moves log_from, so a notice from an earlier row
// cannot satisfy a later one.
class ScenarioStart : public ::testing::Test {
protected:
    // Both stay -1 if the airport is not found, which SetUp turns into a failure before they are
    // used as indices.
    static int ksbd, kedw;
    static acft_struct trainer;
    static float ref_lat, ref_lon;

    // The order matters: the reference latitude and longitude are kept right after the world load,
    // before a start can move them, and the trainer is copied once it has been loaded into pln[0].
    static void SetUpTestSuite()
    {
        setenv("QUENMARK_AUTO_OK", "1", 1);
        world_fixture::quiet_world();
        ksbd = world_fixture::load_world_at_ksbd();
        // apt_wrl_max is itself a valid index, hence the inclusive bound. Only four characters are
        // compared, because the entries may be longer than the identifier.
        for (int a = 0; a <= apt_wrl_max; ++a)
            if (std::strncmp(apt_id[a], "KEDW", 4) == 0) kedw = a;
        ref_lat = env.lat_ref;
        ref_lon = env.lon_ref;
        world_fixture::load_trainer();
        trainer = pln[0];
    }

    // Offset in the log where the current test, or the current row, begins to read.
    std::streamoff log_from = 0;

    void SetUp() override
    {
        ASSERT_GE(ksbd, 0);
        ASSERT_GE(kedw, 0);
        // A start that goes to another runway moves the region's reference, and local coordinates
        // then mean other places. The region is reloaded only in that case. Exact comparison works
        // because the kept values are plain copies, and the reference must be set before
        // load_region is called.
        if (env.lat_ref != ref_lat || env.lon_ref != ref_lon) {
            env.lat_ref = ref_lat;
            env.lon_ref = ref_lon;
            load_region(1, "test");
        }
        // The re-entries replace aircraft 0 with the orbiter. Assigning the copy brings the
        // trainer back without reading its file, but path and name live in set and have to be
        // restored separately.
        pln[0] = trainer;
        std::snprintf(set.plane_path[0], SET_PATH_LEN, "%s", world_fixture::k_trainer);
        std::snprintf(set.plane_name[0], SET_PATH_LEN, "%s", "Trainer.acf");
        std::snprintf(set.plane_name[1], SET_PATH_LEN, "%s", "");
        // The current airport and runway are what several starts fall back on, so they have to be
        // KSBD's again for each test.
        msc.loc_apt_wrl = ksbd;
        msc.loc_rwy_wrl = apt_lo_ind[ksbd];
        msc.loc_rwy_end = 0;
        std::snprintf(msc.loc_apt_id, sizeof msc.loc_apt_id, "KSBD");
        set.start_running = 1;
        mnw.corbelle = 0;
        mnw.eq_cirrusII_app = 0;
        // No partner on the network. The tests that want one set use_ip to 1 and con_result to 2.
        net.use_ip[0] = 0;
        net.con_result = 0;
        // With all five options on, a test switches off just the one it expects the start to force
        // on again.
        set.draw_planes = set.draw_objects = set.draw_rigs = set.draw_ships = set.draw_fires = 1;
        // Moving the ships and platforms away makes "nothing found" the default. A test that needs
        // one places its own slot.
        for (int s = 0; s < ENV_BOAT_DIM; ++s) {
            env.boat_x[s] = env.boat_z[s] = 1.0e7f;  // far outside the region
            env.boat_y[s] = env.boat_psi[s] = env.boat_the[s] = env.boat_phi[s] = 0.0f;
        }
        // No fire, no rain and a sea above freezing: the fire tests change only what they are
        // about.
        scn.fire_avail = 0;
        atm.rain = 0.0f;
        atm.temp_sea_C = 15.0f;
        // a runway start first: the user on KSBD's runway 06
        init_flt_0(208, 201);
        // Taken last, so that whatever the region load and the runway start above wrote to the log
        // is not counted.
        log_from = world_fixture::log_size();
    }

    // Reads the log again at every call, so lines written between two calls show up in the second.
    std::vector<std::string> logged() const { return world_fixture::log_lines_from(log_from); }

    // The flight start's own log lines since SetUp.
    std::vector<std::string> start_lines() const
    {
        std::vector<std::string> out;
        // rfind with position 0 can match only at the beginning of the line, which makes it a
        // prefix test.
        for (const std::string& l : logged())
            if (l.rfind("init_flt_0:", 0) == 0) out.push_back(l);
        return out;
    }

    // The four lines of a notice, in order, among the lines logged since SetUp.
    bool noticed(const lines4& want) const
    {
        // Slides a window of want.size() lines over the log, and all lines in it must be equal,
        // empty ones included. Adding on the left of the comparison, rather than subtracting from
        // l.size(), keeps the unsigned arithmetic from wrapping when the log is shorter than the
        // notice. A want of one line simply looks for that line anywhere.
        const std::vector<std::string> l = logged();
        for (size_t k = 0; k + want.size() <= l.size(); ++k) {
            bool all = true;
            for (size_t n = 0; n < want.size() && all; ++n) all = l[k + n] == want[n];
            if (all) return true;
        }
        return false;
    }

    // A local point of the data kit's world at latitude, longitude.
    static void local(double lat, double lon, float* x, float* z)
    {
        // The height is required by the call but dropped; callers take theirs from ground().
        float y;
        xyz_with_latlonel(x, &y, z, lat, lon, 0.0);
    }

    // Terrain height under a local point. The other outputs of find_local_y are not used, and i
    // and j start at 0 so that no indeterminate value goes in.
    static float ground(float x, float z)
    {
        float vx, vy, vz;
        int i = 0, j = 0;
        return find_local_y(x, z, &vx, &vy, &vz, &i, &j, 0, "test");
    }
};
int ScenarioStart::ksbd = -1;
int ScenarioStart::kedw = -1;
acft_struct ScenarioStart::trainer;
float ScenarioStart::ref_lat = 0.0f;
float ScenarioStart::ref_lon = 0.0f;

// The two empty strings belong to the notice and are compared as well.
const lines4 k_cant_find_ship = {"I can't find one in the area!", "Try going to a coastal area with some water!", "",
                                 ""};

// ------------------------------------------------------------ ships and platforms

TEST_F(ScenarioStart, ShipApproachesStandOffTheDeckOnTheGlidePath)
{
    // slot is the index in the env.boat arrays, psi the heading expected of the aircraft, deck the
    // metres added to the ground height, and option the drawing switch the start has to turn on
    // again.
    struct row {
        int cmd, slot;
        float boat_psi, psi, deck;
        int32_t* option;
        const char* option_line;
    };
    // The three kinds of heading: the carrier's approach is 8 degrees less than the ship's (30
    // gives 22), the frigate's equals the ship's, and the platforms' is 0 whatever their own
    // heading, here 75.
    const row rows[] = {
        {1601, 0, 30.0f, 22.0f, 21.0f, &set.draw_ships,
         "You had the 'draw aircraft carriers and frigates' option turned OFF in the 'Settings' menu."},
        {1602, 1, 200.0f, 200.0f, 7.0f, &set.draw_ships,
         "You had the 'draw aircraft carriers and frigates' option turned OFF in the 'Settings' menu."},
        {1603, 3, 75.0f, 0.0f, 60.0f, &set.draw_rigs,
         "You had the 'draw oil rigs and oil platforms' option turned OFF in the 'Settings' menu."},
        {1604, 4, 75.0f, 0.0f, 97.0f, &set.draw_rigs,
         "You had the 'draw oil rigs and oil platforms' option turned OFF in the 'Settings' menu."},
    };
    for (const row& r : rows) {
        SetUp();
        float bx, bz;
        local(33.90, -117.60, &bx, &bz);
        env.boat_x[r.slot] = bx;
        env.boat_z[r.slot] = bz;
        env.boat_y[r.slot] = ground(bx, bz);
        env.boat_psi[r.slot] = r.boat_psi;
        // Checks the test's own placement first, so that a failure further down is about the start
        // and not about a point outside the region.
        ASSERT_TRUE(xyz_inregion(bx, 0.0f, bz, 0.0f));
        *r.option = 0;
        init_flt_0(r.cmd, 0);
        // Distance in metres from the stall speed in m/s. At 25 m/s it is 2250 m, and the 3.5
        // degree path then lies sin(3.5) x 2250, about 137 m, above the deck.
        const float d = 90.0f * pln[0].est_Vs;
        const flit_struct& f = flt[0];
        EXPECT_NEAR(f.psi, r.psi, 1e-3f) << r.cmd;
        EXPECT_NEAR(f.x, bx - std::sin(r.psi * k_d2r) * d, 0.05f) << r.cmd;
        EXPECT_NEAR(f.z, bz + std::cos(r.psi * k_d2r) * d, 0.05f) << r.cmd;
        EXPECT_NEAR(f.y, ground(bx, bz) + r.deck + std::sin(3.5f * k_d2r) * d, 0.05f) << r.cmd;
        EXPECT_NEAR(f.v, 1.2f * pln[0].est_Vs, 1e-3f) << r.cmd;
        EXPECT_EQ(f.the, 0.0f);
        EXPECT_EQ(*r.option, 1) << r.cmd;
        EXPECT_TRUE(noticed({r.option_line, "I will manually switch that graphics option back ON for you now.", "", ""}))
            << r.cmd;
        // An approach must not leave the catapult armed, unlike start 1404.
        EXPECT_EQ(set.cat_ready, 0);
    }
    // the frigate speaks its glide slope's frequency
    EXPECT_STREQ(mnw.verbal_string, "Frigate I L S is on 1 0 8 point 1 0.");
}

// The platform again, with its option left on and boat_y left at 0: the height still has to come
// from the ground under it, and no option notice may appear.
TEST_F(ScenarioStart, PlatformStandsNinetySevenMetresUpNinetyStallSpeedsSouth)
{
    float bx, bz;
    local(33.80, -117.70, &bx, &bz);
    env.boat_x[4] = bx;
    env.boat_z[4] = bz;
    init_flt_0(1604, 0);
    const float vs = pln[0].est_Vs;
    EXPECT_NEAR(flt[0].x, bx, 0.01f);
    EXPECT_NEAR(flt[0].z, bz + 90.0f * vs, 0.05f);
    EXPECT_NEAR(flt[0].y, ground(bx, bz) + 97.0f + std::sin(3.5f * k_d2r) * 90.0f * vs, 0.05f);
    EXPECT_EQ(flt[0].psi, 0.0f);
    // Only the second line of the notice is searched for, as it is shared by the options; its
    // absence shows that none was switched.
    EXPECT_FALSE(noticed({"I will manually switch that graphics option back ON for you now."}));
}

// Unlike the approaches, this start puts the aircraft on the ship, at an offset that turns with
// the ship's heading.
TEST_F(ScenarioStart, CatapultOnTheCarriersDeck)
{
    float bx, bz;
    local(33.85, -117.65, &bx, &bz);
    env.boat_x[0] = bx;
    env.boat_z[0] = bz;
    env.boat_psi[0] = 90.0f;
    init_flt_0(1404, 0);
    // heading 90: 60 m forward is east, 12.5 m to port is north
    EXPECT_NEAR(flt[0].x, bx + 60.0f, 0.05f);
    // North is negative z, so 12.5 m to port of an eastbound deck is subtracted.
    EXPECT_NEAR(flt[0].z, bz - 12.5f, 0.05f);
    // The aircraft points 2 degrees to the right of the ship's 90.
    EXPECT_NEAR(flt[0].psi, 92.0f, 1e-3f);
    // The same 21 m deck as in the carrier approach, plus the height at which the aircraft rests
    // on its gear.
    EXPECT_NEAR(flt[0].y, 21.0f + ground(bx, bz) + pln[0].h_eqlbm, 0.05f);
    EXPECT_EQ(flt[0].v, 15.0f);
    EXPECT_EQ(set.cat_ready, 1);
    EXPECT_EQ(flt[0].parkbrake, 1.0f);
    EXPECT_EQ(set.gear_handle, 1);
}

// The starts that find nothing end at once: the flight is not touched.
TEST_F(ScenarioStart, NothingFoundEndsWithTheFlightUnchanged)
{
    struct row {
        int cmd;
        lines4 notice;
    };
    const row rows[] = {
        {1404, k_cant_find_ship},
        {1601, k_cant_find_ship},
        {1604, k_cant_find_ship},
        {1605,
         {"I can't find any forest fires in the area!", "Try moving to a mountainous area, where fires are more likely!",
          "Also be sure there is no rain and the temperature is above 32 F!",
          "You can set this stuff in the Set Weather window."}},
        {1600,
         {"I can't find any buildings with helipads in the area!",
          "Try going to New York, Chicago, Los Angeles or some other major city.",
          "There are likely to be building-top helipads there.", ""}},
    };
    for (const row& r : rows) {
        SetUp();
        // Remembers exactly the objects that are changed, so that objects which were of type 2
        // before are not turned into type 3 afterwards.
        std::vector<int> kept;
        if (r.cmd == 1600)  // no building with a helipad in the region
            for (int o = 0; o < OBJ_WRL_DIM; ++o)
                if (obj_typ[o] == 3) {
                    obj_typ[o] = 2;
                    kept.push_back(o);
                }
        // The fire exists here, so it is the rain alone that must make the start give up.
        if (r.cmd == 1605) {  // a fire, but it rains
            scn.fire_avail = 1;
            atm.rain = 0.5f;
        }
        // The displacement makes the flight differ from a fresh runway start; a start that quietly
        // put the aircraft back on the runway would otherwise compare equal.
        flt[0].x += 1.0f;  // a flight under way
        const flit_struct before = flt[0];
        init_flt_0(r.cmd, 0);
        // A byte comparison covers every field at once, including those added to the struct later.
        EXPECT_EQ(std::memcmp(&before, &flt[0], sizeof before), 0) << r.cmd;
        EXPECT_TRUE(noticed(r.notice)) << r.cmd;
        // The checks above are EXPECT, which do not leave the function, so the object types are
        // restored even when one fails.
        for (int o : kept) obj_typ[o] = 3;
    }
}

// ------------------------------------------------------------ water, fire, helipad

TEST_F(ScenarioStart, WaterStartOnOpenWater)
{
    // No ship is needed: this start looks for water in the terrain itself.
    init_flt_0(1405, 0);
    EXPECT_NEAR(flt[0].v, 0.1f, 1e-4f);
    EXPECT_EQ(flt[0].psi, 0.0f);
    // the cells around the grid point are water
    for (int a = -1; a <= 0; ++a)
        for (int b = -1; b <= 0; ++b) EXPECT_TRUE(poly_is_wet(flt[0].i + a, flt[0].j + b)) << a << " " << b;
    // A retractable gear is up on the water; a fixed one keeps its handle down.
    EXPECT_EQ(set.gear_handle, pln[0].gear_retract ? 0 : 1);
}

// The start takes its geometry from the wind: 300 + 120 = 420, wrapped to a bearing of 60 from the
// fire, and a heading of 300 - 90 = 210.
TEST_F(ScenarioStart, ForestFireApproachAcrossTheWind)
{
    float fx, fz;
    local(34.20, -117.40, &fx, &fz);
    scn.fire_avail = 1;
    scn.firexyz[0][0] = fx;
    scn.firexyz[0][1] = ground(fx, fz);
    scn.firexyz[0][2] = fz;
    atm.wnddir[0] = 300.0f;
    // Nothing to drop, which brings up the notice checked at the end. The start still goes on.
    pln[0].m_jettison = 0.0f;
    init_flt_0(1605, 0);
    // At a stall speed of 25 m/s this is 3000 m, and sin(10) x 3000 puts the aircraft about 521 m
    // above the fire's ground.
    const float d = 120.0f * pln[0].est_Vs;
    const float b = 60.0f * k_d2r;  // 300 + 120 wrapped
    EXPECT_NEAR(flt[0].x, fx + std::sin(b) * d, 0.05f);
    EXPECT_NEAR(flt[0].z, fz - std::cos(b) * d, 0.05f);
    EXPECT_NEAR(flt[0].y, ground(fx, fz) + std::sin(10.0f * k_d2r) * d, 0.05f);
    EXPECT_NEAR(flt[0].psi, 210.0f, 1e-3f);
    EXPECT_NEAR(flt[0].v, 2.0f * pln[0].est_Vs, 1e-3f);
    // Only the range is checked, for each of the three wind layers.
    for (int l = 0; l < 3; ++l) {
        EXPECT_GE(atm.wndspd[l], 15.0f);
        EXPECT_LE(atm.wndspd[l], 20.0f);
    }
    EXPECT_TRUE(noticed(
        {"I could not help but notice that you are going after a forest fire with no water to drop on it.",
         "You might consider opening the B-26 in the 'Vintage' folder, which packs 11,000 pounds of water to dump on "
         "the fire.",
         "With the B-26, you can fly your approach and if you jettison the water load right over the fire you will "
         "put part of the fire out.",
         "I will let you go ahead and fly into the forest fire, but I suspect that what you are planning to put on "
         "the fire will not be enough to extinguish it."}));
}

TEST_F(ScenarioStart, HelipadApproachToTheNearestTallBlock)
{
    // the data kit's 900 ft block is a building with a helipad
    const float ux = flt[0].x, uz = flt[0].z;
    // Works out the expected building independently: the nearest placed object of type 3 by
    // horizontal distance from where the user stood before the start. mas_max is a valid index,
    // and the strict comparison keeps the first of two equally near ones.
    int best = -1;
    float best_d = 1e30f;
    for (int m = 0; m <= mnw.mas_max; ++m) {
        if (obj_typ[mas_obj[m]] != 3) continue;
        const float d = std::hypot(mas_xyzpsi[m][0] - ux, mas_xyzpsi[m][2] - uz);
        if (d < best_d) {
            best_d = d;
            best = m;
        }
    }
    // Has to stop the test here, because best is used as an index below.
    ASSERT_GE(best, 0) << "no block taller than 250 m in the region";
    EXPECT_LT(best_d, 20000.0f);
    set.draw_objects = 0;
    init_flt_0(1600, 0);
    // One nautical mile south of the building and 0.05 x 1852 = 92.6 m above its reference height,
    // facing north towards it.
    EXPECT_NEAR(flt[0].x, mas_xyzpsi[best][0], 0.05f);
    EXPECT_NEAR(flt[0].z, mas_xyzpsi[best][2] + k_nm, 0.05f);
    EXPECT_NEAR(flt[0].y, mas_xyzpsi[best][1] + 0.05f * k_nm, 0.05f);
    EXPECT_EQ(flt[0].psi, 0.0f);
    EXPECT_EQ(set.draw_objects, 1);
    EXPECT_TRUE(noticed({"You had the 'draw buildings' option turned OFF in the 'Settings' menu.",
                         "I will manually switch that graphics option back ON for you now.", "", ""}));
}

// ------------------------------------------------------------ other aircraft

TEST_F(ScenarioStart, TowStartPutsTheTugAheadOnTheRunway)
{
    // Switched off to see the start turn it on again; the winch start, which needs no second
    // aircraft to be seen, leaves it off.
    set.draw_planes = 0;
    init_flt_0(1501, 0);
    EXPECT_STREQ(set.plane_name[1], "Columbia 400.acf");
    EXPECT_EQ(std::string(set.plane_path[1]),
              std::string(app_path) + "Aircraft:General Aviation:Columbia 400-Turbo-HITS:Columbia 400.acf");
    EXPECT_EQ(set.tow_ready, 1);
    EXPECT_EQ(set.tow_plane_on, 1);
    EXPECT_EQ(set.draw_planes, 1);
    const int r = apt_lo_ind[ksbd];
    // The runway's heading is corrected by z_north_os for its position before it is used on the
    // region's x and z axes. The tug then stands 55 m ahead along it.
    const float hd = (rwy_hdng[r] + z_north_os(rwy_lat[r], rwy_lon[r])) * k_d2r;
    EXPECT_NEAR(flt[1].x, flt[0].x + std::sin(hd) * 55.0f, 0.05f);
    EXPECT_NEAR(flt[1].z, flt[0].z - std::cos(hd) * 55.0f, 0.05f);
    EXPECT_EQ(flt[1].flaprat, 0.4f);
    EXPECT_EQ(flt[0].v, 0.0f);  // a runway start
    EXPECT_TRUE(noticed({"You will now be towed aloft by another plane.",
                         "Your goal is to hold formation behind the towplane, not pulling to either side.",
                         "Drop the cable when you are ready to glide on your own.",
                         "You may try this with any glider, including ones you design in Frameforge."}));
}

TEST_F(ScenarioStart, WinchStartForcesNothingOn)
{
    // Stays off to the end, in contrast to the tow start.
    set.draw_planes = 0;
    mnw.eq_cirrusII_app = 1;  // the training console's notice, and the start goes on
    init_flt_0(1502, 0);
    EXPECT_EQ(set.winch_ready, 1);
    EXPECT_EQ(set.draw_planes, 0);
    EXPECT_EQ(set.winch_len, 2000.0f);
    EXPECT_TRUE(noticed(
        {"This function is not available when using Avimber for PCATD flight-training.",
         "This is because we have not recieved FAA-approval for this flight option in Avimber.",
         "Go into the Joystick Buttons and Equipment Options screen to select PFC hardware for FUN to try this out.",
         "When you are ready to log FAA-approved flight time again, select PFC hardware for PCATD approval again."}));
}

TEST_F(ScenarioStart, RefuellingBehindTheTanker)
{
    // Kept before the start moves the user, because the tanker appears above this place.
    const float ux = flt[0].x, uz = flt[0].z;
    init_flt_0(1503, 0);
    EXPECT_STREQ(set.plane_name[1], "KC-10.acf");
    EXPECT_EQ(pln[1].has_refuel, 1);
    EXPECT_NEAR(flt[1].x, ux, 1e-3f);
    EXPECT_NEAR(flt[1].z, uz, 1e-3f);
    EXPECT_NEAR(flt[1].y, 25000.0f * k_ft, 0.01f);
    EXPECT_NEAR(flt[1].v, 400.0f * 0.514444f, 0.01f);
    // 0.2 nm off the tanker's tail, 10 degrees off its heading 0
    const float a = -10.0f * k_d2r;
    // With sin(-10) = -0.174 and 0.2 nm = 370.4 m, the user is about 64 m east and 365 m south of
    // the tanker, at its height and speed.
    EXPECT_NEAR(flt[0].x, flt[1].x - std::sin(a) * 0.2f * k_nm, 0.05f);
    EXPECT_NEAR(flt[0].z, flt[1].z + std::cos(a) * 0.2f * k_nm, 0.05f);
    EXPECT_NEAR(flt[0].y, flt[1].y, 0.01f);
    EXPECT_NEAR(flt[0].v, flt[1].v, 0.01f);
    // 15 % of the capacity spread over the trainer's two tanks
    for (int t = 0; t < 2; ++t) EXPECT_NEAR(flt[0].m_fuel[t], 0.075f * pln[0].m_fuel_tot, 1e-3f) << t;
    EXPECT_TRUE(noticed({"You will now try to fly the refueling probe of your airplane to within a few feet of the "
                         "probe on the refueler craft and hold it there.",
                         "You will recieve fuel as you do this.",
                         "You should probably try this in a fighter like the F-4 Phantom.",
                         "You can try this in any plane with a refueling probe, including ones you design in "
                         "Frameforge."}));
}

TEST_F(ScenarioStart, RefuellingWithAPartnerLoadsNothing)
{
    // With a partner connected, aircraft 1 belongs to the partner: the start may neither load
    // another one nor move it.
    net.use_ip[0] = 1;
    net.con_result = 2;
    std::snprintf(set.plane_name[1], SET_PATH_LEN, "%s", "Partner.acf");
    // Gives the partner a heading of 90 and 150 m/s, values unlike the tanker's 0 and 400 knots,
    // so the checks below can tell whose were used.
    init_flt_p(1, 0.0f, 90.0f, 0.0f, flt[0].x + 3000.0f, 4000.0f, flt[0].z, 150.0f);
    const flit_struct partner = flt[1];
    init_flt_0(1503, 0);
    // Cleared before the checks, so that the network flag does not outlast the start.
    net.use_ip[0] = 0;
    EXPECT_STREQ(set.plane_name[1], "Partner.acf");
    EXPECT_EQ(std::memcmp(&partner, &flt[1], sizeof partner), 0);
    // The partner's 90 less 10 degrees, so the user ends up about 365 m west and 64 m south of it.
    const float a = 80.0f * k_d2r;
    EXPECT_NEAR(flt[0].x, partner.x - std::sin(a) * 0.2f * k_nm, 0.05f);
    EXPECT_NEAR(flt[0].z, partner.z + std::cos(a) * 0.2f * k_nm, 0.05f);
    EXPECT_NEAR(flt[0].v, 150.0f, 1e-3f);
    EXPECT_NEAR(flt[0].psi, 90.0f, 1e-3f);
}

TEST_F(ScenarioStart, DropFromTheCarrier)
{
    // The carrier aircraft takes over the user's place, so it is read before the start.
    const float ux = flt[0].x;
    init_flt_0(1505, 0);
    EXPECT_STREQ(set.plane_name[1], "B-52H Stratofortress.acf");
    EXPECT_EQ(set.drop_ready, 1);
    EXPECT_NEAR(flt[1].x, ux, 1e-3f);
    EXPECT_NEAR(flt[1].y, 45000.0f * k_ft, 0.01f);
    EXPECT_NEAR(flt[1].v, 500.0f * 0.514444f, 0.01f);
    EXPECT_EQ(flt[0].psi, 0.0f);
    EXPECT_EQ(flt[0].the, 0.0f);
    // A quarter of the capacity in each of two tanks, half in all, against 15 % for refuelling.
    for (int t = 0; t < 2; ++t) EXPECT_NEAR(flt[0].m_fuel[t], 0.25f * pln[0].m_fuel_tot, 1e-3f) << t;
    EXPECT_TRUE(noticed({"You will now be dropped from the wing of a B-52 in cruise configuration.",
                         "You should be flying an X-15, which you can then proceed to fly at full throttle to the "
                         "edge of space.",
                         "This will burn the paint off the aircraft in only one flight.",
                         "X-15's sometimes blew up or crashed. Presumably your life insurance is up to date."}));
}

TEST_F(ScenarioStart, FormationWithACopyOfTheUsersAircraft)
{
    // Read first, because the start moves the user off the ground that the height is measured
    // from.
    const float ground_y = env.local_y_cg;
    init_flt_0(1500, 0);
    EXPECT_STREQ(set.plane_name[1], "Trainer.acf");
    // a piston engine: 2000 to 4000 m above the ground the user stood on
    EXPECT_GE(flt[1].y, ground_y + 2000.0f);
    EXPECT_LE(flt[1].y, ground_y + 4000.0f);
    // The bearing is cut to whole degrees after the subtraction: a heading of 123.7 gives 113, not
    // 113.7. Over 370.4 m the 0.7 degrees would be 4.5 m, far beyond the tolerance.
    const float a = std::trunc(flt[1].psi - 10.0f) * k_d2r;
    EXPECT_NEAR(flt[0].x, flt[1].x - std::sin(a) * 0.2f * k_nm, 0.1f);
    EXPECT_NEAR(flt[0].z, flt[1].z + std::cos(a) * 0.2f * k_nm, 0.1f);
    // Both speeds come from aircraft 1's stall speed, so the pair starts with no closing speed.
    EXPECT_NEAR(flt[0].v, 1.7f * pln[1].est_Vs, 1e-3f);
    EXPECT_NEAR(flt[1].v, 1.7f * pln[1].est_Vs, 1e-3f);
}

// ------------------------------------------------------------ runways of a surface

TEST_F(ScenarioStart, NearestRunwayOfASurface)
{
    struct row {
        int cmd;
        const char* apt;
        const char* num;
    };
    // The last row covers the fallback: without a runway of that surface, the current airport and
    // runway stay.
    const row rows[] = {
        {1400, "QM03", "03x"},  // grass
        {1402, "KEDW", "06x"},  // the dry lake's strips: the nearest to KSBD
        {1401, "KSBD", "06x"},  // no such surface: the current runway
    };
    for (const row& r : rows) {
        SetUp();
        init_flt_0(r.cmd, 0);
        EXPECT_EQ(std::strncmp(apt_id[msc.loc_apt_wrl], r.apt, 4), 0) << r.cmd;
        EXPECT_EQ(std::strncmp(rwy_numstr[msc.loc_rwy_wrl], r.num, 3), 0) << r.cmd;
        const int rw = msc.loc_rwy_wrl;
        // The start moves the region to whole degrees around the runway it found, which is why the
        // next row needs SetUp to load the old region again.
        EXPECT_EQ(env.lat_ref, std::round(rwy_lat[rw] - lat_secs_os[0]));
        EXPECT_EQ(env.lon_ref, std::round(rwy_lon[rw] - lon_secs_os[0]));
        EXPECT_EQ(flt[0].v, 0.0f) << r.cmd;  // a runway start
        float lat, lon, ele;
        latlonel_with_xyz(&lat, &lon, &ele, flt[0].x, flt[0].y, flt[0].z);
        // Flat distance in metres, with longitude shortened by the cosine of the latitude and
        // 111320 m to a degree. It must be within half the runway's length of the runway's own
        // position, with 1 m to spare.
        EXPECT_LT(std::hypot(lat - rwy_lat[rw], (lon - rwy_lon[rw]) * std::cos(lat * k_d2r)) * 111320.0f,
                  rwy_len[rw] / 2.0f + 1.0f)
            << r.cmd;
    }
}

// ------------------------------------------------------------ re-entries

TEST_F(ScenarioStart, ReentriesLoadTheOrbiterAndHeadForKedw)
{
    // D is the distance in nautical miles, S the speed in feet per second and H the height in
    // feet; they are converted where they are compared.
    struct row {
        int cmd;
        float D, S, H;
        const char* line1;
    };
    const row rows[] = {
        {1607, 5340.0f, 25750.0f, 450000.0f,
         "This will start you off 5,340 miles downrange at 450,000 feet and 15,400 mph!"},
        {1608, 591.0f, 14000.0f, 167270.0f, "This will start you off 591 miles downrange at 167,000 feet, Mach 10!"},
        {1609, 40.0f, 2500.0f, 83000.0f, "This will start you off 40 miles downrange at 83,000 feet, Mach 2.5."},
        {1610, 8.0f, 600.0f, 18000.0f,
         "This will start you off on an 8 mile final at 18,000 feet, 250 knots indicated."},
    };
    for (const row& r : rows) {
        SetUp();
        net.use_ip[0] = 1;  // even with a partner
        net.con_result = 2;
        init_flt_0(r.cmd, 0);
        net.use_ip[0] = 0;
        EXPECT_STREQ(set.plane_name[0], "Shuttle Orbiter.acf") << r.cmd;
        EXPECT_EQ(pln[0].num_engines, 0);
        EXPECT_EQ(msc.loc_apt_wrl, kedw);
        // The seventh record of the airport, counted from its first, is the runway wanted; the
        // number check below confirms that the data still agrees.
        const int rw = apt_lo_ind[kedw] + 6;
        ASSERT_EQ(msc.loc_rwy_wrl, rw);
        EXPECT_EQ(std::strncmp(rwy_numstr[rw], "22", 2), 0);
        EXPECT_EQ(nav.gps_dest_type, 1);
        EXPECT_EQ(nav.gps_dest_index, kedw);
        EXPECT_EQ(nav.hsi_sel, 2);
        // The course selector gets the runway heading with the magnetic variation added.
        EXPECT_FLOAT_EQ(nav.obs[0], mnw.mag_var + rwy_hdng[rw]);
        EXPECT_EQ(env.lat_ref, std::round(rwy_lat[rw] - lat_secs_os[0]));
        // The region is placed west of the runway by D / 48 degrees. For 5340 miles that is 111.25
        // degrees, which from about 118 W gives roughly -229, wrapped to 131. For 8 miles it is
        // only 0.17.
        float lon_ref = std::round(rwy_lon[rw] - r.D / 48.0f - lon_secs_os[0]);
        if (lon_ref < -180.0f) lon_ref += 360.0f;
        EXPECT_EQ(env.lon_ref, lon_ref) << r.cmd;
        EXPECT_NEAR(flt[0].y, r.H * k_ft, 0.05f);
        EXPECT_NEAR(flt[0].v, r.S * k_ft, 0.01f);
        EXPECT_EQ(flt[0].m_fixed, 1000.0f);
        EXPECT_EQ(flt[0].m_jettison, 0.0f);
        float rx, ry, rz;
        // Must come after the start: the region's reference has moved, and the runway's local
        // coordinates with it.
        xyz_with_latlonel(&rx, &ry, &rz, rwy_lat[rw], rwy_lon[rw], apt_h[kedw]);
        // The far starts are placed by a fixed x in the new region, here 30 nm west of its origin
        // and sinking at 561.7 ft/s, about 171 m/s. The nearer two are placed relative to the
        // runway.
        if (r.cmd == 1607) {
            EXPECT_NEAR(flt[0].x, -30.0f * k_nm, 0.05f);
            EXPECT_NEAR(flt[0].psi, 52.0f, 1e-3f);
            EXPECT_NEAR(flt[0].vy, -561.7f * k_ft, 1e-3f);
        }
        if (r.cmd == 1608) {
            EXPECT_NEAR(flt[0].x, 30.0f * k_nm, 0.05f);
            EXPECT_NEAR(flt[0].psi, 86.0f, 1e-3f);
        }
        if (r.cmd == 1609) {
            // 0.81 x 40 = 32.4 nm west of the runway at the same z.
            EXPECT_NEAR(flt[0].x, rx - 0.81f * 40.0f * k_nm, 0.05f);
            EXPECT_NEAR(flt[0].z, rz, 0.05f);
            EXPECT_NEAR(flt[0].psi, 89.0f, 1e-3f);
        }
        if (r.cmd == 1610) {
            // The 8 miles count from the runway's end, so half its length is added to reach from
            // its middle.
            const float h = rwy_hdng[rw] * k_d2r, back = 8.0f * k_nm + rwy_len[rw] / 2.0f;
            EXPECT_NEAR(flt[0].x, rx - std::sin(h) * back, 0.1f);
            EXPECT_NEAR(flt[0].z, rz + std::cos(h) * back, 0.1f);
            EXPECT_NEAR(flt[0].psi, rwy_hdng[rw], 1e-3f);
        }
        const std::vector<std::string> l = logged();
        EXPECT_TRUE(std::find(l.begin(), l.end(), r.line1) != l.end()) << r.cmd;
    }
}

TEST_F(ScenarioStart, ReentryRunwayFallbacks)
{
    // fewer than seven runway records: KEDW's first runway, one log line
    const int hi = apt_hi_ind[kedw];
    // Leaves the airport too few records for the seventh to exist. The true value is put back
    // right after the start, before an ASSERT can leave the test.
    apt_hi_ind[kedw] = apt_lo_ind[kedw] + 3;
    mnw.corbelle = 1;  // no notice
    init_flt_0(1610, 0);
    apt_hi_ind[kedw] = hi;
    EXPECT_EQ(msc.loc_apt_wrl, kedw);
    EXPECT_EQ(msc.loc_rwy_wrl, apt_lo_ind[kedw]);
    std::vector<std::string> l = start_lines();
    // Guards l[0], which would not exist if nothing had been logged.
    ASSERT_EQ(l.size(), 1u);
    EXPECT_NE(l[0].find("fewer than seven"), std::string::npos);

    // no KEDW: the current airport
    SetUp();
    // SetUp has just cleared it, so it must be set again.
    mnw.corbelle = 1;
    // One changed letter is enough for the search by identifier to fail. It is restored at once,
    // as the airport table is shared by the suite.
    apt_id[kedw][1] = 'X';
    init_flt_0(1609, 0);
    apt_id[kedw][1] = 'E';
    EXPECT_EQ(msc.loc_apt_wrl, ksbd);
    EXPECT_EQ(msc.loc_rwy_wrl, apt_lo_ind[ksbd]);
    l = start_lines();
    // Both fallbacks apply in turn, first the missing airport and then the short runway list of
    // the one used instead, so the line about KEDW comes first.
    ASSERT_EQ(l.size(), 2u);  // and KSBD has one runway record
    EXPECT_NE(l[0].find("KEDW"), std::string::npos);
    EXPECT_STREQ(set.plane_name[0], "Shuttle Orbiter.acf");
}

}  // namespace
