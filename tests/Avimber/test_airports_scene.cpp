// KSBD in the scene of the simulator brought up in this process: the aircraft
// learns the runway it stands on from the drawn strip (and loses it on the
// grass beside it); from a 3 nm final the runway strip, its wide threshold
// bars and its "06" show by day where the frame's camera projects their
// pieces, and the lights, among them the PAPI's two red and two white units,
// by night. The pictures are kept in the test's working folder
// ("airport_day.BMP", "airport_marks.BMP", "airport_night.BMP",
// "airport_papi.BMP").
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "INITPLN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "SCN_AIRPORTS.h"
#include "glkit.h"
#include "sim_harness.h"
#include "testkit.h"

namespace {

constexpr int k_w = 1024, k_h = 768;

// pixels counted from the bottom left, row by row
struct picture : glkit::picture {
    int at(size_t p, int c) const { return px[p * 3 + size_t(c)]; }
    int grey(size_t p) const { return (at(p, 0) + at(p, 1) + at(p, 2)) / 3; }
};

picture read_picture(const std::string& keep_as)
{
    picture p{glkit::grab(k_w, k_h)};
    if (!keep_as.empty()) p.save(keep_as);
    return p;
}

class AirportScene : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sim_harness::start(); }
    static void TearDownTestSuite() { sim_harness::stop(); }
    void SetUp() override
    {
        if (!sim_harness::started()) GTEST_SKIP() << "no display";
        msc.auto_fly = 0;
        msc.auto_views = 0;
        ksbd = msc.loc_apt_wrl;
        ASSERT_GE(ksbd, 0);
        rwy06 = apt_lo_ind[ksbd];
        geo = rwy_geo_ind[rwy06];
        ASSERT_GE(geo, 0);
    }
    static void clear_weather_at(float local)
    {
        atm.use_real_wx = 0;
        for (int k = 0; k < 2; ++k) atm.cld_type[k] = 0;
        atm.rain = 0.0f;
        msc.use_sys_clock = 0;
        msc.day_of_year = 172;
        msc.time_zulu = std::fmod(local - flt[0].lon / 15.0f + 48.0f, 24.0f) * 3600.0f;
    }
    int ksbd = -1, rwy06 = -1, geo = -1;
};

// The frame's own camera as the airports layer sees it: the frame's call of
// plot_airports comes through the linker's --wrap (see CMakeLists.txt) to
// the recorder below, which reads the matrices and the viewport first.
struct camera {
    GLdouble mv[16], pr[16];
    GLint vp[4];
    bool got = false;

    // window position of a local point; false behind the eye
    bool project(const float* p, double* wx, double* wy) const
    {
        double e[4], c[4];
        for (int r = 0; r < 4; ++r) e[r] = mv[r] * p[0] + mv[4 + r] * p[1] + mv[8 + r] * p[2] + mv[12 + r];
        for (int r = 0; r < 4; ++r) c[r] = pr[r] * e[0] + pr[4 + r] * e[1] + pr[8 + r] * e[2] + pr[12 + r] * e[3];
        if (c[3] <= 0.0) return false;
        *wx = vp[0] + (c[0] / c[3] + 1.0) * 0.5 * vp[2];
        *wy = vp[1] + (c[1] / c[3] + 1.0) * 0.5 * vp[3];
        return true;
    }
};
camera strip_camera;

}  // namespace

void real_plot_airports() asm("__real__Z13plot_airportsv");
void camera_plot_airports() asm("__wrap__Z13plot_airportsv");
void camera_plot_airports()
{
    glGetDoublev(GL_MODELVIEW_MATRIX, strip_camera.mv);
    glGetDoublev(GL_PROJECTION_MATRIX, strip_camera.pr);
    glGetIntegerv(GL_VIEWPORT, strip_camera.vp);
    strip_camera.got = true;
    real_plot_airports();
}

TEST_F(AirportScene, OnTheRunwayStartTheAircraftKnowsItsRunway)
{
    init_flt_0(208, 201);
    sim_harness::frames(3);
    EXPECT_EQ(env.on_rwy_wrl, rwy06);
    EXPECT_EQ(std::string(rwy_numstr[rwy06], 2), "06");
    EXPECT_EQ(env.on_obj, 1);
    // 200 m to the right of the runway: grass
    const float h = rwy_hdng[rwy06] * 3.14159265f / 180.0f;
    flt[0].x += 200.0f * std::cos(h);
    flt[0].z += 200.0f * std::sin(h);
    sim_harness::frames(1);
    EXPECT_EQ(env.on_rwy_wrl, -999);
}

TEST_F(AirportScene, DetectionMarginAndTheHookCatch)
{
    init_flt_0(208, 201);
    sim_harness::frames(1);
    const int lo = geo_lo_run[geo], hi = geo_hi_run[geo], mid = (lo + hi) / 2;
    const float* L = geo_runxyz[mid][0];
    const float* R = geo_runxyz[mid][1];
    const float dx = L[0] - R[0], dz = L[2] - R[2];
    const float w = std::sqrt(dx * dx + dz * dz);
    struct row {
        float past_left;  // m beyond the left edge (negative: inside)
        int on;
    } rows[] = {{-0.5f, 1}, {0.5f, 0}, {5.0f, 0}, {-30.0f, 1}};
    const float x0 = flt[0].x, z0 = flt[0].z;
    for (const row& r : rows) {
        env.on_rwy_wrl = -999;
        env.on_obj = 0;
        flt[0].x = L[0] + dx / w * r.past_left;
        flt[0].z = L[2] + dz / w * r.past_left;
        plot_runway(ksbd, rwy06, 0, 0, 0, 1, 1);
        EXPECT_EQ(env.on_rwy_wrl, r.on ? rwy06 : -999) << r.past_left;
        EXPECT_EQ(env.on_obj, r.on) << r.past_left;
        if (r.on) {
            EXPECT_EQ(env.surf_type, geo_runtex[mid]);
        }
    }
    // the runway's arresting gear: Mars only, above 10 m/s, hook down, on the ground
    flt[0].x = 0.5f * (L[0] + R[0]);
    flt[0].z = 0.5f * (L[2] + R[2]);
    const int planet = mnw.planet;
    set.arresting_gear = 1;
    flt[0].onground_any = 1;
    flt[0].Beta = 0.0f;
    struct hook_row {
        int planet;
        float v;
        int caught;
    } hooks[] = {{0, 30.0f, 0}, {1, 9.0f, 0}, {1, 11.0f, 1}};
    for (const hook_row& h : hooks) {
        set.hook_caught = 0;
        set.hook_decel = 0.0f;
        mnw.planet = h.planet;
        flt[0].v = h.v;
        plot_runway(ksbd, rwy06, 0, 0, 0, 1, 1);
        EXPECT_EQ(set.hook_caught, h.caught) << h.planet << " " << h.v;
        EXPECT_EQ(set.hook_decel, h.caught ? 5.0f : 0.0f);
    }
    mnw.planet = planet;
    set.hook_caught = 0;
    set.hook_decel = 0.0f;
    set.arresting_gear = 0;
    flt[0].x = x0;
    flt[0].z = z0;
}

// Pixels brighter by `by` in a than in b.
int brighter(const picture& a, const picture& b, int by)
{
    int n = 0;
    for (size_t p = 0; p < size_t(k_w) * k_h; ++p) n += a.grey(p) >= b.grey(p) + by;
    return n;
}

TEST_F(AirportScene, FromAThreeMileFinalByDayTheStripShows)
{
    clear_weather_at(12.0f);
    init_flt_0(208, 202);
    sim_harness::frames(3);
    const picture with = read_picture("airport_day.BMP");
    const int hi = geo_hi_run[geo];
    geo_hi_run[geo] = geo_lo_run[geo];  // the strip left out
    init_flt_0(208, 202);
    sim_harness::frames(3);
    const picture without = read_picture("");
    geo_hi_run[geo] = hi;
    int changed = 0;
    for (size_t p = 0; p < size_t(k_w) * k_h; ++p) changed += std::abs(with.grey(p) - without.grey(p)) > 20;
    EXPECT_GT(changed, 150);  // the strip, small below the horizon at 5.6 km
}

TEST_F(AirportScene, FromAThreeMileFinalByNightTheLightsAndPapiShow)
{
    clear_weather_at(0.0f);
    init_flt_0(208, 202);
    sim_harness::frames(3);
    ASSERT_GT(scn.lite_rat_on, 0.0f);
    const picture lit = read_picture("airport_night.BMP");
    const int lo = geo_lo_lit[geo], hi = geo_hi_lit[geo];
    geo_hi_lit[geo] = lo - 1;
    init_flt_0(208, 202);
    sim_harness::frames(3);
    const picture dark = read_picture("");
    EXPECT_GT(brighter(lit, dark, 60), 30);

    // the first end's PAPI alone
    int papi = -1;
    for (int n = lo; n <= hi; ++n)
        if (geo_litcol[n] == 1099) papi = n;
    ASSERT_GE(papi, 0);
    ASSERT_EQ(geo_litcol[papi + 3], 1102);
    geo_lo_lit[geo] = papi;
    geo_hi_lit[geo] = papi + 3;
    init_flt_0(208, 202);
    sim_harness::frames(3);
    const picture p = read_picture("airport_papi.BMP");
    geo_lo_lit[geo] = lo;
    geo_hi_lit[geo] = hi;
    int red = 0, white = 0;
    for (size_t q = 0; q < size_t(k_w) * k_h; ++q) {
        if (p.grey(q) < dark.grey(q) + 30) continue;
        const int r = p.at(q, 0), g = p.at(q, 1), b = p.at(q, 2);
        if (r > 2 * g + 30 && r > 2 * b + 30) ++red;
        if (g > 60 && std::abs(r - g) < 40 && std::abs(g - b) < 40) ++white;
    }
    EXPECT_GT(red, 0);
    EXPECT_GT(white, 0);
}

// From the 3 nm final by day, paused, the view narrowed by the zoom to
// about 5 degrees and the nose lowered onto the runway: each marking piece,
// painted over with plain pavement, changes the picture only where the
// frame's own camera projects that piece ("airport_marks.BMP").
TEST_F(AirportScene, FromAThreeMileFinalTheThresholdBarsAndNumberShowAtTheirPieces)
{
    clear_weather_at(12.0f);
    init_flt_0(208, 202);
    con.view_type = 603;  // ahead, without the panel
    flt[0].the = -3.0f;
    con.zoom_act = con.zoom_req = 10.0f;
    mnw.paused = 1;
    strip_camera.got = false;
    sim_harness::frames(3);
    ASSERT_TRUE(strip_camera.got);
    const int lo = geo_lo_run[geo], hi = geo_hi_run[geo];
    // 61 m wide and 3048 m long: class 4 with the wide bars at the first
    // piece and "06" (tens 0, units 6 on asphalt) right after them
    int bars = -1, number = -1;
    for (int p = lo; p < hi; ++p) {
        if (bars < 0 && geo_runtex[p] == 64) bars = p;
        if (number < 0 && geo_runtex[p] == 72 * 1000 + 80 + 2 * 6) number = p;
    }
    EXPECT_EQ(bars, lo);
    EXPECT_EQ(number, lo + 1);
    for (int piece : {bars, number}) {
        if (piece < 0) continue;
        // the two pictures one frame apart each (the strobes beside the
        // threshold stay as they were while paused)
        sim_harness::frames(1);
        const picture marked = read_picture(piece == bars ? "airport_marks.BMP" : "");
        const int code = geo_runtex[piece];
        geo_runtex[piece] = 110;
        sim_harness::frames(1);
        const picture plain = read_picture("");
        geo_runtex[piece] = code;
        // the piece's box on the screen, a few pixels wider for filtering
        double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
        for (int q = piece; q <= piece + 1; ++q)
            for (int s = 0; s < 2; ++s) {
                double wx, wy;
                ASSERT_TRUE(strip_camera.project(geo_runxyz[q][s], &wx, &wy));
                x0 = std::min(x0, wx), y0 = std::min(y0, wy), x1 = std::max(x1, wx), y1 = std::max(y1, wy);
            }
        x0 -= 2, y0 -= 2, x1 += 2, y1 += 2;
        ASSERT_GT(x0, 0.0);
        ASSERT_LT(x1, double(k_w));
        ASSERT_GT(y0, 0.0);
        ASSERT_LT(y1, double(k_h));
        int inside = 0, outside = 0;
        for (int y = 0; y < k_h; ++y)
            for (int x = 0; x < k_w; ++x) {
                const size_t p = size_t(y) * k_w + size_t(x);
                if (std::abs(marked.grey(p) - plain.grey(p)) <= 20) continue;
                (x >= x0 && x <= x1 && y >= y0 && y <= y1 ? inside : outside)++;
            }
        EXPECT_GT(inside, 40) << "piece " << piece - lo << " at x " << x0 << ".." << x1 << ", y " << y0 << ".." << y1;
        EXPECT_EQ(outside, 0) << "piece " << piece - lo;
    }
    mnw.paused = 0;
    con.view_type = 600;
    con.zoom_act = con.zoom_req = 1.0f;
}
