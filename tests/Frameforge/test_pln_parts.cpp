// The aircraft editor's part screens run in-process on the trainer: the
// engine and propeller columns, the wing forms and airfoil rows, the flap
// screen and the body shape editor in both its modes, each driven by the
// mouse state a frame sees.
#include "Frameforge/editor_trainer.h"
#include "KQ_FILE_acf.h"
#include "KQ_MATH_FUN.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "PLN_MAIN.h"
#include "PLN_PROCS.h"
#include "PLN_SCREENS.h"
#include "PLN_SCREENS_parts.h"
#include "shellkit.h"
#include "testkit.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

using namespace testkit;

namespace {

pln_set_struct& es = frameforge::set;
const char* const k_trainer = "Aircraft/General Aviation/Quenmark Trainer/Trainer.acf";

class PlnParts : public testing::Test {
protected:
    void SetUp() override
    {
        mnw_program = MNW_FRAMEFORGE;
        NEED_WINDOW(open_english_shell());
        ASSERT_FALSE(editor_reads(k_trainer).empty());
        std::memset(es.edit_CAD, 0, sizeof es.edit_CAD);
        es.fuse_zoom = 1.0f;
        es.fuse_osx = es.fuse_osy = 0.0f;
        es.rotate = es.rotate_max = 0;
        mnw.prd = 0.05f;
        release();
        MACIBM_startwind(0, "test");
        APPLICATION_update();
    }
    void TearDown() override
    {
        release();
        MACIBM_startwind(0, "test");
    }
    static void release()
    {
        mnw.mouse_clicked = mnw.now_dragging = 0;
        mnw.mx = mnw.my = -1000;
    }
    static void open(int code)
    {
        MACIBM_startwind(code, "test");
        APPLICATION_update();
    }
    // a press and release at one place, a frame each
    static void click(float x, float y)
    {
        mnw.mx = x;
        mnw.my = y;
        mnw.mouse_clicked = mnw.now_dragging = 1;
        APPLICATION_update();
        release();
        APPLICATION_update();
    }
    // the upper half of a number field's digit column col (adds), or the lower (takes)
    static void digit(float x, float y, int col, bool up) { click(x + 10.0f * float(col) + 5.0f, y + (up ? 6.0f : -6.0f)); }
    // the button held: a press, then moves
    static void press(float x, float y)
    {
        mnw.mx = x;
        mnw.my = y;
        mnw.mouse_clicked = mnw.now_dragging = 1;
        APPLICATION_update();
        mnw.mouse_clicked = 0;
    }
    static void move(float x, float y)
    {
        mnw.mx = x;
        mnw.my = y;
        APPLICATION_update();
    }
};

float column(int i) { return 144.0f + 108.0f * float(i); }

}  // namespace

// ---------------------------------------------------------------- engines

TEST_F(PlnParts, EngineTypeSetsTheFuelBurnAndTheLiftFanHidesIt)
{
    acft_struct& a = pln[0];
    a.ac_type = 0;
    a.num_engines = 1;
    open(207);
    // the type list steps up on its upper half; each type brings its burn
    struct type_case {
        int from;
        float sfc;
    };
    for (type_case c : {type_case{2, 0.0f}, {0, 0.41f}, {3, 0.85f}, {5, 10.0f}, {6, 10.0f}}) {
        a.en_type[0] = c.from;
        a.SFC[0] = 0.77f;
        click(column(0) + 6, 665 + 10);
        EXPECT_EQ(a.en_type[0], c.from + 1);
        EXPECT_FLOAT_EQ(a.SFC[0], c.sfc) << c.from;
    }
    // type 8 keeps the burn; its field is gone, the lift-fan share is there
    a.en_type[0] = 7;
    a.SFC[0] = 0.77f;
    a.lift_fan_rat = 0.2f;
    click(column(0) + 6, 665 + 10);
    EXPECT_EQ(a.en_type[0], 8);
    EXPECT_FLOAT_EQ(a.SFC[0], 0.77f);
    digit(column(0) - 10, 515, 1, true);  // where the burn's field was
    EXPECT_FLOAT_EQ(a.SFC[0], 0.77f);
    digit(column(0) + 10, 515, 1, true);  // the share's tenths
    EXPECT_NEAR(a.lift_fan_rat, 0.3f, 1e-5f);
}

TEST_F(PlnParts, BladeChordsInInchesStoreFeetOnlyOnAChange)
{
    acft_struct& a = pln[0];
    a.ac_type = 0;
    a.num_engines = 1;
    a.en_type[0] = 0;
    open(207);
    // 0.5 ft shows 6.0 in: a tenth more stores 6.1 in
    a.Croot[0] = 0.5f;
    digit(column(0) - 30, 215, 2, true);
    EXPECT_NEAR(a.Croot[0], 6.1f / 12.0f, 1e-6f);
    // tens up past the top: 99.9 in, 8.325 ft
    a.Croot[0] = 0.5f;
    for (int k = 0; k < 10; ++k) digit(column(0) - 30, 215, 0, true);
    EXPECT_NEAR(a.Croot[0], 8.325f, 1e-5f);
    // frames without a click leave the stored feet bit for bit
    a.Croot[0] = 0.4321f;
    a.Ctip[0] = 0.1234567f;
    for (int k = 0; k < 20; ++k) APPLICATION_update();
    EXPECT_EQ(a.Croot[0], 0.4321f);
    EXPECT_EQ(a.Ctip[0], 0.1234567f);
}

TEST_F(PlnParts, DirectionTipSpeedAndExtraColumns)
{
    acft_struct& a = pln[0];
    a.ac_type = 0;
    a.num_engines = 1;
    a.en_type[0] = 0;
    open(207);
    a.prop_dir[0] = 3.0f;
    APPLICATION_update();
    EXPECT_EQ(a.prop_dir[0], 1.0f);
    a.prop_dir[0] = -3.0f;
    APPLICATION_update();
    EXPECT_EQ(a.prop_dir[0], -1.0f);
    click(column(0) + 6, 565 + 10);  // the direction list flips it
    EXPECT_EQ(a.prop_dir[0], 1.0f);
    // a cruise of 500 kt: 550 is the least tip speed
    a.des_kts_acf[0] = 500.0f;
    a.des_kts_prp[0] = 400.0f;
    APPLICATION_update();
    EXPECT_FLOAT_EQ(a.des_kts_prp[0], 550.0f);
    a.des_kts_acf[0] = 100.0f;
    a.des_kts_prp[0] = 100.0f;
    APPLICATION_update();
    EXPECT_FLOAT_EQ(a.des_kts_prp[0], 400.0f);
    // a helicopter of one engine has two thrust points: the second column
    // has no engine type and no fuel burn
    a.ac_type = 1;
    APPLICATION_update();
    ASSERT_EQ(a.num_thrustpoints, 2);
    a.en_type[1] = 1;
    a.SFC[1] = 0.5f;
    a.Zarm[1] = 20.0f;
    click(column(1) + 6, 665 + 10);
    digit(column(1) - 10, 515, 1, true);
    EXPECT_EQ(a.en_type[1], 1);
    EXPECT_FLOAT_EQ(a.SFC[1], 0.5f);
    digit(column(1), 465, 1, true);  // its position is there
    EXPECT_FLOAT_EQ(a.Zarm[1], 30.0f);
}

TEST_F(PlnParts, RotorRatioAndGearRatioByCraftType)
{
    acft_struct& a = pln[0];
    open(206);
    a.ac_type = 1;
    a.gear_rat = 2.0f;
    a.tail_or_main_omegarat = 5.0f;
    APPLICATION_update();
    EXPECT_FLOAT_EQ(a.tail_or_main_omegarat, 5.0f);
    digit(430, 415, 0, true);  // tens
    EXPECT_FLOAT_EQ(a.tail_or_main_omegarat, 15.0f);
    for (int k = 0; k < 10; ++k) digit(430, 415, 0, true);
    EXPECT_FLOAT_EQ(a.tail_or_main_omegarat, 99.99f);
    digit(430, 565, 0, true);  // no gear ratio for a helicopter
    EXPECT_FLOAT_EQ(a.gear_rat, 2.0f);
    a.ac_type = 0;
    APPLICATION_update();
    EXPECT_FLOAT_EQ(a.tail_or_main_omegarat, 1.0f);
    digit(430, 565, 0, true);
    EXPECT_FLOAT_EQ(a.gear_rat, 12.0f);
    a.ac_type = 2;
    a.tail_or_main_omegarat = 5.0f;
    APPLICATION_update();
    EXPECT_FLOAT_EQ(a.tail_or_main_omegarat, 1.0f);
    a.ac_type = 0;
}

// ---------------------------------------------------------------- wings

TEST_F(PlnParts, ElementCountsStopAtTheScreensLeast)
{
    acft_struct& a = pln[0];
    struct els_case {
        int screen, part, start, least;
    };
    for (els_case c : {els_case{210, 9, 5, 4}, {214, 17, 3, 2}}) {
        a.part_eq[c.part] = 1;
        a.els[c.part] = c.start;
        open(c.screen);
        for (int k = 0; k < 3; ++k) digit(110, 339, 1, false);
        EXPECT_EQ(a.els[c.part], c.least) << c.screen;
    }
}

TEST_F(PlnParts, FlapAndAileronsExcludeEachOther)
{
    acft_struct& a = pln[0];
    a.part_eq[9] = 1;
    a.els[9] = 4;
    a.flap[9][1] = 0;
    a.ail1[9][1] = 1;
    a.ail2[9][1] = 0;
    a.slat[9][1] = 1;
    open(210);
    const float x = 110 + 50 + 16;
    click(x, 252 + 4);
    EXPECT_EQ(a.flap[9][1], 1);
    EXPECT_EQ(a.ail1[9][1], 0);
    click(x, 192 + 4);
    EXPECT_EQ(a.ail2[9][1], 1);
    EXPECT_EQ(a.flap[9][1], 0);
    EXPECT_EQ(a.slat[9][1], 1);  // the others combine freely
    click(x, 172 + 4);
    EXPECT_EQ(a.splr[9][1], 1);
    EXPECT_EQ(a.ail2[9][1], 1);
}

TEST_F(PlnParts, PylonEnteredRelativeToTheFirstEngine)
{
    acft_struct& a = pln[0];
    a.Xarm[0] = 10.0f;
    a.Xarm[20] = 11.0f;  // shown as 1.00
    open(217);
    digit(500, 470 - 297, 2, false);  // ones down: 0.00
    EXPECT_FLOAT_EQ(a.Xarm[20], 10.0f);
    // the pylon check boxes, one per thrust point (a pylon of no length
    // counts as none)
    a.semilen_SEG[20] = 3.0f;
    a.part_eq[20] = 0;
    click(170, 50 + 4);
    EXPECT_EQ(a.part_eq[20], 1);
}

TEST_F(PlnParts, AMissingPartShowsItsPlanFormOnly)
{
    acft_struct& a = pln[0];
    // a wing of no length is none
    a.part_eq[11] = 0;
    a.els[11] = 6;
    a.semilen_SEG[11] = 0.0f;
    a.Croot[11] = 5.0f;
    a.anginc[11][0] = 0.0f;
    open(211);
    ASSERT_EQ(a.part_eq[11], 0);
    digit(120, 470, 2, true);
    EXPECT_FLOAT_EQ(a.Croot[11], 6.0f);
    digit(110, 339, 1, false);
    EXPECT_EQ(a.els[11], 6);
    digit(110, 290, 1, true);
    EXPECT_EQ(a.anginc[11][0], 0.0f);
    // no airfoil row on 301 either: its variable-sweep box takes no click
    a.part_eq[9] = 1;
    a.varsweepEQ[9] = a.varsweepEQ[11] = 0;
    a.vardihedEQ[9] = 1;
    open(301);
    const float row0 = mnw.win_dy - 106.0f, row1 = row0 - 73.0f;
    click(785, row1 + 25 + 4);
    EXPECT_EQ(a.varsweepEQ[11], 0);
    click(785, row0 + 25 + 4);
    EXPECT_EQ(a.varsweepEQ[9], 1);
    EXPECT_EQ(a.vardihedEQ[9], 0);  // sweep or dihedral, not both
    click(785, row0 + 4);
    EXPECT_EQ(a.vardihedEQ[9], 1);
    EXPECT_EQ(a.varsweepEQ[9], 0);
}

// ---------------------------------------------------------------- flaps

TEST_F(PlnParts, FlapTypePresetsApplyOnlyAtThePick)
{
    acft_struct& a = pln[0];
    a.flap_type = 1;
    open(232);
    click(450, 615 + 10);
    ASSERT_EQ(a.flap_type, 2);
    EXPECT_FLOAT_EQ(a.flap_cl, 1.45f);
    EXPECT_FLOAT_EQ(a.flap_cd, 0.06f);
    EXPECT_FLOAT_EQ(a.flap_cm, -0.42f);
    digit(600, 565, 1, true);  // a tenth more lift, kept
    for (int k = 0; k < 5; ++k) APPLICATION_update();
    EXPECT_NEAR(a.flap_cl, 1.55f, 1e-5f);
}

TEST_F(PlnParts, DetentsRiseFromTheOneBefore)
{
    acft_struct& a = pln[0];
    a.flap_detents = 3;
    const float dn[7] = {-25, 10, 20, 25, 50, 60, 70};
    std::memcpy(a.flap_dn, dn, sizeof dn);
    open(232);
    // four fields, at 340, 385, 430 and 475; not the fifth
    for (int k = 1; k <= 4; ++k) digit(340 + 45.0f * float(k), 365, 2, true);
    EXPECT_NEAR(a.flap_dn[1], 10.1f, 1e-4f);
    EXPECT_NEAR(a.flap_dn[2], 20.1f, 1e-4f);
    EXPECT_NEAR(a.flap_dn[3], 25.1f, 1e-4f);
    EXPECT_EQ(a.flap_dn[4], 50.0f);
    // a detent cannot go to or below the one before
    digit(475, 365, 0, false);
    EXPECT_NEAR(a.flap_dn[3], 21.1f, 1e-4f);
    digit(430, 365, 0, false);
    EXPECT_NEAR(a.flap_dn[2], 11.1f, 1e-4f);
    EXPECT_NEAR(a.flap_dn[3], 21.1f, 1e-4f);
    // raising one lifts the floor of the next
    for (int k = 0; k < 2; ++k) digit(430, 365, 0, true);
    EXPECT_NEAR(a.flap_dn[2], 31.1f, 1e-4f);
    EXPECT_NEAR(a.flap_dn[3], 32.1f, 1e-4f);
    // the first goes down to -30
    digit(340, 365, 0, false);
    EXPECT_EQ(a.flap_dn[0], -30.0f);
    // an out-of-range count reads no further than the seven detents
    a.flap_detents = 40;
    APPLICATION_update();
}

TEST_F(PlnParts, BlownFlapSpeedFromTheFlappedSpan)
{
    acft_struct& a = pln[0];
    for (int p = 8; p <= 19; ++p)
        for (int j = 0; j < 10; ++j) a.flap[p][j] = a.ail1[p][j] = a.ail2[p][j] = a.elev[p][j] = a.rudd[p][j] = 0;
    a.part_eq[9] = 1;
    a.els[9] = 4;
    a.semilen_SEG[9] = 20.0f;
    a.flap[9][0] = a.flap[9][1] = 1;
    a.tmax = 1000.0f;
    a.num_engines = 1;
    a.blow_all_controls = 0;
    a.blown_flap_throt_red = 0.1f;
    open(232);
    APPLICATION_update();  // the left wing mirrored at the end of the first frame
    // both wings (8 mirrors 9): four 5 ft elements, 6.096 m
    const double span = 4 * 5.0 * 0.3048, area = 0.05 * span * span;
    const double thrust = 1000.0 * 4.4482216 * 0.1;
    const double kts = std::sqrt(thrust / (1.225 * area)) * 3600.0 / 1852.0;
    EXPECT_NEAR(a.blown_flap_add_speed, kts, 0.01 * kts);
    // no bleed, or nothing blown: 0
    a.blown_flap_throt_red = 0.0f;
    APPLICATION_update();
    EXPECT_EQ(a.blown_flap_add_speed, 0.0f);
    a.blown_flap_throt_red = 0.5f;
    a.flap[9][0] = a.flap[9][1] = 0;
    a.flap[8][0] = a.flap[8][1] = 0;
    APPLICATION_update();
    EXPECT_EQ(a.blown_flap_add_speed, 0.0f);
    // ailerons count with all controls blown
    a.ail1[9][3] = a.ail1[8][3] = 1;
    APPLICATION_update();
    EXPECT_EQ(a.blown_flap_add_speed, 0.0f);
    a.blow_all_controls = 1;
    APPLICATION_update();
    EXPECT_GT(a.blown_flap_add_speed, 0.0f);
}

// ---------------------------------------------------------------- bodies

namespace {

// A round-ish fuselage of part p: station s at z = 2 s, half-width 1,
// height from -1 to +1.5 on the centre line.
void simple_body(int p, int S, int P)
{
    acft_struct& a = pln[0];
    a.part_eq[p] = 1;
    a.body_r[p] = 4.0f;
    for (int s = 0; s < 20; ++s)
        for (int r = 0; r < 18; ++r) a.body_X[p][s][r] = a.body_Y[p][s][r] = a.body_Z[p][s][r] = 0.0f;
    for (int s = 0; s < S; ++s)
        for (int r = 0; r < P / 2; ++r) {
            const float t = 3.14159265f * float(r) / float(P / 2 - 1);
            a.body_X[p][s][r] = r == 0 || r == P / 2 - 1 ? 0.0f : std::sin(t);
            a.body_Y[p][s][r] = r == 0 ? 1.5f : std::cos(t) * (r == P / 2 - 1 ? 1.0f : 1.2f);
            a.body_Z[p][s][r] = 2.0f * float(s);
            a.body_X[p][s][P - 1 - r] = -a.body_X[p][s][r];
            a.body_Y[p][s][P - 1 - r] = a.body_Y[p][s][r];
            a.body_Z[p][s][P - 1 - r] = a.body_Z[p][s][r];
        }
}

void expect_mirrored(int p, int S, int P)
{
    const acft_struct& a = pln[0];
    for (int s = 0; s < S; ++s)
        for (int r = 0; r < P; ++r) {
            EXPECT_EQ(a.body_X[p][s][P - 1 - r], -a.body_X[p][s][r]) << s << " " << r;
            EXPECT_EQ(a.body_Y[p][s][P - 1 - r], a.body_Y[p][s][r]) << s << " " << r;
            EXPECT_EQ(a.body_Z[p][s][P - 1 - r], a.body_Z[p][s][r]) << s << " " << r;
        }
}

}  // namespace

TEST_F(PlnParts, SectionEditorSwapsCollapsesMovesAndMirrors)
{
    acft_struct& a = pln[0];
    simple_body(36, 12, 18);
    open(220);
    expect_mirrored(36, 12, 18);
    const float k = 69.0f / 4.0f;
    // the top point of station 5 pressed and dragged below the bottom
    const float x0 = 36 + 79 * 5;
    const float top_y = a.body_Y[36][5][0], bottom_y = a.body_Y[36][5][8];
    press(x0 + 5, 240 - 2 + top_y * k);
    EXPECT_EQ(frameforge::r_use[5], 0);
    const float Y = -1.8f;
    move(x0 + 5, 240 - 2 + Y * k);
    EXPECT_NEAR(a.body_Y[36][5][0], bottom_y, 1e-5f);
    EXPECT_NEAR(a.body_Y[36][5][8], Y, 1e-4f);
    EXPECT_GE(a.body_Y[36][5][0], a.body_Y[36][5][8]);
    release();
    APPLICATION_update();
    expect_mirrored(36, 12, 18);
    // a press on the first station collapses it onto the centre line
    press(36 + 40, 240 - 2 + 0.5f * k);
    release();
    APPLICATION_update();
    for (int r = 0; r < 18; ++r) {
        EXPECT_EQ(std::fabs(a.body_X[36][0][r]), 0.0f) << r;
        EXPECT_NEAR(a.body_Y[36][0][r], 0.5f, 1e-4f) << r;
    }
    // a new z moves the section
    const float z_was = a.body_Z[36][5][9];
    digit(x0 + 12, 338, 2, true);
    EXPECT_FLOAT_EQ(a.body_Z[36][5][0], 11.0f);
    EXPECT_FLOAT_EQ(a.body_Z[36][5][9], z_was + 1.0f);
    EXPECT_FLOAT_EQ(a.body_Z[36][4][0], 8.0f);
    // the copy strip's right half gives station 6 the section of 5
    click(x0 + 60, 240 - 73 - 10);
    for (int r = 0; r < 18; ++r) {
        EXPECT_EQ(a.body_Y[36][6][r], a.body_Y[36][5][r]) << r;
        EXPECT_EQ(a.body_Z[36][6][r], 12.0f) << r;
    }
    expect_mirrored(36, 12, 18);
    // a broken grid width is held to 0.1 and draws
    a.body_r[36] = 0.0f;
    APPLICATION_update();
    EXPECT_FLOAT_EQ(a.body_r[36], 0.1f);
}

TEST_F(PlnParts, ModeButtonsReopenTheScreenAndEndTheFrame)
{
    acft_struct& a = pln[0];
    simple_body(36, 12, 18);
    open(220);
    ASSERT_EQ(mnw.win_dx, 1017.0f);
    a.sweepnow[9] = 33.0f;  // the end of a frame resets it
    mnw.mx = 100;
    mnw.my = 585;
    mnw.mouse_clicked = 1;
    APPLICATION_update();
    release();
    EXPECT_EQ(es.edit_CAD[36], 1);
    EXPECT_EQ(mnw.top_win, 220);
    EXPECT_EQ(mnw.win_dx, 1020.0f);
    EXPECT_EQ(mnw.win_dy, 762.0f);
    EXPECT_EQ(a.sweepnow[9], 33.0f);
    APPLICATION_update();
    EXPECT_EQ(a.sweepnow[9], a.sweep1[9]);
    mnw.mx = 108;
    mnw.my = mnw.win_dy - 31;
    mnw.mouse_clicked = 1;
    APPLICATION_update();
    release();
    EXPECT_EQ(es.edit_CAD[36], 0);
    EXPECT_EQ(mnw.win_dx, 1017.0f);
}

TEST_F(PlnParts, DrawingEditorDragsWithinTheBodyAndMirrors)
{
    acft_struct& a = pln[0];
    simple_body(36, 12, 18);
    es.edit_CAD[36] = 1;
    open(220);
    // zmin 0, zmax 22, rmax 1.5: the width decides
    const float scale = pln_body_draw_scale(36, 12, 18);
    EXPECT_FLOAT_EQ(scale, 95.0f / 1.5f > 925.0f / 22.0f ? 925.0f / 22.0f : 95.0f / 1.5f);
    // point 2 of station 5 in the top view
    const float x_was = a.body_X[36][5][2];
    const float px = 48 + a.body_Z[36][5][2] * scale, py = 592 + x_was * scale;
    press(px, py);
    EXPECT_EQ(frameforge::v_sel, 1);
    EXPECT_EQ(frameforge::s_sel, 5);
    EXPECT_EQ(frameforge::r_sel, 2);
    move(980, py + 0.25f * scale);  // far aft: held at the body's end
    EXPECT_FLOAT_EQ(a.body_Z[36][5][2], 22.0f);
    EXPECT_NEAR(a.body_X[36][5][2], x_was + 0.25f, 1e-4f);
    release();
    APPLICATION_update();
    expect_mirrored(36, 12, 18);
    // a centre-line point dragged sideways in the top view keeps x 0
    const float cx = 48 + a.body_Z[36][3][0] * scale;
    press(cx, 592);
    ASSERT_EQ(frameforge::v_sel, 1);
    const int r = frameforge::r_sel;
    EXPECT_TRUE(r == 0 || r == 17) << r;
    move(cx, 592 + 40);
    EXPECT_EQ(a.body_X[36][3][r], 0.0f);
    release();
    APPLICATION_update();
    expect_mirrored(36, 12, 18);
    // the flatten buttons bring a section back into one plane
    a.body_Z[36][4][3] += 0.7f;
    a.body_Z[36][4][14] += 0.7f;
    frameforge::s_sel = 4;
    click(680, mnw.win_dy - 31);
    for (int k = 0; k < 18; ++k) EXPECT_EQ(a.body_Z[36][4][k], a.body_Z[36][4][0]) << k;
    es.edit_CAD[36] = 0;
}

TEST_F(PlnParts, ViewOffsetsAndDegenerateBodies)
{
    EXPECT_EQ(pln_body_view_offset(1, 18), 13);
    EXPECT_EQ(pln_body_view_offset(2, 18), 8);
    EXPECT_EQ(pln_body_view_offset(3, 18), 4);
    EXPECT_EQ(pln_body_view_offset(1, 10), 7);
    EXPECT_EQ(pln_body_view_offset(2, 10), 4);
    EXPECT_EQ(pln_body_view_offset(3, 10), 2);
    const pln_body_shape b = pln_body_of(230);
    EXPECT_EQ(b.part, 47);
    EXPECT_EQ(b.stations, 8);
    EXPECT_EQ(b.points, 10);
    EXPECT_EQ(pln_body_of(603).part, 32);
    acft_struct& a = pln[0];
    // all zero: scale 1; a flat disc: its width; a line: its length
    std::memset(a.body_X[47], 0, sizeof a.body_X[47]);
    std::memset(a.body_Y[47], 0, sizeof a.body_Y[47]);
    std::memset(a.body_Z[47], 0, sizeof a.body_Z[47]);
    EXPECT_EQ(pln_body_draw_scale(47, 8, 10), 1.0f);
    a.body_X[47][2][3] = 2.0f;
    EXPECT_FLOAT_EQ(pln_body_draw_scale(47, 8, 10), 95.0f / 2.0f);
    a.body_X[47][2][3] = 0.0f;
    a.body_Z[47][7][0] = -10.0f;
    EXPECT_FLOAT_EQ(pln_body_draw_scale(47, 8, 10), 925.0f / 10.0f);
    a.body_Z[47][7][0] = 0.0f;
    // both modes of part 47's screen draw an all-zero body
    es.edit_CAD[47] = 1;
    open(230);
    APPLICATION_update();
    es.edit_CAD[47] = 0;
    open(230);
    APPLICATION_update();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(PlnParts, NacelleCopyAndTheMirroredBody)
{
    acft_struct& a = pln[0];
    // "copy nacelle 2" on nacelle 1's screen: its body and its presence
    simple_body(38, 12, 18);
    a.body_r[38] = 3.0f;
    std::memset(a.body_Y[37], 0, sizeof a.body_Y[37]);
    a.part_eq[37] = 0;
    open(221);
    a.part_eq[38] = 1;
    click(420, 549 - 20);
    EXPECT_EQ(a.part_eq[37], 1);
    EXPECT_EQ(a.body_r[37], 3.0f);
    for (int s = 0; s < 12; ++s)
        for (int r = 0; r < 18; ++r) EXPECT_EQ(a.body_Y[37][s][r], a.body_Y[38][s][r]) << s << " " << r;
    // part 45's place, with 46 its mirror image
    a.Xarm[45] = 4.0f;
    a.Yarm[45] = -1.5f;
    a.Zarm[45] = 7.0f;
    open(229);
    digit(692, 469, 2, true);
    EXPECT_FLOAT_EQ(a.Xarm[45], 5.0f);
    EXPECT_FLOAT_EQ(a.Xarm[46], -5.0f);
    EXPECT_FLOAT_EQ(a.Yarm[46], -1.5f);
    EXPECT_FLOAT_EQ(a.Zarm[46], 7.0f);
}
