// The aircraft editor's gear, weight, special-control, panel and weapon
// screens run in-process on the trainer, with the mouse set by the test:
// door sketches and their drag, the gear columns, the centre-of-gravity
// limits, the JATO fuel, hidden tanks, the stability band and summary, the
// panel editor's drops, picks and drags, folder up, panel copying, the
// limit rows, the hard points and the weapon design screens.
#include "Frameforge/editor_trainer.h"
#include "KQ_BITMAP.h"
#include "KQ_DRPLANE.h"
#include "KQ_FILE.h"
#include "KQ_FILE_acf.h"
#include "KQ_GRAPH.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "PLN_MAIN.h"
#include "PLN_PROCS.h"
#include "PLN_SCREENS.h"
#include "PLN_SCREENS_more.h"
#include "shellkit.h"
#include "testkit.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using namespace testkit;

namespace {

pln_set_struct& es = frameforge::set;
const char* const k_trainer = "Aircraft/General Aviation/Quenmark Trainer/Trainer.acf";
const char* const k_airliner = "Aircraft/Heavy Metal/Quenmark Airliner/Airliner.acf";

std::string weapons_folder() { return (std::filesystem::current_path() / "Weapons").string() + "/"; }

class PlnMore : public testing::Test {
protected:
    void SetUp() override
    {
        mnw_program = MNW_FRAMEFORGE;
        NEED_WINDOW(open_english_shell());
        glFogi(GL_FOG_MODE, GL_LINEAR);
        std::filesystem::create_directories(weapons_folder());
        std::snprintf(wpn_path, sizeof wpn_path, "%s", weapons_folder().c_str());
        const std::string path = editor_reads(k_trainer);
        ASSERT_FALSE(path.empty());
        std::snprintf(es.plane_path[0], sizeof es.plane_path[0], "%s", path.c_str());
        std::snprintf(::set.plane_path[0], sizeof ::set.plane_path[0], "%s", path.c_str());
        es.move_cons = es.draw_wire = es.lite_tex = 0;
        es.acf_mod = es.wpn_mod = 0;
        es.rotate = es.rotate_max = 0;
        es.show_panel = 1;
        con.zoom_act = 1;
        mnw.prd = 0.05f;
        release();
        frameforge::text_edit = -1;
        MACIBM_startwind(0, "test");
        APPLICATION_update();
    }
    void TearDown() override
    {
        release();
        MACIBM_startwind(0, "test");
    }
    // The mouse at (x, y) of the open screen.
    static void at(float x, float y)
    {
        mnw.mx = x;
        mnw.my = y;
    }
    static void release()
    {
        mnw.mouse_clicked = mnw.now_dragging = mnw.delay_dragging = mnw.mouse_lifted = 0;
        mnw.mx = mnw.my = -1000;
    }
    // A press at (x, y) in one frame; the button is held after it.
    static void press(float x, float y)
    {
        at(x, y);
        mnw.mouse_clicked = mnw.now_dragging = 1;
        APPLICATION_update();
        mnw.mouse_clicked = 0;
    }
    // The held button moved to (x, y), after the drag delay.
    static void drag(float x, float y)
    {
        at(x, y);
        mnw.now_dragging = mnw.delay_dragging = 1;
        APPLICATION_update();
    }
    // The button let go in one frame.
    static void lift()
    {
        mnw.now_dragging = mnw.delay_dragging = 0;
        mnw.mouse_lifted = 1;
        APPLICATION_update();
        mnw.mouse_lifted = 0;
    }
    static void click(float x, float y)
    {
        press(x, y);
        lift();
        release();
    }
};

// ---------------------------------------------------------------- gear and doors

TEST_F(PlnMore, DoorSizeRaisedAndDoorSevenInTheSecondRow)
{
    acft_struct& a = pln[0];
    a.gear_door_size = 0.5f;
    std::memset(a.gear_door_typ, 0, sizeof a.gear_door_typ);
    a.gear_door_typ[7] = 1;
    MACIBM_startwind(235, "test");
    APPLICATION_update();
    EXPECT_EQ(a.gear_door_size, 1.0f);
    // door 7's sketch lies 14, 16 inside its panel at (418, 378)
    press(418 + 14 + 5, 378 + 16 + 5);
    EXPECT_EQ(frameforge::door_b_sel, 7);
    lift();
    // a door without a type has no sketch to pick from
    press(26 + 14 + 5, 36 + 16 + 5);
    EXPECT_EQ(frameforge::door_b_sel, -9);
    lift();
}

TEST_F(PlnMore, DoorCornerDraggedOutReturnsToTheEdgeAndReleaseForgets)
{
    acft_struct& a = pln[0];
    a.gear_door_size = 2.0f;  // 55 units per foot
    std::memset(a.gear_door_typ, 0, sizeof a.gear_door_typ);
    a.gear_door_typ[7] = 1;
    float(&geo)[4][3] = a.gear_door_geo[7];
    const float box_z[4] = {-0.5f, 0.5f, 0.5f, -0.5f}, box_y[4] = {0.0f, 0.0f, -1.0f, -1.0f};
    for (int c = 0; c < 4; ++c) {
        geo[c][2] = box_z[c];
        geo[c][1] = box_y[c];
    }
    MACIBM_startwind(235, "test");
    // sketch of door 7: x1 432, y2 504, centre x 510
    const float xc = 418 + 14 + 78, y2 = 378 + 16 + 110;
    press(xc + 0.5f * 55 + 2, y2 - 3);  // nearest corner 1 (z 0.5, y 0)
    EXPECT_EQ(frameforge::door_b_sel, 7);
    EXPECT_EQ(frameforge::door_c_sel, 1);
    drag(xc + 30, y2 - 44);
    EXPECT_NEAR(geo[1][2], 30.0f / 55.0f, 1e-5f);
    EXPECT_NEAR(geo[1][1], -0.8f, 1e-5f);
    drag(xc + 400, y2 - 400);  // far out of the sketch
    EXPECT_GT(geo[1][2], 1.5f);
    lift();
    EXPECT_EQ(frameforge::door_b_sel, -9);
    EXPECT_EQ(frameforge::door_c_sel, -9);
    EXPECT_FLOAT_EQ(geo[1][2], 0.75f * 2.0f);
    EXPECT_FLOAT_EQ(geo[1][1], -2.0f);
    // a held button with nothing selected moves no corner
    drag(xc, y2);
    EXPECT_FLOAT_EQ(geo[1][2], 1.5f);
    release();
}

// The units half of a gear label stands on the last leg in use: the
// "cycle time|sec" units of column c sit right of its 2-digit field.
TEST_F(PlnMore, GearUnitsOnTheLastLegInUse)
{
    acft_struct& a = pln[0];
    MACIBM_startwind(234, "test");
    auto units_ink = [&](int column) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        APPLICATION_update();
        const float x0 = mnw.win_x + 111 + 76 * column + 20 + 27, y0 = mnw.win_y + 62;
        const float sx = mnw.xres / 1024.0f, sy = mnw.yres / 768.0f;
        const int w = int(16 * sx), h = int(10 * sy);
        std::vector<unsigned char> px(size_t(w) * size_t(h) * 3);
        glReadPixels(int(x0 * sx), int(y0 * sy), w, h, GL_RGB, GL_UNSIGNED_BYTE, px.data());
        long ink = 0;
        for (unsigned char v : px) ink += v;
        return ink;
    };
    for (int g = 52; g <= 56; ++g) a.gear_type[g] = 0;
    a.gear_type[52] = a.gear_type[53] = 2;
    const long on53 = units_ink(1);
    a.gear_type[54] = 2;
    const long off53 = units_ink(1), on54 = units_ink(2);
    EXPECT_NE(on53, off53);
    EXPECT_EQ(on53, on54);  // the same units, one column on
    // legs of type 0 show only their type lists: their fields take no clicks
    a.gear_type[54] = 0;
    a.gear_leglen[54] = 3.0f;
    a.gear_leglen[53] = 3.0f;
    click(111 + 76 * 2 + 10 + 5, 215 + 6);
    click(111 + 76 * 1 + 10 + 5, 215 + 6);
    EXPECT_EQ(a.gear_leglen[54], 3.0f);
    EXPECT_FLOAT_EQ(a.gear_leglen[53], 13.0f);
}

// ---------------------------------------------------------------- weight and balance

TEST_F(PlnMore, CentreOfGravityLimitsFollowTheNextFrame)
{
    acft_struct& a = pln[0];
    a.cgZ = 10.0f;
    a.cgZ_fwd = 11.0f;
    a.cgZ_aft = 14.0f;
    MACIBM_startwind(237, "test");
    // entering 12 from 2: the tens digit of the 5/2 field at (90, 515)
    a.cgZ_fwd = 2.0f;
    at(90 + 15, 515 + 6);
    mnw.mouse_clicked = 1;
    pln_screens_more(237);
    mnw.mouse_clicked = 0;
    EXPECT_FLOAT_EQ(a.cgZ_fwd, 12.0f);
    release();
    APPLICATION_update();
    EXPECT_FLOAT_EQ(a.cgZ_fwd, 10.0f);
    // the centre moved aft of the aft limit drags it along
    a.cgZ = 15.0f;
    APPLICATION_update();
    EXPECT_FLOAT_EQ(a.cgZ_aft, 15.0f);
}

TEST_F(PlnMore, JatoFuelShownNotStoredAndTanksHiddenKeepValues)
{
    acft_struct& a = pln[0];
    a.jato_thrust = 1000.0f;
    a.jato_dur = 10.0f;
    a.jato_sfc = 1.5f;
    MACIBM_startwind(237, "test");
    // about 4.2 lb: 1000 lb x 10 s x 1.5 lb/(lb h) / 3600 s/h
    EXPECT_NEAR(frameforge::jato_fuel_weight(), 4.1667f, 1e-3f);
    click(120 + 85, 265 + 6);  // a change in the field is thrown away
    EXPECT_EQ(a.jato_thrust, 1000.0f);
    EXPECT_EQ(a.jato_dur, 10.0f);
    EXPECT_EQ(a.jato_sfc, 1.5f);
    a.num_tanks = 2;
    a.tank_rat[1] = 0.4f;
    a.tank_rat[2] = 0.3f;
    a.tank_xyz3[2] = 7.0f;
    click(480 + 15, 115 + 6);  // third tank's ratio: hidden
    click(480 + 15, 290 + 6);  // second tank's: +0.1
    EXPECT_EQ(a.tank_rat[2], 0.3f);
    EXPECT_EQ(a.tank_xyz3[2], 7.0f);
    EXPECT_NEAR(a.tank_rat[1], 0.5f, 1e-6f);
    // the count through its field: 2 to 3, written back as a whole number
    click(480 + 5, 515 + 6);
    EXPECT_EQ(a.num_tanks, 3);
    click(480 + 5, 515 + 6);
    EXPECT_EQ(a.num_tanks, 3);  // at most 3
}

// ---------------------------------------------------------------- special, stability

TEST_F(PlnMore, StabilityBand)
{
    acft_struct& a = pln[0];
    a.ASloV = 60.0f;
    a.AShiV = 50.0f;
    a.ASmaxp_lo = 20.7f;
    a.ASp_lo_rate = 0.0155f;
    a.ASmaxp_hi = 12.9f;
    a.ASp_hi_pos = 0.05f;
    a.ASp_hi_rate = 0.0299f;
    a.ASmaxg_hi = 6.5f;
    a.ASg_hi_pos = 0.1f;
    a.ASg_hi_rate = 0.02f;
    MACIBM_startwind(306, "test");
    APPLICATION_update();
    EXPECT_EQ(a.AShiV, 61.0f);
    // ASloV's units digit
    at(204 + 35, 660 + 6);
    mnw.mouse_clicked = 1;
    pln_screens_more(306);
    mnw.mouse_clicked = 0;
    EXPECT_EQ(a.ASloV, 61.0f);
    EXPECT_EQ(a.AShiV, 62.0f);
    release();
}

TEST_F(PlnMore, SpecialAndRotorScreensEditTheirFields)
{
    acft_struct& a = pln[0];
    MACIBM_startwind(303, "test");
    a.flap_roll = 2.0f;
    a.arrestingEQ = 0;
    click(900 + 15, 315 + 6);   // flaps with roll: units digit
    click(255, 244);            // arresting gear
    EXPECT_FLOAT_EQ(a.flap_roll, 3.0f);
    EXPECT_EQ(a.arrestingEQ, 1);
    MACIBM_startwind(304, "test");
    a.puffM = 100.0f;
    click(120 + 35, 265 + 6);   // 6/0 field: the hundreds digit
    EXPECT_FLOAT_EQ(a.puffM, 200.0f);
}

// ---------------------------------------------------------------- panel editor

class PlnPanel : public PlnMore {
protected:
    void SetUp() override
    {
        PlnMore::SetUp();
        if (IsSkipped()) return;
        acft_struct& a = pln[0];
        for (int i = 0; i < ACF_INS_DIM; ++i) {
            a.ins_type[i] = -1;
            a.ins_size[i] = 1.0f;
        }
        for (int t = 0; t < INS_TYPE_DIM; ++t) {
            es.dx_use[350 + t] = es.dy_use[350 + t] = 40.0f;
            es.dx_tot[350 + t] = es.dy_tot[350 + t] = 64.0f;
        }
        // the palette in the top right corner, out of the way
        es.interface_x = 857;
        es.interface_y = 654;
        es.ins_sel = 0;
        MACIBM_startwind(201, "test");
        APPLICATION_update();
    }
};

TEST_F(PlnPanel, DroppedOnTheMenuBarIsDeletedOnRelease)
{
    acft_struct& a = pln[0];
    a.ins_type[3] = 12;
    a.ins_x[3] = 300;
    a.ins_y[3] = 300;
    press(305, 310);
    EXPECT_EQ(es.ins_sel, 3);
    drag(405, 770);  // over the menu bar
    EXPECT_FLOAT_EQ(a.ins_y[3], 760.0f);
    EXPECT_EQ(a.ins_type[3], 12);  // held: still there
    lift();
    EXPECT_EQ(a.ins_type[3], -1);
}

TEST_F(PlnPanel, PressOnEmptyPanelPicksTheNearestWithItsOffset)
{
    acft_struct& a = pln[0];
    a.ins_type[0] = 5;
    a.ins_x[0] = 100;
    a.ins_y[0] = 100;
    a.ins_type[1] = 7;
    a.ins_x[1] = 300;
    a.ins_y[1] = 300;
    es.ins_sel = 1;
    press(130.6f, 120.2f);
    EXPECT_EQ(es.ins_sel, 0);
    EXPECT_EQ(frameforge::panel.ins_ind_glo, 5);
    // no move before the drag delay
    at(200, 200);
    mnw.now_dragging = 1;
    mnw.delay_dragging = 0;
    APPLICATION_update();
    EXPECT_EQ(a.ins_x[0], 100.0f);
    drag(200.6f, 200.2f);
    EXPECT_FLOAT_EQ(a.ins_x[0], 170.6f);
    EXPECT_FLOAT_EQ(a.ins_y[0], 180.2f);
    lift();
    EXPECT_EQ(a.ins_type[0], 5);
    EXPECT_EQ(a.ins_type[1], 7);
}

TEST_F(PlnPanel, PreviewAddsOrReplacesWhenAllSlotsAreUsed)
{
    acft_struct& a = pln[0];
    const float px = es.interface_x - 279, py = es.interface_y - 41;
    frameforge::panel.ins_ind_glo = 9;
    press(px, py);
    EXPECT_EQ(es.ins_sel, 0);  // the lowest empty slot
    EXPECT_EQ(a.ins_type[0], 9);
    EXPECT_EQ(a.ins_x[0], px);
    lift();
    release();
    for (int i = 0; i < ACF_INS_DIM; ++i) {
        a.ins_type[i] = 2;
        a.ins_x[i] = 10.0f + float(i);
        a.ins_y[i] = 10.0f;
    }
    es.ins_sel = 5;
    frameforge::panel.ins_ind_glo = 9;
    press(px, py);
    EXPECT_EQ(es.ins_sel, 5);
    EXPECT_EQ(a.ins_type[5], 9);
    int nines = 0;
    for (int i = 0; i < ACF_INS_DIM; ++i) nines += a.ins_type[i] == 9;
    EXPECT_EQ(nines, 1);
    lift();
}

TEST_F(PlnPanel, FieldsHoldTheirRanges)
{
    acft_struct& a = pln[0];
    a.ins_type[0] = 500;
    a.ins_type[1] = 448;
    a.ins_x[1] = a.ins_y[1] = 200;
    a.ins_size[1] = 10.0f;
    a.ins_size[2] = 0.0f;
    es.ins_sel = 900;
    APPLICATION_update();
    EXPECT_EQ(a.ins_type[0], -1);
    EXPECT_EQ(a.ins_type[1], 448);
    EXPECT_EQ(a.ins_size[1], 4.0f);
    EXPECT_EQ(a.ins_size[2], 0.25f);
    EXPECT_EQ(es.ins_sel, ACF_INS_DIM - 1);
}

TEST_F(PlnPanel, DefaultButtonLaysOutTheReadyMadePanelAndPanelButtonHidesThePicture)
{
    acft_struct& a = pln[0];
    click(es.interface_x - 110, es.interface_y + 53);
    int used = 0;
    for (int i = 0; i < ACF_INS_DIM; ++i) used += a.ins_type[i] >= 0;
    EXPECT_GT(used, 20);
    click(es.interface_x + 69, es.interface_y + 53);
    EXPECT_EQ(es.show_panel, 0);
    click(es.interface_x + 69, es.interface_y + 53);
    EXPECT_EQ(es.show_panel, 1);
    click(es.interface_x, es.interface_y + 53);  // done
    EXPECT_EQ(mnw.top_win, 0);
}

TEST_F(PlnPanel, FolderUpStopsAtTheRoot)
{
    frameforge::panel_state& p = frameforge::panel;
    const std::string root = p.ins_ref_path;
    ASSERT_FALSE(root.empty());
    EXPECT_EQ(std::string(p.ins_wrk_path).rfind(root, 0), 0u);
    std::snprintf(p.ins_wrk_path, sizeof p.ins_wrk_path, "%s", root.c_str());
    frameforge::panel_folder_up();
    EXPECT_EQ(std::string(p.ins_wrk_path), root);
    std::snprintf(p.ins_wrk_path, sizeof p.ins_wrk_path, "%sbuttons/more/", root.c_str());
    frameforge::panel_folder_up();
    EXPECT_EQ(std::string(p.ins_wrk_path), root + "buttons/");
    frameforge::panel_folder_up();
    EXPECT_EQ(std::string(p.ins_wrk_path), root);
    // a press on the list's chosen entry, a folder, goes into it
    APPLICATION_update();
    ASSERT_GT(p.listed, 0);
    p.ins_ind_loc = 0;
    ASSERT_TRUE(g_is_folder[0]);
    const std::string first = g_file[0];
    click(es.interface_x - 148 + 40, es.interface_y - 65 + 5);
    EXPECT_EQ(std::string(p.ins_wrk_path), root + first + "/");
    frameforge::panel_folder_up();
    EXPECT_EQ(std::string(p.ins_wrk_path), root);
    // picking an instrument takes the palette to its face's folder
    acft_struct& a = pln[0];
    a.ins_type[0] = 1;  // a button face
    a.ins_x[0] = a.ins_y[0] = 300;
    press(300, 300);
    lift();
    EXPECT_NE(std::string(p.ins_wrk_path).find("/buttons/"), std::string::npos) << p.ins_wrk_path;
    ASSERT_GE(p.ins_ind_loc, 0);
    EXPECT_EQ(LOcase_strcmp(g_file[p.ins_ind_loc], "but_lanlight"), 0) << g_file[p.ins_ind_loc];
    EXPECT_EQ(p.ins_ind_glo, 1);
}

// The panel picture of the editor's screen, read back.
std::vector<unsigned char> background()
{
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    OGL_plot_background();
    std::vector<unsigned char> px(size_t(mnw.xres) * size_t(mnw.yres) * 3);
    glReadPixels(0, 0, GLsizei(mnw.xres), GLsizei(mnw.yres), GL_RGB, GL_UNSIGNED_BYTE, px.data());
    return px;
}

TEST_F(PlnPanel, CopiedPanelBringsItsCockpitPicture)
{
    acft_struct& a = pln[0];
    std::memset(es.plane_path[0], 0, sizeof es.plane_path[0]);  // the stock picture of the kind
    a.cockpit_type = 0;
    MACIBM_startwind(201, "test");
    const auto before = background();
    const std::string path = std::string(QUENMARK_PROGRAM_FOLDER) + k_airliner;
    ASSERT_TRUE(read_acf_struct(2, path.c_str()));
    const acft_struct& want = pln[2];
    ASSERT_NE(want.cockpit_type, 0);
    ASSERT_EQ(frameforge::copy_panel_from(path.c_str()), 1);
    EXPECT_EQ(mnw.top_win, 201);
    EXPECT_EQ(a.cockpit_type, want.cockpit_type);
    EXPECT_EQ(a.HUD_type, want.HUD_type);
    EXPECT_EQ(a.HUD_dely, want.HUD_dely);
    EXPECT_EQ(a.yawstringx, want.yawstringx);
    EXPECT_EQ(std::memcmp(a.ins_type, want.ins_type, sizeof a.ins_type), 0);
    EXPECT_EQ(std::memcmp(a.ins_x, want.ins_x, sizeof a.ins_x), 0);
    EXPECT_EQ(std::memcmp(a.ins_dely, want.ins_dely, sizeof a.ins_dely), 0);
    const auto after = background();
    long differ = 0;
    for (size_t k = 0; k < before.size(); ++k) differ += before[k] != after[k];
    EXPECT_GT(differ, long(before.size() / 20));
}

TEST_F(PlnPanel, UnreadablePanelFileCopiesNothing)
{
    setenv("QUENMARK_AUTO_OK", "1", 1);
    acft_struct& a = pln[0];
    a.ins_type[0] = 33;
    static acft_struct keep;
    keep = a;
    EXPECT_EQ(frameforge::copy_panel_from("/nonexistent/none.acf"), 0);
    EXPECT_EQ(std::memcmp(&keep, &pln[0], sizeof keep), 0);
    unsetenv("QUENMARK_AUTO_OK");
}

TEST_F(PlnMore, LimitRowsNamesAndDecimals)
{
    struct row { int i; const char* name; int dec; };
    for (row r : {row{0, "-ASI", 0}, {1, "-MACH", 3}, {7, "-MPR", 1}, {8, "-EPR", 2}, {22, "-FLAP", 2},
                  {23, "-VARIO", 0}, {13, "-OIL Q", 0}, {30, "", 0}}) {
        EXPECT_STREQ(frameforge::limit_row_name[r.i], r.name);
        EXPECT_EQ(frameforge::limit_row_decimals(r.i), r.dec) << r.name;
    }
    // "-MACH" on screen 203: its low value steps in thousandths
    acft_struct& a = pln[0];
    a.cus_rnd_use[1] = 1;
    a.cus_rnd_lo_val[1] = 0.5f;
    MACIBM_startwind(203, "test");
    click(70 + 55 + 55, 595 + 6);  // sixth digit of six
    EXPECT_NEAR(a.cus_rnd_lo_val[1], 0.501f, 1e-5f);
    MACIBM_startwind(204, "test");
    a.cus_dig_use[0] = 1;
    a.cus_dig_dig[0] = 6;
    click(70 + 320 + 5, 645 + 6);
    EXPECT_EQ(a.cus_dig_dig[0], 6);  // 1..6
}

// ---------------------------------------------------------------- weapons

class PlnWpn : public PlnMore {
protected:
    void SetUp() override
    {
        PlnMore::SetUp();
        if (IsSkipped()) return;
        setup_base_wpn(24);
        es.wpn_mod = 0;
    }
};

TEST_F(PlnWpn, HardPointTakesAFileAndClears)
{
    acft_struct& a = pln[0];
    wepn_struct& w = wpn[0][24];
    w.type = 22;
    w.weapon_mass = 500;
    ASSERT_EQ(frameforge::save_weapon_as("h70_bomb.wpn"), 1);
    EXPECT_EQ(std::filesystem::file_size(weapons_folder() + "h70_bomb.wpn"), 13885u);
    EXPECT_STREQ(es.weapn_name, "h70_bomb.wpn");
    EXPECT_EQ(es.wpn_mod, 0);
    // the main view before and after the hard point takes the bomb
    auto picture = [] {
        OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        plot_plane_2D(0, 0, 1024, 750);
        std::vector<unsigned char> px(size_t(mnw.xres) * size_t(mnw.yres) * 3);
        glReadPixels(0, 0, GLsizei(mnw.xres), GLsizei(mnw.yres), GL_RGB, GL_UNSIGNED_BYTE, px.data());
        return px;
    };
    flt[0].psi = 270;
    const auto bare = picture();
    std::snprintf(a.wpn_name[5], sizeof a.wpn_name[5], "%s", "h70_bomb.wpn");
    a.Zwpn_att[5] = 8.0f;
    a.Ywpn_att[5] = -2.0f;
    frameforge::hardpoint_chosen(5);
    EXPECT_EQ(wpn[0][5].type, 22);
    EXPECT_EQ(wpn[0][5].weapon_mass, 500.0f);
    EXPECT_EQ(es.wpn_mod, 0);
    EXPECT_NE(picture(), bare);
    MACIBM_startwind(705, "test");
    click(421, 208);
    EXPECT_EQ(a.wpn_name[5][0], 0);
    EXPECT_EQ(a.Zwpn_att[5], 0.0f);
    EXPECT_EQ(a.Ywpn_att[5], 0.0f);
    EXPECT_EQ(wpn[0][5].type, 0);
    EXPECT_EQ(wpn[0][5].weapon_mass, 500.0f);  // the rest of the slot stays
    EXPECT_EQ(es.acf_mod, 1);
    EXPECT_EQ(es.wpn_mod, 0);
}

TEST_F(PlnWpn, NewSaveAndRefreshOfHardPoints)
{
    acft_struct& a = pln[0];
    wepn_struct& w = wpn[0][24];
    w.type = 9;
    ASSERT_EQ(frameforge::save_weapon_as("h70_aam.wpn"), 1);
    for (int h : {2, 7}) {
        std::snprintf(a.wpn_name[h], sizeof a.wpn_name[h], "%s", "h70_aam.wpn");
        wpn[0][h].type = 0;
    }
    MACIBM_startwind(600, "test");
    w.type = 10;
    click(100, 605);  // "Save Weapon   "
    EXPECT_EQ(wpn[0][2].type, 10);
    EXPECT_EQ(wpn[0][7].type, 10);
    EXPECT_EQ(es.wpn_mod, 0);
    // New with nothing changed before: no question, an empty weapon
    click(100, 655);
    EXPECT_EQ(es.weapn_name[0], 0);
    EXPECT_EQ(w.type, 0);
    EXPECT_EQ(es.wpn_mod, 1);
    // no name: the plain save is not there to press
    wpn[0][2].type = 3;
    click(100, 605);
    EXPECT_EQ(wpn[0][2].type, 3);
}

TEST_F(PlnWpn, SaveAsRefusesNamesOutsideTheWeaponsFolder)
{
    setenv("QUENMARK_AUTO_OK", "1", 1);
    std::snprintf(es.weapn_name, sizeof es.weapn_name, "%s", "kept.wpn");
    for (const char* bad : {"../escape.wpn", "sub/inner.wpn", "", ".."}) {
        EXPECT_EQ(frameforge::save_weapon_as(bad), 0) << bad;
        EXPECT_STREQ(es.weapn_name, "kept.wpn");
    }
    EXPECT_FALSE(std::filesystem::exists(weapons_folder() + "../escape.wpn"));
    unsetenv("QUENMARK_AUTO_OK");
}

TEST_F(PlnWpn, FinDihedralRule)
{
    wepn_struct& w = wpn[0][24];
    struct fin_case { float d0, d1; };
    for (fin_case c : {fin_case{90, -90}, {45, 45}, {89.5f, 89.5f}, {89.6f, -89.6f}, {90.4f, -90.4f}}) {
        w.mis_fin_dihed[2][0] = c.d0;
        w.mis_fin_dihed[2][1] = 123;
        frameforge::fin_dihedral_changed(2);
        EXPECT_EQ(w.mis_fin_dihed[2][1], c.d1) << c.d0;
    }
    // through the field: fin set 1's dihedral 89 stepped to 90
    w.type = 8;
    w.mis_fin_dihed[1][0] = 89;
    w.mis_fin_dihed[1][1] = 5;
    w.mis_fin_dihed[0][1] = 7;
    MACIBM_startwind(600, "test");
    APPLICATION_update();
    EXPECT_EQ(w.mis_fin_dihed[1][1], 5.0f);  // untouched without a change
    click(390 + 145 + 15, 65 + 6);
    EXPECT_EQ(w.mis_fin_dihed[1][0], 90.0f);
    EXPECT_EQ(w.mis_fin_dihed[1][1], -90.0f);
    EXPECT_EQ(w.mis_fin_dihed[0][1], 7.0f);
    EXPECT_EQ(es.wpn_mod, 1);
    EXPECT_EQ(es.acf_mod, 0);
}

TEST_F(PlnWpn, KindsShowTheirFieldsAndRangesHold)
{
    wepn_struct& w = wpn[0][24];
    MACIBM_startwind(600, "test");
    w.type = 3;
    w.bul_rounds_per_sec = 0;
    APPLICATION_update();
    EXPECT_EQ(w.bul_rounds_per_sec, 1.0f);
    w.bul_rounds_per_sec = 5000;
    APPLICATION_update();
    EXPECT_EQ(w.bul_rounds_per_sec, 999.0f);
    w.bul_rounds_per_sec = 20;
    click(45, 365 + 4);  // the heat-seeking missile
    EXPECT_EQ(w.type, 8);
    EXPECT_EQ(w.bul_rounds_per_sec, 20.0f);  // the gun's values stay
    // a kind without a button still shows the missile fields
    w.type = 11;
    w.weapon_mass = 100;
    click(390 + 35, 515 + 6);  // 6/0: the hundreds digit
    EXPECT_EQ(w.weapon_mass, 200.0f);
    EXPECT_EQ(w.type, 11);
    // kind 6 shows only the fields of every kind
    w.type = 6;
    click(390 + 35, 515 + 6);
    EXPECT_EQ(w.weapon_mass, 200.0f);
    MACIBM_startwind(602, "test");
    w.mis_cone_width = 200;
    APPLICATION_update();
    EXPECT_EQ(w.mis_cone_width, 180.0f);
    MACIBM_startwind(601, "test");
    w.mis_thrust[2] = 10;
    click(140 + 160 + 45, 115 + 6);
    EXPECT_EQ(w.mis_thrust[2], 20.0f);
}

TEST_F(PlnWpn, SavedWeaponReadsBackWhole)
{
    wepn_struct& w = wpn[0][24];
    w.type = 15;
    w.mis_thrust[1] = 1234;
    w.mis_fin_dihed[0][1] = -90;
    pln[0].body_X[32][3][4] = 0.625f;
    ASSERT_EQ(frameforge::save_weapon_as("h70_agm.wpn"), 1);
    std::memset(&wpn[0][11], 0, sizeof wpn[0][11]);
    ASSERT_EQ(wpn_read_raw(0, 11, "h70_agm.wpn"), 1);
    EXPECT_EQ(wpn[0][11].type, 15);
    EXPECT_EQ(wpn[0][11].mis_thrust[1], 1234.0f);
    EXPECT_EQ(wpn[0][11].mis_fin_dihed[0][1], -90.0f);
    EXPECT_EQ(pln[0].body_X[19][3][4], 0.625f);
}

}  // namespace

namespace {

// The instruments are drawn with their faces, the selected one tinted.
TEST_F(PlnPanel, FacesAreDrawnOnThePanel)
{
    acft_struct& a = pln[0];
    int dx = 0, dy = 0;
    ASSERT_EQ(OGL_texbmp(BMP_MAKE_TEXTURE, 350 + 1, BMP_KEY_LINEAR, ins_path[1], &dx, &dy), 1);
    ASSERT_GT(es.dx_use[351], 0.0f);
    a.ins_type[0] = 1;
    a.ins_x[0] = 300;
    a.ins_y[0] = 300;
    es.ins_sel = 5;
    // as the program draws: back faces culled, clockwise in front
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    auto ink = [] {
        OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        APPLICATION_update();
        const float s = mnw.xres / 1024.0f;
        const int x0 = int((mnw.win_x + 300 - 10) * s), y0 = int((mnw.win_y + 300 - 10) * s), n = int(20 * s);
        std::vector<unsigned char> px(size_t(n) * size_t(n) * 3);
        glReadPixels(x0, y0, n, n, GL_RGB, GL_UNSIGNED_BYTE, px.data());
        long sum = 0;
        for (unsigned char v : px) sum += v;
        return sum;
    };
    const long shown = ink();
    EXPECT_GT(shown, 0);
    a.ins_type[0] = -1;
    EXPECT_EQ(ink(), 0);
    glDisable(GL_CULL_FACE);
}

}  // namespace

namespace {

// The outline picture behind the aircraft in the main view is drawn with
// back faces culled, as the program draws.
TEST_F(PlnMore, OutlineShowsBehindTheAircraft)
{
    int dx = 0, dy = 0;
    OGL_texbmp_sizes(es.dx_use, es.dy_use, es.dx_tot, es.dy_tot, PLN_SET_TEXTURES);
    ASSERT_EQ(OGL_texbmp(BMP_MAKE_TEXTURE, 342, BMP_KEY_LINEAR, ins_path[1], &dx, &dy), 1);
    ASSERT_GT(es.dx_use[342], 0.0f);
    MACIBM_startwind(0, "test");
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    auto ink = [] {
        OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        APPLICATION_update();
        // a strip at the left edge, halfway up: outline only, no aircraft
        const float s = mnw.xres / 1024.0f;
        const int x0 = int(4 * s), y0 = int(360 * s), n = int(30 * s);
        std::vector<unsigned char> px(size_t(n) * size_t(n) * 3);
        glReadPixels(x0, y0, n, n, GL_RGB, GL_UNSIGNED_BYTE, px.data());
        return px;
    };
    es.has_t_pln_totl_any = 0;
    const std::vector<unsigned char> bare = ink();
    es.has_t_pln_totl_any = 1;
    const std::vector<unsigned char> with = ink();
    glDisable(GL_CULL_FACE);
    es.has_t_pln_totl_any = 0;
    EXPECT_NE(bare, with);
}

// The kind buttons come before the fields: the frame of the click already
// draws the new kind's fields (the warhead list, where a gun has nothing).
TEST_F(PlnWpn, NewKindShowsItsFieldsInTheFrameOfTheClick)
{
    wepn_struct& w = wpn[0][24];
    MACIBM_startwind(600, "test");
    auto warhead_ink = [] {
        OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        APPLICATION_update();
        const float s = mnw.xres / 1024.0f;
        const int x0 = int((mnw.win_x + 830) * s), y0 = int((mnw.win_y + 510) * s), nx = int(60 * s), ny = int(14 * s);
        std::vector<unsigned char> px(size_t(nx) * size_t(ny) * 3);
        glReadPixels(x0, y0, nx, ny, GL_RGB, GL_UNSIGNED_BYTE, px.data());
        return px;
    };
    w.type = 3;
    const auto gun = warhead_ink();
    w.type = 8;
    const auto missile = warhead_ink();
    ASSERT_NE(gun, missile);
    w.type = 3;
    at(45, 365 + 4);
    mnw.mouse_clicked = 1;
    const auto clicked = warhead_ink();
    mnw.mouse_clicked = 0;
    release();
    EXPECT_EQ(w.type, 8);
    EXPECT_EQ(clicked, missile);
}

}  // namespace
