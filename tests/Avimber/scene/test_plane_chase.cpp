// The trainer seen from outside at the trainer start, in the simulator
// brought up in this process: in the chase view the aircraft and its shadow
// stand near the middle of the picture. The scene is drawn three times -
// whole, without the aircraft, without the aircraft and its shadow - and
// the pixels that change tell where each lies. The pictures are kept in
// the test's working folder ("chase_trainer.BMP", "chase_shadow_only.BMP",
// "chase_empty.BMP"). The same start seen from several eyes gives the very
// picture whether the scene draws the airports' depth before the ground (and
// then sends neither the sky nor the ground to the window rows the pavement
// hides whole) or keeps its layers in their plain order, as it does for a
// plugin that draws between them.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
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
#include "ZQPluginGlue.h"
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

// The trainer start at local noon in midsummer, in the chase view, after n
// frames.
void chase_at_noon(int n)
{
    sim_harness::midsummer_at(12.0f);
    APPLICATION_handlemenu(617);
    sim_harness::frames(n);
}

TEST(PlaneChase, TheTrainerAndItsShadowStandNearThePictureCentre)
{
    NEED_WINDOW(sim_harness::start());
    chase_at_noon(120);  // the orbit radius swings out from the aircraft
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

// ---------------------------------------------------------------- the same picture either way

// An eye placed by the camera hook, as a plugin places it: metres from the
// user's aircraft along the world's x, y (up) and z axes, looking at a point
// given the same way.
struct eye_setup {
    const char* name;
    float ex, ey, ez;  // the eye
    float tx, ty, tz;  // the point looked at
};
eye_setup g_eye;

void look_at(float* x, float* y, float* z, float* the, float* psi, float* phi)
{
    const float k_r2d = 57.29578f;
    *x = flt[0].x + g_eye.ex;
    *y = flt[0].y + g_eye.ey;
    *z = flt[0].z + g_eye.ez;
    const float dx = g_eye.ex - g_eye.tx, dy = g_eye.ey - g_eye.ty, dz = g_eye.ez - g_eye.tz;
    *the = -std::atan2(dy, std::sqrt(dx * dx + dz * dz)) * k_r2d;
    *psi = -std::atan2(dx, dz) * k_r2d;
    *phi = 0.0f;
}

int32_t placed_camera(float* x, float* y, float* z, float* the, float* psi, float* phi, float* zoom)
{
    look_at(x, y, z, the, psi, phi);
    *zoom = 1.0f;
    return 0;  // the simulator leaves the camera as placed
}

// A plugin's drawing hook that draws nothing and lets every layer draw.
int32_t draws_nothing(int32_t) { return 1; }

// Pixels that differ at all between two pictures, and the largest number of
// them in one 16 x 16 block (a patch of ground or sky drawn otherwise shows
// as a full block; ties of depth at a contact line as a few pixels).
struct difference {
    long pixels = 0;
    int worst_block = 0;
};
difference compare(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    difference d;
    std::vector<int> block(size_t(k_w / 16) * (k_h / 16), 0);
    for (int y = 0; y < k_h; ++y)
        for (int x = 0; x < k_w; ++x) {
            const size_t i = (size_t(y) * k_w + size_t(x)) * 3;
            if (a[i] == b[i] && a[i + 1] == b[i + 1] && a[i + 2] == b[i + 2]) continue;
            ++d.pixels;
            int& n = block[size_t(y / 16) * (k_w / 16) + size_t(x / 16)];
            d.worst_block = std::max(d.worst_block, ++n);
        }
    return d;
}

TEST(PlaneChase, TheAirportsDepthFirstLeavesThePictureAsItIs)
{
    NEED_WINDOW(sim_harness::start());
    chase_at_noon(20);
    ASSERT_EQ(con.view_type, 617);

    // the trainer stands at the start of runway 06 (heading 058): eyes that
    // see the runway, its taxiways and the apron near and far, from a chase
    // height, grazing across them, from straight above (the pavement seen
    // face on) and from afar over the whole field
    const float s = std::sin(58.0f / 57.29578f), c = std::cos(58.0f / 57.29578f);
    const eye_setup eyes[] = {
        {"behind", -20.0f * s, 4.0f, 20.0f * c, 60.0f * s, 1.0f, -60.0f * c},
        {"grazing", 30.0f * c, 1.0f, 30.0f * s, -400.0f * c, 0.0f, -400.0f * s},
        {"above", 0.0f, 120.0f, 0.5f, 0.0f, 0.0f, 0.0f},
        {"afar", -1500.0f * s, 300.0f, 1500.0f * c, 800.0f * s, 0.0f, -800.0f * c},
        {"back", 80.0f * s, 6.0f, -80.0f * c, -2000.0f * s, 0.0f, 2000.0f * c},
    };
    const ZQLMCameraHook_f kept_camera = zqlmCameraHook;
    const ZQLMDoDrawingHook_f kept_drawing = zqlmDoDrawingHook;
    zqlmCameraHook = placed_camera;
    const float kept_prd = mnw.prd;
    mnw.prd = 0.0f;  // nothing in the scene moves between the pictures
    int most_rows = 0;
    for (const eye_setup& e : eyes) {
        SCOPED_TRACE(e.name);
        g_eye = e;
        zqlmDoDrawingHook = nullptr;
        const auto depth_first = draw_and_read(std::string("same_") + e.name + "_depth_first.BMP");
        // the rows the pavement hides whole, where neither the sky nor the
        // ground is sent
        const int rows = scn_pavement_rows();
        most_rows = std::max(most_rows, rows);
        SCOPED_TRACE(testing::Message() << rows << " rows under the pavement");
        zqlmDoDrawingHook = draws_nothing;
        const auto plain = draw_and_read(std::string("same_") + e.name + "_plain.BMP");
        zqlmDoDrawingHook = nullptr;
        const difference d = compare(depth_first, plain);
        // the picture is drawn over the whole window (cleared to white)
        long white = 0;
        for (size_t i = 0; i + 2 < plain.size(); i += 3) white += plain[i] == 255 && plain[i + 1] == 255 && plain[i + 2] == 255;
        EXPECT_LT(white, long(k_w) * k_h / 100);
        // no more than the few pixels at the foot of a wheel or a wall where
        // it meets the pavement, which fall either way by a hair of depth
        EXPECT_LE(d.pixels, 40) << "at most " << d.worst_block << " in a 16 x 16 block";
        EXPECT_LE(d.worst_block, 8) << d.pixels << " pixels in all";
    }
    // from low over the runway, the window's lower part shows the runway
    // alone: those rows were left out, and the pictures matched all the same
    EXPECT_GT(most_rows, k_h / 4) << "no eye's pictures had rows under the pavement left out";
    mnw.prd = kept_prd;
    zqlmCameraHook = kept_camera;
    zqlmDoDrawingHook = kept_drawing;
    sim_harness::stop();
}

}  // namespace
