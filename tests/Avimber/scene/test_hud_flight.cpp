// The head-up displays in the simulator brought up in this process with the
// trainer on KSBD's runway 06: HUD-green symbols inside the HUD box when the
// trainer is given a HUD, the HUD of view 622 without one, the
// synthetic-vision lines over the scene with HUD type 2, the replay bar
// during a replay, and the ladder's conformal scale checked against the
// frame's own projection. The pictures are kept in the test's working
// folder ("hud_*.BMP").
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "KQ_GRAPH.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_sim.h"
#include "SCN_HUD.h"
#include "SCN_START.h"
#include "glkit.h"
#include "sim_harness.h"

namespace {

constexpr int k_w = 1024, k_h = 768;

struct box { float x1, y1, x2, y2; };

glkit::picture shot(const std::string& keep_as)
{
    glkit::picture p = glkit::grab(k_w, k_h);
    p.save(keep_as);
    return p;
}

// Pixels within 12 of palette colour c inside the design box b.
int pixels_of(const glkit::picture& p, int c, const box& b)
{
    const float s = mnw.xy_scale;
    int n = 0;
    for (int y = int(b.y1 * s); y <= int(b.y2 * s); ++y)
        for (int x = int((b.x1 + mnw.xoff) * s); x <= int((b.x2 + mnw.xoff) * s); ++x) {
            const unsigned char* q = p.pixel(x, y);
            if (!q) continue;
            bool ok = true;
            for (int k = 0; k < 3; ++k)
                if (std::abs(int(q[k]) - int(std::lround(255.0f * col_rgb[c][k]))) > 12) ok = false;
            if (ok) ++n;
        }
    return n;
}

int differing(const glkit::picture& a, const glkit::picture& b, const box& bx)
{
    const float s = mnw.xy_scale;
    int n = 0;
    for (int y = int(bx.y1 * s); y <= int(bx.y2 * s); ++y)
        for (int x = int((bx.x1 + mnw.xoff) * s); x <= int((bx.x2 + mnw.xoff) * s); ++x) {
            const unsigned char *p = a.pixel(x, y), *q = b.pixel(x, y);
            if (p && q && (p[0] != q[0] || p[1] != q[1] || p[2] != q[2])) ++n;
        }
    return n;
}

class HudFlight : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sim_harness::start(); }
    static void TearDownTestSuite() { sim_harness::stop(); }
    void SetUp() override
    {
        NEED_WINDOW(sim_harness::start());
        // noon, clear: a steady picture
        atm.cld_type[0] = atm.cld_type[1] = 0;
        sim_harness::midsummer_at(12.0f);
        set.replay_mode = 0;
        set.HUD_brightness = 1.0f;
        set.HUD_on = 1;
    }
    static box hud_box()
    {
        const acft_struct& a = pln[0];
        return {a.HUD_cntrx - a.HUD_delx, a.HUD_cntry - a.HUD_dely, a.HUD_cntrx + a.HUD_delx, a.HUD_cntry + a.HUD_dely};
    }
};

TEST_F(HudFlight, GivenAHudTheTrainerShowsGreenSymbolsInTheHudBox)
{
    APPLICATION_handlemenu(600);
    pln[0].HUD_type = 0;
    sim_harness::frames(3);
    const box b = hud_box();
    const glkit::picture none = shot("hud_none.BMP");
    const int without = pixels_of(none, 66, b);
    pln[0].HUD_type = 1;
    sim_harness::frames(3);
    const glkit::picture p = shot("hud_600.BMP");
    EXPECT_GT(pixels_of(p, 66, b), without + 200);
    // nothing of it beside the box
    const box left{0, b.y1, b.x1 - 2, b.y2};
    EXPECT_EQ(pixels_of(p, 66, left), pixels_of(none, 66, left));
    // switched off, it goes
    set.HUD_on = 0;
    sim_harness::frames(2);
    EXPECT_LE(pixels_of(shot("hud_off.BMP"), 66, b), without);
}

TEST_F(HudFlight, ViewSixTwentyTwoShowsTheHudWithoutOne)
{
    pln[0].HUD_type = 0;
    set.HUD_on = 0;
    APPLICATION_handlemenu(622);
    sim_harness::frames(3);
    EXPECT_GT(pixels_of(shot("hud_622.BMP"), 66, {200, 50, 824, 718}), 200);
    APPLICATION_handlemenu(600);
}

TEST_F(HudFlight, SyntheticVisionLinesOverlayTheScene)
{
    APPLICATION_handlemenu(600);
    pln[0].HUD_type = 1;
    sim_harness::frames(3);
    const glkit::picture plain = shot("hud_type1.BMP");
    pln[0].HUD_type = 2;
    sim_harness::frames(3);
    const glkit::picture vision = shot("hud_type2.BMP");
    const box b = hud_box();
    // the terrain wireframe and KSBD's outline over the scene in the box
    EXPECT_GT(differing(plain, vision, b), 2000);
    pln[0].HUD_type = 1;
}

TEST_F(HudFlight, ReplayBarShowsDuringAReplay)
{
    APPLICATION_handlemenu(600);
    set.replay_mode = 5;
    sim_harness::frames(2);
    set.replay_mode = 5;  // the simulation step may move a replay on: draw the paused bar
    mnw.mouse_clicked = 0;
    sim_harness::frames(1);
    const glkit::picture p = shot("hud_replay.BMP");
    // the paused state's two bars in the bright green at the middle button
    EXPECT_GT(pixels_of(p, 66, {505, 733, 520, 747}), 10);
    // the stop button in the dim green
    EXPECT_GT(pixels_of(p, 68, {421, 733, 435, 747}), 10);
    set.replay_mode = 0;
    sim_harness::frames(1);
    EXPECT_EQ(pixels_of(shot("hud_live.BMP"), 68, {421, 733, 435, 747}), 0);
}

TEST_F(HudFlight, LadderScaleIsConformalWithTheSceneProjection)
{
    APPLICATION_handlemenu(600);
    sim_harness::frames(1);
    scn_rects r;
    scn_rectangles(&r);
    scn_frustum f;
    scn_frustum_values(r, &f);
    OGL_viewport(3, f.rat_lft, f.rat_bot, f.rat_rgt, f.rat_top, r.pix_x1, r.pix_y1, r.pix_x2, r.pix_y2, f.near_clip,
                 f.far_clip, con.zoom_act);
    GLfloat P[16];
    GLint vp[4];
    glGetFloatv(GL_PROJECTION_MATRIX, P);
    glGetIntegerv(GL_VIEWPORT, vp);
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    // a direction 10 degrees above the line of sight, in eye space
    for (float deg : {10.0f, -20.0f}) {
        const float e[4] = {0.0f, std::tan(deg * 3.14159265f / 180.0f), -1.0f, 1.0f};
        float c[4];
        for (int i = 0; i < 4; ++i) c[i] = P[i] * e[0] + P[4 + i] * e[1] + P[8 + i] * e[2] + P[12 + i] * e[3];
        const float win_y = float(vp[1]) + (c[1] / c[3] + 1.0f) * 0.5f * float(vp[3]);
        const float design_y = win_y / mnw.xy_scale;
        const float rung_y = 0.5f * (r.HUD_bot + r.HUD_top) + HUD_pix_offset(deg, 0);
        EXPECT_NEAR(design_y, rung_y, 1.0f) << deg;
    }
}

}  // namespace
