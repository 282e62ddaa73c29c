// The data kit's linear features around KSBD in the running simulator: a
// road, a railway, a river and a power line of the loaded region, each drawn
// by its own pass into a top-down view centred on one of its segments, show
// at the segment's projected middle (a power line at its tower) and not
// 150 m beside it. The pictures
// are kept in the test's working folder ("vectors_<kind>.BMP").
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "INITPLN.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "KQ_VIEW_CONE.h"
#include "Kq_MNW.h"
#include "SCN_VECTORS.h"
#include "glkit.h"
#include "sim_harness.h"
#include "testkit.h"

namespace {

constexpr int k_w = 800, k_h = 600;
constexpr float k_half_w = 200.0f;  // metres across half the picture

class VectorScene : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        setenv("QUENMARK_AUTO_OK", "1", 1);
        sim_harness::start();
    }
    static void TearDownTestSuite() { sim_harness::stop(); }
    void SetUp() override
    {
        NEED_WINDOW(sim_harness::start());
        msc.auto_fly = 0;
        msc.auto_views = 0;
        atm.use_real_wx = 0;
        atm.cld_type[0] = atm.cld_type[1] = 0;
        sim_harness::midsummer_at(12.0f);
        init_flt_0(208, 201);
        sim_harness::frames(2);
    }

    // The segment of the table (from a node of positive kind) inside the
    // drawn region nearest to the aircraft; -1 when none.
    static int nearest_segment(float (*tbl)[GEO_REC_LEN], int max)
    {
        int best = -1;
        float best_d = 1e30f;
        for (int i = 0; i < max; ++i) {
            if (tbl[i][8] <= 0.0f || tbl[i + 1][8] == 0.0f) continue;
            // inside the drawn part of the region
            if (tbl[i][0] < mnw.lox + 500.0f || tbl[i][0] > mnw.hix - 500.0f || tbl[i][2] < mnw.loz + 500.0f ||
                tbl[i][2] > mnw.hiz - 500.0f)
                continue;
            const float dx = tbl[i][0] - flt[0].x, dz = tbl[i][2] - flt[0].z;
            const float d = dx * dx + dz * dz;
            if (d < best_d) best_d = d, best = i;
        }
        return best;
    }

    // Draws pass() looking straight down on (cx, cz) and returns the picture.
    static glkit::picture top_down(float cx, float cy, float cz, const std::function<void()>& pass)
    {
        con.view_xyz[0] = cx, con.view_xyz[1] = cy + 300.0f, con.view_xyz[2] = cz;
        const float L = 5000.0f;
        x0_cone = cx - L, z0_cone = cz + L;
        x1_cone = cx - L, z1_cone = cz - L;
        x2_cone = cx + L, z2_cone = cz - L;
        x3_cone = cx + L, z3_cone = cz + L;
        glViewport(0, 0, k_w, k_h);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-k_half_w, k_half_w, -k_half_w * k_h / k_w, k_half_w * k_h / k_w, -1.0e4, 1.0e4);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotatef(90.0f, 1.0f, 0.0f, 0.0f);  // y up becomes the depth, -z the picture's up
        glTranslatef(-cx, -cy, -cz);
        glDisable(GL_FOG);
        glDisable(GL_CULL_FACE);
        glClearColor(0.5f, 0.5f, 0.5f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        pass();
        glDisable(GL_FOG);
        return glkit::grab(k_w, k_h);
    }

    // The largest change from the empty picture within 3 pixels of (x, y).
    static int change(const glkit::picture& p, const glkit::picture& empty, int x, int y)
    {
        int best = 0;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                const unsigned char* c = p.pixel(x + dx, y + dy);
                const unsigned char* e = empty.pixel(x + dx, y + dy);
                if (c && e) best = std::max(best, std::abs(c[0] - e[0]) + std::abs(c[1] - e[1]) + std::abs(c[2] - e[2]));
            }
        return best;
    }

    // The feature at the projected middle of segment i, nothing 150 m beside it.
    static void probe(const char* kind, float (*tbl)[GEO_REC_LEN], int max, const std::function<void()>& pass,
                      bool use_edges)
    {
        SCOPED_TRACE(kind);
        const int i = nearest_segment(tbl, max);
        ASSERT_GE(i, 0) << "no " << kind << " in the region";
        const float* a = tbl[i];
        const float* b = tbl[i + 1];
        ASSERT_GT(std::fabs(b[0] - a[0]) + std::fabs(b[2] - a[2]), 0.0f);
        // the middle of the strip between the two edges; power lines: the tower
        float mx = a[0], mz = a[2];
        if (use_edges) mx = 0.25f * (a[0] + b[0] + a[3] + b[3]), mz = 0.25f * (a[2] + b[2] + a[5] + b[5]);
        const float my = a[1];
        const auto empty = top_down(mx, my, mz, [] {});
        const auto pic = top_down(mx, my, mz, pass);
        pic.save(std::string("vectors_") + kind + ".BMP");
        const int cx = k_w / 2, cy = k_h / 2;
        EXPECT_GT(change(pic, empty, cx, cy), 30);
        // 150 m to the side, across the segment
        const float hx = b[0] - a[0], hz = b[2] - a[2], hl = std::sqrt(hx * hx + hz * hz);
        ASSERT_GT(hl, 0.0f);
        const float px = -hz / hl * 150.0f, pz = hx / hl * 150.0f;
        const int sx = cx + int(px / k_half_w * (k_w / 2)), sy = cy - int(pz / k_half_w * (k_w / 2));
        EXPECT_LE(change(pic, empty, sx, sy), 10) << sx << " " << sy;
    }
};

TEST_F(VectorScene, RoadRailwayRiverAndPowerLineShowAtTheirPositions)
{
    set.draw_roads = 1;
    set.draw_cars = 0;
    probe("road", geo_roads, mnw.road_max, [] { vectors_roads(); }, true);
    probe("railway", geo_railroads, mnw.railroad_max, [] { vectors_roads(); }, true);
    probe("river", geo_rivers, mnw.river_max, [] { vectors_rivers(); }, true);
    probe("powerline", geo_powerlines, mnw.powerline_max, [] { vectors_power_lines(); }, false);
}

}  // namespace
