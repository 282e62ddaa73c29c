// The scene frame under a real OpenGL context: the order of its layers and
// the plugin drawing hooks between them (each layer a recording stand-in),
// where the frame hands its finished layers to the renderer (glFlush
// recorded as "handed"), what the visibility decisions leave out, the
// contact flags, the cockpit pass over a fresh depth buffer and the yaw
// string read back from the picture.
//
// Link-time wrap: _Z10plot_puffsv _Z14plot_contrailsv _Z10plot_firesv _Z11plot_cloudsi
// Link-time wrap: _Z13plot_thermalsv _Z14plot_lightningv _Z18plot_window_precipffffi _Z9car_resetv
// Link-time wrap: _Z9plot_carsv _Z13plot_cus_specv _Z20plot_path_tow_refuelv _Z13plot_cool_hudi
// Link-time wrap: _Z13plot_nrml_hudffffi _Z14manage_weaponsv _Z13plot_vectors1v _Z13plot_vectors2v
// Link-time wrap: _Z10plot_shipsv glFlush
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "KQ_GRAPH.h"
#include "KQ_MAP_TEX.h"
#include "KQ_NET.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "SCN_START.h"
#include "ZQPluginGlue.h"
#include "flight_setup.h"
#include "shellkit.h"

namespace {

std::vector<std::string> calls;  // the layers in the order they were called
int hook_answer[16];             // the plugin drawing hooks' answers by phase
// what the tests look at while a layer runs
int seen_on_rwy = 0, seen_surf = 0, seen_carr = 1, seen_frig = 1, seen_obj = 1;
float depth_at_cockpit_pass = -1.0f;
unsigned char colour_at_cockpit_pass[4];
GLboolean depth_mask_at_cockpit_pass = GL_FALSE;

// The terrain layer is the real one: each call of it leaves the scene mode
// (3) in map_dimensions, which the next stand-in records as "terrain".
void rec(const std::string& s)
{
    if (map_dimensions == 3) calls.push_back("terrain");
    map_dimensions = 0;
    calls.push_back(s);
}

}  // namespace

// ---------------------------------------------------------------- stand-ins
// They replace the do-nothing defaults of the drawing modules in this test
// (the airports layer is drawn for real and shows by its hooks 4 and 5).

namespace {
// The plugin manager's drawing entry point, called by the plugin host.
int32_t record_drawing_hook(int32_t phase)
{
    rec("hook" + std::to_string(phase));
    return (phase >= 0 && phase < 16) ? hook_answer[phase] : 1;
}
}  // namespace
// The aircraft layer is real; it runs just before the puffs, so the range the
// frame chose and the contact flags it saw are read here.
// Layers whose modules are linked in are reached through the linker's
// --wrap (the link-time wraps at the top): the frame's call lands in these recorders.
#define SCENE_RECORDER(fn, mangled) fn asm("__wrap_" mangled)
void SCENE_RECORDER(rec_puffs(), "_Z10plot_puffsv");
void SCENE_RECORDER(rec_contrails(), "_Z14plot_contrailsv");
void SCENE_RECORDER(rec_fires(), "_Z10plot_firesv");
void SCENE_RECORDER(rec_clouds(int c), "_Z11plot_cloudsi");
void SCENE_RECORDER(rec_thermals(), "_Z13plot_thermalsv");
void SCENE_RECORDER(rec_lightning(), "_Z14plot_lightningv");
void SCENE_RECORDER(rec_precip(float, float, float, float, int), "_Z18plot_window_precipffffi");
void SCENE_RECORDER(rec_car_reset(), "_Z9car_resetv");
void SCENE_RECORDER(rec_cars(), "_Z9plot_carsv");
void SCENE_RECORDER(rec_cus_spec(), "_Z13plot_cus_specv");
void SCENE_RECORDER(rec_path(), "_Z20plot_path_tow_refuelv");
void SCENE_RECORDER(rec_cool_hud(int), "_Z13plot_cool_hudi");
void SCENE_RECORDER(rec_nrml_hud(float, float, float, float, int), "_Z13plot_nrml_hudffffi");
void SCENE_RECORDER(rec_weapons(), "_Z14manage_weaponsv");
void SCENE_RECORDER(rec_vectors1(), "_Z13plot_vectors1v");
void SCENE_RECORDER(rec_vectors2(), "_Z13plot_vectors2v");
void SCENE_RECORDER(rec_ships(), "_Z10plot_shipsv");

// The renderer takes what was drawn so far: recorded, then done (glFinish
// hands it over as glFlush does, and waits for it).
extern "C" void __wrap_glFlush()
{
    rec("handed");
    glFinish();
}

void rec_vectors1() { rec("vectors1"); }
void rec_vectors2() { rec("vectors2"); }
void rec_ships() { rec("ships"); }

void rec_car_reset() { rec("car_reset"); }
void rec_cars() { rec("cars"); }
void rec_cus_spec() { rec("cus_spec"); }

void rec_puffs()
{
    rec("planes_ext " + std::to_string(scn_flags().plane_1_from_outside) + " " +
        std::to_string(scn_flags().plane_2_from_outside));
    seen_on_rwy = env.on_rwy_wrl;
    seen_surf = env.surf_type;
    seen_carr = env.on_carr;
    seen_frig = env.on_frig;
    seen_obj = env.on_obj;
    rec("puffs");
}
void rec_contrails() { rec("contrails"); }
void rec_fires() { rec("fires"); }
void rec_clouds(int c) { rec("clouds" + std::to_string(c)); }
void rec_thermals() { rec("thermals"); }
void rec_lightning() { rec("lightning"); }
void rec_weapons()
{
    rec("weapons");
    // a picture and a depth buffer that the cockpit pass must not both clear
    glDepthMask(GL_TRUE);
    glClearDepth(0.25);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearDepth(1.0);
    glDepthMask(GL_FALSE);
}
void rec_path() { rec("path"); }
void rec_cool_hud(int) { rec("cool_hud"); }
void rec_nrml_hud(float, float, float, float, int) { rec("nrml_hud"); }
// The own aircraft's cockpit pass (real) runs just before the windscreen; it
// ran when the weapons' depth of 0.25 was cleared.
void rec_precip(float, float, float, float, int)
{
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depth_mask_at_cockpit_pass);
    glReadPixels(20, 20, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth_at_cockpit_pass);
    glReadPixels(20, 20, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, colour_at_cockpit_pass);
    if (depth_at_cockpit_pass == 1.0f) rec("plane_3D 0 1");
    rec("precip");
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

namespace {

const std::vector<std::string> k_world_layers = {
    "car_reset", "hook2",   "terrain", "vectors1", "hook4", "hook5", "vectors2", "hook3", "clouds0",
    "thermals",  "hook8",   "cus_spec", "ships",   "cars",      "fires",    "lightning", "hook9",
    "clouds1",   "planes_ext 1 0", "puffs", "contrails", "weapons",
};

std::vector<std::string> without(std::vector<std::string> v, const std::vector<std::string>& gone)
{
    for (const std::string& g : gone) std::erase(v, g);
    return v;
}

bool contains(const std::vector<std::string>& v, const std::string& s)
{
    for (const std::string& e : v)
        if (e == s) return true;
    return false;
}

// The calls of the last frame up to the weapons, with or without the
// hand-overs to the renderer.
std::vector<std::string> up_to_weapons(bool handed)
{
    std::vector<std::string> out;
    for (const std::string& c : calls) {
        if (handed || c != "handed") out.push_back(c);
        if (c == "weapons") break;
    }
    return out;
}

// The world layers of the last frame: from the first to the weapons.
std::vector<std::string> world_part()
{
    std::vector<std::string> out;
    bool on = false;
    for (const std::string& c : up_to_weapons(false)) {
        if (c == "car_reset" || c == "hook2" || c.rfind("planes_ext", 0) == 0) on = true;
        if (on) out.push_back(c);
    }
    return out;
}

class SceneFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        NEED_WINDOW(testkit::open_english_shell());
        flight_clear();
        std::memset(&net, 0, sizeof net);
        std::memset(&scn, 0, sizeof scn);
        for (int& a : hook_answer) a = 1;
        zqlmDoDrawingHook = record_drawing_hook;
        rgb_gload = 1.0f;
        r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
        mnw.planet = 0;
        mnw.prd = 0.05f;
        mnw.top_win = 0;
        mnw.cntr = 100;
        mnw.lox = mnw.loz = mnw.hix = mnw.hiz = 0.0f;
        apt_lcl_max = -1;
        for (int k = 0; k < 6; ++k) env.boat_x[k] = env.boat_z[k] = -9.9e9f;
        env.lat_ref = 34.0f;
        env.lon_ref = -118.0f;
        scn.FOV = 60.0f;
        con.view_type = 603;
        con.view_is_external = 0;
        con.zoom_act = con.zoom_req = 1.0f;
        con.circ_dist = 50.0f;
        // level at 500 m over flat ground
        flt[0].y = 500.0f;
        flt[0].y_agl = 500.0f;
        flt[0].cosphi = flt[0].costhe = flt[0].cospsi = 1.0f;
        flt[0].cosbeta = 1.0f;
        // every layer switched on
        set.draw_cars = set.draw_roads = set.draw_objects = set.draw_fires = 1;
        scn.fire_avail = 1;
        scn.vis_math_level = 5;
        atm.vis_rep = 20000.0f;
        atm.vis_frm_rat = 1.0f;
        atm.vis_ter = atm.vis_eff = 20000.0f;
        atm.temp_sea_C = 15.0f;
        atm.therm_alt = 10000.0f;  // ft: above the eye
        atm.bolt_vis = 1;
        // an overcast layer 0 above the eye (no stars, lightning seen), a
        // layer 1 below it; layer 0 is the nearer
        msc.loc_apt_wrl = -1;
        atm.cld_type[0] = 4;
        atm.base_h_MSL[0] = 600.0f;
        atm.tops_h_MSL[0] = 800.0f;
        atm.cld_type[1] = 2;
        atm.base_h_MSL[1] = 200.0f;
        atm.tops_h_MSL[1] = 300.0f;
    }
    static void frame()
    {
        calls.clear();
        map_dimensions = 0;
        update_scene_3d();
    }
};

TEST_F(SceneFrame, LayersRunInTheirOrderWhenEveryHookAnswersOne)
{
    frame();
    EXPECT_EQ(world_part(), k_world_layers);
    EXPECT_EQ(calls.back(), "precip");
    EXPECT_EQ(scn_flags().vis_stars, 0);       // an overcast above the eye
    EXPECT_EQ(scn_flags().vis_orbitstuff, 0);  // low down
    EXPECT_EQ(scn_flags().ner_cld, 0);
    EXPECT_EQ(scn_flags().far_cld, 1);

    // the same weather below the eye: clouds and thermals move after the objects
    atm.base_h_MSL[0] = atm.tops_h_MSL[0] = 0.0f;
    atm.therm_alt = 100.0f;  // ft
    atm.cld_type[0] = 1;
    frame();
    const std::vector<std::string> below = {
        "car_reset", "hook2",  "terrain",  "vectors1", "hook4", "hook5", "vectors2", "hook3",
        "hook8",     "cus_spec", "ships",  "cars",     "fires",    "hook9",    "clouds0",
        "clouds1",   "thermals", "planes_ext 1 0", "puffs", "contrails", "weapons",
    };
    EXPECT_EQ(world_part(), below);  // the far layer (0) first; no lightning without an overcast
    EXPECT_EQ(scn_flags().ner_cld, 1);
    EXPECT_EQ(scn_flags().vis_stars, 1);
}

// The sky, the terrain, the airports, the clouds drawn before the objects
// with the objects, the clouds drawn after them and the aircraft each go to
// the renderer as soon as they are drawn, so that a renderer filling the
// window on threads of its own fills each while the next is prepared (not
// the whole frame at the swap); nothing else is handed over, as each
// hand-over costs the renderer a pass of its own.
TEST_F(SceneFrame, EachBigLayerGoesToTheRendererWhenItIsDone)
{
    frame();
    const std::vector<std::string> expected = {
        "handed",                                                            // the sky
        "car_reset", "hook2",   "terrain",  "handed",                        // the terrain
        "vectors1",  "hook4",   "hook5",    "handed",                        // the airports
        "vectors2",  "hook3",   "clouds0",  "thermals", "hook8", "cus_spec", "ships", "cars", "fires", "lightning",
        "handed",                                                            // the objects
        "hook9",     "clouds1", "handed",                                    // the later clouds
        "handed",                                                            // the aircraft (drawn unrecorded)
        "planes_ext 1 0", "puffs", "contrails", "weapons",
    };
    EXPECT_EQ(up_to_weapons(true), expected);
}

TEST_F(SceneFrame, AZeroHookAnswerSkipsOnlyItsGroup)
{
    hook_answer[2] = 0;
    frame();
    EXPECT_EQ(world_part(), without(k_world_layers, {"terrain", "vectors1", "hook4", "hook5", "vectors2"}));
    hook_answer[2] = 1;
    hook_answer[8] = 0;
    frame();
    EXPECT_EQ(world_part(), without(k_world_layers, {"cus_spec", "ships", "cars", "fires", "lightning"}));
    // the answers after each group are not looked at
    hook_answer[8] = 1;
    hook_answer[3] = hook_answer[9] = 0;
    frame();
    EXPECT_EQ(world_part(), k_world_layers);
}

TEST_F(SceneFrame, SwitchesAndWeatherLeaveOutTheirLayers)
{
    set.draw_cars = set.draw_roads = set.draw_objects = 0;
    scn.vis_math_level = 4;
    atm.rain = 0.1f;  // no fires in rain
    frame();
    EXPECT_EQ(world_part(),
              without(k_world_layers, {"car_reset", "vectors1", "vectors2", "cus_spec", "cars", "fires", "contrails"}));
    // above the terrain visibility: the aircraft too high to see the ground
    set.draw_taxilines = 1;
    flt[0].y_agl = 30000.0f;
    frame();
    EXPECT_EQ(world_part(), without(k_world_layers, {"car_reset", "terrain", "vectors1", "hook4", "hook5", "vectors2",
                                                     "cus_spec", "ships", "cars", "fires", "contrails"}));
}

TEST_F(SceneFrame, AboveTheTerrainCeilingOnlyTheOtherGroupsDraw)
{
    flt[0].y = flt[0].y_agl = 50000.0f;
    frame();
    EXPECT_EQ(world_part(), (std::vector<std::string>{"planes_ext 1 0", "puffs", "contrails", "weapons"}));
    EXPECT_EQ(scn_flags().vis_orbitstuff, 1);
    for (const char* gone : {"car_reset", "hook2", "hook3", "hook8", "hook9", "clouds0", "clouds1", "thermals"})
        EXPECT_FALSE(contains(calls, gone)) << gone;
}

TEST_F(SceneFrame, ContactFlagsAreResetBeforeTheLayers)
{
    env.on_rwy_wrl = 12;
    env.surf_type = 110;
    env.on_carr = env.on_frig = env.on_obj = 1;
    frame();
    EXPECT_EQ(seen_on_rwy, -999);
    EXPECT_EQ(seen_surf, 49);
    EXPECT_EQ(seen_carr, 0);
    EXPECT_EQ(seen_frig, 0);
    EXPECT_EQ(seen_obj, 0);
}

TEST_F(SceneFrame, OtherAircraftFollowTheTrafficSettings)
{
    set.draw_planes = 1;
    frame();
    EXPECT_TRUE(contains(calls, "planes_ext 1 7"));
    APPLICATION_handlemenu(617);
    frame();
    EXPECT_TRUE(contains(calls, "planes_ext 0 7"));
    mnw.planet = 1;  // on Mars only the partner
    flt[0].y = 500.0f;
    frame();
    EXPECT_TRUE(contains(calls, "planes_ext 0 0"));
    net.use_ip[0] = 1;
    frame();
    EXPECT_TRUE(contains(calls, "planes_ext 0 1"));
}

TEST_F(SceneFrame, CockpitPassOnlyUnderItsConditionsOverAFreshDepthBuffer)
{
    struct row { int view; int frnt, side; float offdeg_lat, offrat_lat; bool drawn; };
    const row rows[] = {
        {600, 1, 0, 0, 0, true},   {601, 1, 0, 0, 0, true},   {602, 1, 0, 0, 0, true},
        {600, 0, 1, 0, 0, false},  {603, 1, 1, 0, 0, false},  {604, 0, 1, 0, 0, true},
        {612, 0, 1, 0, 0, true},   {604, 1, 0, 0, 0, false},  {613, 0, 1, 5, 0, true},
        {613, 0, 1, 0, 0.5f, true}, {613, 0, 0, 5, 0.5f, false}, {617, 1, 1, 5, 0.5f, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.view);
        APPLICATION_handlemenu(r.view);
        pln[0].draw_geo_frnt_views = r.frnt;
        pln[0].draw_geo_side_views = r.side;
        scn.FOV_offdeg_lat = r.offdeg_lat;
        scn.FOV_offrat_lat = r.offrat_lat;
        depth_at_cockpit_pass = -1.0f;
        frame();
        EXPECT_EQ(contains(calls, "plane_3D 0 1"), r.drawn);
        if (!r.drawn) continue;
        // after the weapons and before the windscreen, with depth writes on,
        // the depth cleared and the picture kept
        auto at = [](const char* s) { return std::find(calls.begin(), calls.end(), s) - calls.begin(); };
        EXPECT_LT(at("weapons"), at("plane_3D 0 1"));
        EXPECT_LT(at("plane_3D 0 1"), at("precip"));
        EXPECT_EQ(depth_mask_at_cockpit_pass, GL_TRUE);
        EXPECT_FLOAT_EQ(depth_at_cockpit_pass, 1.0f);
        EXPECT_EQ(colour_at_cockpit_pass[0], 255);
        EXPECT_EQ(colour_at_cockpit_pass[1], 0);
    }
}

TEST_F(SceneFrame, HeadUpDisplaysByViewAndSwitch)
{
    struct row { int view; int type, on; bool cool, nrml; };
    const row rows[] = {
        {600, 2, 1, true, true},   {601, 1, 1, false, true}, {602, 2, 0, false, false},
        {603, 2, 1, false, false}, {622, 0, 0, false, true}, {622, 2, 1, true, true},
        {617, 2, 1, false, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.view);
        APPLICATION_handlemenu(r.view);
        pln[0].HUD_type = r.type;
        set.HUD_on = r.on;
        frame();
        EXPECT_EQ(contains(calls, "cool_hud"), r.cool);
        EXPECT_EQ(contains(calls, "nrml_hud"), r.nrml);
    }
}

// The brightest grey of the yaw-string column, read back from the picture.
int yaw_string_grey()
{
    const int x = int((512.0f + mnw.xoff) * mnw.xy_scale), y = int(325.0f * mnw.xy_scale);
    unsigned char px[3 * 4];
    glReadPixels(x - 1, y, 3, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    int best = 0;
    for (int k = 0; k < 3; ++k) best = std::max(best, int(px[4 * k + 1]));
    return best;
}

TEST_F(SceneFrame, YawStringAboveOneMetrePerSecondInTheFrontViews)
{
    pln[0].yawstringx = 512.0f;
    pln[0].yawstringy = 300.0f;
    flt[0].sinbeta = 0.0f;
    flt[0].cosbeta = 1.0f;
    // white scene light, so that the palette grey shows undimmed
    for (auto& pal : con.raw_lit_color)
        for (auto& c : pal)
            for (float& v : c) v = 1.0f;
    struct row { int view; float v; bool drawn; };
    const row rows[] = {{600, 1.5f, true}, {601, 1.5f, true}, {602, 30.0f, true}, {600, 1.0f, false},
                        {603, 30.0f, false}, {606, 30.0f, false}, {617, 30.0f, false}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.view * 100 + r.v);
        APPLICATION_handlemenu(r.view);
        flt[0].v = r.v;
        frame();
        // palette colour 15: grey 0.4
        if (r.drawn) EXPECT_NEAR(yaw_string_grey(), 102, 2);
        else EXPECT_EQ(yaw_string_grey(), 0);
    }
}

}  // namespace
