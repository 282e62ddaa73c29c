// The highway-in-the-sky display in the simulator brought up in this
// process with the trainer on KSBD's runway 06 and one more panel slot of
// type 191: the same frame drawn with and without it (scene, then panel) and
// read back. The picture shows the backdrop above the horizon and fogged
// terrain below it; every pixel outside the display is as in the frame
// without it, so the picture leaves the panel's 2-D drawing state whole.
// Pictures kept: "hits_with.BMP", "hits_without.BMP" and three more frames.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "KQ_GRAPH.h"
#include "KQ_PANEL.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "P_UPDATE.h"
#include "P_UPDATE_hits.h"
#include "P_UTILS.h"
#include "glkit.h"
#include "sim_harness.h"

namespace {

constexpr int k_w = 1024, k_h = 768;
// the display's slot centre on the panel (design units) and the box that
// holds everything it draws around it
constexpr float k_cx = 512.0f, k_cy = 420.0f;
constexpr float k_bx1 = -130, k_by1 = -170, k_bx2 = 130, k_by2 = 165;

glkit::picture draw_frame(const std::string& keep_as)
{
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    update_scene_3d();
    update_panel();
    glkit::picture p = glkit::grab(k_w, k_h);
    p.save(keep_as);
    return p;
}

const unsigned char* at(const glkit::picture& p, float x, float y)
{
    return p.pixel(int((k_cx + x + mnw.xoff) * mnw.xy_scale), int((k_cy + y) * mnw.xy_scale));
}

class HitsFlight : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sim_harness::start(); }
    static void TearDownTestSuite() { sim_harness::stop(); }
    void SetUp() override
    {
        NEED_WINDOW(sim_harness::start());
        atm.cld_type[0] = atm.cld_type[1] = 0;
        sim_harness::midsummer_at(12.0f);
        APPLICATION_handlemenu(600);
        set.battery_on = set.avionics_on = 1;
    }
};

}  // namespace

TEST_F(HitsFlight, PictureInsideThePanelLeavesTheRestAlone)
{
    sim_harness::frames(5);
    // slot 0 holds the display, so that every other instrument draws after
    // it; slot 0's instrument moves to a free slot
    acft_struct& a = pln[0];
    int free_slot = -1;
    for (int k = 1; k < ACF_INS_DIM && free_slot < 0; ++k)
        if (a.ins_type[k] < 0 || a.ins_type[k] >= INS_TYPE_DIM) free_slot = k;
    ASSERT_GE(free_slot, 0);
    a.ins_type[free_slot] = a.ins_type[0];
    a.ins_x[free_slot] = a.ins_x[0];
    a.ins_y[free_slot] = a.ins_y[0];
    a.ins_delx[free_slot] = a.ins_delx[0];
    a.ins_dely[free_slot] = a.ins_dely[0];
    a.ins_size[free_slot] = a.ins_size[0];
    const int s = 0, old_type = -1;
    a.ins_type[s] = old_type;
    a.ins_x[s] = k_cx;
    a.ins_y[s] = k_cy;
    a.ins_delx[s] = 240;
    a.ins_dely[s] = 320;
    a.ins_size[s] = 1.0f;
    HITS_mode[0] = 0;
    sim_harness::frames(1);

    // 3000 m above the runway: the fog band lies well inside the picture
    const float y0 = flt[0].y;
    flt[0].y = y0 + 3000.0f;
    // frames without, with, without, without, with: the panel's smoothed
    // needles and the scene's moving cars change a few pixels from frame to
    // frame, so outside the box only the pixels that all three frames
    // without the display agree on are compared
    const glkit::picture w1 = draw_frame("hits_without_1.BMP");
    a.ins_type[s] = 191;
    const glkit::picture with = draw_frame("hits_with.BMP");
    a.ins_type[s] = old_type;
    const glkit::picture w2 = draw_frame("hits_without_2.BMP");
    const glkit::picture without = draw_frame("hits_without.BMP");
    a.ins_type[s] = 191;
    const glkit::picture with2 = draw_frame("hits_with_2.BMP");
    a.ins_type[s] = old_type;
    flt[0].y = y0;
    ASSERT_TRUE(avio_working()) << "the display needs avionics power";

    int changed_outside = 0, steady_outside = 0, changed_inside = 0;
    auto same = [](const unsigned char* p, const unsigned char* q) {
        return p[0] == q[0] && p[1] == q[1] && p[2] == q[2];
    };
    for (int y = 0; y < k_h; ++y)
        for (int x = 0; x < k_w; ++x) {
            const float dx = float(x) / mnw.xy_scale - mnw.xoff - k_cx, dy = float(y) / mnw.xy_scale - k_cy;
            const bool inside = dx >= k_bx1 && dx <= k_bx2 && dy >= k_by1 && dy <= k_by2;
            const unsigned char* q = without.pixel(x, y);
            if (inside) {
                if (!same(with.pixel(x, y), q)) ++changed_inside;
                continue;
            }
            if (!same(w1.pixel(x, y), q) || !same(w2.pixel(x, y), q)) continue;
            ++steady_outside;
            if (!same(with.pixel(x, y), q) || !same(with2.pixel(x, y), q)) ++changed_outside;
        }
    EXPECT_GT(steady_outside, 500000);
    // a car's lights may wander across a few pixels; a GL state left behind
    // would change whole instruments
    EXPECT_LT(changed_outside, 20);
    EXPECT_GT(changed_inside, 10000);

    // the top of the picture: sky backdrop, blue and darker than the horizon
    const float lit = rgb_gload;
    const unsigned char* top = at(with, 0, 132);
    ASSERT_NE(top, nullptr);
    EXPECT_GT(top[2], top[0] + 40) << int(top[0]) << " " << int(top[1]) << " " << int(top[2]);
    EXPECT_LT(top[2], int(0.70f * 255.0f * lit) + 3);
    // below the horizon: terrain fogged into the horizon colour far off,
    // textured and lit near by
    int fogged = 0, other = 0;
    for (float y = -8; y < 60; y += 1.0f) {
        const unsigned char* p = at(with, 20, y);
        const bool fog = std::abs(p[0] - int(0.49f * 255.0f * lit)) <= 6 && std::abs(p[1] - int(0.56f * 255.0f * lit)) <= 6 &&
                         std::abs(p[2] - int(0.70f * 255.0f * lit)) <= 6;
        if (fog) ++fogged;
        else ++other;
    }
    EXPECT_GT(fogged, 0) << "fogged terrain toward the horizon";
    EXPECT_GT(other, 0) << "near terrain";
}
