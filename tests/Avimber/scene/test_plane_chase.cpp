// The trainer seen from outside at the trainer start, in the simulator
// brought up in this process: in the chase view the aircraft and its shadow
// stand near the middle of the picture. The scene is drawn three times -
// whole, without the aircraft, without the aircraft and its shadow - and
// the pixels that change tell where each lies. The pictures are kept in
// the test's working folder ("chase_trainer.BMP", "chase_shadow_only.BMP",
// "chase_empty.BMP").
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "SCN_START.h"
#include "platform.h"
#include "sim_harness.h"
#include "testkit.h"

namespace {

constexpr int k_w = 1024, k_h = 768;

std::vector<unsigned char> draw_and_read(const std::string& keep_as)
{
    // the frame's own start: a fresh depth buffer, and white where nothing is
    // drawn, so that the shadow shows also where no ground is drawn
    glDepthMask(GL_TRUE);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    update_scene_3d();
    std::vector<unsigned char> px(size_t(k_w) * k_h * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, k_w, k_h, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    plat_write_bmp24(testkit::here(keep_as).c_str(), k_w, k_h, px.data());
    return px;
}

// Centre and count of the pixels that differ between two pictures.
struct change {
    int n = 0;
    double x = 0, y = 0;
};
change changed(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    change c;
    for (int y = 0; y < k_h; ++y)
        for (int x = 0; x < k_w; ++x) {
            const size_t i = (size_t(y) * k_w + size_t(x)) * 3;
            if (std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) < 6) continue;
            ++c.n;
            c.x += x;
            c.y += y;
        }
    if (c.n > 0) {
        c.x /= c.n;
        c.y /= c.n;
    }
    return c;
}

TEST(PlaneChase, TheTrainerAndItsShadowStandNearThePictureCentre)
{
    NEED_WINDOW(sim_harness::start());
    msc.use_sys_clock = 0;
    msc.day_of_year = 172;
    msc.time_zulu = std::fmod(12.0f - flt[0].lon / 15.0f + 48.0f, 24.0f) * 3600.0f;  // local noon
    APPLICATION_handlemenu(617);
    sim_harness::frames(120);  // the orbit radius swings out from the aircraft
    ASSERT_EQ(con.view_type, 617);
    const auto whole = draw_and_read("chase_trainer.BMP");

    // without the airframe, its propeller and its lights
    static acft_struct kept;
    std::memcpy(&kept, &pln[0], sizeof kept);
    const flit_struct kept_flt = flt[0];
    std::memset(pln[0].part_eq, 0, sizeof pln[0].part_eq);
    pln[0].num_thrustpoints = 0;
    pln[0].has_navlites = pln[0].has_lanlite1 = pln[0].has_lanlite2 = pln[0].has_lanlite3 = 0;
    pln[0].has_fuserb1 = pln[0].has_fuserb2 = pln[0].has_taillite = 0;
    std::memset(pln[0].gear_door_typ, 0, sizeof pln[0].gear_door_typ);
    const auto shadow_only = draw_and_read("chase_shadow_only.BMP");
    pln[0].size_x = pln[0].size_z = 0.0f;
    const auto empty = draw_and_read("chase_empty.BMP");
    std::memcpy(&pln[0], &kept, sizeof kept);
    flt[0] = kept_flt;

    const change plane = changed(whole, shadow_only), shadow = changed(shadow_only, empty);
    // a trainer of about 11 m span seen from the chase distance fills
    // thousands of pixels; its shadow on the runway a good part of that
    EXPECT_GT(plane.n, 2000);
    EXPECT_GT(shadow.n, 300);
    for (const change& c : {plane, shadow}) {
        EXPECT_GT(c.x, 0.3 * k_w);
        EXPECT_LT(c.x, 0.7 * k_w);
        EXPECT_GT(c.y, 0.2 * k_h);
        EXPECT_LT(c.y, 0.7 * k_h);
    }
    sim_harness::stop();
}

}  // namespace
