// Weapons in flight on the trainer: weapon files written by the weapon
// writer and read into the trainer's hard points, the weapon pass run
// frame by frame in the simulator brought up in this process (its GL
// context current): guns at the shared rate while the key is held, pairs,
// ripple, a slow bullet, a store under a ridge ending the pass, a rocket
// launcher filling the ring, a guided missile closing on a target, a store
// turning into the airflow; and in a whole frame a beam and shot sprites
// ahead of the trainer; and a store's body drawn as the strips between its
// stations.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "GENWRLD.h"
#include "INITPLN.h"
#include "INTEG.h"
#include "KQ_DRPLANE.h"
#include "KQ_GRAPH.h"
#include "KQ_FILE_acf.h"
#include "KQ_TERRAIN.h"
#include "KQ_TYPES_scene.h"
#include "WPN.h"
#include "glkit.h"
#include "sim_harness.h"
#include "world_fixture.h"

namespace {

constexpr float k_ft = 0.3048f;
constexpr float k_d2r = 3.14159265358979f / 180.0f;

// A weapon file of `type` (the default tube of radius 2 ft and 11 ft long,
// centre of gravity 4 ft from its nose), adjusted by `edit`, read into hard
// point `slot` of the trainer at (x, y, z) metres from its centre of gravity.
void fit(int slot, int type, float x, float y, float z, const std::function<void(wepn_struct&)>& edit = {})
{
    setup_base_wpn(24);
    wepn_struct& w = wpn[0][24];
    w.type = type;
    w.cgZ = 4;
    w.weapon_mass = 500;
    w.mis_drag_co = 0.3f;
    if (edit) edit(w);
    const std::string name = "w" + std::to_string(slot) + ".wpn";
    ASSERT_EQ(wpn_write_raw(0, 24, name.c_str()), 1);
    ASSERT_EQ(read_write_wpn(0, slot, name.c_str(), WPN_MODE_READ), 1);
    pln[0].Xwpn_att[slot] = x;
    pln[0].Ywpn_att[slot] = y;
    pln[0].Zwpn_att[slot] = z;
}

// The weapon under edit's tube narrowed to radius r feet.
void slim(float r)
{
    acft_struct& a = pln[0];
    const int part = 8 + 24;
    a.body_r[part] = r;
    for (int j = 0; j < 12; ++j)
        for (int k = 0; k < ACF_POINT_DIM; ++k) {
            a.body_X[part][j][k] *= r / 2.0f;
            a.body_Y[part][j][k] *= r / 2.0f;
        }
}

float ground(float x, float z)
{
    float vx, vy, vz;
    int i = 0, j = 0;
    return find_local_y(x, z, &vx, &vy, &vz, &i, &j, 0, "test");
}

int shots_in_flight()
{
    int n = 0;
    for (const buro_struct& b : bro) n += b.type != 0;
    return n;
}

class Weapons : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        setenv("QUENMARK_AUTO_OK", "1", 1);
        if (!sim_harness::start()) return;
        const std::string folder = (std::filesystem::current_path() / "Weapons").string() + "/";
        std::filesystem::create_directories(folder);
        std::snprintf(wpn_path, sizeof wpn_path, "%s", folder.c_str());
    }
    static void TearDownTestSuite() { sim_harness::stop(); }

    void SetUp() override
    {
        NEED_WINDOW(sim_harness::start());
        std::memset(static_cast<void*>(wpn), 0, sizeof wpn);
        std::memset(static_cast<void*>(bro), 0, sizeof bro);
        next_br = 0;
        wpn_pass = wpn_pass_struct{};
        mnw.fire_key_is_down = 0;
        mnw.prd = 0.05f;
        mnw.elapsed_time = 100.0f;
        mnw.YK_ptch = mnw.YK_roll = 0.0f;
        set.guns_armed = set.rockets_armed = set.missiles_armed = set.bombs_armed = 0;
        set.firing_mode = 0;
        set.firing_rate = 0;
        atm.sigma = 1.0f;
        atm.wind_vx = atm.wind_vy = atm.wind_vz = 0.0f;
        // the trainer 2000 m above the ground, level, heading north, at v m/s
        fly(0.0f);
    }

    static void fly(float v)
    {
        flit_struct& f = flt[0];
        f.y = ground(f.x, f.z) + 2000.0f;
        f.the = f.phi = f.psi = 0.0f;
        f.vx = f.vy = 0.0f;
        f.vz = -v;
        f.Prad = f.Qrad = f.Rrad = 0.0f;
        integ_air_data(0);
    }

    // One frame of the pass with the key down or up, the clock moved on after it.
    static void frame(bool key)
    {
        mnw.fire_key_is_down = key;
        manage_weapons();
        mnw.elapsed_time += mnw.prd;
    }
};

// ------------------------------------------------------------ firing

TEST_F(Weapons, GunsFireOnlyWhileHeldAtTheSharedRate)
{
    auto gun = [](wepn_struct& w) {
        w.bul_rounds_per_sec = 10;
        w.bul_muzzle_speed = 3000;
        w.bul_area = 1;
        w.weapon_mass = 0.1f;
    };
    fit(0, 3, -1.0f, 0.0f, 0.0f, gun);
    fit(1, 3, 1.0f, 0.0f, 0.0f, gun);
    set.guns_armed = 1;
    frame(false);
    EXPECT_EQ(next_br, 0);
    // held for 0.5 s: one round every 0.1 s for the two guns together
    mnw.elapsed_time = 200.0f;
    for (int k = 0; k < 10; ++k) frame(true);
    EXPECT_EQ(next_br, 5);
    EXPECT_EQ(wpn[0][0].is_firing, 1);
    // released: the guns stop
    for (int k = 0; k < 10; ++k) frame(false);
    EXPECT_EQ(next_br, 5);
    EXPECT_EQ(wpn[0][0].is_firing, 0);
    EXPECT_EQ(wpn[0][1].is_firing, 0);
    // disarmed: held fires nothing
    set.guns_armed = 0;
    for (int k = 0; k < 4; ++k) frame(true);
    EXPECT_EQ(next_br, 5);
}

TEST_F(Weapons, PairsReleaseTheMirrorImageOnly)
{
    fit(0, 15, -3.0f, -1.0f, 0.5f);
    fit(1, 15, 3.0f, -1.0f, 0.5f);
    fit(2, 15, 4.0f, -1.0f, 0.5f);
    set.bombs_armed = 1;
    set.firing_mode = 1;
    frame(false);
    frame(true);
    EXPECT_EQ(wpn[0][0].is_firing, 1);
    EXPECT_EQ(wpn[0][1].is_firing, 1);
    EXPECT_EQ(wpn[0][2].is_firing, 0);
    EXPECT_NE(wpn[0][0].type, 0);
    // held on: nothing more in pairs mode
    frame(true);
    EXPECT_EQ(wpn[0][2].is_firing, 0);
}

TEST_F(Weapons, RippleReleasesAtThePressThenEveryInterval)
{
    for (int s = 0; s < 5; ++s) fit(s, 22, float(s) - 2.0f, -1.0f, 0.5f);
    set.bombs_armed = 1;
    set.firing_mode = 2;
    set.firing_rate = 2;
    EXPECT_EQ(ripple_delay(), 0.2f);
    auto released = [] {
        int n = 0;
        for (int s = 0; s < 5; ++s) n += wpn[0][s].is_firing;
        return n;
    };
    frame(false);
    const float t0 = 300.0f;
    const struct { float t; int released; } steps[] = {
        {t0, 1}, {t0 + 0.05f, 1}, {t0 + 0.15f, 1}, {t0 + 0.25f, 2}, {t0 + 0.35f, 2}, {t0 + 0.45f, 3}, {t0 + 0.55f, 3}, {t0 + 0.70f, 4},
    };
    for (const auto& s : steps) {
        mnw.elapsed_time = s.t;
        mnw.fire_key_is_down = 1;
        manage_weapons();
        EXPECT_EQ(released(), s.released) << s.t;
    }
    // the key up: no more
    mnw.elapsed_time = t0 + 2.0f;
    frame(false);
    EXPECT_EQ(released(), 4);
}

TEST_F(Weapons, RippleDelayByRate)
{
    const float want[6] = {1.0f, 0.5f, 0.2f, 0.1f, 0.0f, 0.0f};
    const int rate[6] = {0, 1, 2, 3, 4, -1};
    for (int k = 0; k < 6; ++k) {
        set.firing_rate = rate[k];
        EXPECT_EQ(ripple_delay(), want[k]) << rate[k];
    }
}

// ------------------------------------------------------------ shots

TEST_F(Weapons, SlowBulletEndsInItsFirstFrame)
{
    fit(0, 3, 0.0f, 0.0f, 0.0f, [](wepn_struct& w) {
        w.bul_rounds_per_sec = 10;
        w.bul_muzzle_speed = 380.0f / k_ft;
        w.bul_area = 1;
        w.weapon_mass = 0.1f;
    });
    set.guns_armed = 1;
    frame(false);
    frame(true);
    EXPECT_EQ(next_br, 1);
    EXPECT_EQ(bro[0].type, 0);
}

TEST_F(Weapons, FastBulletFliesWithDragAndGravity)
{
    fit(0, 3, 0.0f, 0.0f, 0.0f, [](wepn_struct& w) {
        w.bul_rounds_per_sec = 10;
        w.bul_muzzle_speed = 3000;
        w.bul_area = 1;
        w.weapon_mass = 0.1f;
    });
    set.guns_armed = 1;
    frame(false);
    const float x0 = wpn[0][0].x, y0 = wpn[0][0].y, z0 = wpn[0][0].z;
    frame(true);
    ASSERT_EQ(bro[0].type, 3);
    // one step: drag 0.5 V^2 0.1 S against the flight, gravity down
    const float V = 3000 * k_ft, S = k_ft * k_ft / 144.0f, m = 0.1f * 0.45359237f, dt = 0.05f;
    const float vz = -V + 0.5f * V * V * 0.1f * S / m * dt;
    EXPECT_NEAR(bro[0].vz, vz, 0.01f * V);
    EXPECT_NEAR(bro[0].vy, -9.8f * dt, 0.01f);
    EXPECT_NEAR(bro[0].z, z0 + vz * dt, 0.5f);
    EXPECT_NEAR(bro[0].y, y0 - 9.8f * dt * dt, 0.01f);
    EXPECT_NEAR(bro[0].x, x0, 1e-3f);
}

TEST_F(Weapons, RocketLauncherFillsTheRingAndRunsOn)
{
    fit(0, 4, 0.0f, 0.0f, 0.0f, [](wepn_struct& w) {
        w.bul_muzzle_speed = 1000;
        w.bul_area = 4;
        w.weapon_mass = 20;
        w.mis_thrust[0] = 2000;
        w.mis_duration[0] = 100;
    });
    set.rockets_armed = 1;
    flt[0].the = 60.0f;  // climbing away from the ground
    integ_air_data(0);
    frame(false);
    const std::streamoff from = world_fixture::log_size();
    frame(true);
    for (int k = 0; k < 230; ++k) frame(false);
    EXPECT_EQ(wpn[0][0].is_firing, 1);
    EXPECT_EQ(shots_in_flight(), BRO_DIM);
    EXPECT_EQ(next_br, (231) % BRO_DIM);
    // one line for the whole run
    xer.flush();
    const std::vector<std::string> l = world_fixture::log_lines_from(from);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_NE(l[0].find("full"), std::string::npos);
}

// ------------------------------------------------------------ stores

TEST_F(Weapons, StoreUnderARidgeEndsThePass)
{
    fit(0, 22, 0.0f, -1.0f, 0.0f);
    fit(1, 22, 1.0f, -1.0f, 0.0f);
    fit(2, 22, 2.0f, -1.0f, 0.0f);
    frame(false);
    // slot 0 released and now under the ground; slot 1 released in the air
    wepn_struct& under = wpn[0][0];
    under.is_firing = 1;
    under.y = ground(under.x, under.z) - 10.0f;
    wpn[0][1].is_firing = 1;
    wpn[0][1].vz = -100.0f;
    const wepn_struct flying = wpn[0][1], carried = wpn[0][2];
    flt[0].x += 50.0f;  // the aircraft moved on
    frame(false);
    EXPECT_EQ(under.type, 0);
    EXPECT_EQ(std::memcmp(&flying, &wpn[0][1], sizeof flying), 0) << "not moved";
    EXPECT_EQ(std::memcmp(&carried, &wpn[0][2], sizeof carried), 0) << "not moved";
    // the next frame moves them
    frame(false);
    EXPECT_LT(wpn[0][1].z, flying.z);
    EXPECT_NEAR(wpn[0][2].x, flt[0].x + 2.0f, 1e-3f);
}

TEST_F(Weapons, GuidedMissileClosesOnATargetAhead)
{
    fit(0, 9, 0.0f, -1.0f, 0.0f, [](wepn_struct& w) {
        slim(1.0f);
        w.cgZ = 5.2f;
        w.weapon_mass = 150;
        w.mis_drag_co = 0.2f;
        // boost, then sustain at about 300 m/s
        w.mis_thrust[0] = 800;
        w.mis_thrust[1] = w.mis_thrust[2] = 400;
        w.mis_duration[0] = 6;
        w.mis_duration[1] = w.mis_duration[2] = 10;
        w.mis_crat_per_deg_bore = 0.1f;
        w.mis_crat_per_degpersec = 0.003f;
        for (int k = 0; k < 2; ++k) {
            w.mis_fin_z[k] = 10;
            w.mis_fin_cr[k] = 1;
            w.mis_fin_ct[k] = 0.5f;
            w.mis_fin_semilen[k] = 1;
            w.mis_fin_steer[k] = 20;
        }
        w.mis_fin_dihed[0][0] = w.mis_fin_dihed[0][1] = 0;
        w.mis_fin_dihed[1][0] = 90;
        w.mis_fin_dihed[1][1] = -90;
    });
    fly(150.0f);
    // the target 2 km ahead, flying straight on at the same speed
    flt[1] = flt[0];
    flt[1].z = flt[0].z - 2000.0f;
    flt[1].x = flt[0].x + 30.0f;
    set.plane_target_index = 1;
    set.missiles_armed = 1;
    frame(false);
    frame(true);
    ASSERT_EQ(wpn[0][0].is_firing, 1);
    float closest = 1e9f;
    for (int k = 0; k < 600 && wpn[0][0].type != 0; ++k) {
        flt[0].z += flt[0].vz * mnw.prd;
        flt[1].z += flt[1].vz * mnw.prd;
        frame(false);
        if (wpn[0][0].type != 0) closest = std::fmin(closest, wpn[0][0].dist_targ);
    }
    EXPECT_LT(closest, 20.0f);
}

TEST_F(Weapons, StoreWithSideslipTurnsIntoTheAirflow)
{
    fit(0, 22, 0.0f, -1.0f, 0.0f, [](wepn_struct& w) {
        for (int k = 0; k < 2; ++k) {
            w.mis_fin_z[k] = 10;
            w.mis_fin_cr[k] = 2;
            w.mis_fin_ct[k] = 1;
            w.mis_fin_semilen[k] = 2;
        }
        w.mis_fin_dihed[1][0] = 90;
        w.mis_fin_dihed[1][1] = -90;
    });
    fly(0.0f);
    frame(false);
    // released heading north while moving 5 degrees east of north
    wepn_struct& w = wpn[0][0];
    w.is_firing = 1;
    const float V = 200.0f;
    w.vx = V * std::sin(5.0f * k_d2r);
    w.vz = -V * std::cos(5.0f * k_d2r);
    w.vy = 0.0f;
    float psi_max = 0.0f;
    for (int k = 0; k < 40; ++k) {
        frame(false);
        const float p = w.psi > 180.0f ? w.psi - 360.0f : w.psi;
        psi_max = std::fmax(psi_max, p);
    }
    // the nose swung east toward the flight path
    const float path = std::atan2(w.vx, -w.vz) / k_d2r;
    EXPECT_GT(psi_max, 2.5f);
    EXPECT_LT(std::fabs((w.psi > 180.0f ? w.psi - 360.0f : w.psi) - path), 4.0f);
}

// ------------------------------------------------------------ the picture

TEST_F(Weapons, BeamAndShotSpritesAheadOfTheTrainer)
{
    // in a whole frame, the trainer on the runway: first without weapons
    init_flt_0(208, 201);
    sim_harness::frames(3);
    const int w = mnw.xres > 0 ? int(mnw.xres) : 1024, h = mnw.yres > 0 ? int(mnw.yres) : 768;
    const glkit::picture before = glkit::grab(w, h);
    fit(0, 1, 0.0f, 0.5f, -3.0f, [](wepn_struct& wp) { wp.las_range = 4000; });
    fit(1, 3, 0.5f, 0.5f, -3.0f, [](wepn_struct& wp) {
        wp.bul_rounds_per_sec = 50;
        wp.bul_muzzle_speed = 1500;
        wp.bul_area = 0.1f;
        wp.weapon_mass = 0.05f;
    });
    set.guns_armed = 1;
    mnw.fire_key_is_down = 1;
    sim_harness::frames(6);
    const glkit::picture after = glkit::grab(w, h);
    mnw.fire_key_is_down = 0;
    after.save("weapons_frame.bmp");
    // bright pixels that were not there before
    int lit = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* a = after.pixel(x, y);
            const unsigned char* b = before.pixel(x, y);
            if (a[0] > 200 && a[1] > 200 && a[2] > 200 && !(b[0] > 200 && b[1] > 200 && b[2] > 200)) ++lit;
        }
    EXPECT_GT(lit, 20);
    EXPECT_GT(shots_in_flight(), 0);
}

// ------------------------------------------------------------ the store's body

namespace {

// The view of a store lying across the window, seen from its side: 8 m by
// 6 m about (0, 0, 0) in a 256 x 192 window, lit, its faces culled as the
// scene culls them.
void store_view()
{
    glViewport(0, 0, 256, 192);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-4.0, 4.0, -3.0, 3.0, -100.0, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    OGL_setstate(3, 1, 4, 7, 9, 10, 12);
    OGL_setcolorINDEX(61, 1.0f);
    glEnable(GL_CULL_FACE);
}

// Store w of the trainer drawn by hand as its body's eleven strips, each
// joining station i to i + 1 point by point (station i's point first), with
// the normals and paint coordinates of each point, turned and placed as the
// store flies.
void draw_store_by_hand(int w)
{
    const wepn_struct& wp = wpn[0][w];
    const acft_struct& a = pln[0];
    const int part = w + 8;
    glFrontFace(GL_CCW);
    glPushMatrix();
    glTranslatef(wp.x, wp.y, wp.z);
    glRotatef(-wp.psi, 0.0f, 1.0f, 0.0f);
    glRotatef(-wp.the, -1.0f, 0.0f, 0.0f);
    glRotatef(-wp.phi, 0.0f, 0.0f, 1.0f);
    for (int i = 0; i < 11; ++i) {
        glBegin(GL_TRIANGLE_STRIP);
        for (int j = 0; j < 18; ++j)
            for (int s : {i, i + 1}) {
                glNormal3fv(wpn_n_xyz[0][part][s][j]);
                glTexCoord2fv(wpn_st[0][part][s][j]);
                glVertex3f(a.body_X[part][s][j], a.body_Y[part][s][j], a.body_Z[part][s][j]);
            }
        glEnd();
    }
    glPopMatrix();
    glFrontFace(GL_CW);
}

std::vector<unsigned char> store_picture(const std::function<void()>& draw)
{
    store_view();
    draw();
    glDisable(GL_CULL_FACE);
    std::vector<unsigned char> px(256 * 192 * 3);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, 256, 192, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    return px;
}

}  // namespace

// A store in flight is its body's strips between its stations: drawn by the
// pass, the same picture as drawn strip by strip by hand, from its side and
// turned end on, its back faces culled.
TEST_F(Weapons, AStoreInFlightIsTheStripsBetweenItsStations)
{
    fit(2, 9, 0.0f, -0.5f, 0.0f);
    load_plane_geo(0, 0, 0, 0);  // the store's points, normals and paint coordinates
    wepn_struct& wp = wpn[0][2];
    for (float& semi : wp.mis_fin_semilen) semi = 0.0f;  // the body alone
    wp.x = wp.y = wp.z = 0.0f;
    for (const float psi : {90.0f, 30.0f}) {
        wp.psi = psi;
        wp.the = 10.0f;
        wp.phi = 20.0f;
        const auto shipped = store_picture([] { plot_weapon(0, 2); });
        const auto by_hand = store_picture([] { draw_store_by_hand(2); });
        const auto bare = store_picture([] {});
        long differ = 0, shown = 0;
        for (size_t i = 0; i < shipped.size(); ++i) {
            differ += shipped[i] != by_hand[i];
            shown += by_hand[i] != bare[i];
        }
        EXPECT_EQ(differ, 0) << psi;
        EXPECT_GT(shown, 2000) << psi;
    }
}

}  // namespace
