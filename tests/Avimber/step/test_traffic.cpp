// The traffic model on the data kit's region around KSBD, seeded: the
// respawn square and its placement rules, cruise over the ground, the
// circuits of KSBD's active runway (the landing end, the user on the
// runway, twin jets at short runways, a bank of exactly zero, a runway that
// does not belong to the airport), and the tow plane.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "KQ_GEO.h"
#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TERRAIN.h"
#include "SIM_MAIN_traffic.h"
#include "world_fixture.h"

using namespace world_fixture;

namespace {

int ksbd = -1;
int rwy = -1;
constexpr float k_prd = 0.05f;

float R1() { return 12.0f * con.nmtomtrs; }

// A design of traffic in slot p: stall speed 25 m/s, one piston engine,
// fixed gear.
void design(int p)
{
    acft_struct& a = pln[p];
    std::memset(static_cast<void*>(&a), 0, sizeof a);
    a.est_Vs = 25.0f;
    a.num_engines = 1;
    a.en_type[0] = 0;
    a.flap_deftime = 5.0f;
}

// Aircraft p flying level at (x, y, z), heading psi, speed v, in mode.
void place(int p, float x, float y, float z, float psi, float v, int mode)
{
    flit_struct& f = flt[p];
    std::memset(static_cast<void*>(&f), 0, sizeof f);
    f.x = x;
    f.y = y;
    f.z = z;
    latlonel_with_xyz(&f.lat, &f.lon, &f.h, x, y, z);
    f.psi = psi;
    f.v = v;
    f.sinpsi = std::sin(psi * con.degtorad);
    f.cospsi = std::cos(psi * con.degtorad);
    f.ai_app_mode = mode;
}

// One frame of aircraft p as the cycle gives it: its latitude, longitude
// and elevation from its place first.
void ai(int p)
{
    flit_struct& f = flt[p];
    latlonel_with_xyz(&f.lat, &f.lon, &f.h, f.x, f.y, f.z);
    f.sinpsi = std::sin(f.psi * con.degtorad);
    f.cospsi = std::cos(f.psi * con.degtorad);
    update_with_AI(p);
}

// The local y of the point above (x, z) at the elevation elev.
float y_at(float x, float z, float elev)
{
    float lat, lon, ele, px, py, pz;
    latlonel_with_xyz(&lat, &lon, &ele, x, 0.0f, z);
    xyz_with_latlonel(&px, &py, &pz, lat, lon, elev);
    return py;
}

float ground_at(float x, float z)
{
    if (!xyz_inregion(x, 0.0f, z, 0.0f)) return 0.0f;
    float vx, vy, vz;
    int i = 0, j = 0;
    return find_local_y(x, z, &vx, &vy, &vz, &i, &j, 0, "test");
}

class Traffic : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        quiet_world();
        ksbd = load_world_at_ksbd();
        if (ksbd >= 0) rwy = apt_lo_ind[ksbd];
    }
    void SetUp() override
    {
        ASSERT_GE(ksbd, 0);
        rand_reseed_for_tests(12345);
        mnw.prd = k_prd;
        msc.time_flt = 100.0f;
        set.tow_plane_on = set.tow_on = set.drop_ready = 0;
        msc.act_apt_wrl = ksbd;
        msc.act_rwy_wrl = rwy;
        msc.act_rwy_end = 1;
        env.on_rwy_wrl = -999;
        for (int p = 0; p < FLT_PLN_DIM; ++p) {
            design(p);
            place(p, 9.9e9f, 0.0f, 9.9e9f, 0.0f, 0.0f, 0);
        }
        place(0, 0.0f, 3000.0f, 0.0f, 0.0f, 50.0f, 0);
        flt[0].onground_any = flt[0].onground_all = 0;
    }

    // The user 3000 m over the runway's centre: the circuit lies in its square.
    void user_over_runway() const
    {
        float Rx, Ry, Rz;
        xyz_with_latlonel(&Rx, &Ry, &Rz, rwy_lat[rwy], rwy_lon[rwy], apt_h[ksbd] + 3000.0f);
        place(0, Rx, Ry, Rz, 0.0f, 50.0f, 0);
    }

    // The aim point of the circuit (offset o back along the approach from
    // the runway centre) and the landing heading.
    void aim(float o, float* x, float* z, float* H) const
    {
        float Rx, Ry, Rz;
        xyz_with_latlonel(&Rx, &Ry, &Rz, rwy_lat[rwy], rwy_lon[rwy], apt_h[ksbd]);
        *H = msc.act_rwy_end < 0 ? rwy_hdng[rwy] + 180.0f : rwy_hdng[rwy];
        *x = Rx - o * std::sin(*H * con.degtorad);
        *z = Rz + o * std::cos(*H * con.degtorad);
    }
};

}  // namespace

TEST_F(Traffic, TheSquareOfTwelveMilesKeepsItsEdge)
{
    // exactly on the edge east of the user: flies on (speed and mode kept)
    place(3, R1(), 3000.0f, 0.0f, 90.0f, 50.0f, 0);
    ai(3);
    EXPECT_EQ(flt[3].v, 50.0f);
    EXPECT_EQ(flt[3].ai_app_mode, 0);
    EXPECT_NEAR(flt[3].x, R1() + 50.0f * k_prd, 0.01f);

    // a metre farther: back on the edge, toward the user, in a circuit mode
    place(3, R1() + 1.0f, 3000.0f, 0.0f, 90.0f, 50.0f, 0);
    ai(3);
    const float d = std::hypot(flt[3].x, flt[3].z);
    EXPECT_GT(d, 0.99f * R1() - 200.0f);
    EXPECT_LT(d, 1.01f * R1() + 200.0f);
    EXPECT_TRUE(flt[3].ai_app_mode == 1 || flt[3].ai_app_mode == 2);
    const float to_user = std::atan2(-flt[3].x, flt[3].z) * con.radtodeg;
    EXPECT_LE(std::fabs(fltwrap(flt[3].psi - to_user, -180.0f, 180.0f)), 11.0f) << "roughly toward the user";
    // the true speed for 1.7 times the stall speed indicated
    const float v = 1.7f * 25.0f / std::sqrt(find_standard_rho(flt[3].y) / con.rhoSL);
    EXPECT_NEAR(flt[3].v, v, 0.5f * k_prd + 0.01f) << "then one frame toward its circuit speed";
}

TEST_F(Traffic, RespawnsInTheFirstSecondFillTheSquareAndStayInsideNinetyPercentOfTheRegion)
{
    msc.time_flt = 0.5f;
    float nearest = 1e9f;
    for (int k = 0; k < 200; ++k) {
        place(4, 9.9e9f, 0.0f, 9.9e9f, 0.0f, 0.0f, 0);
        ai(4);
        const flit_struct& f = flt[4];
        EXPECT_LE(std::fabs(f.x), 1.01f * R1() + 50.0f) << k;
        EXPECT_LE(std::fabs(f.z), 1.01f * R1() + 50.0f) << k;
        nearest = std::fmin(nearest, std::hypot(f.x, f.z));
    }
    EXPECT_LT(nearest, 0.25f * R1()) << "anywhere within the square, not only on its edge";

    // the user near the region's north-east corner
    place(0, mnw.hix - 1000.0f, 3000.0f, mnw.loz + 1000.0f, 0.0f, 50.0f, 0);
    msc.time_flt = 100.0f;
    for (int k = 0; k < 100; ++k) {
        place(4, 9.9e9f, 0.0f, 9.9e9f, 0.0f, 0.0f, 0);
        ai(4);
        const flit_struct& f = flt[4];
        EXPECT_LE(f.x, 0.9f * mnw.hix + 50.0f) << k;
        EXPECT_GE(f.z, 0.9f * mnw.loz - 50.0f) << k;
    }
}

TEST_F(Traffic, RespawnHeights)
{
    msc.time_flt = 100.0f;
    int near_user = 0;
    for (int k = 0; k < 50; ++k) {
        // within 2000 m of the user's height: within 500 m of it
        place(0, 0.0f, 1000.0f, 0.0f, 0.0f, 50.0f, 0);
        place(5, 9.9e9f, 0.0f, 9.9e9f, 0.0f, 0.0f, 0);
        ai(5);
        const float dy = std::fabs(flt[5].y - flt[5].vy * k_prd - 1000.0f);
        EXPECT_TRUE(dy <= 500.0f + 1.0f || dy >= 2000.0f - 1.0f) << k << " " << dy;
        near_user += dy <= 501.0f ? 1 : 0;

        // far below the user: 400 to 1200 m above the ground for 3 to 7
        place(0, 0.0f, 30000.0f, 0.0f, 0.0f, 50.0f, 0);
        place(5, 9.9e9f, 0.0f, 9.9e9f, 0.0f, 0.0f, 0);
        ai(5);
        const float g5 = ground_at(flt[5].x, flt[5].z);
        EXPECT_GE(flt[5].y - g5, 400.0f - 2.0f) << k;
        EXPECT_LE(flt[5].y - g5, 1200.0f + 2.0f) << k;

        // aircraft 2 without engines and with engine type 0: both draws add
        pln[2].num_engines = 0;
        place(2, 9.9e9f, 0.0f, 9.9e9f, 0.0f, 0.0f, 0);
        ai(2);
        const float g2 = ground_at(flt[2].x, flt[2].z);
        EXPECT_GE(flt[2].y - g2, 2000.0f - 2.0f) << k;
        EXPECT_LE(flt[2].y - g2, 6000.0f + 2.0f) << k;
        EXPECT_EQ(flt[2].ai_app_mode, 0) << "a cruiser";
        // a jet: 9000 to 12000 m
        pln[2].num_engines = 2;
        pln[2].en_type[0] = 4;
        place(2, 9.9e9f, 0.0f, 9.9e9f, 0.0f, 0.0f, 0);
        ai(2);
        const float gj = ground_at(flt[2].x, flt[2].z);
        EXPECT_GE(flt[2].y - gj, 9000.0f - 2.0f) << k;
        EXPECT_LE(flt[2].y - gj, 12000.0f + 2.0f) << k;
        design(2);
    }
    EXPECT_GT(near_user, 25) << "most of the low ground lies within 2000 m of the user";
}

TEST_F(Traffic, CruiseKeepsFiveHundredMetresOverTheGroundAndItsHeading)
{
    // outside the loaded region the ground counts as 0: at 450 m it climbs,
    // at 550 m it does not
    place(0, mnw.hix - 1000.0f, 3000.0f, 0.0f, 0.0f, 50.0f, 0);
    place(6, mnw.hix + 2000.0f, 450.0f, 0.0f, 90.0f, 50.0f, 0);
    ASSERT_FALSE(xyz_inregion(flt[6].x, 0.0f, flt[6].z, 0.0f));
    ai(6);
    // pitch target 50 x 50 / 50 = 50, limited to 7: the pitch rate toward
    // 2 x 7 = 14 deg/s at 5 x prd
    EXPECT_NEAR(flt[6].Q, 5.0f * k_prd * 14.0f, 1e-4f);
    place(6, mnw.hix + 2000.0f, 550.0f, 0.0f, 90.0f, 50.0f, 0);
    ai(6);
    EXPECT_EQ(flt[6].Q, 0.0f);
    // many frames: the heading never changes in cruise
    for (int k = 0; k < 100; ++k) ai(6);
    EXPECT_EQ(flt[6].psi, 90.0f);
    EXPECT_EQ(flt[6].ai_app_mode, 0);
}

TEST_F(Traffic, TheLandingEndDecidesTheFinalHeading)
{
    user_over_runway();
    struct row {
        int end;
        float heading_off;  // the aircraft's heading from rwy_hdng
        int mode_after;
    };
    const row rows[] = {{1, 0.0f, 2}, {-1, 0.0f, 1}, {-1, 180.0f, 2}, {1, 180.0f, 1}};
    for (const row& r : rows) {
        msc.act_rwy_end = r.end;
        float xA, zA, H;
        aim(0.45f * rwy_len[rwy], &xA, &zA, &H);
        // 3 km back along the approach of this end, at the glide height
        const float x = xA - 3000.0f * std::sin(H * con.degtorad), z = zA + 3000.0f * std::cos(H * con.degtorad);
        place(3, x, y_at(x, z, apt_h[ksbd] + 0.052f * 3000.0f), z, fltwrap(rwy_hdng[rwy] + r.heading_off, 0.0f, 360.0f), 40.0f,
              2);
        ai(3);
        EXPECT_EQ(flt[3].ai_app_mode, r.mode_after) << r.end << " " << r.heading_off;
    }
}

TEST_F(Traffic, AUserOnTheRunwayMovesTheAimRightAndHoldsTheGlideAtOneHundredMetres)
{
    user_over_runway();
    float xA, zA, H;
    aim(0.45f * rwy_len[rwy], &xA, &zA, &H);
    const float back = 3000.0f;
    const float x = xA - back * std::sin(H * con.degtorad), z = zA + back * std::cos(H * con.degtorad);
    const float y = y_at(x, z, apt_h[ksbd] + 0.052f * back);

    // aligned on the centre line: no bank
    place(3, x, y, z, rwy_hdng[rwy], 40.0f, 2);
    ai(3);
    EXPECT_NEAR(flt[3].P, 0.0f, 1e-3f);

    // the user rolling on that runway: the aim lies 100 m to the right,
    // 1.9 degrees off; twice that closes, the bank target 7.6 degrees,
    // the roll rate target 15 deg/s reached at prd
    env.on_rwy_wrl = rwy;
    flt[0].onground_any = 1;
    place(3, x, y, z, rwy_hdng[rwy], 40.0f, 2);
    ai(3);
    EXPECT_NEAR(flt[3].P, 15.0f * k_prd, 1e-3f) << "a right turn toward the shifted aim";

    // over the shifted aim point at 100 m: the glide height is held there
    // (the pitch target is the angle of attack and the small error to 100 m)
    auto q_for = [](float target_h) {
        const flit_struct& f = flt[3];  // its elevation as the frame began
        const float pitch = fltlim(100.0f * (target_h - f.h) / 40.0f, -7.0f, 7.0f) + f.Alph;
        return 5.0f * k_prd * fltlim(2.0f * pitch, -15.0f, 15.0f);
    };
    const float xs = xA + 100.0f * std::cos(H * con.degtorad), zs = zA + 100.0f * std::sin(H * con.degtorad);
    place(3, xs, y_at(xs, zs, apt_h[ksbd] + 100.0f), zs, rwy_hdng[rwy], 40.0f, 2);
    ai(3);
    EXPECT_NEAR(flt[3].h, apt_h[ksbd] + 100.0f, 1.0f);
    EXPECT_NEAR(flt[3].Q, q_for(apt_h[ksbd] + 100.0f), 1e-3f);
    EXPECT_LT(flt[3].Q, 5.0f * k_prd * 15.0f) << "not the full pull-up";
    // the user gone: the same point aims at the runway, a dive
    env.on_rwy_wrl = -999;
    place(3, xs, y_at(xs, zs, apt_h[ksbd] + 100.0f), zs, rwy_hdng[rwy], 40.0f, 2);
    ai(3);
    EXPECT_NEAR(flt[3].Q, 5.0f * k_prd * 2.0f * (flt[3].Alph - 7.0f), 1e-3f);
}

TEST_F(Traffic, TwinJetsCircleShortRunways)
{
    user_over_runway();
    float xA, zA, H;
    aim(0.45f * rwy_len[rwy], &xA, &zA, &H);
    const float keep = rwy_len[rwy];
    pln[3].num_engines = 2;
    pln[3].en_type[0] = 5;
    pln[3].est_Vs = 60.0f;
    for (float len : {1999.0f, 2000.0f}) {
        rwy_len[rwy] = len;
        aim(0.45f * len, &xA, &zA, &H);
        const float x = xA - 8000.0f * std::sin(H * con.degtorad), z = zA + 8000.0f * std::cos(H * con.degtorad);
        place(3, x, y_at(x, z, apt_h[ksbd] + 400.0f), z, rwy_hdng[rwy], 80.0f, 2);
        ai(3);
        EXPECT_EQ(flt[3].ai_app_mode, len < 2000.0f ? 1 : 2) << len;
    }
    rwy_len[rwy] = keep;
}

TEST_F(Traffic, ABankOfZeroStillTurnsALittle)
{
    user_over_runway();
    // toward the fix, wings level: the turn of 0.01 degrees of bank
    float xA, zA, H;
    aim(0.45f * rwy_len[rwy] + 6.0f * con.nmtomtrs, &xA, &zA, &H);
    const float brg = 30.0f;  // the fix lies 30 degrees right of the nose
    const float x = xA - 5000.0f * std::sin((H + brg) * con.degtorad);
    const float z = zA + 5000.0f * std::cos((H + brg) * con.degtorad);
    place(3, x, y_at(x, z, apt_h[ksbd] + 1000.0f), z, fltwrap(H, 0.0f, 360.0f), 50.0f, 1);
    const float psi0 = flt[3].psi;
    ai(3);
    const float rate = 360.0f * con.g * std::tan(0.01f * con.degtorad) / (2.0f * con.pi * 50.0f);
    EXPECT_NEAR(flt[3].psi - psi0, rate * k_prd, 2e-5f);
    EXPECT_GT(flt[3].psi - psi0, 0.0f);
}

TEST_F(Traffic, ARunwayOutsideItsAirportFliesTheCircuitAsCruise)
{
    struct row {
        const char* what;
        int apt, rwy;
    };
    const row rows[] = {
        {"no runway", ksbd, -1},
        {"past the runways", ksbd, rwy_wrl_max + 1},
        {"another airport's runway", ksbd, apt_hi_ind[ksbd] + 1},
        {"no airport", -1, rwy},
        {"past the airports", apt_wrl_max + 1, rwy},
    };
    for (const row& r : rows) {
        msc.act_apt_wrl = r.apt;
        msc.act_rwy_wrl = r.rwy;
        place(3, 2000.0f, 3000.0f, 0.0f, 45.0f, 50.0f, 1);
        for (int k = 0; k < 20; ++k) ai(3);
        EXPECT_EQ(flt[3].psi, 45.0f) << r.what;
        EXPECT_EQ(flt[3].ai_app_mode, 1) << r.what;
        EXPECT_TRUE(std::isfinite(flt[3].x) && std::isfinite(flt[3].y)) << r.what;
    }
}

TEST_F(Traffic, TheTowPlane)
{
    set.tow_plane_on = 1;
    place(1, 100.0f, 500.0f, 100.0f, 90.0f, 0.0f, 0);
    // without the user on the rope it waits
    for (int k = 0; k < 20; ++k) ai(1);
    EXPECT_EQ(flt[1].x, 100.0f);
    EXPECT_EQ(flt[1].z, 100.0f);
    EXPECT_EQ(flt[1].v, 0.0f);

    // on the rope: at most 2 m/s² up to 35 m/s, never more
    set.tow_on = 1;
    float v = 0.0f;
    int frames = 0;
    while (flt[1].v <= 34.9f && frames < 2000) {
        ai(1);
        EXPECT_LE(flt[1].v - v, 2.0f * k_prd + 1e-5f);
        EXPECT_GE(flt[1].v - v, 0.0f);
        v = flt[1].v;
        ++frames;
    }
    ASSERT_GT(flt[1].v, 34.9f);
    EXPECT_LE(std::fabs(flt[1].phi), 1.0f * k_prd + 1e-6f) << "no drift before the speed";
    EXPECT_GT(flt[1].x, 100.0f) << "along its heading, east";
    // the drift side kept between calls: right, 1 deg/s up to 15 degrees
    traffic_set_tow_drift_side(1);
    for (int k = 0; k < 20 * 30; ++k) {
        ai(1);
        EXPECT_LE(flt[1].v, 35.0f);
    }
    EXPECT_EQ(traffic_tow_drift_side(), 1);
    EXPECT_GE(flt[1].phi, 15.0f);
    EXPECT_LT(flt[1].phi, 15.0f + k_prd + 1e-4f);
    EXPECT_GT(flt[1].vy, 0.0f) << "climbing above 25 m/s";
    // released: a left bank to 45 degrees at 10 deg/s
    set.tow_on = 0;
    for (int k = 0; k < 20 * 10; ++k) ai(1);
    EXPECT_LE(flt[1].phi, -45.0f);
    EXPECT_GT(flt[1].phi, -45.0f - 10.0f * k_prd - 1e-3f);
    // far outside the square it is never put back
    place(0, 1e6f, 3000.0f, 1e6f, 0.0f, 50.0f, 0);
    const float x = flt[1].x;
    ai(1);
    EXPECT_NEAR(flt[1].x, x + flt[1].vx * k_prd, 1.0f);
}

TEST_F(Traffic, TheDropPlaneOnlyMoves)
{
    set.drop_ready = 1;
    place(0, 1e6f, 3000.0f, 1e6f, 0.0f, 50.0f, 0);
    place(1, 0.0f, 3000.0f, 0.0f, 0.0f, 40.0f, 0);
    flt[1].vx = 3.0f;
    flt[1].vz = -40.0f;
    flt[1].the = 5.0f;
    ai(1);
    EXPECT_NEAR(flt[1].x, 3.0f * k_prd, 1e-5f);
    EXPECT_NEAR(flt[1].z, -40.0f * k_prd, 1e-5f);
    EXPECT_EQ(flt[1].the, 5.0f);
}

TEST_F(Traffic, FiveMinutesOfSevenTrainersStayInTheSquare)
{
    // the trainer's design in every slot, circuits of KSBD's first runway,
    // the user 1000 m over its centre; three seeds of 20 000 frames of 1/60 s
    std::snprintf(set.plane_path[0], SET_PATH_LEN, "%s", k_trainer);
    std::snprintf(set.plane_name[0], SET_PATH_LEN, "%s", "Trainer.acf");
    load_plane(0);
    for (int p = 1; p < FLT_PLN_DIM; ++p) pln[p] = pln[0];
    float x, y, z;
    xyz_with_latlonel(&x, &y, &z, rwy_lat[rwy], rwy_lon[rwy], apt_h[ksbd] + 1000.0f);
    init_flt_p(0, 0.0f, 60.0f, 0.0f, x, y, z, 50.0f);
    mnw.prd = 1.0f / 60.0f;
    const float edge = R1() + 100.0f;  // one frame past the edge at most
    for (uint32_t seed = 1; seed <= 3; ++seed) {
        rand_reseed_for_tests(seed * 7919u);
        for (int p = 1; p < FLT_PLN_DIM; ++p) flt[p].x = flt[p].z = 9.9e9f;
        msc.time_flt = 0.5f;
        for (int k = 0; k < 20000; ++k) {
            for (int p = 1; p < FLT_PLN_DIM; ++p) {
                ai(p);
                const flit_struct& f = flt[p];
                ASSERT_LE(std::fabs(f.x - flt[0].x), edge) << seed << " " << p << " " << k;
                ASSERT_LE(std::fabs(f.z - flt[0].z), edge) << seed << " " << p << " " << k;
                ASSERT_TRUE(std::isfinite(f.y) && std::isfinite(f.v)) << seed << " " << p << " " << k;
            }
            msc.time_flt = 100.0f;
        }
    }
}
