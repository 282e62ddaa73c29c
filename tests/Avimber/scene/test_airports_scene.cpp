// KSBD in the scene of the simulator brought up in this process: the aircraft
// learns the runway it stands on from the drawn strip (and loses it on the
// grass beside it); from a 3 nm final the runway strip, its wide threshold
// bars and its "06" show by day where the frame's camera projects their
// pieces, and the lights, among them the PAPI's two red and two white units,
// by night. The pictures are kept in the test's working folder
// ("airport_day.BMP", "airport_marks.BMP", "airport_night.BMP",
// "airport_papi.BMP").
//
// Link-time wrap: _Z13plot_airportsv
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "INITPLN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_sim.h"
#include "KQ_MAP_TEX.h"
#include "KQ_TYPES_world.h"
#include "P_UTILS.h"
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
        NEED_WINDOW(sim_harness::start());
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
        sim_harness::midsummer_at(local);
    }
    int ksbd = -1, rwy06 = -1, geo = -1;
};

// The frame's own camera as the airports layer sees it: the frame's call of
// plot_airports comes through the linker's --wrap (the link-time wrap at the top) to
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
    // by colour, not brightness: the grey pavement is about as bright as the
    // desert's red ground around it
    for (size_t p = 0; p < size_t(k_w) * k_h; ++p) {
        int most = 0;
        for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(with.at(p, c) - without.at(p, c)));
        changed += most > 20;
    }
    // the strip, small below the horizon at 5.6 km: from about 300 m up, a
    // 30 m wide runway spans 30 / 5600 rad there (5 pixels at the view's
    // thousand pixels a radian) and its first thousand metres fall from
    // 300 / 5600 to 300 / 6600 rad below the horizon (8 pixels): some forty
    // pixels, more with its markings and lights
    EXPECT_GT(changed, 30);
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
    const int view = con.view_type;
    const float zoom_act = con.zoom_act, zoom_req = con.zoom_req;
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
    con.view_type = view;
    con.zoom_act = zoom_act;
    con.zoom_req = zoom_req;
}

// ------------------------------------------------------------ strips caught in feedback mode

namespace {

// A vertex as drawn: the local x and z it came from, its lit colour and its
// texture coordinates.
struct drawn {
    float x, z, r, g, b, a, s, t;
};

constexpr float k_half = 3000.0f;  // m around the view's centre

// The polygons draw() sends, caught in feedback mode under a view from
// straight above (cx, cz) that keeps 3 km each way, local x across the
// window and z up it.
template <class F>
std::vector<std::vector<drawn>> from_above(float cx, float cz, F draw)
{
    static std::vector<GLfloat> buf(1 << 22);
    glViewport(0, 0, k_w, k_h);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(cx - k_half, cx + k_half, cz - k_half, cz + k_half, -1e5, 1e5);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    const GLdouble above[16] = {1, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1};  // eye (x, z, y)
    glLoadMatrixd(above);
    // seen from above through a mirror of the axes: no face is culled
    const GLboolean cull = glIsEnabled(GL_CULL_FACE);
    glDisable(GL_CULL_FACE);
    glFeedbackBuffer(GLsizei(buf.size()), GL_3D_COLOR_TEXTURE, buf.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint n = glRenderMode(GL_RENDER);
    if (cull) glEnable(GL_CULL_FACE);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    std::vector<std::vector<drawn>> polys;
    auto vertex = [&](GLint& k) {
        const float* f = &buf[size_t(k)];
        k += 11;
        return drawn{cx - k_half + f[0] / k_w * 2 * k_half, cz - k_half + f[1] / k_h * 2 * k_half, f[3], f[4], f[5], f[6], f[7], f[8]};
    };
    for (GLint k = 0; k < n;) {
        const GLint token = GLint(buf[size_t(k++)]);
        if (token == GL_POLYGON_TOKEN) {
            const GLint m = GLint(buf[size_t(k++)]);
            std::vector<drawn> p;
            for (GLint q = 0; q < m; ++q) p.push_back(vertex(k));
            polys.push_back(p);
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            vertex(k), vertex(k);
        } else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN ||
                   token == GL_COPY_PIXEL_TOKEN) {
            vertex(k);
        } else if (token == GL_PASS_THROUGH_TOKEN) {
            ++k;
        } else {
            ADD_FAILURE() << "feedback token " << token;
            break;
        }
    }
    return polys;
}

size_t triangles(const std::vector<std::vector<drawn>>& polys)
{
    size_t n = 0;
    for (const auto& p : polys) n += p.size() >= 3 ? p.size() - 2 : 0;
    return n;
}

// The strip's side (0 left, 1 right) and cross-section a drawn vertex stands
// on, -1 when it is none of them (a number piece's middle).
int side_at(int g, const drawn& v, int* section)
{
    for (int p = geo_lo_run[g]; p <= geo_hi_run[g]; ++p)
        for (int s = 0; s < 2; ++s)
            if (std::hypot(v.x - geo_runxyz[p][s][0], v.z - geo_runxyz[p][s][2]) < 0.5f) {
                *section = p;
                return s;
            }
    return -1;
}

}  // namespace

// The drifting snow: one more strip over the runway's cross-sections only
// below 0 degrees C with rain.
TEST_F(AirportScene, SnowOnlyBelowFreezingWithRain)
{
    init_flt_0(208, 201);
    sim_harness::frames(1);
    const float temp = atm.temp_sea_C, rain = atm.rain;
    float cx, cz;
    const float* L = geo_runxyz[geo_lo_run[geo]][0];
    cx = L[0], cz = L[2];
    auto drawn_triangles = [&](float t, float r) {
        atm.temp_sea_C = t;
        atm.rain = r;
        return triangles(from_above(cx, cz, [&] { plot_runway(ksbd, rwy06, 0, 0, 0, 1, 1); }));
    };
    const size_t dry = drawn_triangles(15.0f, 0.0f);
    ASSERT_GT(dry, 0u);
    const size_t snow = 2 * size_t(geo_hi_run[geo] - geo_lo_run[geo]);
    struct row {
        float temp, rain;
        bool snow;
    } rows[] = {{-5.0f, 0.3f, true}, {-0.1f, 0.01f, true}, {0.0f, 0.3f, false}, {5.0f, 0.3f, false}, {-5.0f, 0.0f, false}};
    for (const row& r : rows) EXPECT_EQ(drawn_triangles(r.temp, r.rain), dry + (r.snow ? snow : 0)) << r.temp << " " << r.rain;
    atm.temp_sea_C = temp;
    atm.rain = rain;
}

// A taxiway with one texture throughout keeps its texture the right way
// round to the end, one texture every 40 m across; the runway's pieces past
// the middle are turned round.
TEST_F(AirportScene, TaxiwayNeverTurnedRunwayTurnedPastTheMiddle)
{
    init_flt_0(208, 201);
    sim_harness::frames(1);
    int taxi = -1;
    for (int r = apt_lo_ind[ksbd]; r <= apt_hi_ind[ksbd] && taxi < 0; ++r)
        if (rwy_numstr[r][0] == 'x') taxi = r;
    ASSERT_GE(taxi, 0);
    const int tg = rwy_geo_ind[taxi];
    ASSERT_GE(tg, 0);
    for (int p = geo_lo_run[tg]; p < geo_hi_run[tg]; ++p) ASSERT_EQ(geo_runtex[p], geo_runtex[geo_lo_run[tg]]);
    const float across = rwy_width[taxi] * 0.025f;
    float cx = 0.5f * (geo_runxyz[geo_lo_run[tg]][0][0] + geo_runxyz[geo_hi_run[tg]][0][0]);
    float cz = 0.5f * (geo_runxyz[geo_lo_run[tg]][0][2] + geo_runxyz[geo_hi_run[tg]][0][2]);
    int seen[2] = {0, 0};
    for (const auto& poly : from_above(cx, cz, [&] { plot_runway(ksbd, taxi, 0, 0, 0, 1, 1); }))
        for (const drawn& v : poly) {
            int p;
            const int side = side_at(tg, v, &p);
            if (side < 0) continue;
            ++seen[side];
            EXPECT_NEAR(v.s, side == 0 ? 0.0f : across, 1e-3f) << "cross-section " << p - geo_lo_run[tg];
        }
    EXPECT_GT(seen[0], 2 * (geo_hi_run[tg] - geo_lo_run[tg]) - 2);
    EXPECT_GT(seen[1], 2 * (geo_hi_run[tg] - geo_lo_run[tg]) - 2);

    // the runway: right way round at its first end, turned at its far end
    const int lo = geo_lo_run[geo], hi = geo_hi_run[geo];
    cx = 0.5f * (geo_runxyz[lo][0][0] + geo_runxyz[hi][0][0]);
    cz = 0.5f * (geo_runxyz[lo][0][2] + geo_runxyz[hi][0][2]);
    int ends = 0;
    for (const auto& poly : from_above(cx, cz, [&] { plot_runway(ksbd, rwy06, 0, 0, 0, 1, 1); }))
        for (const drawn& v : poly) {
            int p;
            const int side = side_at(geo, v, &p);
            if (side < 0 || (p != lo && p != hi)) continue;
            ++ends;
            EXPECT_NEAR(v.s, (side == 0) == (p == lo) ? 0.0f : 1.0f, 1e-3f) << "cross-section " << p - lo << " side " << side;
        }
    EXPECT_GE(ends, 4);
}

// The landing light: the scene's lights 1 and 2 light the strips of the
// current airport alone, while the light is on and the electrics work, and
// are off again afterwards.
TEST_F(AirportScene, LandingLightLightsTheCurrentAirportsStrips)
{
    init_flt_0(208, 201);
    clear_weather_at(0.0f);
    sim_harness::frames(1);
    ASSERT_EQ(esys_working(), 1);
    const float* L = geo_runxyz[geo_lo_run[geo]][0];
    const float cx = L[0], cz = L[2];
    // lights 1 and 2 made plain red lamps high over the runway
    auto red_sum = [&](int lan_lite, int current) {
        flt[0].lan_lite = lan_lite;
        const int was = msc.loc_apt_wrl;
        if (!current) msc.loc_apt_wrl = -1;
        float red = 0.0f;
        for (const auto& poly : from_above(cx, cz, [&] {
                 const GLfloat red_lamp[4] = {1, 0, 0, 1}, black[4] = {0, 0, 0, 1}, up[4] = {cx, L[1] + 500.0f, cz, 1};
                 for (GLenum l : {GLenum(GL_LIGHT1), GLenum(GL_LIGHT2)}) {
                     glLightfv(l, GL_AMBIENT, red_lamp);
                     glLightfv(l, GL_DIFFUSE, red_lamp);
                     glLightfv(l, GL_SPECULAR, black);
                     glLightfv(l, GL_POSITION, up);
                     glLightf(l, GL_SPOT_CUTOFF, 180.0f);
                     glLightf(l, GL_LINEAR_ATTENUATION, 0.0f);
                 }
                 plot_airports();
                 EXPECT_FALSE(glIsEnabled(GL_LIGHT1));
                 EXPECT_FALSE(glIsEnabled(GL_LIGHT2));
             }))
            for (const drawn& v : poly) red += v.r - v.g;
        msc.loc_apt_wrl = was;
        flt[0].lan_lite = 0;
        return red;
    };
    const float off = red_sum(0, 1);
    EXPECT_GT(red_sum(1, 1), off + 1.0f);
    EXPECT_NEAR(red_sum(1, 0), red_sum(0, 0), 1e-3f);
}

// The fence round the airport ground near the eye: a quad on each side of
// an airport cell whose neighbour is not airport ground, none on a side
// facing out of the region's grid, opaque at the eye and gone 2500 m away.
TEST_F(AirportScene, FenceRoundAirportCells)
{
    init_flt_0(208, 201);
    sim_harness::frames(1);
    const int p = mnw.planet == 1 ? 1 : 0;
    const int imax = regn_imax[p], jmax = regn_jmax[p];
    ASSERT_GT(imax, 8);
    ASSERT_GT(jmax, 8);
    // the region's flags kept, then airport cells placed by the table
    std::vector<char> apt(&is_apt[0][0], &is_apt[0][0] + sizeof is_apt), in(&ter_inrange[0][0], &ter_inrange[0][0] + sizeof ter_inrange);
    const int ic = mnw.ic_plot, jc = mnw.jc_plot, i1 = mnw.i1_plot, j1 = mnw.j1_plot, i2 = mnw.i2_plot, j2 = mnw.j2_plot;
    const float eye[3] = {con.view_xyz[0], con.view_xyz[1], con.view_xyz[2]};
    struct cell {
        int i, j;
    };
    struct row {
        const char* what;
        std::vector<cell> cells;
        int quads;
        cell eye;  // a node starting a fenced side
    };
    const int i = imax - 5, j = jmax / 2;
    const row rows[] = {
        {"one cell", {{i, j}}, 4, {i, j}},
        {"two side by side", {{i, j}, {i + 1, j}}, 6, {i, j}},
        {"a square of four", {{i, j}, {i + 1, j}, {i, j + 1}, {i + 1, j + 1}}, 8, {i, j}},
        {"on the grid's east edge", {{imax - 1, j}}, 3, {imax - 1, j}},
        {"in the grid's north-east corner", {{imax - 1, jmax - 1}}, 2, {imax - 1, jmax - 1}},
    };
    // seen from above at a slant, so that the upright quads have area
    auto fence_quads = [&](const std::vector<cell>& cells, float* alpha_near, float* alpha_far) {
        std::memset(is_apt, 0, sizeof is_apt);
        std::memset(ter_inrange, 1, sizeof ter_inrange);
        for (const cell& c : cells) {
            EXPECT_FALSE(poly_is_wet(c.i, c.j));
            is_apt[c.i][c.j] = 1;
        }
        mnw.ic_plot = cells[0].i, mnw.jc_plot = cells[0].j;
        mnw.i1_plot = mnw.j1_plot = 0;
        mnw.i2_plot = imax - 1, mnw.j2_plot = jmax - 1;
        *alpha_near = 2.0f, *alpha_far = -1.0f;
        static std::vector<GLfloat> buf(1 << 16);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(-4e5, 4e5, -4e5, 4e5, -4e5, 4e5);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glRotatef(30.0f, 1.0f, 0.0f, 0.0f);
        glRotatef(40.0f, 0.0f, 1.0f, 0.0f);
        glFeedbackBuffer(GLsizei(buf.size()), GL_3D_COLOR, buf.data());
        glRenderMode(GL_FEEDBACK);
        plot_fence();
        const GLint n = glRenderMode(GL_RENDER);
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        size_t tri = 0;
        for (GLint k = 0; k < n;) {
            EXPECT_EQ(GLint(buf[size_t(k++)]), GLint(GL_POLYGON_TOKEN));
            const GLint m = GLint(buf[size_t(k++)]);
            tri += size_t(m - 2);
            for (GLint q = 0; q < m; ++q, k += 7) {
                *alpha_near = std::min(*alpha_near, buf[size_t(k) + 6]);
                *alpha_far = std::max(*alpha_far, buf[size_t(k) + 6]);
            }
        }
        return int(tri / 2);
    };
    for (const row& r : rows) {
        // the eye on a node where a fenced side starts: that quad opaque
        const float* a = planexyz[r.eye.i][r.eye.j];
        for (int k = 0; k < 3; ++k) con.view_xyz[k] = a[k];
        float lo_alpha, hi_alpha;
        EXPECT_EQ(fence_quads(r.cells, &lo_alpha, &hi_alpha), r.quads) << r.what;
        EXPECT_NEAR(hi_alpha, 1.0f, 1e-3f) << r.what;
        // 2500 m away from every node: no fence to see
        con.view_xyz[0] = a[0] + 1e5f;
        fence_quads(r.cells, &lo_alpha, &hi_alpha);
        EXPECT_EQ(hi_alpha, 0.0f) << r.what;
    }
    std::memcpy(is_apt, apt.data(), apt.size());
    std::memcpy(ter_inrange, in.data(), in.size());
    mnw.ic_plot = ic, mnw.jc_plot = jc, mnw.i1_plot = i1, mnw.j1_plot = j1, mnw.i2_plot = i2, mnw.j2_plot = j2;
    for (int k = 0; k < 3; ++k) con.view_xyz[k] = eye[k];
}
