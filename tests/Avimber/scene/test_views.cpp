// The camera of the view types 600 to 623, the view and zoom commands, the
// projection of the world pass and the nearest-airport search, on the
// trainer of the data kit and small fixture airports.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "KQ_BITMAP.h"
#include "KQ_GEO.h"
#include "KQ_NET.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_world.h"
#include "KQ_VIEW_CONE.h"
#include "Kq_MNW.h"
#include "SCN_START.h"
#include "flight_setup.h"

namespace {

constexpr float d2r = 0.017453292519943295f;

int32_t hook_keeps_camera(float* x, float* y, float* z, float* the, float* psi, float* phi, float* zoom)
{
    *x = 11.0f;  // a plugin writes the camera
    *y = 222.0f;
    *z = 33.0f;
    *the = 5.0f;
    *psi = 123.0f;
    *phi = -7.0f;
    *zoom = 3.0f;
    return 0;
}

int32_t hook_lets_go(float*, float*, float*, float*, float*, float*, float*) { return 1; }

// One world airport with its runways, appended to the tables.
int add_airport(const char* id, float lat, float lon, float h, int runways, float hdng, float len)
{
    const int a = ++apt_wrl_max;
    std::snprintf(apt_id[a], sizeof apt_id[a], "%s", id);
    apt_h[a] = h;
    apt_twr_lat[a] = lat + 0.01f;
    apt_twr_lon[a] = lon;
    apt_twr_dy[a] = 30.0f;
    apt_lo_ind[a] = rwy_wrl_max + 1;
    for (int k = 0; k < runways; ++k) {
        const int r = ++rwy_wrl_max;
        rwy_lat[r] = lat;
        rwy_lon[r] = lon;
        rwy_hdng[r] = hdng;
        rwy_len[r] = len;
        rwy_geo_ind[r] = -1;
        rwy_numstr[r][0] = char('0' + (k + 1) / 10 % 10);
        rwy_numstr[r][1] = char('0' + (k + 1) % 10);
        rwy_numstr[r][2] = ' ';
        rwy_numstr[r][3] = 0;
    }
    apt_hi_ind[a] = rwy_wrl_max;
    return a;
}

class Views : public ::testing::Test {
protected:
    void SetUp() override
    {
        flight_clear();
        std::snprintf(afl_path, sizeof afl_path, "%s", QUENMARK_PROGRAM_FOLDER "Airfoils/");
        ASSERT_TRUE(flight_load(k_trainer_acf)) << k_trainer_acf;
        std::memset(&net, 0, sizeof net);
        std::memset(&scn, 0, sizeof scn);
        mnw.planet = 0;
        mnw.prd = 0.05f;
        mnw.top_win = 0;
        mnw.cntr = 100;
        mnw.xoff = 0.0f;
        mnw.yoff = 0.0f;
        mnw.lox = mnw.loz = mnw.hix = mnw.hiz = 0.0f;  // no terrain grid loaded
        env.lat_ref = 34.0f;
        env.lon_ref = -118.0f;
        for (int k = 0; k < 6; ++k) env.boat_x[k] = env.boat_z[k] = -9.9e9f;
        scn.FOV = 90.0f;
        con.view_type = 600;
        con.view_is_external = 0;
        con.zoom_act = con.zoom_req = 1.0f;
        con.circ_dist = 40.0f;
        con.circ_psi_rad = con.circ_the_rad = 0.0f;
        con.track_wpn = 0;
        con.view_xyz[0] = con.view_xyz[1] = con.view_xyz[2] = 0.0f;
        con.view_the = con.view_psi = con.view_phi = con.view_ele = 0.0f;
        apt_wrl_max = rwy_wrl_max = -1;
        apt_lcl_max = -1;
        ram.runway_lights_used = -1;
        // the trainer level, heading east, 500 m up
        flight_place(100.0f, 500.0f, 200.0f, 0.0f, 90.0f, 0.0f, 0.0f, 0.0f, 0.0f);
        pln[0].size_x = 10.5f;
        pln[0].size_z = 8.0f;
    }
    // frames enough for every smoothing to settle
    static void settle(int frames = 80)
    {
        const float prd = mnw.prd;
        mnw.prd = 0.2f;
        for (int k = 0; k < frames; ++k) scn_place_camera(hook_lets_go);
        mnw.prd = prd;
    }
};

// ---------------------------------------------------------------- the view types

TEST_F(Views, EveryViewTypeHasItsFlagLookOffsetsAndEye)
{
    scn.FOV_offdeg_vrt = 3.0f;
    scn.FOV_offdeg_lat = -7.0f;
    // heading 90: the pilot's eye 0.4 m right, 0.9 m up and 1.2 m ahead of the
    // reference point lies 1.2 m east and 0.4 m south of it
    pln[0].peX = 0.4f;
    pln[0].peY = 0.9f;
    pln[0].peZ = -1.2f;
    const float pilot[3] = {100.0f + 1.2f, 500.0f + 0.9f, 200.0f + 0.4f};
    const float r_orbit = fltmax2(60.0f, 1.5f * std::hypot(pln[0].size_x, pln[0].size_z));
    struct row { int view; int external; float the, psi; char eye; };
    const row rows[] = {
        {600, 0, 3, -7, 'p'},  {601, 0, -4, 0, 'p'},  {602, 0, -8, 0, 'p'},  {603, 0, 0, 0, 'p'},
        {604, 0, 0, -45, 'p'}, {605, 0, 0, 45, 'p'},  {606, 0, 0, -90, 'p'}, {607, 0, 0, 90, 'p'},
        {608, 0, 0, -135, 'p'}, {609, 0, 0, 135, 'p'}, {610, 0, 0, 180, 'p'}, {611, 0, 0, -45, 'p'},
        {612, 0, 0, 45, 'p'},  {613, 0, 0, 0, 'p'},   {614, 1, 0, 0, '-'},   {615, 1, 0, 0, '-'},
        {616, 0, 0, 0, 'p'},   {617, 1, 0, 0, 'c'},   {618, 1, 0, 0, 'o'},   {619, 1, 0, 0, 'o'},
        {620, 1, 0, 0, 's'},   {621, 0, 0, 0, 'p'},   {622, 0, 3, -7, 'p'},  {623, 0, 3, -7, 'p'},
    };
    ASSERT_EQ(sizeof rows / sizeof rows[0], 24u);
    for (const row& r : rows) {
        SCOPED_TRACE(r.view);
        con.circ_dist = r_orbit;
        con.circ_psi_rad = 0.6f;
        con.circ_the_rad = 0.3f;
        APPLICATION_handlemenu(r.view);
        EXPECT_EQ(con.view_type, r.view);
        EXPECT_EQ(con.view_is_external, r.external);
        EXPECT_FLOAT_EQ(con.zoom_act, 1.0f);
        settle();
        EXPECT_FLOAT_EQ(con.cock_the, r.the);
        EXPECT_FLOAT_EQ(con.cock_psi, r.psi);
        const float ex = con.view_xyz[0] - 100.0f, ey = con.view_xyz[1] - 500.0f, ez = con.view_xyz[2] - 200.0f;
        switch (r.eye) {
        case 'p':
            EXPECT_NEAR(con.view_xyz[0], pilot[0], 1e-3);
            EXPECT_NEAR(con.view_xyz[1], pilot[1], 1e-3);
            EXPECT_NEAR(con.view_xyz[2], pilot[2], 1e-3);
            EXPECT_NEAR(con.view_psi, 90.0f, 1e-3);  // the aircraft's attitude
            break;
        case 'c':  // behind the aircraft heading east: west of it, the orbit restarted level
            EXPECT_NEAR(ex, -r_orbit, 0.01);
            EXPECT_NEAR(ey, 0.0f, 0.01);
            EXPECT_NEAR(ez, 0.0f, 0.01);
            EXPECT_NEAR(con.view_psi, 90.0f, 0.01);  // looking at the aircraft
            break;
        case 'o':  // fixed in world axes by the orbit angles
            EXPECT_NEAR(ex, -r_orbit * std::sin(0.6f) * std::cos(0.3f), 0.01);
            EXPECT_NEAR(ey, r_orbit * std::sin(0.3f), 0.01);
            EXPECT_NEAR(ez, r_orbit * std::cos(0.6f) * std::cos(0.3f), 0.01);
            break;
        case 's': {  // at the spot: max(0.05 v, size_x) ahead on each axis (the aircraft stands still)
            const float d = pln[0].size_x;
            EXPECT_NEAR(ex, d, 1e-3);
            EXPECT_NEAR(ey, d, 1e-3);
            EXPECT_NEAR(ez, d, 1e-3);
            // looking down at the aircraft, north-west
            EXPECT_NEAR(con.view_psi, 315.0f, 0.01);
            EXPECT_NEAR(con.view_the, -std::atan(1.0f / std::sqrt(2.0f)) / d2r, 0.01);
            break;
        }
        default: break;
        }
    }
}

TEST_F(Views, ZoomGrowsGeometricallyAndStaysWithinItsLimits)
{
    APPLICATION_handlemenu(603);
    con.zoom_req = 400.0f;
    float last = con.zoom_act;
    int frames = 0;
    while (con.zoom_act < 400.0f && frames < 1000) {
        scn_place_camera(hook_lets_go);
        EXPECT_LE(con.zoom_act, last * (1.0f + 4.0f * mnw.prd) + 1e-3f);
        EXPECT_GT(con.zoom_act, last);
        last = con.zoom_act;
        ++frames;
    }
    EXPECT_FLOAT_EQ(con.zoom_act, 400.0f);
    EXPECT_GT(frames, 25);  // 1.2 a frame at most: ln 400 / ln 1.2 frames
    con.zoom_req = 9000.0f;
    scn_place_camera(hook_lets_go);
    EXPECT_FLOAT_EQ(con.zoom_act, 400.0f);
    con.zoom_req = 0.0f;
    for (int k = 0; k < 1000; ++k) scn_place_camera(hook_lets_go);
    EXPECT_FLOAT_EQ(con.zoom_act, 1.0f);
}

TEST_F(Views, OrbitRadiusIsLimitedToTheAircraftAndThreePlanetRadii)
{
    APPLICATION_handlemenu(618);
    con.circ_dist = 0.1f;
    scn_place_camera(hook_lets_go);
    EXPECT_FLOAT_EQ(con.circ_dist, 1.5f * std::hypot(pln[0].size_x, pln[0].size_z));
    con.circ_dist = 1.0e12f;
    scn_place_camera(hook_lets_go);
    EXPECT_FLOAT_EQ(con.circ_dist, 3.0f * con.planet_rad[0]);
}

TEST_F(Views, ChaseViewFollowsHeadingWhenSlowAndFlightPathWhenFast)
{
    struct row { float v; float expect_psi; };
    const row rows[] = {{5.0f, 10.0f}, {10.0f, 10.0f}, {15.0f, 30.0f}, {20.0f, 50.0f}, {40.0f, 50.0f}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.v);
        flt[0].psi = 10.0f;
        flt[0].hpath = 50.0f;
        flt[0].the = flt[0].vpath = 0.0f;
        flt[0].v = r.v;
        con.circ_dist = 40.0f;
        APPLICATION_handlemenu(617);
        settle();
        const float ex = con.view_xyz[0] - flt[0].x, ez = con.view_xyz[2] - flt[0].z;
        // the eye lies behind the blended heading: target + (-r sin psi, ., r cos psi)
        EXPECT_NEAR(std::atan2(-ex, ez) / d2r, r.expect_psi, 0.05);
    }
    // across north the blend takes the short way round
    flt[0].psi = 350.0f;
    flt[0].hpath = 30.0f;
    flt[0].v = 15.0f;
    settle();
    EXPECT_NEAR(std::atan2(-(con.view_xyz[0] - flt[0].x), con.view_xyz[2] - flt[0].z) / d2r, 10.0f, 0.05);
}

TEST_F(Views, PitchBeyondVerticalFoldsOverWithHeadingTurned)
{
    APPLICATION_handlemenu(603);
    flt[0].the = 90.0f;
    flt[0].psi = 30.0f;
    flt[0].phi = 10.0f;
    scn_place_camera(hook_lets_go);
    EXPECT_FLOAT_EQ(con.view_the, 90.0f);
    EXPECT_FLOAT_EQ(con.view_psi, 30.0f);
    EXPECT_FLOAT_EQ(con.view_phi, 10.0f);
    flt[0].the = 90.1f;
    scn_place_camera(hook_lets_go);
    EXPECT_NEAR(con.view_the, 89.9f, 1e-4);
    EXPECT_NEAR(con.view_psi, 210.0f, 1e-4);
    EXPECT_NEAR(con.view_phi, 170.0f, 1e-4);
    flt[0].the = -95.0f;
    scn_place_camera(hook_lets_go);
    EXPECT_NEAR(con.view_the, -85.0f, 1e-4);
    EXPECT_NEAR(con.view_psi, 210.0f, 1e-4);
}

TEST_F(Views, FollowerStationsAreForcedToTheirViews)
{
    APPLICATION_handlemenu(617);
    net.use_ip[6] = 1;
    scn_place_camera(hook_lets_go);
    EXPECT_EQ(con.view_type, 623);
    EXPECT_EQ(con.view_is_external, 0);
    net.use_ip[6] = 0;
    net.use_ip[7] = 1;
    APPLICATION_handlemenu(610);
    scn_place_camera(hook_lets_go);
    EXPECT_EQ(con.view_type, 600);
}

TEST_F(Views, APluginCameraAndANetworkCameraAreLeftAlone)
{
    APPLICATION_handlemenu(617);
    scn_place_camera(hook_keeps_camera);
    EXPECT_FLOAT_EQ(con.view_xyz[0], 11.0f);
    EXPECT_FLOAT_EQ(con.view_xyz[1], 222.0f);
    EXPECT_FLOAT_EQ(con.view_xyz[2], 33.0f);
    EXPECT_FLOAT_EQ(con.view_the, 5.0f);
    EXPECT_FLOAT_EQ(con.view_psi, 123.0f);
    EXPECT_FLOAT_EQ(con.view_phi, -7.0f);
    EXPECT_FLOAT_EQ(con.zoom_act, 3.0f);

    // a network camera below the ground stays there; an own external eye is raised
    net.getting_camera = 1;
    con.view_xyz[1] = 0.0f;
    env.local_y_vp = 50.0f;
    scn_place_camera(hook_lets_go);
    EXPECT_FLOAT_EQ(con.view_xyz[1], 0.0f);
    net.getting_camera = 0;
    APPLICATION_handlemenu(620);  // the spot: 500 + size_x m up
    con.view_xyz[1] = con.spot_y = 10.0f;
    env.local_y_vp = 50.0f;
    mnw.prd = 0.0f;  // the eye stays where it is put
    scn_place_camera(hook_lets_go);
    EXPECT_FLOAT_EQ(con.view_xyz[1], 51.7f);
}

TEST_F(Views, FarFreeOrbitTakesItsDistanceAsGroundDepth)
{
    APPLICATION_handlemenu(618);
    con.circ_psi_rad = 0.0f;
    con.circ_the_rad = 1.0f;
    con.circ_dist = 2.0f * con.planet_rad[0];
    settle();
    EXPECT_FLOAT_EQ(env.local_y_vp, -con.circ_dist);
    EXPECT_GE(mnw.ic_plot, 0);
    EXPECT_LE(mnw.ic_plot, regn_imax[0]);
    EXPECT_GE(mnw.jc_plot, 0);
    EXPECT_LE(mnw.jc_plot, regn_jmax[0]);
}

// ---------------------------------------------------------------- tower views

TEST_F(Views, TowerViewGlidesToTheTowerOrJumpsToTheCarrier)
{
    const int a = add_airport("KTWR", 35.0f, -116.5f, 300.0f, 1, 0.0f, 2000.0f);
    msc.loc_apt_wrl = a;
    msc.loc_rwy_wrl = apt_lo_ind[a];
    APPLICATION_handlemenu(614);
    con.view_xyz[0] = con.view_xyz[1] = con.view_xyz[2] = 0.0f;
    mnw.prd = 0.05f;
    float tx, ty, tz;
    xyz_with_latlonel(&tx, &ty, &tz, 35.01, -116.5, 330.0);
    scn_place_camera(hook_lets_go);
    // one step of the fraction prd toward the tower (the runway, without
    // lights, is measured at its threshold and is nearer than the carrier)
    EXPECT_NEAR(con.view_xyz[0], 0.05f * tx, 0.01);
    EXPECT_NEAR(con.view_xyz[2], 0.05f * tz, 0.01);
    for (int k = 0; k < 400; ++k) scn_place_camera(hook_lets_go);
    EXPECT_NEAR(con.view_xyz[0], tx, 0.5);
    EXPECT_NEAR(con.view_xyz[2], tz, 0.5);

    // the carrier nearer than the runway: on its island at once
    env.boat_x[0] = 300.0f;
    env.boat_y[0] = 0.0f;
    env.boat_z[0] = 400.0f;
    env.boat_psi[0] = 90.0f;
    scn_place_camera(hook_lets_go);
    EXPECT_NEAR(con.view_xyz[0], 300.0f - 11.0f, 1e-3);
    EXPECT_NEAR(con.view_xyz[2], 400.0f + 28.0f, 1e-3);

    // a current airport outside the tables keeps the eye
    msc.loc_apt_wrl = apt_wrl_max + 1;
    con.view_xyz[0] = 1.0f;
    con.view_xyz[2] = 2.0f;
    scn_place_camera(hook_lets_go);
    EXPECT_FLOAT_EQ(con.view_xyz[0], 1.0f);
    EXPECT_FLOAT_EQ(con.view_xyz[2], 2.0f);
}

TEST_F(Views, RunwayEndViewPicksTheNearestEndOfTheCurrentAirport)
{
    // two runways crossing at the region centre: 36 (heading 0) and 09 (heading 90)
    const int a = add_airport("KEND", 35.0f, -116.5f, 100.0f, 2, 0.0f, 1010.0f);
    rwy_hdng[apt_lo_ind[a] + 1] = 90.0f;
    msc.loc_apt_wrl = a;
    float cx, cy, cz;
    xyz_with_latlonel(&cx, &cy, &cz, 35.0, -116.5, 100.0);
    struct row { float ax, az; float ex, ez; };
    // ends 500 m from the centre: south (36), north (18), west (09), east (27)
    const row rows[] = {
        {0.0f, 900.0f, 0.0f, 500.0f},
        {0.0f, -900.0f, 0.0f, -500.0f},
        {-900.0f, 0.0f, -500.0f, 0.0f},
        {700.0f, 10.0f, 500.0f, 0.0f},
        {0.0f, 0.0f, 0.0f, 500.0f},  // all four equally near: the first runway's own end
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.ax * 10000 + r.az);
        flt[0].x = cx + r.ax;
        flt[0].z = cz + r.az;
        APPLICATION_handlemenu(615);
        EXPECT_NEAR(con.view_xyz[0], cx + r.ex, 0.05);
        EXPECT_NEAR(con.view_xyz[1], cy, 0.05);
        EXPECT_NEAR(con.view_xyz[2], cz + r.ez, 0.05);
    }
    // a taxiway record is never a runway end
    std::snprintf(rwy_numstr[apt_lo_ind[a]], RWY_NUM_LEN, "xxx");
    flt[0].x = cx;
    flt[0].z = cz + 900.0f;
    APPLICATION_handlemenu(615);
    EXPECT_NEAR(std::fabs(con.view_xyz[0] - cx), 500.0f, 0.05);
    // an airport outside the tables places nothing
    msc.loc_apt_wrl = -1;
    con.view_xyz[0] = 7.0f;
    APPLICATION_handlemenu(615);
    EXPECT_FLOAT_EQ(con.view_xyz[0], 7.0f);
}

// ---------------------------------------------------------------- menu codes

TEST_F(Views, SpotViewPlacesTheSpotFourSecondsAhead)
{
    struct row { float vx, vy, vz; float d; };
    const row rows[] = {{50.0f, 0.0f, -20.0f, pln[0].size_x}, {300.0f, 0.0f, 0.0f, 15.0f}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.vx);
        flt[0].x = 10.0f;
        flt[0].y = 20.0f;
        flt[0].z = 30.0f;
        flt[0].vx = r.vx;
        flt[0].vy = r.vy;
        flt[0].vz = r.vz;
        flt[0].v = std::sqrt(r.vx * r.vx + r.vy * r.vy + r.vz * r.vz);
        APPLICATION_handlemenu(620);
        EXPECT_NEAR(con.spot_x, 10.0f + 4.0f * r.vx + r.d, 1e-3);
        EXPECT_NEAR(con.spot_y, 20.0f + 4.0f * r.vy + r.d, 1e-3);
        EXPECT_NEAR(con.spot_z, 30.0f + 4.0f * r.vz + r.d, 1e-3);
        EXPECT_FLOAT_EQ(con.view_xyz[0], con.spot_x);
        EXPECT_FLOAT_EQ(con.view_xyz[1], con.spot_y);
        EXPECT_FLOAT_EQ(con.view_xyz[2], con.spot_z);
    }
}

TEST_F(Views, ZoomCommandsChangeOrbitDistanceOrZoom)
{
    struct row { int view, code; float circ_before, circ_after, zoom_before, zoom_after; };
    const float nm4 = 4.0f * 1852.0f;
    const row rows[] = {
        {617, 625, 0.0f, 0.0f, 1, 1},        // next to the aircraft: 10 % in
        {617, 625, nm4, nm4 * 0.98f, 1, 1},  // at 4 nm: 2 %
        {618, 626, nm4 * 4, nm4 * 4 * 1.02f, 1, 1},
        {619, 626, 0.0f, 0.0f, 1, 1},
        {603, 625, 100, 100, 1, 2},
        {603, 625, 100, 100, 300, 400},
        {603, 626, 100, 100, 3, 1.5f},
        {603, 626, 100, 100, 1, 1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.view * 1000 + r.code);
        APPLICATION_handlemenu(r.view);
        con.circ_dist = r.circ_before;
        con.zoom_req = r.zoom_before;
        APPLICATION_handlemenu(r.code);
        if (r.circ_before == 0.0f) {
            con.circ_dist = 100.0f;  // next to the aircraft: 0.1
            APPLICATION_handlemenu(r.code);
            const float k = 0.1f - 0.08f * std::sqrt(0.25f * 100.0f / 1852.0f);
            EXPECT_NEAR(con.circ_dist, 100.0f * (r.code == 625 ? 1.0f - k : 1.0f + k), 1e-3);
        } else {
            EXPECT_NEAR(con.circ_dist, r.circ_after, 0.01);
        }
        EXPECT_FLOAT_EQ(con.zoom_req, r.zoom_after);
    }
    // the flight-path and region screens zoom their own picture too
    mnw.top_win = 25;
    scn.win_zoom = 1.5f;
    APPLICATION_handlemenu(626);
    EXPECT_FLOAT_EQ(scn.win_zoom, 1.5f);
    APPLICATION_handlemenu(625);
    EXPECT_FLOAT_EQ(scn.win_zoom, 1.5f / 1.05f);
    mnw.top_win = 2;
    scn.win_zoom = 0.2f;
    APPLICATION_handlemenu(625);
    EXPECT_FLOAT_EQ(scn.win_zoom, 0.2f);
    APPLICATION_handlemenu(626);
    EXPECT_FLOAT_EQ(scn.win_zoom, 0.2f * 1.05f);
}

TEST_F(Views, WeaponCameraToggles)
{
    APPLICATION_handlemenu(635);
    EXPECT_EQ(con.track_wpn, 1);
    APPLICATION_handlemenu(635);
    EXPECT_EQ(con.track_wpn, 0);
    APPLICATION_handlemenu(634);  // no view, zoom or camera command
    EXPECT_EQ(con.track_wpn, 0);
    EXPECT_EQ(con.view_type, 600);
}

// ---------------------------------------------------------------- projection

TEST_F(Views, ProjectionFrustumFollowsFieldOfViewAndHudBox)
{
    struct row { int view; float fov; float lft, rgt, bot, top; };
    // HUD box centred 300 px up: 2 (768 - 300) / 768 and 2 (0 - 300) / 768
    pln[0].HUD_cntrx = 512.0f;
    pln[0].HUD_delx = 100.0f;
    pln[0].HUD_cntry = 300.0f;
    pln[0].HUD_dely = 100.0f;
    const row rows[] = {
        {611, 90.0f, -1.0f, 1.0f, -1.0f, 1.0f},
        {611, 45.0f, -0.5f, 0.5f, -0.5f, 0.5f},
        {611, 0.0f, -15.0f / 90, 15.0f / 90, -15.0f / 90, 15.0f / 90},   // limited to 15
        {611, 180.0f, -160.0f / 90, 160.0f / 90, -160.0f / 90, 160.0f / 90},
        {600, 90.0f, -1.0f, 1.0f, -0.78125f, 1.21875f},
        {610, 90.0f, -1.0f, 1.0f, -0.78125f, 1.21875f},
        {619, 90.0f, -1.0f, 1.0f, -0.78125f, 1.21875f},
        {617, 90.0f, -1.0f, 1.0f, -1.0f, 1.0f},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.view * 1000 + int(r.fov));
        con.view_type = r.view;
        scn.FOV = r.fov;
        scn_rects rc;
        scn_rectangles(&rc);
        scn_frustum f;
        scn_frustum_values(rc, &f);
        EXPECT_NEAR(f.rat_lft, r.lft, 1e-5);
        EXPECT_NEAR(f.rat_rgt, r.rgt, 1e-5);
        EXPECT_NEAR(f.rat_bot, r.bot, 1e-5);
        EXPECT_NEAR(f.rat_top, r.top, 1e-5);
    }
}

TEST_F(Views, NearClipFarClipAndDome)
{
    scn.FOV = 90.0f;
    con.view_type = 603;
    con.view_is_external = 0;
    scn_set_flags();  // internal: no aircraft drawn from outside without traffic
    scn_rects rc;
    scn_rectangles(&rc);
    struct row { float ele, agl; int slot1_heli; float near_clip; };
    const row rows[] = {
        // a quarter of the height, and the object term (none here) at most a
        // quarter of that
        {100.0f, 4.0f, 0, 2.0f},          // floored
        {100.0f, 40.0f, 0, 2.5f},
        {100.0f, 400.0f, 0, 25.0f},
        {15000.0f, 15000.0f, 0, 100.0f},  // the ceiling grows from 100 m
        {37500.0f, 37500.0f, 0, 550.0f},
        {60000.0f, 60000.0f, 0, 1000.0f}, // to 1000 m
        {90000.0f, 90000.0f, 0, 1000.0f},
        {100.0f, 40.0f, 1, 0.25f},        // slot 1 with a helicopter: a tenth
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.ele);
        con.view_ele = r.ele;
        con.view_xyz[1] = r.agl;
        env.local_y_vp = 0.0f;
        net.use_ip[1] = r.slot1_heli;
        pln[0].ac_type = r.slot1_heli ? 1 : 0;
        scn_frustum f;
        scn_frustum_values(rc, &f);
        EXPECT_NEAR(f.near_clip, r.near_clip, 1e-3);
    }
    net.use_ip[1] = 0;
    pln[0].ac_type = 0;

    // another aircraft 30 m away, less its size, is nearer than 25 m
    set.draw_planes = 1;
    for (int p = 1; p < 8; ++p) flt[p].x = 1.0e6f;
    flt[1].x = con.view_xyz[0] + 30.0f;
    flt[1].y = con.view_xyz[1] = 400.0f;
    flt[1].z = con.view_xyz[2];
    pln[1].size_x = 12.0f;
    pln[1].size_z = 9.0f;
    con.view_ele = 400.0f;
    scn_set_flags();
    EXPECT_EQ(scn_flags().plane_1_from_outside, 1);
    EXPECT_EQ(scn_flags().plane_2_from_outside, 7);
    scn_frustum f;
    scn_frustum_values(rc, &f);
    EXPECT_NEAR(f.near_clip, 30.0f - 1.25f * 15.0f, 1e-3);

    // dome and far clip
    struct frow { float vis_eff, offrat_lat, dome; };
    const frow frows[] = {{100.0f, 0.0f, 1655.0f}, {10000.0f, 0.0f, 17677.67f}, {10000.0f, 0.5f, 17677.67f}};
    for (const frow& r : frows) {
        atm.vis_eff = r.vis_eff;
        scn.FOV_offrat_lat = r.offrat_lat;
        scn_frustum_values(rc, &f);
        EXPECT_NEAR(f.dome_rad, r.dome, 0.05);
        const float off = std::atan(r.offrat_lat);  // tan(45) x offrat
        EXPECT_NEAR(f.far_clip, r.dome * (1.0f + std::sin(off) * std::sin(45.0f * d2r)) * 1.15f, 0.1);
    }
}

// ---------------------------------------------------------------- nearest airport

class NearestAirport : public Views {
protected:
    void SetUp() override
    {
        Views::SetUp();
        // the aircraft at 60 N; three airports around it
        env.lat_ref = 59.0f;
        env.lon_ref = 8.5f;
        flt[0].lat = 60.0f;
        flt[0].lon = 10.0f;
        a_far_east = add_airport("EAST", 60.0f, 10.75f, 0.0f, 1, 0.0f, 1000.0f);    // 0.75 degree of longitude
        a_north = add_airport("NRTH", 60.5f, 10.0f, 0.0f, 1, 0.0f, 1000.0f);        // 0.5 degree of latitude
        a_north_tie = add_airport("TIE1", 60.0f, 10.5f, 0.0f, 1, 0.0f, 1000.0f);    // 0.5 again
        apt_lcl_max = 2;
        apt_lcl_to_wrl[0] = a_far_east;
        apt_lcl_to_wrl[1] = a_north;
        apt_lcl_to_wrl[2] = a_north_tie;
        // a cone looking north from the aircraft
        mnw.planet = 0;
        con.view_xyz[0] = con.view_xyz[2] = 0.0f;
        con.view_xyz[1] = 1000.0f;
        con.view_psi = 0.0f;
        con.view_the = con.view_phi = 0.0f;
        con.cock_the = con.cock_psi = 0.0f;
        float x, y, z;
        xyz_with_latlonel(&x, &y, &z, 60.0, 10.0, 1000.0);
        con.view_xyz[0] = x;
        con.view_xyz[2] = z;
        mnw.lox = mnw.loz = -1.0e7f;
        mnw.hix = mnw.hiz = 1.0e7f;
        get_viewing_cone(90.0f, 0.0f, 0.0f, 150000.0f, 150000.0f, 1000.0f, 1);
        set_cone(7500.0f);
        mnw.cntr = 0;
    }
    int a_far_east = -1, a_north = -1, a_north_tie = -1;
};

TEST_F(NearestAirport, FlatDegreeDistanceTiesKeepTheEarlierAndMarksInRange)
{
    std::memset(apt_inrange, 7, sizeof apt_inrange);
    scn_nearest_airport();
    // 0.5 degree north beats 0.75 degree east although east is nearer on the
    // ground at 60 N (0.375 degree of arc); the later airport 0.5 degree away
    // does not replace it
    EXPECT_EQ(msc.loc_apt_wrl, a_north);
    EXPECT_EQ(msc.loc_apt_lcl, 1);
    EXPECT_EQ(msc.loc_rwy_wrl, apt_lo_ind[a_north]);
    EXPECT_STREQ(msc.loc_apt_id, "NRTH");
    EXPECT_EQ(msc.act_apt_wrl, a_north);
    EXPECT_EQ(apt_inrange[1], 1);  // north: in the cone
    EXPECT_EQ(apt_inrange[0], 0);  // east and the other: outside a cone looking north
    EXPECT_EQ(apt_inrange[2], 0);
    for (int k = 3; k < APT_LCL_DIM; ++k) EXPECT_EQ(apt_inrange[k], 0) << k;
    EXPECT_EQ(scn.view_oct_VIEW, 1);

    // the current airport is marked even outside the cone
    flt[0].lon = 10.5f;
    mnw.cntr = 0;
    scn_nearest_airport();
    EXPECT_EQ(msc.loc_apt_wrl, a_north_tie);
    EXPECT_EQ(apt_inrange[2], 1);
}

TEST_F(NearestAirport, SearchRepeatsOnlyWhenTheConeMovesOrEarlyInTheFlight)
{
    scn_nearest_airport();
    ASSERT_EQ(msc.loc_apt_wrl, a_north);
    mnw.cntr = 10;
    flt[0].lon = 10.75f;  // now at the east airport
    scn_nearest_airport();
    EXPECT_EQ(msc.loc_apt_wrl, a_north);  // the cone has not moved
    x_lo_cone += 999.0f;
    z_hi_cone -= 999.0f;
    scn_nearest_airport();
    EXPECT_EQ(msc.loc_apt_wrl, a_north);
    x_hi_cone += 1001.0f;
    scn_nearest_airport();
    EXPECT_EQ(msc.loc_apt_wrl, a_far_east);
    flt[0].lon = 10.0f;
    mnw.cntr = 9;  // early in a flight: every frame
    scn_nearest_airport();
    EXPECT_EQ(msc.loc_apt_wrl, a_north);

    // no airport loaded: the current airport stays
    apt_lcl_max = -1;
    flt[0].lon = 10.75f;
    scn_nearest_airport();
    EXPECT_EQ(msc.loc_apt_wrl, a_north);
}

TEST(ViewOctant, OctantsOfTheViewHeading)
{
    const struct { float psi; int oct; } rows[] = {{0, 1},     {44, 1},  {45, 2},  {89.9f, 2}, {90, 3},
                                                   {134, 3},   {135, 4}, {180, 5}, {225, 6},   {270, 7},
                                                   {314.9f, 7}, {315, 8}, {359.9f, 8}};
    for (const auto& r : rows) EXPECT_EQ(scn_view_octant(r.psi), r.oct) << r.psi;
}

}  // namespace
