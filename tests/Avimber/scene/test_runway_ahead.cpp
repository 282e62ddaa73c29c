// The forward view from the cockpit on the runway start, for every stock
// aeroplane, in the simulator brought up in this process at KSBD: the
// runway's surface shows above the panel ahead, so that a pilot can keep
// the runway ahead with the rudder from the default view.
//
// Where the runway must appear is worked out here from the geometry alone:
// the pilot's eye (the aircraft's position plus its eye point turned by its
// attitude), the runway's centre line from the airport tables, and the
// projection of the forward view (the straight-ahead direction at the
// design's horizon point, the field of view's half width at unit distance
// over half the 1024-unit screen). The panel's upper edge at each column is
// where the cockpit picture the panel draws (its first view, opaque where
// the panel is) begins. The check: the centre line 100 m and 300 m ahead
// lies above the panel's edge, and the picture there shows the runway's
// grey surface across the middle of its width. The pictures are kept in the
// test's working folder ("runway_ahead_*.BMP").
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "KQ_GEO.h"
#include "KQ_TERRAIN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "cruise_trim.h"
#include "glkit.h"
#include "sim_harness.h"
#include "stock_aeroplanes.h"

namespace {

struct vec {
    double x, y, z;
};
vec operator-(const vec& a, const vec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
vec operator+(const vec& a, const vec& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
vec operator*(double k, const vec& a) { return {k * a.x, k * a.y, k * a.z}; }
double dot(const vec& a, const vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

constexpr double k_rad = 3.14159265358979 / 180.0;

// The aircraft's axes in the local frame (x east, y up, z south): forward
// along the heading (degrees clockwise from the grid's north, -z) raised by
// the pitch, right and up turned by the roll (right wing down positive).
struct axes {
    vec fwd, right, up;
};

axes body_axes(double the, double psi, double phi)
{
    const double st = std::sin(the * k_rad), ct = std::cos(the * k_rad);
    const double sp = std::sin(psi * k_rad), cp = std::cos(psi * k_rad);
    const double sr = std::sin(phi * k_rad), cr = std::cos(phi * k_rad);
    const vec fwd{sp * ct, st, -cp * ct};
    const vec right0{cp, 0.0, sp}, up0{-sp * st, ct, cp * st};
    return {fwd, cr * right0 - sr * up0, cr * up0 + sr * right0};
}

// A point's place on the screen in design units (y up), or false behind
// the eye.
bool project(const vec& eye, const axes& ax, const vec& p, double* sx, double* sy)
{
    const vec d = p - eye;
    const double ahead = dot(d, ax.fwd);
    if (ahead <= 0.1) return false;
    // the field of view's half width at unit distance is FOV / 90 (a
    // setting of 90 gives a true 90 degrees), over half the screen's width
    const double per_unit = 512.0 / (double(scn.FOV) / 90.0) * double(con.zoom_act);
    *sx = double(pln[0].HUD_cntrx) + per_unit * dot(d, ax.right) / ahead;
    *sy = double(pln[0].HUD_cntry) + per_unit * dot(d, ax.up) / ahead;
    return true;
}

// The first row from the top of the screen at column x (design units)
// where the panel's picture is opaque; 0 where the column is all window.
int panel_top(int x)
{
    for (int y = 767; y >= 0; --y)
        if (cockpit_array[0][(size_t(y) * 1024 + size_t(x)) * 4 + 3] > 0) return y;
    return 0;
}

// The ground's height at (x, z): the terrain the runway lies on.
double ground_y(double x, double z)
{
    float vx, vy, vz;
    int i = 0, j = 0;
    return find_local_y(float(x), float(z), &vx, &vy, &vz, &i, &j, 1, "runway ahead");
}

// A pixel of the runway's surface: grey (asphalt, concrete or its white
// marks), neither the blue of the sky, the browns of the land around nor
// the near-black of the glare shield.
bool runway_grey(const unsigned char* p)
{
    const int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
    return hi - lo <= 10 && (p[0] + p[1] + p[2]) / 3 >= 30;
}

class RunwayAhead : public ::testing::TestWithParam<stock_aeroplanes::design> {
protected:
    static void SetUpTestSuite() { sim_harness::start(); }
    static void TearDownTestSuite() { sim_harness::stop(); }
    void SetUp() override
    {
        NEED_WINDOW(sim_harness::start());
        ASSERT_EQ(mnw.top_win, 0);
        // noon, clear: a steady picture
        for (int& c : atm.cld_type) c = 0;
        sim_harness::midsummer_at(12.0f);
    }
};

}  // namespace

TEST_P(RunwayAhead, RunwayShowsAboveThePanel)
{
    const stock_aeroplanes::design& d = GetParam();
    ASSERT_TRUE(cruise_trim::load_design(d.path)) << d.path;
    msc.auto_fly = 0;
    init_flt_0(208, 201);
    ASSERT_EQ(con.view_type, 600) << "the default view is the forward view";
    ASSERT_EQ(scn.FOV_offrat_vrt, 0.0f);
    ASSERT_EQ(scn.FOV_offrat_lat, 0.0f);
    // a second on the parking brake (the gear takes the weight), then frames
    sim_harness::frames(20);
    ASSERT_NEAR(con.zoom_act, 1.0f, 1e-4f);
    const glkit::picture pic = glkit::grab(int(std::lround((1024.0f + 2.0f * mnw.xoff) * mnw.xy_scale)),
                                           int(std::lround((768.0f + mnw.yoff) * mnw.xy_scale)));
    pic.save(std::string("runway_ahead_") + d.what + ".BMP");

    const flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    const axes ax = body_axes(f.the, f.psi, f.phi);
    // the eye point: body x right, y up, z aft, about the centre of gravity
    const vec eye = vec{f.x, f.y, f.z} + double(a.peX) * ax.right + double(a.peY) * ax.up + (-double(a.peZ)) * ax.fwd;
    // the runway the start stood on: its end 10 m behind the aircraft, its
    // centre line along the runway's heading in the grid
    const int r = msc.loc_rwy_wrl, apt = msc.loc_apt_wrl;
    ASSERT_GE(r, 0);
    ASSERT_GE(apt, 0);
    float cx, cy, cz;
    xyz_with_latlonel(&cx, &cy, &cz, rwy_lat[r], rwy_lon[r], apt_h[apt]);
    const double hd = (rwy_hdng[r] + (msc.loc_rwy_end ? 180.0 : 0.0) + z_north_os(rwy_lat[r], rwy_lon[r])) * k_rad;
    const vec along{std::sin(hd), 0.0, -std::cos(hd)}, across{std::cos(hd), 0.0, std::sin(hd)};
    const vec start = vec{cx, cy, cz} + (-0.5 * (rwy_len[r] - 20.0f)) * along;
    std::printf("%s: pitch %.2f, eye %.2f m above the runway, horizon point %.0f, field of view %.0f\n", d.what,
                f.the, eye.y - ground_y(eye.x, eye.z), a.HUD_cntry, scn.FOV);
    for (double dist : {100.0, 300.0}) {
        vec c = start + dist * along;
        c.y = ground_y(c.x, c.z);
        double sx, sy;
        ASSERT_TRUE(project(eye, ax, c, &sx, &sy));
        const int col = int(std::lround(sx));
        ASSERT_GE(col, 0);
        ASSERT_LT(col, 1024);
        const int edge = panel_top(col);
        std::printf("  the centre line %.0f m ahead at (%.1f, %.1f); the panel's edge there at %d\n", dist, sx, sy,
                    edge);
        EXPECT_GT(sy, edge + 2.0) << d.what << ": the runway " << dist << " m ahead lies behind the panel";
        // the middle half of the runway's width at that distance, on the
        // screen: mostly its grey surface
        double lx, ly, rx, ry;
        ASSERT_TRUE(project(eye, ax, c + (-0.25 * rwy_width[r]) * across, &lx, &ly));
        ASSERT_TRUE(project(eye, ax, c + (0.25 * rwy_width[r]) * across, &rx, &ry));
        int grey = 0, n = 0;
        for (int x = int(std::ceil(lx)); x <= int(std::floor(rx)); ++x) {
            const double y = ly + (ry - ly) * (x - lx) / std::fmax(rx - lx, 1e-6);
            const unsigned char* p = pic.pixel(int(std::lround((x + mnw.xoff) * mnw.xy_scale)),
                                               int(std::lround(y * mnw.xy_scale)));
            if (!p) continue;
            ++n;
            grey += runway_grey(p);
        }
        std::printf("  %d of %d pixels across the runway's middle are its surface\n", grey, n);
        EXPECT_GE(n, 3) << d.what;
        EXPECT_GE(grey, (3 * n + 3) / 4) << d.what << ": the runway " << dist << " m ahead is not seen";
    }
}

INSTANTIATE_TEST_SUITE_P(Stock, RunwayAhead, ::testing::ValuesIn(stock_aeroplanes::k_all),
                         [](const ::testing::TestParamInfo<stock_aeroplanes::design>& i) {
                             return std::string(i.param.what);
                         });
