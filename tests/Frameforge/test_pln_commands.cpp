// The aircraft editor's commands, keys and function keys in its window: the
// ready-made views, turning in steps that wrap, the automatic turn's stop,
// the two zooms, panning, the arrows moving a panel instrument up to the
// panel's edges, and the function keys that smooth bodies.
#include "KQ_FILE_acf.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "PLN_MAIN.h"
#include "PLN_PROCS.h"
#include "shellkit.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace testkit;

namespace {

pln_set_struct& es = frameforge::set;

class PlnCommands : public testing::Test {
protected:
    void SetUp() override
    {
        mnw_program = MNW_FRAMEFORGE;
        NEED_WINDOW(open_english_shell());
        init_con_constants();
        C_plus_C(QUENMARK_PROGRAM_FOLDER, "Airfoils:", afl_path);
        static bool made = false;
        if (!made) {
            setup_base_acf();
            made = true;
        }
        es.acf_mod = es.wpn_mod = 0;
        es.fuse_zoom = 1;
        es.fuse_osx = es.fuse_osy = 0;
        con.zoom_act = 1;
        MACIBM_startwind(0, "test");
    }
};

// A fuselage point to watch the smoothing by: moved off its section's
// ellipse.
void dent_fuselage()
{
    pln[0].body_X[36][5][4] *= 1.5f;
}

}  // namespace

TEST_F(PlnCommands, ReadyMadeViews)
{
    struct view_case {
        int code;
        float the, psi, phi;
    };
    for (view_case c : {view_case{400, 0, 270, -90}, {401, 0, 270, 90}, {402, 0, 270, 0}, {403, 0, 180, 0},
                        {404, 0, 0, 0}}) {
        flt[0].the = 33;
        flt[0].psi = 44;
        flt[0].phi = 55;
        APPLICATION_handlemenu(c.code);
        EXPECT_EQ(flt[0].the, c.the) << c.code;
        EXPECT_EQ(flt[0].psi, c.psi) << c.code;
        EXPECT_EQ(flt[0].phi, c.phi) << c.code;
    }
}

TEST_F(PlnCommands, TurningStepsWrapAround)
{
    flt[0].psi = 355;
    APPLICATION_handlekey(0, 'a');
    EXPECT_FLOAT_EQ(flt[0].psi, 5);
    APPLICATION_handlekey(0, 'D');
    APPLICATION_handlekey(0, 'd');
    EXPECT_FLOAT_EQ(flt[0].psi, 345);
    flt[0].phi = 0;
    APPLICATION_handlekey(0, 's');
    EXPECT_FLOAT_EQ(flt[0].phi, 350);
    APPLICATION_handlekey(0, 'W');
    APPLICATION_handlekey(0, 'w');
    EXPECT_FLOAT_EQ(flt[0].phi, 10);
    // the letters turn the view only with no screen open
    MACIBM_startwind(220, "test");
    APPLICATION_handlekey(0, 'a');
    EXPECT_FLOAT_EQ(flt[0].psi, 345);
}

TEST_F(PlnCommands, TheAutomaticTurnStopsAfterOneOrTwoTurns)
{
    APPLICATION_handlemenu(427);
    EXPECT_EQ(es.rotate_code, 427);
    EXPECT_EQ(es.rotate, 0);
    EXPECT_EQ(es.rotate_max, 405);
    es.rotate = 100;
    APPLICATION_handlemenu(428);
    EXPECT_EQ(es.rotate_code, 428);
    EXPECT_EQ(es.rotate, 0);
    EXPECT_EQ(es.rotate_max, 765);
}

TEST_F(PlnCommands, TheMainZoomIsFreeTheBodyZoomStaysWithin1And100)
{
    APPLICATION_handlekey(0, '-');
    EXPECT_FLOAT_EQ(con.zoom_act, 1 / 1.05f) << "below 1 with no screen open";
    APPLICATION_handlekey(0, '+');
    EXPECT_FLOAT_EQ(con.zoom_act, 1.005f / 1.05f);
    MACIBM_startwind(222, "test");
    const float zoom = con.zoom_act;
    APPLICATION_handlekey(0, '_');
    EXPECT_EQ(es.fuse_zoom, 1) << "not below 1";
    es.fuse_zoom = 99;
    APPLICATION_handlekey(0, '=');
    EXPECT_EQ(es.fuse_zoom, 100) << "not above 100";
    APPLICATION_handlekey(0, '=');
    EXPECT_EQ(es.fuse_zoom, 100);
    APPLICATION_handlekey(0, '-');
    EXPECT_FLOAT_EQ(es.fuse_zoom, 100 / 1.05f);
    EXPECT_EQ(con.zoom_act, zoom) << "the main view's zoom untouched";
}

TEST_F(PlnCommands, ArrowsPanTheViewOrTheBodyDrawing)
{
    flt[0].z = 100;
    flt[0].x = flt[0].y = 0;
    APPLICATION_handlekey(1, 0x7B00);  // left
    EXPECT_FLOAT_EQ(flt[0].x, 0.5f);
    APPLICATION_handlekey(1, 0x7E00);  // up
    EXPECT_FLOAT_EQ(flt[0].y, -0.5f);
    APPLICATION_handlekey(1, 50003);   // fine right
    EXPECT_FLOAT_EQ(flt[0].x, 0.45f);
    MACIBM_startwind(225, "test");
    APPLICATION_handlekey(1, 0x7C00);  // right
    APPLICATION_handlekey(1, 50000);   // fine up
    EXPECT_EQ(es.fuse_osx, 10);
    EXPECT_EQ(es.fuse_osy, 1);
    EXPECT_FLOAT_EQ(flt[0].x, 0.45f);
}

TEST_F(PlnCommands, ArrowsMoveTheSelectedInstrumentUpToThePanelsEdges)
{
    MACIBM_startwind(201, "test");
    es.ins_sel = 3;
    pln[0].ins_type[3] = 90;
    struct move_case {
        float x, y;
        int key;
        float to_x, to_y;
    };
    for (move_case c : {move_case{500, 300, 0x7C00, 501, 300}, {1023, 300, 0x7C00, 1023, 300},
                        {1, 300, 0x7B00, 1, 300},         {500, 749, 0x7E00, 500, 749},
                        {500, 1, 0x7D00, 500, 1},         {500, 300, 50000, 500, 300}}) {
        pln[0].ins_x[3] = c.x;
        pln[0].ins_y[3] = c.y;
        APPLICATION_handlekey(1, c.key);
        EXPECT_EQ(pln[0].ins_x[3], c.to_x) << c.x << " " << c.key;
        EXPECT_EQ(pln[0].ins_y[3], c.to_y) << c.y << " " << c.key;
    }
}

TEST_F(PlnCommands, FunctionKeysSmoothOnlyF1ToF10)
{
    // F11, F12 and shifted keys do nothing
    for (int key : {0x3C, 0x3D, 0x32 + 12}) {
        dent_fuselage();
        const float dented = pln[0].body_X[36][5][4];
        function_key(key);
        EXPECT_EQ(pln[0].body_X[36][5][4], dented) << key;
        EXPECT_EQ(es.acf_mod, 0) << key;
    }
    // F1: the fuselage, a step back towards its ellipse
    const float dented = pln[0].body_X[36][5][4];
    function_key(0x32);
    EXPECT_LT(pln[0].body_X[36][5][4], dented);
    EXPECT_EQ(es.acf_mod, 1);
    // F6 through the shell's key handler: the same part in the second mode
    es.acf_mod = 0;
    MACIBM_handlekey_with(0x75, 0, 0);  // F6
    EXPECT_EQ(es.acf_mod, 1);
    // with a screen open the function keys are not the editor's
    es.acf_mod = 0;
    MACIBM_startwind(220, "test");
    MACIBM_handlekey_with(0x70, 0, 0);  // F1
    EXPECT_EQ(es.acf_mod, 0);
}

TEST_F(PlnCommands, CommandsDeriveTheDesignAgain)
{
    pln[0].num_engines = 1;
    pln[0].en_type[0] = 0;
    pln[0].RSC_mingreen_eng = 2500;
    pln[0].RSC_maxgreen_eng = 100;
    APPLICATION_handlemenu(404);
    EXPECT_EQ(pln[0].RSC_maxgreen_eng, 2501);
    APPLICATION_handlemenu(513);
    EXPECT_EQ(es.draw_wire, 1);
    APPLICATION_handlemenu(516);
    EXPECT_EQ(es.draw_wire, 0);
}
