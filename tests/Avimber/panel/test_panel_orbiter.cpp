// The orbiter's displays drawn in the shell's window: the approach around
// the heading-alignment circle of the destination runway and the heading
// bug along it, the legs marked passed, the airport's own runways only, a
// navaid destination that steers nothing; the entry pages chosen by the
// distance to go, the plot's corners, the roll command's law and a finite
// plot below the last boundary.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "KQ_GEO.h"
#include "KQ_GRAPH.h"
#include "KQ_PANEL.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "P_UPDATE_orb.h"
#include "P_UTILS.h"
#include "panel_start.h"
#include "panelkit.h"
#include "shellkit.h"

using namespace panelkit;

namespace {

const float k_ox = 400.0f, k_oy = 300.0f;
constexpr float k_nm = 1852.0f;

class Orbiter : public ::testing::Test {
protected:
    void SetUp() override
    {
        NEED_WINDOW(testkit::open_english_shell());
        init_con_constants();
        panel_start(k_ox, k_oy);
        std::memset(&nav, 0, sizeof nav);
        orb_horz_mem = orb_horz_memory{};
        orb_vert_mem = orb_vert_memory{};
        dis_nm = 0.0f;
        mnw.prd = 0.05f;
        msc.time_flt = 100.0f;
        msc.time_run = 100.0f;
        flt[0].cospsi = 1.0f;
        // airport 0: runways 0..6, the approach is built on runway 6 (its
        // seventh), heading north; airport 1: runways 7..9 with runway 13
        // (its "seventh") belonging to someone else
        apt_wrl_max = 1;
        apt_lo_ind[0] = 0;
        apt_hi_ind[0] = 6;
        apt_lo_ind[1] = 7;
        apt_hi_ind[1] = 9;
        apt_h[0] = apt_h[1] = 100.0f;
        rwy_wrl_max = 13;
        for (int r = 0; r <= 13; ++r) {
            rwy_lat[r] = 34.1f;
            rwy_lon[r] = -117.9f;
            rwy_hdng[r] = 90.0f;
            rwy_len[r] = 3000.0f;
        }
        rwy_hdng[6] = 0.0f;
        rwy_hdng[9] = 0.0f;
        nav.gps_dest_type = 1;
        nav.gps_dest_index = 0;
        std::strcpy(nav.rad_id[4], "KXXX");
        // the runway's centre, and its threshold 1500 m south of it
        float y = 0.0f;
        xyz_with_latlonel(&rx, &y, &rz, 34.1, -117.9, 100.0);
        tz = rz + 1500.0f;
    }
    void TearDown() override { mnw.win_x = mnw.win_y = 0.0f; }
    float rx = 0.0f, rz = 0.0f, tz = 0.0f;

    // the aircraft east and south of the threshold, nm
    void place(float east_nm, float south_nm)
    {
        flt[0].x = rx + east_nm * k_nm;
        flt[0].z = tz + south_nm * k_nm;
    }
    static std::vector<shape> horz()
    {
        ins_type = 189;
        return capture(update_orb_horz);
    }
};

TEST_F(Orbiter, ApproachAroundTheCircleSouthOfARunwayHeadingNorth)
{
    place(0.0f, 30.0f);
    horz();
    ASSERT_EQ(orb_horz_mem.has_approach, 1);
    const orb_point T = orb_horz_mem.touchdown, E = orb_horz_mem.finalapp, H = orb_horz_mem.HACcntr, F = orb_horz_mem.HACfix1, B = orb_horz_mem.HACfix2;
    const float tol = 5.0f;  // m
    EXPECT_NEAR(T.x, 0.0f, tol);
    EXPECT_NEAR(T.z, -30.0f * k_nm, tol);
    EXPECT_NEAR(E.x - T.x, 0.0f, tol);
    EXPECT_NEAR(E.z - T.z, 7.0f * k_nm, tol) << "E 7 nm south of T";
    EXPECT_NEAR(H.x - E.x, -2.3f * k_nm, tol) << "H 2.3 nm west of E";
    EXPECT_NEAR(H.z - E.z, 0.0f, tol);
    EXPECT_NEAR(F.x - E.x, -4.6f * k_nm, tol) << "F 4.6 nm west of E";
    EXPECT_NEAR(F.z - E.z, 0.0f, tol);
    EXPECT_NEAR(B.x - H.x, 0.0f, tol);
    EXPECT_NEAR(B.z - H.z, 2.3f * k_nm, tol) << "B 2.3 nm south of H";
    // toward F: 4.6 nm west and 23 nm north
    EXPECT_NEAR(nav.ap_hdg, std::atan2(-4.6f, 23.0f) * 57.29578f, 0.05f);
    const float legs = std::hypot(4.6f, 23.0f) + 7.0f + 2.0f * std::hypot(2.3f, 2.3f);
    EXPECT_NEAR(dis_nm, legs, 0.01f);
    // within 1 nm of F: on to B (2.3 nm east of F and 2.3 nm south)
    place(-4.6f, 7.8f);
    horz();
    EXPECT_EQ(orb_horz_mem.has_HACfix1, 1);
    EXPECT_EQ(orb_horz_mem.has_HACfix2, 0);
    EXPECT_NEAR(nav.ap_hdg, std::atan2(2.3f, -1.5f) * 57.29578f, 0.05f);
    EXPECT_NEAR(dis_nm, std::hypot(2.3f, 1.5f) + 7.0f + std::hypot(2.3f, 2.3f), 0.01f);
}

TEST_F(Orbiter, NearTheFinalApproachPointFirstMarksEveryLegPassed)
{
    place(0.3f, 7.5f);
    horz();
    EXPECT_EQ(orb_horz_mem.has_HACfix1, 1);
    EXPECT_EQ(orb_horz_mem.has_HACfix2, 1);
    EXPECT_EQ(orb_horz_mem.has_finalapp, 1);
    EXPECT_NEAR(nav.ap_hdg, std::atan2(-0.3f, 7.5f) * 57.29578f, 0.05f) << "aims at the threshold";
    EXPECT_NEAR(dis_nm, std::hypot(0.3f, 7.5f), 0.01f);
    // the flags stay when flying on, and restart with the next flight
    place(0.0f, 30.0f);
    horz();
    EXPECT_EQ(orb_horz_mem.has_finalapp, 1);
    msc.time_flt = 0.5f;
    horz();
    EXPECT_EQ(orb_horz_mem.has_finalapp + orb_horz_mem.has_HACfix1 + orb_horz_mem.has_HACfix2, 0);
}

TEST_F(Orbiter, AnAirportWithThreeRunwaysReadsOnlyItsOwn)
{
    nav.gps_dest_index = 1;  // runway 9 (heading north), not 13 (heading east)
    place(0.0f, 30.0f);
    horz();
    EXPECT_NEAR(orb_horz_mem.finalapp.z - orb_horz_mem.touchdown.z, 7.0f * k_nm, 5.0f);
    EXPECT_NEAR(nav.ap_hdg, std::atan2(-4.6f, 23.0f) * 57.29578f, 0.05f);
    // an airport without runways, or an index past the table: no approach
    apt_hi_ind[1] = 6;
    nav.ap_hdg = 123.0f;
    dis_nm = 45.0f;
    horz();
    EXPECT_EQ(orb_horz_mem.has_approach, 0);
    EXPECT_EQ(nav.ap_hdg, 123.0f);
    EXPECT_EQ(dis_nm, 45.0f);
    nav.gps_dest_index = 5;
    horz();
    EXPECT_EQ(nav.ap_hdg, 123.0f);
}

TEST_F(Orbiter, NavaidDestinationDrawsTitleAndLoadOnly)
{
    nav.gps_dest_type = 3;
    nav.ap_hdg = 123.0f;
    dis_nm = 45.0f;
    flt[0].g_nrml = 1.5f;
    place(0.0f, 30.0f);
    const auto q = horz();
    EXPECT_EQ(nav.ap_hdg, 123.0f);
    EXPECT_EQ(dis_nm, 45.0f);
    const auto want = capture([] {
        OGL_string(67, -64, 130, "Horizontal Situation 1", 9999.0f, 107);
        OGL_string(66, -66, -103, "G-Load:", 9999.0f, 107);
        OGL_number(66, -24, -103, 1.5f, 2, 1, 1, 107);
    });
    EXPECT_TRUE(same_quads(q, want));
}

TEST_F(Orbiter, PagesFollowTheDistanceToGo)
{
    const struct { float nm; int page; } rows[] = {{2000, 0}, {1100, 0}, {1000, 1}, {500, 2},
                                                   {200, 3},  {100, 4},  {30, 5},   {10, 6}};
    for (const auto& r : rows) {
        dis_nm = r.nm;
        capture(update_orb_vert);
        EXPECT_EQ(EFIS_mode, r.page) << r.nm << " nm";
    }
}

TEST_F(Orbiter, FirstPagePlotsItsCorners)
{
    nav.gps_dest_type = 1;
    nav.gps_dest_index = 0;
    flt[0].y = 100.0f + 400000.0f * 0.3048f;
    const struct { float nm, fps, x, y; } rows[] = {{5053, 25725, 91, 78}, {1100, 19000, -47, -78}};
    for (const auto& r : rows) {
        dis_nm = r.nm;
        flt[0].v = r.fps * 0.3048f;
        capture(update_orb_vert);
        EXPECT_EQ(EFIS_mode, 0);
        EXPECT_NEAR(orb_vert_mem.x_orbiter, r.x, 0.05f);
        EXPECT_NEAR(orb_vert_mem.y_orbiter, r.y, 0.05f);
    }
    EXPECT_NEAR(alt_ft, 400000.0f, 1.0f) << "height above the destination airport";
}

TEST_F(Orbiter, RollCommandFollowsTheVelocityRatio)
{
    // at the page's start the nominal velocity is 25725 ft/s
    dis_nm = 5053.0f;
    const struct { float ratio, bank; } rows[] = {{1.02f, 50}, {1.10f, 80}, {0.97f, 0}, {0.90f, 0}};
    for (const auto& r : rows) {
        flt[0].v = 25725.0f * r.ratio * 0.3048f;
        capture(update_orb_vert);
        EXPECT_NEAR(orb_vert_mem.roll_amp, r.bank, 0.05f) << r.ratio;
        EXPECT_NEAR(orb_vert_mem.roll_ang, -r.bank, 0.05f) << "turning left while the destination bears below 92";
    }
    nav.gps_crs = 95.0f;
    flt[0].v = 25725.0f * 1.02f * 0.3048f;
    capture(update_orb_vert);
    EXPECT_NEAR(orb_vert_mem.roll_ang, 50.0f, 0.05f);
    nav.gps_crs = 90.0f;  // between 88 and 92 the direction holds
    capture(update_orb_vert);
    EXPECT_NEAR(orb_vert_mem.roll_ang, 50.0f, 0.05f);
}

TEST_F(Orbiter, LastPageBelowItsBoundaryStaysFinite)
{
    flt[0].v = 400.0f * 0.3048f;
    flt[0].y = 100.0f + 3000.0f * 0.3048f;
    for (float nm : {10.0f, 4.0f, 2.0f, 0.0f}) {
        dis_nm = nm;
        const auto q = capture(update_orb_vert);
        EXPECT_EQ(EFIS_mode, 6);
        EXPECT_TRUE(std::isfinite(orb_vert_mem.x_orbiter) && std::isfinite(orb_vert_mem.y_orbiter)) << nm;
        for (const shape& s : q)
            for (const corner& c : s.c) ASSERT_TRUE(std::isfinite(c.x) && std::isfinite(c.y)) << nm;
    }
    EXPECT_NEAR(orb_vert_mem.x_orbiter, -47.0f, 0.01f) << "held at the page's end";
}

TEST_F(Orbiter, TrailRestartsOnAPageChange)
{
    dis_nm = 3000.0f;
    flt[0].v = 22000.0f * 0.3048f;
    capture(update_orb_vert);
    for (int k = 0; k < ORB_PATH_DIM; ++k) {
        EXPECT_EQ(orb_vert_mem.orb_path_x[k], orb_vert_mem.x_orbiter);
        EXPECT_EQ(orb_vert_mem.orb_path_y[k], orb_vert_mem.y_orbiter);
    }
    const float x0 = orb_vert_mem.x_orbiter;
    // one slot every 30 s on the first pages
    dis_nm = 2500.0f;
    msc.time_run += 10.0f;
    capture(update_orb_vert);
    int moved = 0;
    for (int k = 0; k < ORB_PATH_DIM; ++k) moved += orb_vert_mem.orb_path_x[k] != x0;
    EXPECT_EQ(moved, 0);
    msc.time_run += 25.0f;
    capture(update_orb_vert);
    moved = 0;
    for (int k = 0; k < ORB_PATH_DIM; ++k) moved += orb_vert_mem.orb_path_x[k] != x0;
    EXPECT_EQ(moved, 1);
}

}  // namespace
