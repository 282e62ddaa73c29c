// Cloud layers, thermals and lightning. The puff table of a layer without a
// picture: the same sky every time, layer 1 as layer 0 one seed on, the
// coverage of each type, the far-to-near order by view octant, the
// visibility cut, the vertical scatter over high ground, the overcast's
// height, the thin sheet's fading and its end at the region's edge, and an
// eye at the pole; the thermals' size, fading and drawn cells; then under a
// real OpenGL context the bolt's segments, the puffs' render state, and
// the thin sheet drawn without its quads beyond the visibility giving the
// whole sheet's picture.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "KQ_BITMAP.h"
#include "KQ_GEO.h"
#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "SCN_SKY.h"
#include "SCN_SKY.h"  // read twice: its cloud part too sits inside its guard
#include "SCN_START.h"
#include "glfeed.h"
#include "scenery_fixture.h"
#include "shellkit.h"

namespace {

constexpr float k_nm = 1852.0f;

std::vector<cloud_puff> walk(int c)
{
    std::vector<cloud_puff> out;
    cloud_puff_walk(c, cloud_layer_grid(c), [](const cloud_puff& p, void* v) {
        static_cast<std::vector<cloud_puff>*>(v)->push_back(p);
    }, &out);
    return out;
}

std::vector<cloud_puff> thermals()
{
    std::vector<cloud_puff> out;
    thermal_puff_walk([](const cloud_puff& p, void* v) { static_cast<std::vector<cloud_puff>*>(v)->push_back(p); },
                      &out);
    return out;
}

// Grid point of a corner at height h.
void grid_xyz(double lat, double lon, float h, float* x, float* y, float* z) { xyz_with_latlonel(x, y, z, lat, lon, h); }

std::pair<long, long> key(double lat, double lon) { return {std::lround(lat * 1000.0), std::lround(lon * 1000.0)}; }

// Level terrain at local height y.
void level_terrain(float y)
{
    for (int i = 0; i <= regn_imax[0]; ++i)
        for (int j = 0; j <= regn_jmax[0]; ++j) planexyz[i][j][1] = y;
}

class Clouds : public ::testing::Test {
protected:
    void SetUp() override
    {
        scenery::flat_region(33, -119);
        std::memset(&atm, 0, sizeof atm);
        std::memset(&scn, 0, sizeof scn);
        mnw.corbelle = 0;
        vis_max_ter_mtrs[0] = vis_max_ter_nm[0] * k_nm;
        vis_max_ter_mtrs[1] = vis_max_ter_nm[1] * k_nm;
        r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
        con.rgb_cloud[0] = 0.9f, con.rgb_cloud[1] = 0.8f, con.rgb_cloud[2] = 0.7f;
        atm.vis_eff = 25.0f * k_nm;
        eye(34.0f, -117.5f, 1000.0f);
        for (int c = 0; c < 2; ++c) {
            atm.cld_type[c] = 3;
            atm.base_h_MSL[c] = 2500.0f;
            atm.tops_h_MSL[c] = 3500.0f;
        }
    }
    static void eye(float lat, float lon, float ele, float psi = 0.0f)
    {
        con.view_lat = lat;
        con.view_lon = lon;
        con.view_ele = ele;
        xyz_with_latlonel(&con.view_xyz[0], &con.view_xyz[1], &con.view_xyz[2], lat, lon, ele);
        env.local_y_vp = con.view_xyz[1];  // no height above the ground
        con.view_psi = psi;
        con.view_the = 0.0f;
        con.sin_view_the = 0.0f;
        con.cos_view_the = 1.0f;
        scn.view_oct_VIEW = scn_view_octant(psi);
    }
    float dist_to_eye(float x, float z) const { return pythag(x - con.view_xyz[0], z - con.view_xyz[2]); }
};

TEST_F(Clouds, TheSameSkyEveryTime)
{
    const std::vector<cloud_puff> a = walk(0), b = walk(0);
    ASSERT_GT(a.size(), 500u);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(cloud_puff)), 0);
}

// West of Greenwich a corner's seed grows by 1 one column west, so layer 1
// at a corner is layer 0 one column west, offsets, sizes and scatter alike.
TEST_F(Clouds, LayerOneIsLayerZeroOneSeedOn)
{
    const cloud_grid g = cloud_layer_grid(0);
    std::map<std::pair<long, long>, cloud_puff> zero;
    for (const cloud_puff& p : walk(0)) zero[key(p.lat, p.lon)] = p;
    const float near = 0.8f * g.V;
    int compared = 0;
    for (const cloud_puff& p : walk(1)) {
        float gx, gy, gz, hx, hy, hz;
        grid_xyz(p.lat, p.lon, g.H, &gx, &gy, &gz);
        grid_xyz(p.lat, p.lon - 0.025, g.H, &hx, &hy, &hz);
        if (dist_to_eye(gx, gz) > near || dist_to_eye(hx, hz) > near) continue;
        const auto it = zero.find(key(p.lat, p.lon - 0.025));
        ASSERT_NE(it, zero.end()) << p.lat << " " << p.lon;
        const cloud_puff& q = it->second;
        EXPECT_NEAR(p.x - gx, q.x - hx, 0.05f);
        EXPECT_NEAR(p.z - gz, q.z - hz, 0.05f);
        EXPECT_NEAR(p.y - gy, q.y - hy, 0.05f);
        EXPECT_FLOAT_EQ(p.w, q.w);
        EXPECT_FLOAT_EQ(p.h, q.h);
        ++compared;
    }
    EXPECT_GT(compared, 300);
    // and the other way round: no puff of layer 0 lacks its partner
    std::map<std::pair<long, long>, int> one;
    for (const cloud_puff& p : walk(1)) one[key(p.lat, p.lon)] = 1;
    for (const auto& [k, q] : zero) {
        float gx, gy, gz, hx, hy, hz;
        grid_xyz(q.lat, q.lon, g.H, &gx, &gy, &gz);
        grid_xyz(q.lat, q.lon + 0.025, g.H, &hx, &hy, &hz);
        if (dist_to_eye(gx, gz) > near || dist_to_eye(hx, hz) > near) continue;
        EXPECT_EQ(one.count(key(q.lat, q.lon + 0.025)), 1u) << q.lat << " " << q.lon;
    }
}

TEST_F(Clouds, CoverageByType)
{
    const float rows[3][2] = {{2, 0.3f}, {3, 0.7f}, {4, 0.8f}};
    for (const auto& r : rows) {
        atm.cld_type[0] = int(r[0]);
        const cloud_grid g = cloud_layer_grid(0);
        // corners whose puff is sure to lie inside the visibility (offsets
        // reach 2121 m), inside the walked lines
        const float sure = g.V - 2200.0f;
        std::map<std::pair<long, long>, int> have;
        for (const cloud_puff& p : walk(0)) have[key(p.lat, p.lon)] = 1;
        int corners = 0, puffs = 0;
        const int n_lat = int(std::lround((g.lat_last - g.lat_first) / g.lat_step));
        const int n_lon = int(std::lround((g.lon_last - g.lon_first) / g.lon_step));
        for (int a = 1; a < n_lat; ++a)
            for (int b = 1; b < n_lon; ++b) {
                const double lat = g.lat_first + a * g.lat_step, lon = g.lon_first + b * g.lon_step;
                float x, y, z;
                grid_xyz(lat, lon, g.H, &x, &y, &z);
                if (dist_to_eye(x, z) > sure) continue;
                ++corners;
                puffs += have.count(key(lat, lon)) ? 1 : 0;
            }
        ASSERT_GT(corners, 1000);
        EXPECT_NEAR(float(puffs) / float(corners), r[1], 0.03f) << "type " << r[0];
    }
}

TEST_F(Clouds, FarToNearByViewOctant)
{
    struct row {
        float psi;
        bool lon_outer, lat_south_first, lon_west_first;
    };
    const row table[] = {
        {60.0f, true, false, false},   // octant 2: longitudes outside, east to west; latitudes north to south
        {20.0f, false, false, false},  // octant 1: latitudes outside
        {200.0f, false, true, true},   // octant 5: latitudes outside, south to north; longitudes west to east
        {300.0f, true, false, true},   // octant 7
    };
    for (const row& r : table) {
        eye(34.0f, -117.5f, 1000.0f, r.psi);
        const std::vector<cloud_puff> p = walk(0);
        ASSERT_GT(p.size(), 100u) << r.psi;
        for (size_t k = 1; k < p.size(); ++k) {
            const double o0 = r.lon_outer ? p[k - 1].lon : p[k - 1].lat, o1 = r.lon_outer ? p[k].lon : p[k].lat;
            const double i0 = r.lon_outer ? p[k - 1].lat : p[k - 1].lon, i1 = r.lon_outer ? p[k].lat : p[k].lon;
            const bool outer_up = r.lon_outer ? r.lon_west_first : r.lat_south_first;
            const bool inner_up = r.lon_outer ? r.lat_south_first : r.lon_west_first;
            if (std::fabs(o1 - o0) < 1e-6) {
                EXPECT_TRUE(inner_up ? i1 > i0 : i1 < i0) << r.psi << " at " << k;
            } else {
                EXPECT_TRUE(outer_up ? o1 > o0 : o1 < o0) << r.psi << " at " << k;
            }
        }
    }
}

TEST_F(Clouds, VisibilityZeroShowsNothingAndTheLimitIsTwentyFiveMiles)
{
    atm.vis_eff = 0.0f;
    EXPECT_TRUE(walk(0).empty());
    atm.vis_eff = 80000.0f;
    EXPECT_FLOAT_EQ(cloud_layer_grid(0).V, 46300.0f);
    for (const cloud_puff& p : walk(0)) EXPECT_LT(dist_to_eye(p.x, p.z), 46300.0f);
    // half-extent 25 nm over 60 plus two steps, 0.45; the first and last
    // lines 33.55 and 34.45 on the whole steps of 0.015 nearest them
    const cloud_grid g = cloud_layer_grid(0);
    EXPECT_NEAR(g.lat_first, 33.555, 1e-6);
    EXPECT_NEAR(g.lat_last, 34.455, 1e-6);
}

TEST_F(Clouds, NoVerticalScatterNearHighGround)
{
    const cloud_grid g = cloud_layer_grid(0);
    // the layer 975 m over the terrain (1075 m and less: no scatter)
    level_terrain(g.H - 975.0f);
    for (const cloud_puff& p : walk(0)) {
        float gx, gy, gz;
        grid_xyz(p.lat, p.lon, g.H, &gx, &gy, &gz);
        ASSERT_EQ(p.y, gy) << p.lat << " " << p.lon;
    }
    // 3000 m of clearance: scattered up to 500 m either way
    level_terrain(g.H - 4000.0f);
    float most = 0.0f;
    for (const cloud_puff& p : walk(0)) {
        float gx, gy, gz;
        grid_xyz(p.lat, p.lon, g.H, &gx, &gy, &gz);
        EXPECT_LE(std::fabs(p.y - gy), 500.0f + 0.01f);
        most = std::fmax(most, std::fabs(p.y - gy));
    }
    EXPECT_GT(most, 300.0f);
}

TEST_F(Clouds, OvercastHeightByTheEyesSide)
{
    atm.cld_type[0] = 4;
    atm.base_h_MSL[0] = 2000.0f;
    atm.tops_h_MSL[0] = 4000.0f;
    struct row {
        float ele, H;
    };
    for (const row& r : {row{3000.0f, 4000.0f - 750.0f}, row{2999.0f, 2000.0f + 750.0f}, row{5000.0f, 3250.0f}}) {
        eye(34.0f, -117.5f, r.ele);
        EXPECT_FLOAT_EQ(cloud_layer_grid(0).H, r.H) << r.ele;
    }
    // 500 m above the ground under the eye adds 10 m
    eye(34.0f, -117.5f, 3000.0f);
    env.local_y_vp = con.view_xyz[1] - 500.0f;
    EXPECT_NEAR(cloud_layer_grid(0).H, 3260.0f, 1e-3f);
    // scattered and broken: the middle
    atm.cld_type[0] = 2;
    env.local_y_vp = con.view_xyz[1];
    EXPECT_FLOAT_EQ(cloud_layer_grid(0).H, 3000.0f);
}

TEST_F(Clouds, ThinSheetFadesAndEndsAtTheRegionsEdge)
{
    atm.cld_type[0] = 1;
    eye(34.5f, -116.2f, 1000.0f);  // 0.2 degrees inside the east edge
    const cloud_grid g = cloud_layer_grid(0);
    EXPECT_EQ(g.tex, 132);
    EXPECT_DOUBLE_EQ(g.lat_step, 0.06);
    EXPECT_DOUBLE_EQ(g.lon_step, 0.1);
    EXPECT_LE(g.lon_last, -116.0 + 1e-9);
    EXPECT_LE(g.lat_last, 35.0 + 1e-9);
    EXPECT_GE(g.lat_first, 33.0 - 1e-9);
    const int rows = cloud_sheet_rows(g), cols = cloud_sheet_cols(g);
    ASSERT_GT(rows, 5);
    ASSERT_GT(cols, 5);
    int faded = 0;
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const cloud_vertex v = cloud_sheet_vertex(g, r, c);
            EXPECT_LE(v.lon, -116.0 + 1e-9);
            const float d = dist_to_eye(v.x, v.z);
            if (d >= g.V) {
                EXPECT_EQ(v.a, 0.0f);
                ++faded;
            } else {
                EXPECT_NEAR(v.a, 1.0f - d * d / (g.V * g.V), 1e-4f);
            }
            EXPECT_EQ(v.s, float(c + 1));
            EXPECT_EQ(v.t, float(r + 1));
        }
    EXPECT_GT(faded, 0);
}

TEST_F(Clouds, AnEyeAtThePoleStillGetsAFiniteGrid)
{
    scenery::flat_region(88, 0);
    atm.vis_eff = 5000.0f;  // few puffs: the terrain lookups near the pole are slow
    for (float lat : {89.99f, 90.0f}) {
        eye(lat, 1.5f, 1000.0f);
        for (int type : {1, 3}) {
            atm.cld_type[0] = type;
            const cloud_grid g = cloud_layer_grid(0);
            EXPECT_TRUE(std::isfinite(g.lon_first) && std::isfinite(g.lon_last)) << lat;
            EXPECT_GE(g.lon_first, 0.0 - 1e-9);
            EXPECT_LE(g.lon_last, 3.0 + 1e-9);
            EXPECT_LE(g.lat_last, 90.0 + 1e-9);
            for (const cloud_puff& p : walk(0)) ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << lat;
        }
    }
    // an eye outside the region walks nothing
    eye(80.0f, 1.5f, 1000.0f);
    atm.cld_type[0] = 3;
    EXPECT_TRUE(walk(0).empty());
}

TEST_F(Clouds, AFlashLightsThePuffsWithinTenKilometres)
{
    atm.bolt_vis = 1;
    atm.bolt_xyz[0][0][0] = con.view_xyz[0];
    atm.bolt_xyz[0][0][2] = con.view_xyz[2];
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 0.2f;
    int lit = 0, unlit = 0;
    for (const cloud_puff& p : walk(0)) {
        const float db = dist_to_eye(p.x, p.z);
        if (db < 10000.0f) {
            const float f = 1.0f - db / 10000.0f;
            EXPECT_NEAR(p.r, f + (1.0f - f) * 0.2f, 1e-4f);
            ++lit;
        } else {
            EXPECT_EQ(p.r, 0.9f);
            EXPECT_EQ(p.b, 0.7f);
            ++unlit;
        }
        EXPECT_NEAR(p.a, 1.0f - db * db / (46300.0f * 46300.0f), 1e-4f);
    }
    EXPECT_GT(lit, 5);
    EXPECT_GT(unlit, 100);
}

// ---------------------------------------------------------------- thermals

TEST_F(Clouds, ThermalPuffSizeFromTheGridSpacing)
{
    // 401 nodes per row over 120 000 m
    for (int j = 0; j <= 400; ++j) planexyz[0][j][2] = 60000.0f - 300.0f * float(j);
    EXPECT_NEAR(thermal_puff_size(), 224.4f, 0.05f);
}

TEST_F(Clouds, ThermalsInTheDrawnCellsFadeWithDistance)
{
    atm.therm_rat = 1.1f;  // every cell
    atm.therm_alt = 5000.0f;
    mnw.i1_plot = 100, mnw.i2_plot = 101, mnw.j1_plot = 200, mnw.j2_plot = 201;
    const float cx = 0.5f * (planexyz[100][200][0] + planexyz[101][201][0]);
    const float cy = 0.5f * (planexyz[100][200][1] + planexyz[101][201][1]);
    const float cz = 0.5f * (planexyz[100][200][2] + planexyz[101][201][2]);
    con.view_xyz[0] = cx + 0.5f * 46300.0f;
    con.view_xyz[2] = cz;
    std::vector<cloud_puff> p = thermals();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_NEAR(p[0].a, 0.75f, 1e-4f);
    EXPECT_NEAR(p[0].y, cy + 5000.0f * 0.3048f, 0.01f);
    EXPECT_FLOAT_EQ(p[0].w, thermal_puff_size());
    EXPECT_FLOAT_EQ(p[0].h, thermal_puff_size());
    // the picture: (100 + 200) mod 6 = 0, the lower left sixth
    EXPECT_EQ(p[0].s0, 0.0f);
    EXPECT_EQ(p[0].t1, 0.3262f);
    // beyond the visibility: none
    con.view_xyz[0] = cx + 46400.0f;
    EXPECT_TRUE(thermals().empty());
    // only the drawn cells, however many hold a thermal
    con.view_xyz[0] = cx;
    mnw.i2_plot = 104;
    p = thermals();
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[3].lat, 103.0);
    EXPECT_EQ(p[2].s0, 0.0f);  // (102 + 200) mod 6 = 2: left half, top row
    EXPECT_EQ(p[2].t0, 0.6875f);
    EXPECT_EQ(p[3].s0, 0.5f);  // (103 + 200) mod 6 = 3: right half, bottom row
    EXPECT_EQ(p[3].t1, 0.3262f);
}

// ---------------------------------------------------------------- with a picture

class CloudsGL : public Clouds {
protected:
    void SetUp() override
    {
        NEED_WINDOW(testkit::open_english_shell());
        Clouds::SetUp();
        rgb_gload = 1.0f;
        glViewport(0, 0, 256, 256);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // 200 km across about the eye, looking along -z
        const double ex = con.view_xyz[0], ey = con.view_xyz[1];
        glOrtho(ex - 1.0e5, ex + 1.0e5, ey - 1.0e5, ey + 1.0e5, -1.0e7, 1.0e7);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    void TearDown() override { OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1); }
};

TEST_F(CloudsGL, TheBoltIsFourBranchesOfNineteenSegments)
{
    for (int b = 0; b < 4; ++b)
        for (int k = 0; k < 20; ++k) {
            atm.bolt_xyz[b][k][0] = con.view_xyz[0] + 100.0f * float(b);
            atm.bolt_xyz[b][k][1] = con.view_xyz[1] + 3000.0f - 150.0f * float(k);
            atm.bolt_xyz[b][k][2] = con.view_xyz[2] - 5000.0f;
        }
    glEnable(GL_DEPTH_TEST);
    const glfeed::caught c = glfeed::capture([] { plot_lightning(); });
    EXPECT_EQ(c.lines.size(), 76u);
    ASSERT_FALSE(c.lines.empty());
    EXPECT_NEAR(c.lines[0][0].r, 1.0f, 0.01f);
    EXPECT_NEAR(c.lines[0][0].b, 0.9f, 0.01f);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));  // drawn over what is already there
}

// The data kit's puff picture loaded as the scene loads it.
bool load_puff_picture()
{
    int dx = 0, dy = 0;
    return OGL_texbmp(BMP_MAKE_TEXTURE, 133, BMP_BRIGHT_LINEAR, "world:clouds:cld_cumulus", &dx, &dy) == 1;
}

TEST_F(CloudsGL, PuffLayersDrawThreeQuadsAPuffAndKeepTheCulling)
{
    ASSERT_TRUE(load_puff_picture());
    glEnable(GL_CULL_FACE);
    const size_t n = walk(0).size();
    const glfeed::caught c = glfeed::capture([] { plot_clouds(0); });
    EXPECT_EQ(glfeed::quads(c), 3 * n);  // the part of the puff's picture that shows
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    GLboolean mask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    EXPECT_EQ(mask, GL_FALSE);
    // the thin layer: quad strips over the sheet
    atm.cld_type[0] = 1;
    const cloud_grid g = cloud_layer_grid(0);
    const glfeed::caught s = glfeed::capture([] { plot_clouds(0); });
    EXPECT_GT(s.polys.size(), size_t(cloud_sheet_rows(g)));
    glDisable(GL_CULL_FACE);
}

// The thin layer seen from above: every quad of the sheet drawn as one
// strip a row (the sheet whole), with the cloud layers' render state.
void draw_whole_sheet(const cloud_grid& g)
{
    OGL_setstate(3, 1, 5, 7, 8, 10, 13);
    glDisable(GL_CULL_FACE);
    OGL_bindtex(g.tex, 1);
    for (int r = 0; r < cloud_sheet_rows(g); ++r) {
        glBegin(GL_QUAD_STRIP);
        for (int k = 0; k < cloud_sheet_cols(g); ++k)
            for (int dr = 0; dr < 2; ++dr) {
                const cloud_vertex v = cloud_sheet_vertex(g, r + dr, k);
                OGL_setcolorRGBA(con.rgb_cloud[0], con.rgb_cloud[1], con.rgb_cloud[2], v.a, 1);
                glTexCoord2f(v.s, v.t);
                glVertex3f(v.x, v.y, v.z);
            }
        glEnd();
    }
}

std::vector<unsigned char> sheet_picture(void (*draw)())
{
    glClearColor(0.3f, 0.5f, 0.8f, 1.0f);
    glDepthMask(GL_TRUE);  // the layers leave depth writes off
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    draw();
    std::vector<unsigned char> px(256 * 256 * 3);
    GLint drawn = GL_BACK;
    glGetIntegerv(GL_DRAW_BUFFER, &drawn);
    glReadBuffer(GLenum(drawn));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 256, 256, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    return px;
}

TEST_F(CloudsGL, TheThinSheetLeavesOutOnlyQuadsBeyondTheVisibility)
{
    // the sheet from straight above, the whole grid in the window
    atm.cld_type[0] = 1;
    con.rgb_cloud[0] = con.rgb_cloud[1] = con.rgb_cloud[2] = 1.0f;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const double ex = con.view_xyz[0], ez = con.view_xyz[2];
    glOrtho(ex - 1.0e5, ex + 1.0e5, -ez - 1.0e5, -ez + 1.0e5, -1.0e7, 1.0e7);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(90.0f, 1.0f, 0.0f, 0.0f);  // world -z up the window, +y towards the eye
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);  // as the simulator blends from its start
    const cloud_grid g = cloud_layer_grid(0);
    const size_t whole_quads = size_t(cloud_sheet_rows(g)) * size_t(cloud_sheet_cols(g) - 1);
    const glfeed::caught whole = glfeed::capture([] { draw_whole_sheet(cloud_layer_grid(0)); });
    ASSERT_EQ(glfeed::quads(whole), whole_quads);  // all inside the window
    // the quads drawn: those with a corner inside the visibility
    size_t seen = 0;
    for (int r = 0; r < cloud_sheet_rows(g); ++r)
        for (int k = 1; k < cloud_sheet_cols(g); ++k) {
            bool any = false;
            for (int dr = 0; dr < 2; ++dr)
                for (int dk = -1; dk <= 0; ++dk) any = any || cloud_sheet_vertex(g, r + dr, k + dk).a > 0.0f;
            seen += any ? 1 : 0;
        }
    EXPECT_LT(seen, whole_quads);  // the sheet's corners lie beyond the visibility
    EXPECT_EQ(glfeed::quads(glfeed::capture([] { plot_clouds(0); })), seen);
    // and the picture is the whole sheet's, pixel for pixel
    const auto shipped = sheet_picture([] { plot_clouds(0); });
    const auto reference = sheet_picture([] { draw_whole_sheet(cloud_layer_grid(0)); });
    const auto bare = sheet_picture([] {});
    long differ = 0, clouded = 0;
    for (size_t i = 0; i < shipped.size(); ++i) {
        differ += shipped[i] != reference[i];
        clouded += reference[i] != bare[i];
    }
    EXPECT_EQ(differ, 0);
    EXPECT_GT(clouded, 256L * 256L / 4L);  // the sheet shows over much of the window
    glBlendFunc(GL_ONE, GL_ZERO);
}

}  // namespace

// ---------------------------------------------------------------- the part that shows

namespace {

// Every puff of layer 0 drawn as its whole square, in the walk's order, with
// the cloud layers' render state: each corner (-w, -h), (-w, h), (w, h),
// (w, -h) of the puff's own frame turned by psi about the vertical and
// tilted by the view's pitch, with the corners of its sixth of the picture.
void draw_whole_puffs()
{
    OGL_setstate(3, 1, 5, 7, 8, 10, 13);
    glDisable(GL_CULL_FACE);
    OGL_bindtex(133, 1);
    glBegin(GL_QUADS);
    for (const cloud_puff& p : walk(0)) {
        OGL_setcolorRGBA(p.r, p.g, p.b, p.a, 1);
        const float sp = std::sin(p.psi * float(kq_degtorad)), cp = std::cos(p.psi * float(kq_degtorad));
        const float st = con.sin_view_the, ct = con.cos_view_the;
        const float k[4][4] = {{-p.w, -p.h, p.s0, p.t0}, {-p.w, p.h, p.s0, p.t1}, {p.w, p.h, p.s1, p.t1},
                               {p.w, -p.h, p.s1, p.t0}};
        for (const auto& q : k) {
            glTexCoord2f(q[2], q[3]);
            glVertex3f(p.x + q[0] * cp - q[1] * st * sp, p.y + q[1] * ct, p.z + q[0] * sp + q[1] * st * cp);
        }
    }
    glEnd();
}

}  // namespace

// The puffs drawn as the part of their picture that shows give the picture
// of their whole squares, but for the last bit of the interpolation: seen
// from the eye across the layer, 16 km wide, the view pitched up.
TEST_F(CloudsGL, PuffsDrawnAsWhatShowsGiveTheirSquaresPicture)
{
    ASSERT_TRUE(load_puff_picture());
    eye(34.0f, -117.5f, 1000.0f, 30.0f);
    con.view_the = 10.0f;
    con.sin_view_the = std::sin(10.0f * float(kq_degtorad));
    con.cos_view_the = std::cos(10.0f * float(kq_degtorad));
    ASSERT_GT(walk(0).size(), 20u);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1.0, 1.0, -1.0, 1.0, 1.0, 1.0e5);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(con.view_the, -1.0f, 0.0f, 0.0f);
    glRotatef(con.view_psi, 0.0f, 1.0f, 0.0f);
    glTranslatef(-con.view_xyz[0], -con.view_xyz[1], -con.view_xyz[2]);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);  // as the simulator blends from its start
    const auto shipped = sheet_picture([] { plot_clouds(0); });
    const auto whole = sheet_picture(draw_whole_puffs);
    const auto bare = sheet_picture([] {});
    long clouded = 0, apart = 0;
    for (size_t i = 0; i < whole.size(); ++i) {
        clouded += std::abs(int(whole[i]) - int(bare[i])) > 8;
        apart += std::abs(int(whole[i]) - int(shipped[i])) > 2;
    }
    EXPECT_GT(clouded, 256L * 256L / 8L);
    EXPECT_EQ(apart, 0);
    glBlendFunc(GL_ONE, GL_ZERO);
}
