// The trainer's first flight with a live panel, in the simulator brought up
// in this process: it leaves KSBD under automatic flying at local noon, and
// after 90 s the forward view shows sky, terrain and the panel. The frame is
// drawn as the shell draws it (scene, then panel) and read back; the
// airspeed, altimeter and RPM needles are found from the pixels that only
// their flown indication draws (the same frame drawn with the needle turned
// 120 and 240 degrees on) and stand at the angle their scales give the
// flown values, and the attitude picture turns with the bank. Pictures
// kept: "flight_90s.BMP", the turned frames and "flight_banked_30.BMP".
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "KQ_PANEL.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "P_UPDATE.h"
#include "P_UPDATE_engine.h"
#include "P_UPDATE_flight.h"
#include "SCN_START.h"
#include "platform.h"
#include "sim_harness.h"
#include "testkit.h"

namespace {

constexpr int k_w = 1024, k_h = 768;
using picture = std::vector<unsigned char>;

picture draw_and_read(const std::string& keep_as)
{
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    update_scene_3d();
    update_panel();
    picture px(size_t(k_w) * k_h * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, k_w, k_h, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    if (!keep_as.empty()) plat_write_bmp24(testkit::here(keep_as).c_str(), k_w, k_h, px.data());
    return px;
}

int diff(const picture& a, const picture& b, int x, int y)
{
    const size_t i = (size_t(y) * k_w + size_t(x)) * 3;
    return std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]);
}

// The angle (degrees clockwise from up) of the pixels within r of (cx, cy)
// that a draws and neither b nor c does; -999 with too few of them.
double needle_angle(const picture& a, const picture& b, const picture& c, float cx, float cy, int r)
{
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = int(cy) - r; y <= int(cy) + r; ++y)
        for (int x = int(cx) - r; x <= int(cx) + r; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            if (dx * dx + dy * dy > double(r) * r || x < 0 || y < 0 || x >= k_w || y >= k_h) continue;
            if (diff(a, b, x, y) < 40 || diff(a, c, x, y) < 40) continue;
            sx += dx;
            sy += dy;
            ++n;
        }
    if (n < 15) return -999;
    return std::atan2(sx, sy) * 180.0 / 3.14159265358979;
}

double angle_off(double a, double b)
{
    double d = std::fmod(a - b, 360.0);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return std::fabs(d);
}

int slot_of(int type)
{
    for (int s = 0; s < 200; ++s)
        if (pln[0].ins_type[s] == type) return s;
    return -1;
}

// The needle of slot type `type` found with `set_angle(degrees on)` turning
// it from where the flight left it.
double found_angle(int type, const picture& a, const std::function<void(double)>& set_angle)
{
    const int s = slot_of(type);
    if (s < 0) return -999;
    set_angle(120);
    const picture b = draw_and_read("flight_" + std::to_string(type) + "_120.BMP");
    set_angle(240);
    const picture c = draw_and_read("flight_" + std::to_string(type) + "_240.BMP");
    set_angle(0);
    return needle_angle(a, b, c, pln[0].ins_x[s], pln[0].ins_y[s], 44);
}

}  // namespace

TEST(PanelFlight, TheTrainerLeavesKsbdWithItsInstrumentsAlive)
{
    NEED_WINDOW(sim_harness::start());
    sim_harness::midsummer_at(12.0f);
    flt[0].ENGN_heat[0] = 1.0f;
    msc.auto_fly = 1;
    sim_harness::frames(5);
    sim_harness::app_steps(int(90.0 / sim_harness::k_step) - 10);
    sim_harness::frames(5);
    flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    ASSERT_TRUE(std::isfinite(f.v_ind));
    EXPECT_FALSE(f.onground_any) << "airborne after 90 s";
    EXPECT_GT(f.y_agl, 30.0f);

    const picture shot = draw_and_read("flight_90s.BMP");
    // sky above the panel: bright and bluish at the top of the picture
    const size_t top = (size_t(740) * k_w + 512) * 3;
    EXPECT_GT(shot[top + 2], 120) << "sky";
    EXPECT_GE(shot[top + 2], shot[top + 0]);
    // terrain between the horizon and the panel differs from the sky
    int ground = 0;
    for (int x = 0; x < k_w; x += 16) {
        const size_t i = (size_t(430) * k_w + size_t(x)) * 3;
        if (std::abs(shot[i] - shot[top]) + std::abs(shot[i + 1] - shot[top + 1]) + std::abs(shot[i + 2] - shot[top + 2]) > 30)
            ++ground;
    }
    EXPECT_GT(ground, 16) << "terrain below the horizon";

    // airspeed: the scale's ends are Vso - 20 and Vne + 20 rounded to tens
    // (42 and 160 kt give 20 .. 180 kt) over 330 degrees
    const double lo = std::round((a.Vso - 20.0) / 10.0) * 10.0, hi_v = std::round((a.Vne + 20.0) / 10.0) * 10.0;
    EXPECT_EQ(std::round((42.0 - 20.0) / 10.0) * 10.0, 20.0);
    EXPECT_EQ(std::round((160.0 + 20.0) / 10.0) * 10.0, 180.0);
    const float v = f.v_ind;
    const double span = hi_v - lo;
    const double asi_want = 330.0 * std::clamp((v - lo) / span, 0.0, 1.0);
    const double asi = found_angle(80, shot, [&](double on) {
        double ang = asi_want + on;
        if (ang > 330.0) ang -= 360.0;
        f.v_ind = on == 0 ? v : float(lo + ang * span / 330.0);
    });
    EXPECT_LT(angle_off(asi, asi_want), 8.0) << "airspeed " << v << " kt: needle at " << asi;

    // altimeter: the hundreds needle at 0.36 degrees per ft; the failed
    // altimeter keeps the other needles while this one is turned
    const double alt_want = std::fmod(double(f.h_ind) * con.mtrstoft * 0.36, 360.0);
    const float n_ang0 = fim.n_ang[0];
    const double alt = found_angle(94, shot, [&](double on) {
        f.fail_stat[3] = on == 0 ? 0 : 6;
        fim.n_ang[0] = float(n_ang0 + on);
    });
    EXPECT_LT(angle_off(alt, alt_want), 8.0) << "altitude " << f.h_ind * con.mtrstoft << " ft: needle at " << alt;

    // RPM: 0 .. 1.2 x red line over -135 .. 135 degrees
    const float w = f.ENGN_tacrad[0];
    const double hi = double(a.RSC_redline_eng) * con.rsctorpm * 1.2;
    const double rpm_want = -135.0 + 270.0 * std::clamp(double(w) * con.rsctorpm / hi, 0.0, 1.0);
    const double rpm = found_angle(294, shot, [&](double on) {
        double ang = rpm_want + on;
        if (ang > 135.0) ang -= 360.0;
        f.ENGN_tacrad[0] = on == 0 ? w : float((ang + 135.0) / 270.0 * hi / con.rsctorpm);
    });
    EXPECT_LT(angle_off(rpm, rpm_want), 8.0) << "engine " << w * con.rsctorpm << " rpm: needle at " << rpm;

    // attitude: the indicator follows the flown attitude, and the sky of
    // its picture lies toward the top turned against the bank (the sky's
    // centre seen from the dial's centre)
    EXPECT_NEAR(fim.n_phi[0], f.phi, 0.5f);
    EXPECT_NEAR(fim.n_the[0], std::clamp(f.the, -55.0f, 55.0f), 0.5f);
    const int ai = slot_of(90);
    ASSERT_GE(ai, 0);
    auto sky_angle = [&](const picture& p) {
        const float cx = a.ins_x[ai] - 2.0f, cy = a.ins_y[ai] + 2.0f;
        double sx = 0, sy = 0;
        int n = 0;
        for (int y = int(cy) - 40; y <= int(cy) + 40; ++y)
            for (int x = int(cx) - 40; x <= int(cx) + 40; ++x) {
                const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
                if (dx * dx + dy * dy > 1600) continue;
                const size_t i = (size_t(y) * k_w + size_t(x)) * 3;
                if (p[i + 2] < p[i] + 60) continue;  // blue: sky
                sx += dx;
                sy += dy;
                ++n;
            }
        return n > 100 ? std::atan2(sx, sy) * 180.0 / 3.14159265358979 : -999.0;
    };
    EXPECT_LT(angle_off(sky_angle(shot), -f.phi), 10.0) << "bank " << f.phi;
    const float phi = f.phi;
    f.phi = phi + 30.0f;
    const picture banked = draw_and_read("flight_banked_30.BMP");
    EXPECT_LT(angle_off(sky_angle(banked), -f.phi), 10.0) << "bank " << f.phi;
    f.phi = phi;
    sim_harness::stop();
}
