// The aircraft drawn under the test display, read back from a small
// viewport (pixel probes) or counted through OpenGL's feedback mode: blades
// up to 15 rad/s and the disc above, an aileron at rest inside the fixed
// strip, the foils' outsides facing out under back-face culling, tyres by
// gear type, strobe flashes by aircraft index, the user's
// shadow narrowing with bank, other aircraft cut at the visibility and given
// detail by zoom, the preview of the trainer in its paint, the pixels the
// preview covers, and the preview kept from frame to frame following the
// aircraft as it is now.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "KQ_DRPLANE.h"
#include "KQ_FILE_acf.h"
#include "KQ_GRAPH.h"
#include "KQ_PARTS.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "shellkit.h"
#include "planekit.h"

namespace {

constexpr int k_px = 200;  // the probe viewport, pixels

class PlaneDraw : public ::testing::Test {
protected:
    void SetUp() override
    {
        NEED_WINDOW(testkit::open_english_shell());
        init_con_constants();
        for (int p = 0; p < 3; ++p) {
            std::memset(&pln[p], 0, sizeof pln[p]);
            std::memset(&flt[p], 0, sizeof flt[p]);
            std::memset(&afl[p], 0, sizeof afl[p]);
        }
        std::memset(&scn, 0, sizeof scn);
        std::memset(&set, 0, sizeof set);
        std::memset(&atm, 0, sizeof atm);
        std::memset(&env, 0, sizeof env);
        con.zoom_act = 1.0f;
        con.view_xyz[0] = con.view_xyz[1] = con.view_xyz[2] = 0.0f;
        con.view_is_external = 1;
        r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
        mnw.net_time = 0.0f;
        // the user's electrics on, so that lights may show
        pln[0].num_engines = 1;
        flt[0].ENGN_bat_volt[0] = 0.75f;
        set.battery_on = 1;
    }
    void TearDown() override
    {
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    }

    // Looking along -z at the x-y plane (top_down: down -y at the x-z plane,
    // north up), span metres across the viewport, on white.
    static void view(float span, bool top_down = false)
    {
        glViewport(0, 0, k_px, k_px);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-span / 2, span / 2, -span / 2, span / 2, -1000.0, 1000.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        if (top_down) glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
        glFogi(GL_FOG_MODE, GL_LINEAR);
        glFogf(GL_FOG_START, 1e6f);
        glFogf(GL_FOG_END, 2e6f);
        glDisable(GL_CULL_FACE);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);  // as the start-up sets it
        glClearColor(1, 1, 1, 1);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        g_span = span;
    }
    // The colour at world (a, b) of the view (x and y, or x and z top-down).
    static std::vector<int> at(float a, float b, bool top_down = false)
    {
        const int x = int((a / g_span + 0.5f) * k_px);
        const int y = int(((top_down ? -b : b) / g_span + 0.5f) * k_px);
        unsigned char c[4] = {0, 0, 0, 0};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, c);
        return {c[0], c[1], c[2]};
    }
    static bool white(const std::vector<int>& c) { return c[0] == 255 && c[1] == 255 && c[2] == 255; }
    // Polygons the drawing hands to the rasteriser (after clipping).
    static int polygons(const std::function<void()>& draw)
    {
        static std::vector<GLfloat> buf(1 << 21);
        glFeedbackBuffer(GLsizei(buf.size()), GL_3D, buf.data());
        glRenderMode(GL_FEEDBACK);
        draw();
        const int n = glRenderMode(GL_RENDER);
        EXPECT_GE(n, 0) << "feedback buffer too small";
        int count = 0;
        for (int i = 0; i < n;) {
            const int token = int(buf[size_t(i)]);
            if (token == GL_POLYGON_TOKEN) {
                ++count;
                i += 2 + 3 * int(buf[size_t(i) + 1]);
            } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
                i += 7;
            } else if (token == GL_PASS_THROUGH_TOKEN) {
                i += 2;
            } else {
                i += 4;  // points and pixel operations
            }
        }
        return count;
    }

    // A straight wing of 6 m span and 2 m chord as part w of aircraft p.
    static void wing(int p, int w, int els)
    {
        acft_struct& a = pln[p];
        a.part_eq[w] = 1;
        a.els[w] = els;
        a.Croot[w] = a.Ctip[w] = 2.0f;
        a.semilen_SEG[w] = 6.0f;
        a.element_len[w] = 6.0f / float(els);
        a.Xarm[w] = (w & 1) ? 0.5f : -0.5f;
        afl[p].t_rat[w][0][0] = afl[p].t_rat[w][1][0] = 0.12f;
    }
    static float g_span;
};

float PlaneDraw::g_span = 10.0f;

TEST_F(PlaneDraw, BladesUpTo15RadPerSecondTheDiscAbove)
{
    acft_struct& a = pln[0];
    a.ac_type = 0;
    a.num_engines = a.num_thrustpoints = 1;
    a.en_type[0] = 0;
    a.num_blades[0] = 2;
    a.prop_dir[0] = 1.0f;
    a.els[0] = 4;
    a.Croot[0] = a.Ctip[0] = 0.3f;
    a.semilen_SEG[0] = 2.0f;
    a.element_len[0] = 0.5f;
    afl[0].t_rat[0][0][0] = afl[0].t_rat[0][1][0] = 0.1f;
    flt[0].POINT_pitch_deg[0] = 20.0f;
    load_plane_geo(0, 0, 0, 0);
    struct row { float tacrad; bool blades; };
    for (const row& r : {row{15.0f, true}, row{15.1f, false}}) {
        SCOPED_TRACE(r.tacrad);
        flt[0].POINT_tacrad[0] = r.tacrad;
        view(6.0f);
        plot_plane_3D(0, 1);
        // the blades lie along x; up the y axis only the disc
        const auto on_blade = at(1.0f, 0.0f), beside = at(0.0f, 1.0f);
        if (r.blades) {
            EXPECT_FALSE(white(on_blade));
            EXPECT_TRUE(white(beside));
        } else {
            // the disc: the scene's black at alpha 0.2 over white, everywhere in the disc
            for (const auto& c : {on_blade, beside}) {
                EXPECT_NEAR(c[0], 204, 3);
                EXPECT_NEAR(c[2], 204, 3);
            }
            EXPECT_TRUE(white(at(0.0f, 2.2f)));  // outside the tip radius
        }
    }
}

TEST_F(PlaneDraw, AnAileronAtRestIsPartOfTheFixedStrip)
{
    wing(0, 9, 1);
    pln[0].ail1[9][0] = 1;
    pln[0].ail1_crat = 0.25f;
    load_plane_geo(0, 0, 0, 0);
    view(20.0f);
    // one element: main strip 2 x 12 points (22 triangles), end caps
    // of 13 or 11 points; a separate surface adds its strip of 5 points
    // (8 triangles) and the root and tip triangles, and drops points 6 and 7
    // from the caps
    flt[0].rail1def = 0.0f;
    const int fixed = polygons([] { plot_plane_part(0, 9); });
    flt[0].rail1def = 0.001f;
    const int separate = polygons([] { plot_plane_part(0, 9); });
    EXPECT_EQ(fixed, 22 + 11 + 11);
    EXPECT_EQ(separate, 22 + 8 + 1 + 1 + 9 + 9);
}

TEST_F(PlaneDraw, AnAllMovingTailTurnsByItsIncidenceEitherWay)
{
    // the left stabiliser, chord 2 m from 0.5 m ahead of its arm, turned
    // about its axis 0.25 chords aft of the arm: -10 degrees lifts the
    // the section 0.5 m aft of the axis by 0.09 m (its skin 0.055 m off the
    // chord line there), +10 lowers it
    wing(0, 16, 1);
    load_plane_geo(0, 0, 0, 0);
    struct row { float inc; bool up, down; };
    for (const row& r : {row{0.0f, false, false}, row{-10.0f, true, false}, row{10.0f, false, true}}) {
        SCOPED_TRACE(r.inc);
        flt[0].foil_inc[16] = r.inc;
        view(4.0f);
        glRotatef(90.0f, 0.0f, 1.0f, 0.0f);  // from the left: z (aft) to the right
        plot_plane_3D(0, 1);
        EXPECT_EQ(!white(at(1.0f, 0.11f)), r.up);
        EXPECT_EQ(!white(at(1.0f, -0.11f)), r.down);
    }
}

TEST_F(PlaneDraw, WithBackFacesCulledEveryFoilShowsItsOutsideLit)
{
    // both wings and a two-blade propeller at rest, flat (blade pitch 90
    // degrees), seen from above, and the fin from either side, with the
    // scene's winding and culling and a light from the eye: the skin facing
    // the eye is drawn, its normal towards the light, so it shows white
    // (ambient 0.2 + diffuse 0.8); the far skin seen from within would get
    // the ambient light alone (51)
    wing(0, 8, 1);
    wing(0, 9, 1);
    wing(0, 18, 1);
    acft_struct& a = pln[0];
    a.dihed1[18] = a.dihednow[18] = 90.0f;
    a.num_thrustpoints = 1;
    a.num_blades[0] = 2;
    a.prop_dir[0] = 1.0f;
    a.els[0] = 4;
    a.Croot[0] = a.Ctip[0] = 0.3f;
    a.semilen_SEG[0] = 2.0f;
    a.element_len[0] = 0.5f;
    a.Zarm[0] = -5.0f;  // ahead of the wings
    afl[0].t_rat[0][0][0] = afl[0].t_rat[0][1][0] = 0.1f;
    flt[0].POINT_pitch_deg[0] = 90.0f;
    load_plane_geo(0, 0, 0, 0);
    // the light and material as the start-up and the scene set them: no
    // global ambient, the current colour (white) as the front material
    const float none[4] = {0, 0, 0, 0}, amb[4] = {0.2f, 0.2f, 0.2f, 1.0f}, dif[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glLightfv(GL_LIGHT0, GL_AMBIENT, amb);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, dif);
    struct look { const char* name; float turn; float light[4]; bool top_down; float a, b; };
    const look looks[] = {
        {"left wing from above", 0.0f, {0, 1, 0, 0}, true, -3.5f, 0.5f},
        {"right wing from above", 0.0f, {0, 1, 0, 0}, true, 3.5f, 0.5f},
        {"blade along +x from above", 0.0f, {0, 1, 0, 0}, true, 1.0f, -4.95f},
        {"blade along -x from above", 0.0f, {0, 1, 0, 0}, true, -1.0f, -4.95f},
        {"fin from the left", 90.0f, {-1, 0, 0, 0}, false, 0.5f, 3.0f},   // aft to the right
        {"fin from the right", -90.0f, {1, 0, 0, 0}, false, -0.5f, 3.0f},  // aft to the left
    };
    for (const look& l : looks) {
        SCOPED_TRACE(l.name);
        view(20.0f, l.top_down);
        glRotatef(l.turn, 0.0f, 1.0f, 0.0f);
        glLightfv(GL_LIGHT0, GL_POSITION, l.light);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glFrontFace(GL_CW);
        glEnable(GL_CULL_FACE);
        plot_plane_3D(0, 1);
        glDisable(GL_CULL_FACE);
        glFrontFace(GL_CCW);
        const auto c = at(l.a, l.b, l.top_down);
        EXPECT_GE(c[0], 240) << c[0] << " " << c[1] << " " << c[2];
    }
    glDisable(GL_COLOR_MATERIAL);
}

TEST_F(PlaneDraw, GearTypeSevenFourTyresAbreastTypeOneNone)
{
    acft_struct& a = pln[0];
    const float R = 0.5f;
    a.part_eq[52] = 1;
    a.gear_tirrad[52] = R;
    a.Yarm[52] = 2.0f;  // the strut goes up from the wheel at the origin
    for (int type : {7, 1}) {
        SCOPED_TRACE(type);
        a.gear_type[52] = type;
        view(6.0f);
        plot_plane_3D(0, 1);
        // tyres 0.7 R wide at x = +-0.525 R and +-1.575 R, seen from ahead
        for (float x : {-1.575f * R, 1.575f * R}) EXPECT_EQ(!white(at(x, 0.0f)), type == 7) << x;
        // the strut: as thick as the tyre radius for type 1, a quarter of it otherwise
        EXPECT_FALSE(white(at(0.0f, 1.0f)));
        EXPECT_EQ(!white(at(0.6f * R, 1.0f)), type == 1);
    }
}

TEST_F(PlaneDraw, TheCallersWindingAndMatrixComeBack)
{
    wing(0, 8, 2);
    wing(0, 9, 2);
    pln[0].part_eq[52] = 1;
    pln[0].gear_type[52] = 2;
    pln[0].gear_tirrad[52] = 0.4f;
    load_plane_geo(0, 0, 0, 0);
    view(20.0f);
    GLfloat before[16], after[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    for (GLint winding : {GL_CW, GL_CCW}) {
        glFrontFace(GLenum(winding));
        plot_plane_3D(0, 1);
        plot_plane_part(0, 9);
        GLint now = 0;
        glGetIntegerv(GL_FRONT_FACE, &now);
        EXPECT_EQ(now, winding);
        glGetFloatv(GL_MODELVIEW_MATRIX, after);
        for (int k = 0; k < 16; ++k) EXPECT_FLOAT_EQ(after[k], before[k]);
    }
    glFrontFace(GL_CCW);
}

TEST_F(PlaneDraw, StrobesFlashOneTenthOfASecondShiftedByAircraftIndex)
{
    scn.lite_rat_on = 1.0f;  // night: other aircraft show their lights
    con.view_xyz[2] = 50.0f;
    for (int p = 1; p <= 2; ++p) {
        wing(p, 8, 1);
        wing(p, 9, 1);
        pln[p].has_navlites = 1;
        load_plane_geo(0, 0, 0, p);
    }
    // tip of the right wing, 1 % beyond the span
    const float tip_x = 0.5f + 1.01f * 6.0f;
    mnw.net_time = 0.8f;  // intround(8 + p) divisible by 10 for p = 2 only
    for (int p = 1; p <= 2; ++p) {
        SCOPED_TRACE(p);
        view(16.0f);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        plot_plane_3D(p, 0);  // lights only
        const auto c = at(tip_x, 0.0f);
        if (p == 2) {
            EXPECT_GT(c[2], 60) << "white flash";
        } else {
            EXPECT_GT(c[1], 60) << "green navigation light";
            EXPECT_EQ(c[2], 0);
        }
    }
    // without the user's electrics no aircraft shows a light
    set.battery_on = 0;
    view(16.0f);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    plot_plane_3D(2, 0);
    const auto c = at(tip_x, 0.0f);
    EXPECT_EQ(c[0] + c[1] + c[2], 0);
}

TEST_F(PlaneDraw, TheShadowNarrowsWithBankToNothingAt90Degrees)
{
    pln[0].size_x = 4.0f;
    pln[0].size_z = 3.0f;
    env.local_y_cg = -100.0f;  // far below the aircraft, drawn all the same
    flt[0].y = 500.0f;
    struct row { float phi; float width; };
    for (const row& r : {row{0.0f, 4.0f}, row{60.0f, 2.0f}, row{90.0f, 0.0f}}) {
        SCOPED_TRACE(r.phi);
        flt[0].phi = r.phi;
        flt[0].cosphi = std::cos(r.phi * 0.0174532925f);
        flt[0].costhe = 1.0f;
        view(12.0f, true);
        // the scene's winding and culling, as the start-up sets them: the
        // shadow faces up
        glFrontFace(GL_CW);
        glEnable(GL_CULL_FACE);
        plot_planes_ext(1, 0);
        glDisable(GL_CULL_FACE);
        glFrontFace(GL_CCW);
        // a darker band across x up to the half-width, none beyond
        EXPECT_EQ(white(at(0.0f, 0.0f, true)), r.width == 0.0f);
        if (r.width > 0.0f) {
            EXPECT_FALSE(white(at(0.9f * r.width, 2.5f, true)));
            EXPECT_TRUE(white(at(1.1f * r.width, 0.0f, true)));
        }
        EXPECT_TRUE(white(at(0.0f, 3.3f, true)));  // beyond the half-length
    }
}

TEST_F(PlaneDraw, OtherAircraftCutAtTheVisibilityAndDetailedByZoom)
{
    // aircraft 1: a wing pair 12 m across; the user's shadow is the baseline
    wing(1, 8, 1);
    wing(1, 9, 1);
    load_plane_geo(0, 0, 0, 1);
    pln[1].size_x = 6.0f;
    pln[1].size_z = 8.0f;  // hypot 10 m
    atm.vis_eff = 5000.0f;
    auto drawn = [] {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-6000, 6000, -6000, 6000, -6000, 6000);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        return polygons([] { plot_planes_ext(1, 0); });
    };
    const int shadow_only = drawn();
    auto with_plane = [] {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        return polygons([] { plot_planes_ext(1, 1); });
    };
    // horizontal distance exactly the visibility: not drawn; a metre nearer: drawn
    flt[1].x = 3000.0f;
    flt[1].z = 4000.0f;
    EXPECT_EQ(with_plane(), shadow_only);
    flt[1].z = 3999.0f;
    con.zoom_act = 10.0f;
    EXPECT_GT(with_plane(), shadow_only);
    // at 1500 m an aircraft of 10 m is 150 apparent sizes away: lights only
    // (none, with its switches off by day) at zoom 1, the geometry at zoom 2
    flt[1].x = 0.0f;
    flt[1].z = 1500.0f;
    con.zoom_act = 1.0f;
    EXPECT_EQ(with_plane(), shadow_only);
    con.zoom_act = 2.0f;
    EXPECT_GT(with_plane(), shadow_only);
}

TEST_F(PlaneDraw, ThePreviewShowsTheTrainerInItsPaint)
{
    const std::string acf = std::string(QUENMARK_PROGRAM_FOLDER) + "Aircraft/General Aviation/Quenmark Trainer/Trainer.acf";
    ASSERT_TRUE(read_acf_struct(0, acf.c_str()));
    planekit::as_loaded(0);
    std::snprintf(set.plane_path[0], sizeof set.plane_path[0], "%s", acf.c_str());
    std::snprintf(app_path, sizeof app_path, "%s", QUENMARK_PROGRAM_FOLDER);
    load_plane_geo(1, 0, 0, 0);
    // seen from above, nose up the screen
    flt[0].the = 90.0f;
    flt[0].psi = 0.0f;
    flt[0].phi = 0.0f;
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const float x1 = 100, y1 = 100, x2 = 500, y2 = 500;
    plot_plane_2D(x1, y1, x2, y2);
    // every pixel of the rectangle: the paint's blue trim and its light base
    // colour show, the placeholder's neutral checks would not be blue
    std::vector<unsigned char> px(size_t(1280) * 1024 * 4);
    glReadPixels(0, 0, 1280, 1024, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    int blue = 0, light = 0, outside = 0;
    const int X1 = int((x1 + mnw.win_x + mnw.xoff) * mnw.xy_scale), X2 = int((x2 + mnw.win_x + mnw.xoff) * mnw.xy_scale);
    const int Y1 = int((y1 + mnw.win_y) * mnw.xy_scale), Y2 = int((y2 + mnw.win_y) * mnw.xy_scale);
    for (int y = Y1 + 1; y < Y2 - 1; ++y)
        for (int x = X1 + 1; x < X2 - 1; ++x) {
            const unsigned char* c = &px[(size_t(y) * 1280 + size_t(x)) * 4];
            if (c[0] == 255 && c[1] == 255 && c[2] == 255) continue;
            if (c[2] > c[0] + 20 && c[2] > c[1] + 10) ++blue;
            else if (std::abs(c[0] - c[2]) < 12 && c[0] > 60) ++light;
        }
    for (int x = 0; x < X1 - 2; x += 7) {
        const unsigned char* c = &px[(size_t(Y1 + 50) * 1280 + size_t(x)) * 4];
        if (!(c[0] == 255 && c[1] == 255 && c[2] == 255)) ++outside;
    }
    EXPECT_GT(blue, 200);
    EXPECT_GT(light, 200);
    EXPECT_EQ(outside, 0) << "drawn only inside its rectangle";
}

}  // namespace

namespace {

// The aircraft of a file loaded as the simulator loads the user's, its
// paint on the preview.
bool load_user_aircraft(const std::string& rel)
{
    const std::string acf = std::string(QUENMARK_PROGRAM_FOLDER) + rel;
    if (!read_acf_struct(0, acf.c_str())) return false;
    planekit::as_loaded(0);
    std::snprintf(set.plane_path[0], sizeof set.plane_path[0], "%s", acf.c_str());
    std::snprintf(app_path, sizeof app_path, "%s", QUENMARK_PROGRAM_FOLDER);
    load_plane_geo(1, 0, 0, 0);
    return true;
}

// The quick-flight screen's box (design units x1, y1, x2, y2).
constexpr float k_qfl_box[4] = {694, 160, 983, 430};

// Its window pixels (x, y, w, h), back faces culled from now on as the
// program's window draws.
void quick_flight_box(int px[4])
{
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    OGL_window_box(k_qfl_box[0] + mnw.win_x, k_qfl_box[1] + mnw.win_y, k_qfl_box[2] + mnw.win_x,
                   k_qfl_box[3] + mnw.win_y, px);
}

// The window pixels of box px (x, y, w, h) as RGB, read back.
std::vector<unsigned char> read_box(const int px[4])
{
    std::vector<unsigned char> out(size_t(px[2]) * size_t(px[3]) * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(px[0], px[1], px[2], px[3], GL_RGB, GL_UNSIGNED_BYTE, out.data());
    return out;
}

}  // namespace

// The preview turning as the quick-flight screen turns it (yaw and roll
// together), every light on, the trainer's propeller a disc: every pixel it
// changes lies within the pixels it is said to cover, and these are much
// less than its rectangle. Flames flicker by themselves: with them the
// pixels are not told.
TEST_F(PlaneDraw, ThePreviewCoversOnlyThePixelsItIsSaidToCover)
{
    const float x1 = k_qfl_box[0], y1 = k_qfl_box[1], x2 = k_qfl_box[2], y2 = k_qfl_box[3];
    int box[4];
    quick_flight_box(box);
    struct row {
        const char* acf;
        float tacrad;  // the propeller's speed, rad/s
    };
    for (const row& r : {row{"Aircraft/Heavy Metal/Quenmark Airliner/Airliner.acf", 0.0f},
                         row{"Aircraft/General Aviation/Quenmark Trainer/Trainer.acf", 100.0f}}) {
        SCOPED_TRACE(r.acf);
        ASSERT_TRUE(load_user_aircraft(r.acf));
        flt[0].POINT_tacrad[0] = r.tacrad;
        flt[0].nav_lite = flt[0].bea_lite = flt[0].str_lite = flt[0].lan_lite = 1;
        mnw.net_time = 0.0f;  // the strobes flash
        double covered = 0.0;
        int poses = 0;
        for (int deg = 0; deg < 360; deg += 15) {
            SCOPED_TRACE(deg);
            flt[0].x = flt[0].y = flt[0].z = 0.0f;
            flt[0].the = 0.0f;
            flt[0].psi = flt[0].phi = float(deg);
            int px[4] = {0, 0, 0, 0};
            ASSERT_TRUE(plot_plane_2D_covers(x1, y1, x2, y2, deg == 0, px));
            // on two grounds: a pixel the aircraft changes differs from one of them
            std::vector<unsigned char> drawn[2];
            const float ground[2][3] = {{1.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}};
            for (int g = 0; g < 2; ++g) {
                OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
                glClearColor(ground[g][0], ground[g][1], ground[g][2], 1.0f);
                glClear(GL_COLOR_BUFFER_BIT);
                plot_plane_2D(x1, y1, x2, y2);
                drawn[g] = read_box(box);
            }
            int changed = 0, outside = 0;
            for (int y = 0; y < box[3]; ++y)
                for (int x = 0; x < box[2]; ++x) {
                    bool touched = false;
                    for (int g = 0; g < 2; ++g) {
                        const unsigned char* c = &drawn[g][(size_t(y) * size_t(box[2]) + size_t(x)) * 3];
                        for (int k = 0; k < 3; ++k) touched = touched || c[k] != (ground[g][k] > 0.5f ? 255 : 0);
                    }
                    if (!touched) continue;
                    ++changed;
                    const int wx = box[0] + x, wy = box[1] + y;
                    if (wx < px[0] || wx >= px[0] + px[2] || wy < px[1] || wy >= px[1] + px[3]) ++outside;
                }
            EXPECT_GT(changed, 200) << "the aircraft is drawn";
            EXPECT_EQ(outside, 0) << "pixels changed outside " << px[0] << " " << px[1] << " " << px[2] << " " << px[3];
            const int cx1 = std::max(px[0], box[0]), cy1 = std::max(px[1], box[1]);
            const int cx2 = std::min(px[0] + px[2], box[0] + box[2]), cy2 = std::min(px[1] + px[3], box[1] + box[3]);
            covered += double(std::max(cx2 - cx1, 0)) * double(std::max(cy2 - cy1, 0));
            ++poses;
        }
        // the airliner's turn covers about half its box, the trainer's less
        EXPECT_LT(covered / (double(poses) * box[2] * box[3]), 0.6) << "the covered pixels gain little on the box";
    }
    // the trainer's engine burning: its flames
    flt[0].ENGN_running[0] = 1;
    flt[0].ENGN_burn_rat[0] = 1.0f;
    int px[4];
    EXPECT_FALSE(plot_plane_2D_covers(x1, y1, x2, y2, true, px));
    flt[0].ENGN_running[0] = 0;
    EXPECT_TRUE(plot_plane_2D_covers(x1, y1, x2, y2, true, px));
    glDisable(GL_CULL_FACE);
}

namespace {

// The bytes in which two pictures differ.
int bytes_apart(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    if (a.size() != b.size()) return int(std::max(a.size(), b.size()));
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i] ? 1 : 0;
    return n;
}

}  // namespace

// The preview, kept from frame to frame, shows the aircraft as it is now:
// another aircraft loaded, the flaps lowered, a body part moved in the
// record, a body reshaped and its geometry built again. After each change
// the picture is the one drawn first after a load (its geometry built
// anew) in the new state, and not the one before.
TEST_F(PlaneDraw, ThePreviewShowsTheAircraftAsItIsNow)
{
    const float x1 = k_qfl_box[0], y1 = k_qfl_box[1], x2 = k_qfl_box[2], y2 = k_qfl_box[3];
    int box[4];
    quick_flight_box(box);
    auto picture = [&] {
        flt[0].x = flt[0].y = flt[0].z = 0.0f;
        flt[0].the = 0.0f;
        flt[0].psi = flt[0].phi = 30.0f;
        OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        plot_plane_2D(x1, y1, x2, y2);
        return read_box(box);
    };
    const char* const airliner = "Aircraft/Heavy Metal/Quenmark Airliner/Airliner.acf";
    const char* const trainer = "Aircraft/General Aviation/Quenmark Trainer/Trainer.acf";
    ASSERT_TRUE(load_user_aircraft(airliner));
    int body = 36;
    while (body < 46 && !have_this_part(0, body, 4)) ++body;
    ASSERT_TRUE(have_this_part(0, body, 4));
    struct row {
        const char* what;
        std::function<void()> change;
    };
    const row rows[] = {
        {"another aircraft loaded", [&] { EXPECT_TRUE(load_user_aircraft(trainer)); }},
        {"the flaps lowered", [] { flt[0].flaprat = 1.0f; }},
        {"a body part moved in the record", [body] { pln[0].Zarm[body] += 3.0f; }},
        {"a body reshaped and built again",
         [body] {
             for (auto& station : pln[0].body_Y[body])
                 for (float& y : station) y *= 1.6f;
             load_plane_geo(0, 0, 0, 0);
         }},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        // the changed state drawn first after a load (a geometry built anew)
        ASSERT_TRUE(load_user_aircraft(airliner));
        flt[0].flaprat = 0.0f;
        r.change();
        const std::vector<unsigned char> fresh = picture();
        // the state before drawn, then changed
        ASSERT_TRUE(load_user_aircraft(airliner));
        flt[0].flaprat = 0.0f;
        const std::vector<unsigned char> before = picture();
        r.change();
        const std::vector<unsigned char> after = picture();
        EXPECT_GT(bytes_apart(before, fresh), 100) << "the change shows";
        EXPECT_EQ(bytes_apart(after, fresh), 0) << "drawn as it is now";
    }
    glDisable(GL_CULL_FACE);
}
