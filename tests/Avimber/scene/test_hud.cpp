// The flat layer over the scene, the head-up display, the synthetic-vision
// display and the cables, load and refuelling of the scene, under a real
// OpenGL context. The data-output rows, part reports, the request list and
// the text primitives are reached through the linker's --wrap (the
// lines below): each call is recorded and, for the text primitives,
// drawn for real. Lines and polygons are caught in feedback mode, so their
// coordinates and colours are compared with the figures they must have.
//
// Link-time wrap: _Z16plot_atc_optionsi _Z9out_labeliii _Z10in_out_datiii _Z8part_repi
// Link-time wrap: _Z11gray_stringiffPKc _Z10OGL_stringiffPKcfi _Z10OGL_numberifffiiii
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "KQ_GRAPH.h"
#include "KQ_NET.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "SCN_HUD.h"
#include "feedkit.h"
#include "shellkit.h"

namespace {

// One record type serves all seven wrappers, so the meaning of a field depends on what. For
// "label" and "dat", a, b and c are mode, item and row. For "gray", "string" and "number", a is
// the colour and x, y the position. "string" keeps its charset in b and dx in v. "number" keeps
// its digits in b, decimals in c, the value in v and the charset as decimal text in text.
struct call {
    std::string what;  // "atc", "label", "dat", "rep", "gray", "string", "number"
    int a = 0, b = 0, c = 0;
    float x = 0, y = 0, v = 0;
    std::string text;
};
// Shared by the wrappers and the tests. SetUp(), overlay() and hud() empty it, while cool() and
// tows() leave it as it was, so after those two it still holds the records of earlier drawing.
std::vector<call> calls;

// Returns copies in call order, so a result stays usable after the next overlay() or hud() has
// emptied the list.
std::vector<call> of(const std::string& what)
{
    std::vector<call> out;
    for (const call& c : calls)
        if (c.what == what) out.push_back(c);
    return out;
}

// The string drawn with this text, or null.
const call* string_drawn(const std::string& text)
{
    // The first match wins and only "string" records count, so a text drawn through gray_string is
    // not found here. The pointer leads into calls and dies with the next frame captured; tests
    // that draw again must look the string up again.
    for (const call& c : calls)
        if (c.what == "string" && c.text == text) return &c;
    return nullptr;
}

}  // namespace

// The linker's --wrap works on mangled names, so each asm label spells the mangled name behind the
// __wrap_ prefix. The trailing letters encode the parameter types: _Z9out_labeliii is
// out_label(int, int, int). A changed signature therefore needs a new label here and a new name in
// the wrap list, and these functions must stay outside the unnamed namespace to be visible to the
// linker.
void __wrap_plot_atc_options(int click) asm("__wrap__Z16plot_atc_optionsi");
void __wrap_out_label(int mode, int item, int row) asm("__wrap__Z9out_labeliii");
void __wrap_in_out_dat(int mode, int item, int row) asm("__wrap__Z10in_out_datiii");
void __wrap_part_rep(int n) asm("__wrap__Z8part_repi");
void __wrap_gray_string(int color, float x, float y, const char* cs) asm("__wrap__Z11gray_stringiffPKc");
void __wrap_OGL_string(int color, float x, float y, const char* input, float dx, int charset) asm(
    "__wrap__Z10OGL_stringiffPKcfi");
void __wrap_OGL_number(int color, float x, float y, float input, int dig, int dec, int sign, int charset) asm(
    "__wrap__Z10OGL_numberifffiiii");
// Declared without a body: under --wrap the linker binds a __real_ name to the original function.
// Only the text primitives need this, because only they go on to draw.
void __real_gray_string(int color, float x, float y, const char* cs) asm("__real__Z11gray_stringiffPKc");
void __real_OGL_string(int color, float x, float y, const char* input, float dx, int charset) asm(
    "__real__Z10OGL_stringiffPKcfi");
void __real_OGL_number(int color, float x, float y, float input, int dig, int dec, int sign, int charset) asm(
    "__real__Z10OGL_numberifffiiii");

// This wrapper and the next three only record. The originals do not run, so what those would have
// drawn is absent from the feedback lines the tests count.
void __wrap_plot_atc_options(int click) { calls.push_back({"atc", click, 0, 0, 0, 0, 0, ""}); }
void __wrap_out_label(int mode, int item, int row) { calls.push_back({"label", mode, item, row, 0, 0, 0, ""}); }
void __wrap_in_out_dat(int mode, int item, int row) { calls.push_back({"dat", mode, item, row, 0, 0, 0, ""}); }
void __wrap_part_rep(int n) { calls.push_back({"rep", n, 0, 0, 0, 0, 0, ""}); }
void __wrap_gray_string(int color, float x, float y, const char* cs)
{
    calls.push_back({"gray", color, 0, 0, x, y, 0, cs});
    __real_gray_string(color, x, y, cs);
}
// Recording comes before the real drawing, so the list keeps the order in which the scene code
// asked for its texts.
void __wrap_OGL_string(int color, float x, float y, const char* input, float dx, int charset)
{
    calls.push_back({"string", color, charset, 0, x, y, dx, input});
    __real_OGL_string(color, x, y, input, dx, charset);
}
// sign is passed on but not recorded, so no test can tell from the list whether a number was asked
// for with a sign.
void __wrap_OGL_number(int color, float x, float y, float input, int dig, int dec, int sign, int charset)
{
    calls.push_back({"number", color, dig, dec, x, y, input, std::to_string(charset)});
    __real_OGL_number(color, x, y, input, dig, dec, sign, charset);
}

namespace {

constexpr float k_nm = 1852.0f;

// Fixture for all tests below. The drawing code reads and writes global state, so each test starts
// from the neutral frame set here and changes just what it examines.
class Hud : public ::testing::Test {
protected:
    // The window comes first because the GL calls further down need a current context. The
    // structures are cleared before single fields are set; clearing them later would wipe those
    // values.
    void SetUp() override
    {
        NEED_WINDOW(testkit::open_english_shell());
        init_con_constants();
        std::memset(&pln[0], 0, sizeof pln[0]);
        std::memset(&pln[1], 0, sizeof pln[1]);
        // The cast to void* states that the raw clearing is intended and keeps the compiler from
        // warning about a class type. Unlike pln, where two entries are cleared, this covers the
        // whole array.
        std::memset(static_cast<void*>(flt), 0, sizeof flt);
        std::memset(&set, 0, sizeof set);
        std::memset(&msc, 0, sizeof msc);
        std::memset(&env, 0, sizeof env);
        std::memset(&nav, 0, sizeof nav);
        std::memset(&atc, 0, sizeof atc);
        std::memset(&net, 0, sizeof net);
        glEnable(GL_COLOR_MATERIAL);  // as the start-up leaves it
        rgb_gload = 1.0f;
        r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
        mnw.win_x = mnw.win_y = 0.0f;
        mnw.mouse_clicked = 0;
        // Far outside every box the tests click on, so a frame reacts to the mouse only when a
        // test moves it.
        mnw.mx = mnw.my = -100.0f;
        mnw.paused = 0;
        // With the spoken text's timeout at 0 the clock stands well past it, so no spoken text
        // shows unless a test sets a later timeout.
        mnw.elapsed_time = 100.0f;
        mnw.verbal_timeout = 0.0f;
        mnw.mouse_is_joy = mnw.has_joy = mnw.eq_cirrusII_fun = mnw.eq_cirrusII_app = 0;
        mnw.planet = 0;
        mnw.prd = 0.05f;
        mnw.xoff = 0.0f;
        // Zoom 1 with a 90-degree field makes the window scale 512 units times the tangent of the
        // angle, the base of the figures in the display tests: 10 degrees gives 90.28.
        con.zoom_act = 1.0f;
        scn.FOV = 90.0f;
        // A set brake keeps waiting launches waiting, and 30 is above the speed of 2 under which
        // the arresting wire lets go, so neither happens by accident.
        flt[0].parkbrake = 1.0f;
        flt[0].v = 30.0f;
        // Cleared records would leave every cosine at 0, which is no rotation at all. Ones here
        // with the sines at 0 make both aircraft level and heading north.
        flt[0].cosphi = flt[0].costhe = flt[0].cospsi = 1.0f;
        flt[1].cosphi = flt[1].costhe = flt[1].cospsi = 1.0f;
        pln[0].HUD_cntrx = 512.0f;
        pln[0].HUD_cntry = 384.0f;
        calls.clear();
        OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    }
    void TearDown() override { OGL_scissors_end(); }

    // Draws one complete frame and returns what reached feedback. It also runs the state changes
    // tied to drawing, such as launches, checklist steps and replay clicks, so calling it twice is
    // not the same as calling it once.
    static std::vector<feedkit::prim> overlay()
    {
        calls.clear();
        return feedkit::capture([] { update_scene_2d(); });
    }
};

// ================================================================ overlays

TEST_F(Hud, OneTextBlockByPriority)
{
    // Two items far apart, so the item number (3, 20) and the row number (0, 1) cannot be mistaken
    // for each other.
    set.dat_to_cockpit[3] = set.dat_to_cockpit[20] = 1;
    std::strcpy(mnw.verbal_string, "Cleared to land.");
    struct row {
        int menu_up, atc_text;
        float timeout;
        float mx, my;
        int clicked;
        const char* expect;  // atc calls, spoken text (S) or data rows (D)
    };
    const row rows[] = {
        {1, 1, 200.0f, 500.0f, 600.0f, 1, "atc1 atc0"},  // the click inside goes to the list first
        {1, 1, 200.0f, 15.0f, 743.0f, 1, "atc1 atc0"},   // edges included
        {1, 1, 200.0f, 500.0f, 760.0f, 1, "atc0"},       // outside the list
        {1, 0, 0.0f, 500.0f, 600.0f, 0, "atc0"},
        {0, 1, 200.0f, 0.0f, 0.0f, 0, "S"},
        {0, 1, 100.0f, 0.0f, 0.0f, 0, "D"},  // timed out (not in the future)
        {0, 0, 200.0f, 0.0f, 0.0f, 0, "D"},  // spoken text kept off screen
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.expect + std::to_string(r.menu_up) + std::to_string(r.atc_text));
        atc.menu_up = r.menu_up;
        set.atc_text = r.atc_text;
        mnw.verbal_timeout = r.timeout;
        mnw.mx = r.mx;
        mnw.my = r.my;
        mnw.mouse_clicked = r.clicked;
        overlay();
        // Joins the recorded arguments in call order. A click in the list gives "atc1 atc0", the
        // call with the click before the call without it; a swapped order would fail the
        // comparison.
        std::string atcs;
        for (const call& c : of("atc")) atcs += (atcs.empty() ? "atc" : " atc") + std::to_string(c.a);
        const call* spoken = string_drawn("Cleared to land.");
        const auto labels = of("label"), dats = of("dat");
        // The first letter of expect picks the branch: the list, the spoken text, or else the data
        // rows. Each branch also checks that the other two blocks are absent.
        if (r.expect[0] == 'a') {
            EXPECT_EQ(atcs, r.expect);
            EXPECT_EQ(spoken, nullptr);
            EXPECT_TRUE(labels.empty() && dats.empty());
        } else if (r.expect[0] == 'S') {
            EXPECT_TRUE(atcs.empty());
            ASSERT_NE(spoken, nullptr);
            EXPECT_EQ(spoken->a, 66);
            EXPECT_EQ(spoken->x, 25.0f);
            EXPECT_EQ(spoken->y, 728.0f);
            EXPECT_EQ(spoken->v, 974.0f);
            EXPECT_EQ(spoken->b, 104);
            EXPECT_TRUE(labels.empty() && dats.empty());
        } else {
            EXPECT_TRUE(atcs.empty());
            EXPECT_EQ(spoken, nullptr);
            // one row per selected item, in item order, counted from 0
            ASSERT_EQ(labels.size(), 2u);
            ASSERT_EQ(dats.size(), 2u);
            EXPECT_EQ(labels[0].a, 4);
            EXPECT_EQ(labels[0].b, 3);
            EXPECT_EQ(labels[0].c, 0);
            EXPECT_EQ(dats[1].a, 4);
            EXPECT_EQ(dats[1].b, 20);
            EXPECT_EQ(dats[1].c, 1);
        }
    }
}

// All six prompts share one position, so the order of the calls decides which one ends on top. The
// fixture's set brake matters here: released, it would turn the ready flags into launches.
TEST_F(Hud, PromptsAllDrawnInOrderWithTheDropOnTopThenThePause)
{
    set.cat_ready = set.tow_ready = set.tow_on = set.winch_ready = set.winch_on = set.drop_ready = 1;
    mnw.paused = 1;
    overlay();
    const auto g = of("gray");
    const char* expect[] = {"    Release brakes to launch.   ", "   Release brakes to take off.  ",
                            " Space bar to release tow-rope. ", "    Release brakes for winch.   ",
                            "   Space bar to release winch.  ", "       Space bar to drop.       "};
    // Six prompts plus the pause text, which comes last and stands lower, at 570 instead of 700.
    ASSERT_EQ(g.size(), 7u);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(g[k].text, expect[k]);
        EXPECT_EQ(g[k].a, 54);
        EXPECT_EQ(g[k].x, 512.0f);
        EXPECT_EQ(g[k].y, 700.0f);
    }
    EXPECT_EQ(g[6].text, "             PAUSED             ");
    EXPECT_EQ(g[6].a, 85);
    EXPECT_EQ(g[6].x, 512.0f);
    EXPECT_EQ(g[6].y, 570.0f);
    // one flag alone draws its prompt alone
    set.cat_ready = set.tow_ready = set.tow_on = set.winch_ready = set.winch_on = 0;
    mnw.paused = 0;
    overlay();
    ASSERT_EQ(of("gray").size(), 1u);
    EXPECT_EQ(of("gray")[0].text, expect[5]);
}

TEST_F(Hud, ChecklistStaysOnItsLinesAndSpeaksEachStep)
{
    msc.chk_act = msc.chk_vis = 1;
    msc.chk_num = 3;
    std::strcpy(msc.chk_line[0], "Fuel ON");
    std::strcpy(msc.chk_line[1], "Mixture RICH");
    std::strcpy(msc.chk_line[2], "Flaps UP");
    std::strcpy(msc.chk_line[3], "never shown");
    // the arrows' boxes: x + 8 .. x + 18 back, x + 19 .. x + 29 on, y + h - 12 .. y + h - 2
    const float down_x = 213.0f, up_x = 224.0f, arrow_y = 613.0f;
    // The steps run as one sequence, each starting from the cursor the last one left. The window
    // has x = 200 and y + h = 620, which puts the arrow boxes at 208..218 and 219..229 across and
    // 608..618 up; 213, 224 and 613 are their middles.
    struct step { float x; int cur; const char* spoken; };
    const step steps[] = {
        {down_x, 0, "Fuel ON"},  {up_x, 1, "Mixture RICH"}, {up_x, 2, "Flaps UP"},
        {up_x, 2, "Flaps UP"},   {down_x, 1, "Mixture RICH"},
    };
    msc.chk_cur = 0;
    for (const step& s : steps) {
        SCOPED_TRACE(s.cur);
        mnw.mx = s.x;
        mnw.my = arrow_y;
        mnw.mouse_clicked = 1;
        // A marker that no checklist line contains. It shows that a click at either end, where the
        // cursor cannot move, still speaks the line again.
        std::strcpy(mnw.verbal_string, "-");
        overlay();
        EXPECT_EQ(msc.chk_cur, s.cur);
        EXPECT_STREQ(mnw.verbal_string, s.spoken);
    }
    // the line shown is the current one, at (x + 10, y + h - 25)
    mnw.mouse_clicked = 0;
    overlay();
    const call* shown = string_drawn("Mixture RICH");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->x, 210.0f);
    EXPECT_EQ(shown->y, 595.0f);
    ASSERT_NE(string_drawn("< >"), nullptr);

    // an empty list keeps line 0; a cursor left past the table comes back
    msc.chk_num = 0;
    msc.chk_cur = 250;
    mnw.mx = up_x;
    mnw.mouse_clicked = 1;
    overlay();
    EXPECT_EQ(msc.chk_cur, 0);
    // The count now claims more lines than the table holds, so the bound that must take hold is
    // MSC_CHK_DIM, not chk_num. The second frame shows that the cursor stays on the last line once
    // it is there.
    msc.chk_num = 1000;
    msc.chk_cur = 198;
    overlay();
    EXPECT_EQ(msc.chk_cur, MSC_CHK_DIM - 1);
    overlay();
    EXPECT_EQ(msc.chk_cur, MSC_CHK_DIM - 1);
}

// The limit is strict: 0.5 still holds the launches and 0.49 lets them go. One release starts the
// catapult, tow and winch together.
TEST_F(Hud, BrakeReleaseStartsTheWaitingLaunchesInTheSameFrame)
{
    struct row { float brake; bool go; };
    for (const row r : {row{1.0f, false}, row{0.5f, false}, row{0.49f, true}, row{0.0f, true}}) {
        SCOPED_TRACE(r.brake);
        // Every flag is set again for each row, because a row that launches clears the ready flags
        // and sets the running ones.
        set.cat_ready = set.tow_ready = set.winch_ready = 1;
        set.cat_launch = set.tow_on = set.winch_on = 0;
        // A time the clock never shows here. It stays -1 if nothing starts and becomes the elapsed
        // time, 321.5, when the catapult fires.
        set.cat_time = -1.0f;
        flt[0].parkbrake = r.brake;
        mnw.elapsed_time = 321.5f;
        overlay();
        EXPECT_EQ(set.cat_launch, r.go ? 1 : 0);
        EXPECT_EQ(set.cat_ready, r.go ? 0 : 1);
        EXPECT_EQ(set.cat_time, r.go ? 321.5f : -1.0f);
        EXPECT_EQ(set.tow_on, r.go ? 1 : 0);
        EXPECT_EQ(set.tow_ready, r.go ? 0 : 1);
        EXPECT_EQ(set.winch_on, r.go ? 1 : 0);
        EXPECT_EQ(set.winch_ready, r.go ? 0 : 1);
    }
}

// The wire stays while the speed is at least 2 and the sideslip is at most 90 degrees to either
// side; both limits themselves still hold it.
TEST_F(Hud, ArrestingWireLetsGoWhenStoppedOrSideways)
{
    struct row { float v, beta; int kept; };
    const row rows[] = {{1.99f, 0.0f, 0}, {2.0f, 0.0f, 1}, {40.0f, 90.0f, 1},
                        {40.0f, 90.5f, 0}, {40.0f, -91.0f, 0}, {40.0f, -89.0f, 1}};
    for (const row& r : rows) {
        // Folds both inputs into one number that differs for each row: 40 with -91 reads 39909,
        // and 40 with 90.5 reads 40090.5.
        SCOPED_TRACE(r.v * 1000 + r.beta);
        set.hook_caught = 1;
        flt[0].v = r.v;
        flt[0].Beta = r.beta;
        overlay();
        EXPECT_EQ(set.hook_caught, r.kept);
    }
}

// The cross stands 100 units per unit of yoke from the display centre: roll 0.5 gives 50 to the
// right, and pitch -0.25 gives 25 up because the sign is turned. The 3 taken off each way shifts
// the "+" glyph onto the point.
TEST_F(Hud, YokeCrossOnlyWhenNothingElseFlies)
{
    mnw.YK_roll = 0.5f;
    mnw.YK_ptch = -0.25f;
    struct row { const char* what; int32_t* flag; bool cross; };
    // Each row raises a single flag, so it shows that this flag alone hides the cross. The null
    // row is the plain case with no device, and slot 5 shows that not every network slot counts.
    const row rows[] = {
        {"keyboard", nullptr, true},           {"joystick", &mnw.has_joy, false},
        {"mouse", &mnw.mouse_is_joy, false},  {"console fun", &mnw.eq_cirrusII_fun, false},
        {"console app", &mnw.eq_cirrusII_app, false}, {"slot 6", &net.use_ip[6], false},
        {"slot 9", &net.use_ip[9], false},    {"slot 5", &net.use_ip[5], true},
        {"raw joystick", &net.getting_rawjoy, false}, {"autostab", &net.getting_astab, false},
        {"flight controls", &net.getting_flightcon, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        if (r.flag) *r.flag = 1;
        // Raised before each frame to see the overlay put it back to 0, whether or not the cross
        // is drawn.
        plot_init_lights = 1;
        overlay();
        const call* plus = string_drawn("+");
        if (r.cross) {
            ASSERT_NE(plus, nullptr);
            EXPECT_EQ(plus->a, 61);
            EXPECT_EQ(plus->x, 512.0f + 50.0f - 3.0f);
            EXPECT_EQ(plus->y, 384.0f + 25.0f - 3.0f);
        } else {
            EXPECT_EQ(plus, nullptr);
        }
        EXPECT_EQ(plot_init_lights, 0);
        // Without this the flag would stay up and hide the cross in the later rows that expect it.
        if (r.flag) *r.flag = 0;
    }
}

TEST_F(Hud, MouseAsJoystickBoxAroundTheHudCentre)
{
    mnw.mouse_is_joy = 1;
    const auto lines = feedkit::lines_of(overlay());
    // a white 200 x 200 outline (4 sides) edged outside in black, a unit
    // beyond it, and the two white 6-unit strokes of the cross: white at
    // full strength so that the box shows over a light sky as over the ground
    struct bounds { float xmin = 1e9f, xmax = -1e9f, ymin = 1e9f, ymax = -1e9f; int n = 0; };
    bounds white, black;
    int strokes = 0;
    for (const auto& l : lines) {
        const bool is_white = feedkit::is_colour(l.v[0], 61);
        const bool is_black = feedkit::is_colour(l.v[0], 65);
        // Stops at any third colour, since the next line counts everything that is not white as
        // black.
        ASSERT_TRUE(is_white || is_black) << "a line of another colour";
        bounds& b = is_white ? white : black;
        ++b.n;
        for (const auto& v : l.v) {
            b.xmin = std::min(b.xmin, v.x);
            b.xmax = std::max(b.xmax, v.x);
            b.ymin = std::min(b.ymin, v.y);
            b.ymax = std::max(b.ymax, v.y);
            if (is_white) EXPECT_NEAR(v.a, 1.0f, 0.01f);
            else EXPECT_GE(v.a, 0.5f);
        }
        const float len = std::hypot(l.v[1].x - l.v[0].x, l.v[1].y - l.v[0].y);
        // The cross strokes are told from the sides by length, 6 against 200. They lie inside the
        // box and so leave its bounds untouched.
        if (is_white && std::fabs(len - 6.0f) < 0.01f) ++strokes;
    }
    EXPECT_EQ(white.n, 6);
    EXPECT_EQ(black.n, 4);
    EXPECT_EQ(strokes, 2);
    // Line vertices arrive half a unit up and to the right of the asked position, so a box of 100
    // either side of 512 reads 412.5 to 612.5. The black edge, one unit further out, reads 411.5
    // to 613.5.
    EXPECT_NEAR(white.xmin, 412.5f, 0.01f);
    EXPECT_NEAR(white.xmax, 612.5f, 0.01f);
    EXPECT_NEAR(white.ymin, 284.5f, 0.01f);
    EXPECT_NEAR(white.ymax, 484.5f, 0.01f);
    EXPECT_NEAR(black.xmin, 411.5f, 0.01f);
    EXPECT_NEAR(black.xmax, 613.5f, 0.01f);
    EXPECT_NEAR(black.ymin, 283.5f, 0.01f);
    EXPECT_NEAR(black.ymax, 485.5f, 0.01f);
}

TEST_F(Hud, TextWindowAndChatEntry)
{
    msc.txt_act = msc.txt_vis = 1;
    std::memset(msc.txt_body, 'a', sizeof msc.txt_body);  // no terminator from the loader
    net.typing_message = 1;
    // Filled to the last byte, so the overlay has to bound the text itself; reading on to a
    // terminator would run past the array.
    std::memset(net.str_mess_snd, 'b', sizeof net.str_mess_snd);
    overlay();
    const call* body = nullptr;
    const call* chat = nullptr;
    // The window text is known by its first letter and the chat field by its position, because the
    // text drawn in the field is not fixed by this test. The pointers hold until the overlay()
    // further down.
    for (const call& c : calls) {
        if (c.what == "string" && !c.text.empty() && c.text[0] == 'a') body = &c;
        if (c.what == "string" && c.x == 62.0f && c.y == 584.0f) chat = &c;
    }
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->text.size(), size_t(MSC_TXT_LEN - 1));
    EXPECT_EQ(body->x, 15.0f);
    EXPECT_EQ(body->y, 735.0f);
    EXPECT_EQ(body->v, 994.0f);
    // the field shows the typed text, within the message's 150 bytes
    ASSERT_NE(chat, nullptr);
    EXPECT_LT(chat->text.size(), size_t(NET_MESS_LEN));
    EXPECT_EQ(chat->a, 66);
    // Checks the buffer itself, not just the drawn copy: after the frame it must contain a
    // terminator within its length.
    EXPECT_LT(strnlen(net.str_mess_snd, NET_MESS_LEN), size_t(NET_MESS_LEN));
    // a text window loaded but hidden draws nothing, nor the entry when not typing
    msc.txt_vis = 0;
    net.typing_message = 0;
    overlay();
    // The "+" is the yoke cross, which the fixture's state leaves switched on; any other string
    // would come from one of the two hidden windows.
    for (const call& c : of("string")) EXPECT_EQ(c.text, "+");
}

// The switches are read by index and the reports come in rising order, so 0 and 2 are reported and
// 1 is skipped.
TEST_F(Hud, PartReportsBySwitch)
{
    set.dat_part_rep[0] = set.dat_part_rep[2] = 1;
    overlay();
    const auto r = of("rep");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].a, 0);
    EXPECT_EQ(r[1].a, 2);
}

TEST_F(Hud, ReplayBarClockButtonsAndStates)
{
    // State 5 is pause, which is why the button in the middle, around x 512, is the bright one
    // below.
    set.replay_mode = 5;
    mnw.net_time = 754.25f;  // 12 min 34.25 s
    const auto drawn = overlay();
    const auto nums = of("number");
    ASSERT_EQ(nums.size(), 2u);
    EXPECT_EQ(nums[0].v, 12.0f);
    EXPECT_EQ(nums[0].b, 2);
    EXPECT_EQ(nums[0].c, 0);
    EXPECT_EQ(nums[0].x, 497.0f);
    EXPECT_EQ(nums[0].y, 725.0f);
    EXPECT_FLOAT_EQ(nums[1].v, 34.25f);
    EXPECT_EQ(nums[1].b, 4);
    EXPECT_EQ(nums[1].c, 2);
    EXPECT_EQ(nums[1].x, 515.0f);
    ASSERT_NE(string_drawn(":"), nullptr);
    EXPECT_EQ(string_drawn(":")->x, 509.0f);
    EXPECT_EQ(nums[0].a, 67);
    // the pause button (two bars) in the bright colour, the others dim
    int bright = 0, dim = 0;
    for (const auto& l : feedkit::lines_of(drawn)) {
        // The middle of a line tells which button it belongs to, whichever end was sent first.
        const float x = 0.5f * (l.v[0].x + l.v[1].x);
        if (feedkit::is_colour(l.v[0], 66)) {
            ++bright;
            EXPECT_NEAR(x, 512.0f, 6.0f);
        } else if (feedkit::is_colour(l.v[0], 68)) {
            ++dim;
        }
    }
    EXPECT_EQ(bright, 2 * 4);  // two outline boxes of four sides
    EXPECT_GT(dim, 30);
    // clicks within 10 units, edges included, set the state
    struct row { float x, y; int state; };
    // The buttons are centred at height 740 and reach 10 units, so 730 and 750 still hit. The last
    // two rows miss, one at 751 and one left of the bar, and expect the 7 left by the row above;
    // the order of the rows therefore matters.
    const row rows[] = {{428, 740, 1}, {596 + 10, 740 - 10, 9}, {553, 750, 7}, {512, 751, 7}, {300, 740, 7}};
    for (const row& r : rows) {
        mnw.mx = r.x;
        mnw.my = r.y;
        mnw.mouse_clicked = 1;
        overlay();
        EXPECT_EQ(set.replay_mode, r.state) << r.x << " " << r.y;
    }
    // live flight shows no bar
    set.replay_mode = 0;
    mnw.mouse_clicked = 0;
    overlay();
    EXPECT_TRUE(of("number").empty());
}

// ================================================================ head-up display

TEST_F(Hud, PixelOffsetTable)
{
    struct row { float angle; int hits; float fov, zoom, xoff, expect; };
    // The window form gives 512 times the tangent, times 90 / FOV, times the zoom; xoff widens the
    // 512, so 128 gives 640 x tan 10 = 112.849. Angles are held within 89 degrees: 95 gives 512 x
    // tan 89 = 29332. The form with hits set is 91 x tan 10 = 16.0458 whatever the field, zoom and
    // offset.
    const row rows[] = {
        {10, 0, 90, 1, 0, 90.2795f},   {-10, 0, 90, 1, 0, -90.2795f}, {95, 0, 90, 1, 0, 29332.46f},
        {-200, 0, 90, 1, 0, -29332.46f}, {10, 1, 90, 1, 0, 16.0458f},   {10, 1, 60, 3, 64, 16.0458f},
        {10, 0, 60, 1, 0, 135.419f},   {10, 0, 90, 2, 0, 180.559f},   {10, 0, 90, 1, 128, 112.849f},
        {0, 0, 90, 1, 0, 0.0f},
    };
    for (const row& r : rows) {
        scn.FOV = r.fov;
        con.zoom_act = r.zoom;
        mnw.xoff = r.xoff;
        // The relative part gives room to the steep tangent near 89 degrees: about 0.3 at 29332,
        // against 0.01 near zero.
        EXPECT_NEAR(HUD_pix_offset(r.angle, r.hits), r.expect, 0.01f + 1e-5f * std::fabs(r.expect))
            << r.angle << " " << r.hits << " " << r.fov;
    }
}

// The HUD box of the window views: 200..824 by 50..718, centre (512, 384).
constexpr float kx1 = 200, ky1 = 50, kx2 = 824, ky2 = 718, kcx = 512, kcy = 384;

// Empties the call list, draws the display once and returns its primitives. Pointers from
// string_drawn() taken before this call must not be used after it.
std::vector<feedkit::prim> hud(int hits = 0)
{
    calls.clear();
    return feedkit::capture([hits] { plot_nrml_hud(kx1, ky1, kx2, ky2, hits); });
}

// Lines at height y (design units) within tol, by their x extent.
std::vector<std::pair<float, float>> lines_at_y(const std::vector<feedkit::prim>& ps, float y, float tol = 0.05f)
{
    std::vector<std::pair<float, float>> out;
    for (const auto& l : feedkit::lines_of(ps)) {
        // Takes off the half unit the line primitive adds, so callers can compare with the plain
        // design coordinates.
        const float y0 = l.v[0].y - 0.5f, y1 = l.v[1].y - 0.5f;
        // Both ends must lie at the height, which leaves out slanted lines that merely cross it.
        if (std::fabs(y0 - y) > tol || std::fabs(y1 - y) > tol) continue;
        out.emplace_back(std::min(l.v[0].x, l.v[1].x) - 0.5f, std::max(l.v[0].x, l.v[1].x) - 0.5f);
    }
    // Sorted by left end, so the dashes of a rung can be indexed from left to right whatever order
    // they were drawn in.
    std::sort(out.begin(), out.end());
    return out;
}

// Checks the ladder level, then pitched, then rolled. A rung for angle a lies 512 x tan a from the
// horizon, and len is 30 here, giving a horizon of 120 to either side.
TEST_F(Hud, LadderRungsWidthsDashesAndConformalHeights)
{
    set.HUD_brightness = 1.0f;
    const float t10 = 90.2795f;  // tan 10 degrees x 512
    const auto ps = hud();
    // horizon 4 len either side; 5 degrees len / 2; 10 degrees len
    auto horizon = lines_at_y(ps, kcy);
    ASSERT_FALSE(horizon.empty());
    // Other lines may share the height of the horizon, so the test looks for one with the right
    // ends instead of asking for a single line.
    bool found = false;
    for (auto& e : horizon)
        if (std::fabs(e.first - (kcx - 120)) < 0.05f && std::fabs(e.second - (kcx + 120)) < 0.05f) found = true;
    EXPECT_TRUE(found);
    auto five = lines_at_y(ps, kcy + 44.7948f);  // tan 5 x 512
    ASSERT_EQ(five.size(), 1u);
    EXPECT_NEAR(five[0].first, kcx - 15, 0.05f);
    EXPECT_NEAR(five[0].second, kcx + 15, 0.05f);
    auto ten = lines_at_y(ps, kcy + t10);
    ASSERT_EQ(ten.size(), 1u);
    EXPECT_NEAR(ten[0].first, kcx - 30, 0.05f);
    EXPECT_NEAR(ten[0].second, kcx + 30, 0.05f);
    // below the horizon six dashes of 0.2 len centred from -len to len
    auto below = lines_at_y(ps, kcy - t10);
    ASSERT_EQ(below.size(), 6u);
    // The dashes are 6 long with their middles 12 apart, from -30 to +30, so the outer two reach 3
    // beyond the solid rung's ends.
    for (int k = 0; k < 6; ++k) {
        EXPECT_NEAR(below[k].first, kcx - 30 + 12 * k - 3, 0.05f);
        EXPECT_NEAR(below[k].second, kcx - 30 + 12 * k + 3, 0.05f);
    }
    // the rung numbers beside the 10-degree rung
    int tens = 0;
    // The recorded positions are those passed to the call, before the matrix moves them. The
    // heights are therefore measured from the horizon, without kcy, and 3 is added back for the
    // digit's half height.
    for (const call& c : of("number"))
        if (c.v == 10.0f && c.b == 2 && std::fabs(std::fabs(c.y + 3.0f) - t10) < 0.01f) ++tens;
    EXPECT_EQ(tens, 4);  // +10 and -10, each on both sides

    // pitched up 10 degrees: the 10-degree rung crosses the boresight
    flt[0].the = 10.0f;
    auto level = lines_at_y(hud(), kcy);
    bool ten_at_centre = false;
    for (auto& e : level)
        if (std::fabs(e.first - (kcx - 30)) < 0.05f && std::fabs(e.second - (kcx + 30)) < 0.05f) ten_at_centre = true;
    EXPECT_TRUE(ten_at_centre);

    // rolled 90 degrees right: the rung above the horizon stands to the left
    flt[0].the = 0.0f;
    flt[0].phi = 90.0f;
    bool left = false;
    for (const auto& l : feedkit::lines_of(hud())) {
        // the half-unit nudge of the line primitive turns with the frame
        const float x0 = l.v[0].x + 0.5f, x1 = l.v[1].x + 0.5f;
        // After the roll a level rung is upright: both ends share one x, and its length of 60
        // shows in y.
        if (std::fabs(x0 - (kcx - t10)) < 0.05f && std::fabs(x1 - (kcx - t10)) < 0.05f &&
            std::fabs(std::fabs(l.v[1].y - l.v[0].y) - 60.0f) < 0.05f)
            left = true;
    }
    EXPECT_TRUE(left);
}

// The bright colour needs more than 0.5, so 0.5 itself stays dim. The form with hits set uses
// colour 61 even at full brightness.
TEST_F(Hud, ColourByBrightnessAndForm)
{
    struct row { float brightness; int hits; int colour; };
    for (const row r : {row{0.5f, 0, 68}, row{0.51f, 0, 66}, row{0.0f, 0, 68}, row{1.0f, 1, 61}}) {
        set.HUD_brightness = r.brightness;
        hud(r.hits);
        const call* plus = string_drawn("+");
        ASSERT_NE(plus, nullptr);
        EXPECT_EQ(plus->a, r.colour) << r.brightness;
        EXPECT_EQ(plus->b, 106);
        EXPECT_EQ(plus->x, kcx - 3.0f);
        EXPECT_EQ(plus->y, kcy - 3.0f);
    }
}

// Forward is -z in body axes, so -50 there is forward flight. The "o" marks where the aircraft is
// going and the "x" the opposite direction.
TEST_F(Hud, FlightPathMarkersFromTheBodyVelocity)
{
    // descending forward at 50 m/s, 5 m/s down: the marker 5.71 degrees low
    flt[0].vz_acf_axis = -50.0f;
    flt[0].vy_acf_axis = -5.0f;
    hud();
    const call* o = string_drawn("o");
    ASSERT_NE(o, nullptr);
    EXPECT_NEAR(o->x, kcx - 3.0f, 0.01f);
    EXPECT_NEAR(o->y, kcy - 51.2f - 2.0f, 0.05f);  // tan(5.711) x 512 = 51.2
    // no forward speed, sliding sideways: pinned 2 units inside the edges
    flt[0].vz_acf_axis = 0.0f;
    flt[0].vy_acf_axis = 0.0f;
    flt[0].vx_acf_axis = 5.0f;
    hud();
    // Looked up anew because hud() has emptied the list the old pointer led into.
    o = string_drawn("o");
    const call* x = string_drawn("x");
    ASSERT_NE(o, nullptr);
    ASSERT_NE(x, nullptr);
    // With no forward speed the sideslip is 90 degrees and the offset far exceeds the box, so it
    // is held 2 units inside the edge. The 3 centres the glyph: 824 - 2 - 3 = 819, and 200 + 2 - 3
    // = 199 for the "x" on the other side.
    EXPECT_EQ(o->x, kx2 - 2.0f - 3.0f);
    EXPECT_EQ(o->y, kcy - 2.0f);
    EXPECT_EQ(x->x, kx1 + 2.0f - 3.0f);
    // the HITS form has neither marker, nor the heading caret
    hud(1);
    EXPECT_EQ(string_drawn("o"), nullptr);
    EXPECT_EQ(string_drawn("x"), nullptr);
    EXPECT_EQ(string_drawn("^"), nullptr);
    EXPECT_NE(string_drawn("<"), nullptr);
    EXPECT_NE(string_drawn(">"), nullptr);
}

// Each readout is recognised by its position, value and digit count together, since the ladder
// numbers are in the same list.
TEST_F(Hud, ReadoutsAndHeadingOnlyInTheWindowForm)
{
    flt[0].v_ind = 97.0f;
    flt[0].magpsi = 63.0f;
    flt[0].h_ind = 1524.0f;  // 5000 ft: 50 hundreds
    hud();
    bool speed = false, heading = false, alt = false;
    for (const call& c : of("number")) {
        if (c.x == kx1 + 33 && c.y == kcy - 3 && c.v == 97.0f && c.b == 3) speed = true;
        if (c.x == kcx - 9 && c.y == ky2 - 29 && c.v == 63.0f && c.b == 3) heading = true;
        if (c.x == kx2 - 57 && c.y == kcy - 3 && std::fabs(c.v - 50.0f) < 0.01f && c.b == 4) alt = true;
    }
    EXPECT_TRUE(speed && heading && alt);
    hud(1);
    // Only the heading's place is checked: in this form no number may appear there.
    for (const call& c : of("number")) EXPECT_FALSE(c.x == kcx - 9 && c.y == ky2 - 29);
}

TEST_F(Hud, LocalizerAndGlideSlopeBars)
{
    nav.hdef_dot[0] = 2.5f;
    nav.vdef_dot[0] = -1.0f;
    // The localizer bar is recognised by its length of 120 as well as its x, so a short tick at
    // the same place does not count.
    auto vertical_at = [](const std::vector<feedkit::prim>& ps, float x) {
        for (const auto& l : feedkit::lines_of(ps))
            if (std::fabs(l.v[0].x - 0.5f - x) < 0.05f && std::fabs(l.v[1].x - 0.5f - x) < 0.05f &&
                std::fabs(std::fabs(l.v[1].y - l.v[0].y) - 120.0f) < 0.05f)
                return true;
        return false;
    };
    EXPECT_FALSE(vertical_at(hud(), kcx + 30.0f));  // no signal
    nav.rad_type[0] = 4;
    const auto ps = hud();
    EXPECT_TRUE(vertical_at(ps, kcx + 30.0f));  // 2.5 dots x 12
    // A vertical deflection of -1 dot puts the bar 12 units above the centre: 12 units per dot, as
    // for the localizer, with the sign turned.
    auto slope = lines_at_y(ps, kcy + 12.0f);
    bool bar = false;
    for (auto& e : slope)
        if (std::fabs(e.first - (kcx - 60)) < 0.05f && std::fabs(e.second - (kcx + 60)) < 0.05f) bar = true;
    EXPECT_TRUE(bar);
    pln[0].HUD_type = 2;  // the synthetic-vision display has no bars
    EXPECT_FALSE(vertical_at(hud(), kcx + 30.0f));
}

// ================================================================ synthetic vision

// A region of 1000 m cells: 450 x 400 cells centred on the origin.
void flat_region()
{
    mnw.planet = 0;
    // i grows eastward with x, while j grows northward as z falls. The origin is the corner of
    // cell (225, 200), the centre used by the tests below.
    mnw.lox = -225000.0f;
    mnw.hix = 225000.0f;
    mnw.loz = -200000.0f;
    mnw.hiz = 200000.0f;
}

// The window looks ahead within the quadrant of the heading. It takes 10 cells for the radius plus
// 2 of margin ahead and to both sides, and only 2 behind; heading north from (200, 150) gives i
// 188..212 and j 148..162. A quadrant begins at its lower limit, so 45 already looks east, and -10
// counts as 350.
TEST_F(Hud, ViewWindowByHeadingQuadrant)
{
    flat_region();
    struct row { float psi; int i1, j1, i2, j2; float x1, z1, x2, z2; };
    // centre cell (200, 150), point (100, -50), radius 10 km: 12 cells
    const row rows[] = {
        {0, 188, 148, 212, 162, -9900, -10050, 10100, -50},    {44.9f, 188, 148, 212, 162, -9900, -10050, 10100, -50},
        {45, 198, 138, 212, 162, 100, -10050, 10100, 9950},    {134.9f, 198, 138, 212, 162, 100, -10050, 10100, 9950},
        {135, 188, 138, 212, 152, -9900, -50, 10100, 9950},    {225, 188, 138, 202, 162, -9900, -10050, 100, 9950},
        {314.9f, 188, 138, 202, 162, -9900, -10050, 100, 9950}, {315, 188, 148, 212, 162, -9900, -10050, 10100, -50},
        {-10, 188, 148, 212, 162, -9900, -10050, 10100, -50},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.psi);
        int i1, j1, i2, j2;
        float x1, z1, x2, z2;
        get_view_dims(200, 150, 100, -50, &i1, &j1, &i2, &j2, &x1, &z1, &x2, &z2, r.psi, 10000.0f);
        EXPECT_EQ(i1, r.i1);
        EXPECT_EQ(j1, r.j1);
        EXPECT_EQ(i2, r.i2);
        EXPECT_EQ(j2, r.j2);
        EXPECT_EQ(x1, r.x1);
        EXPECT_EQ(z1, r.z1);
        EXPECT_EQ(x2, r.x2);
        EXPECT_EQ(z2, r.z2);
    }
    // at the grid's edges the window stays on the grid
    int i1, j1, i2, j2;
    float x1, z1, x2, z2;
    // Facing east, the lower limits would be -2 and -12 and are held at 0. In the next call the
    // upper ones would be 461 and 411 and are held at 450 and 400, the cell counts.
    get_view_dims(0, 0, 0, 0, &i1, &j1, &i2, &j2, &x1, &z1, &x2, &z2, 90.0f, 10000.0f);
    EXPECT_EQ(i1, 0);
    EXPECT_EQ(j1, 0);
    get_view_dims(449, 399, 0, 0, &i1, &j1, &i2, &j2, &x1, &z1, &x2, &z2, 0.0f, 10000.0f);
    EXPECT_EQ(i2, 450);
    EXPECT_EQ(j2, 400);
}

// One airport with runway 09 (heading 90) from x -750 to 750 at z -15..15
// and a taxiway record beside it.
void one_runway()
{
    // The highest local airport index, not a count: 0 means one airport and -1 none. From there
    // the path leads through local airport 0 to world airport 5, its runway records 10 and 11,
    // their geometry ranges, and the pairs of edge points in geo_runxyz.
    apt_lcl_max = 0;
    apt_lcl_to_wrl[0] = 5;
    apt_lo_ind[5] = 10;
    apt_hi_ind[5] = 11;
    std::strcpy(rwy_numstr[10], "09 ");
    rwy_hdng[10] = 90.0f;
    rwy_geo_ind[10] = 3;
    geo_lo_run[3] = 100;
    geo_hi_run[3] = 101;
    const float lo[2][3] = {{-750, 0, 15}, {-750, 0, -15}}, hi[2][3] = {{750, 0, 15}, {750, 0, -15}};
    std::memcpy(geo_runxyz[100], lo, sizeof lo);
    std::memcpy(geo_runxyz[101], hi, sizeof hi);
    std::strcpy(rwy_numstr[11], "xA ");
    rwy_hdng[11] = 0.0f;
    rwy_geo_ind[11] = 4;
    geo_lo_run[4] = 102;
    geo_hi_run[4] = 103;
    const float t0[2][3] = {{0, 0, 100}, {10, 0, 100}}, t1[2][3] = {{0, 0, 300}, {10, 0, 300}};
    std::memcpy(geo_runxyz[102], t0, sizeof t0);
    std::memcpy(geo_runxyz[103], t1, sizeof t1);
}

// The projection object must live until unproject() has run, because feedback delivers transformed
// coordinates and the same mapping turns them back into metres. range has to reach the geometry
// drawn, or it is clipped away.
std::vector<feedkit::prim> cool(int hits, float range = 100000.0f)
{
    feedkit::world_projection wp(range);
    auto ps = feedkit::capture([hits] { plot_cool_hud(hits); });
    wp.unproject(ps);
    return feedkit::lines_of(ps);
}

TEST_F(Hud, RunwayOutlineAndFifteenGatesPerEnd)
{
    flat_region();
    one_runway();
    mnw.ic_plot = 225;
    mnw.jc_plot = 200;
    con.view_xyz[0] = con.view_xyz[2] = 0.0f;
    con.view_xyz[1] = 500.0f;
    const auto ls = cool(1);
    // Four outline sides, then 3 lines for each of 15 gates at both ends, 94 in all. The checks
    // below index into this order: the outline, the low end's 45 lines, then the far end's.
    ASSERT_EQ(ls.size(), 4u + 2u * 15u * 3u);  // the taxiway record is not drawn
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(feedkit::is_colour(ls[k].v[0], 61));
        EXPECT_NEAR(ls[k].v[0].a, 1.0f, 0.01f);
    }
    // the low end's gates, west of x -750; posts 20 m tall to 1000 m, 2 % beyond
    for (int g = 0; g < 15; ++g) {
        SCOPED_TRACE(g);
        const float d = (0.1f + 0.2f * float(g)) * k_nm;
        // w is half the gate's height and a quarter of its width. The first gate, at 185.2 m, uses
        // the floor of 10: it is 20 m tall and 40 m wide. The last, at 5370.8 m, has w = 53.7. The
        // middle height of 0.05 d follows the approach path.
        const float w = std::max(0.01f * d, 10.0f);
        const auto& post = ls[4 + 3 * g];
        const auto& bar = ls[4 + 3 * g + 2];
        EXPECT_NEAR(post.v[0].x, -750.0f - d, 0.1f);
        EXPECT_NEAR(post.v[0].z, -2.0f * w, 0.1f);
        EXPECT_NEAR(post.v[0].y - post.v[1].y, 2.0f * w, 0.1f);
        EXPECT_NEAR(post.v[0].y, 0.05f * d + w, 0.1f);
        EXPECT_NEAR(bar.v[0].y, 0.05f * d - w, 0.1f);
        EXPECT_NEAR(bar.v[1].z - bar.v[0].z, 4.0f * w, 0.1f);
        EXPECT_TRUE(feedkit::is_colour(post.v[0], 62));
        // The gates fade with distance from the runway end: about 0.48 for the first and 0.017 for
        // the last, reaching zero at 3 nm.
        EXPECT_NEAR(post.v[0].a, 0.5f * (1.0f - d / (3.0f * k_nm)), 0.01f);
    }
    EXPECT_NEAR(ls[4].v[0].x, -750.0f - 185.2f, 0.1f);
    EXPECT_NEAR(ls[4 + 3 * 14].v[0].x, -750.0f - 2.9f * k_nm, 0.2f);
    // the far end's gates east of x 750
    EXPECT_NEAR(ls[4 + 45].v[0].x, 750.0f + 185.2f, 0.1f);
}

// Two different positions matter here: the view point decides on the gates, and the aircraft's own
// position and heading decide whether the runway is drawn at all.
TEST_F(Hud, GatesOnlyWithinSixMilesAndRunwaysOnlyNearTheWindow)
{
    flat_region();
    one_runway();
    mnw.ic_plot = 225;
    mnw.jc_plot = 200;
    con.view_xyz[1] = 500.0f;
    con.view_xyz[0] = -750.0f - 6.0f * k_nm - 0.5f;  // the low end 6 nm away
    EXPECT_EQ(cool(1).size(), 4u);
    con.view_xyz[0] = -750.0f - 6.0f * k_nm + 0.5f;
    // Just the low end comes within the limit; the far end is 1500 m further off, so 45 gate lines
    // are added, not 90.
    EXPECT_EQ(cool(1).size(), 4u + 45u);
    // the aircraft 40 km west heading west: the runway lies behind the window
    flt[0].x = -40000.0f;
    flt[0].psi = 270.0f;
    EXPECT_EQ(cool(1).size(), 0u);
    // window colours by brightness
    flt[0].x = 0.0f;
    con.view_xyz[0] = 0.0f;
    set.HUD_brightness = 0.9f;
    mnw.ic_plot = mnw.jc_plot = 0;  // the terrain window at the grid's corner
    // Collapses all terrain nodes onto one point, so no terrain from another test is left. The
    // outline is then picked by its colour and its full opacity; terrain lines are drawn at half.
    std::memset(planexyz, 0, sizeof planexyz);
    auto ls = cool(0);
    int outline_bright = 0;
    for (const auto& l : ls)
        if (feedkit::is_colour(l.v[0], 66) && l.v[0].a > 0.99f) ++outline_bright;
    EXPECT_EQ(outline_bright, 4);
}

TEST_F(Hud, TerrainWireframeAheadTwoCellsBehindColouredByDistance)
{
    flat_region();
    // No local airport, so all lines in the count are terrain.
    apt_lcl_max = -1;
    for (int i = 0; i < REGN_I_DIM; ++i)
        for (int j = 0; j < REGN_J_DIM; ++j) {
            planexyz[i][j][0] = -225000.0f + 1000.0f * float(i);
            planexyz[i][j][1] = 0.0f;
            planexyz[i][j][2] = 200000.0f - 1000.0f * float(j);
        }
    mnw.ic_plot = 225;
    mnw.jc_plot = 200;
    set.HUD_brightness = 0.2f;  // dim: 69 near, 70 far
    // Each cell contributes two lines: 40 columns x 22 rows x 2 = 1760. The rows are 20 ahead and
    // 2 behind the eye's cell.
    const auto ls = cool(0);
    // 10 nm: 20 cells; heading north: i 205..244, j 198..219
    ASSERT_EQ(ls.size(), size_t(2 * 40 * 22));
    int near = 0, far = 0;
    float zmin = 1e9f, zmax = -1e9f;
    for (const auto& l : ls) {
        EXPECT_NEAR(l.v[0].a, 0.5f, 0.01f);
        if (feedkit::is_colour(l.v[0], 69)) ++near;
        else if (feedkit::is_colour(l.v[0], 70)) ++far;
        for (const auto& v : l.v) {
            zmin = std::min(zmin, v.z);
            zmax = std::max(zmax, v.z);
        }
    }
    EXPECT_EQ(near, 2 * 39 * 22);  // i 206..244 lie within 20 cells, i 205 does not
    EXPECT_EQ(far, 2 * 22);
    EXPECT_NEAR(zmax, 2000.0f, 0.5f);  // two cells behind (south of) the eye's cell
    EXPECT_NEAR(zmin, -20000.0f, 0.5f);

    // windows at the grid's edges read no node outside it (AddressSanitizer)
    struct corner { int ic, jc; float psi; };
    for (const corner c : {corner{0, 0, 200}, corner{450, 400, 45}, corner{450, 0, 100}, corner{0, 400, 300}}) {
        mnw.ic_plot = c.ic;
        mnw.jc_plot = c.jc;
        flt[0].psi = c.psi;
        // The corners lie about 300 km from the origin, beyond the default range of 100 km, so a
        // wider projection is needed to see their lines.
        EXPECT_FALSE(cool(0, 1e6f).empty());
    }
}

// ================================================================ path, cables, load, refuelling

std::vector<feedkit::prim> tows()
{
    // The function under test also moves fuel, so with the aircraft in reach each call of this
    // helper counts as one more time step and not just a look at the scene.
    feedkit::world_projection wp(100000.0f);
    const GLboolean cull = glIsEnabled(GL_CULL_FACE);
    glDisable(GL_CULL_FACE);  // every face of the load box reaches feedback
    auto ps = feedkit::capture([] { plot_path_tow_refuel(); });
    if (cull) glEnable(GL_CULL_FACE);
    wp.unproject(ps);
    return ps;
}

// Record 6 takes out both segments that touch it, 5-6 and 6-7, and the zero times after record 9
// end the first run. The ring's last record is not joined to record 0, which keeps the count at 8.
TEST_F(Hud, FlightPathBreaksAtEmptyRecordsEveryThirdSegmentGrey)
{
    std::memset(&pat, 0, sizeof pat);
    for (int i = 0; i < 10; ++i) {
        pat.snap[i].net_time = 1.0f + float(i);
        pat.snap[i].pln_loc[0] = 100.0f * float(i);
        pat.snap[i].pln_loc[1] = 50.0f;
        pat.snap[i].pln_loc[2] = -10.0f * float(i);
    }
    pat.snap[6].net_time = 0.01f;  // not above 0.01: a break
    pat.snap[PAT_SNAP_DIM - 1].net_time = 5.0f;
    pat.snap[PAT_SNAP_DIM - 2].net_time = 4.0f;
    EXPECT_TRUE(feedkit::lines_of(tows()).empty());  // switched off
    set.show_path = 1;
    const auto ls = feedkit::lines_of(tows());
    ASSERT_EQ(ls.size(), 8u);  // 0-1 .. 4-5, 7-8, 8-9 and the ring's last pair
    const int seg[] = {0, 1, 2, 3, 4, 7, 8};
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(seg[k]);
        // The colour follows the record index and not the number of lines drawn: the seventh line
        // is segment 8, and 8 % 3 = 2 gives 17, although its own position k = 6 is a multiple of
        // 3.
        EXPECT_TRUE(feedkit::is_colour(ls[k].v[0], seg[k] % 3 == 0 ? 21 : 17));
        EXPECT_NEAR(ls[k].v[0].x, 100.0f * float(seg[k]), 0.05f);
        EXPECT_NEAR(ls[k].v[1].x, 100.0f * float(seg[k] + 1), 0.05f);
        EXPECT_NEAR(ls[k].v[1].z, -10.0f * float(seg[k] + 1), 0.05f);
    }
}

// First the tow cable alone, then the sling with its box. Both parts of the sling depend on the
// load's mass, so a mass of 0 removes cable and box together.
TEST_F(Hud, CablesSlingAndLoadBoxVanishWithTheLoad)
{
    set.tow_on = 1;
    const float hook[3] = {1, 2, 3}, anchor[3] = {101, 2, -97};
    std::memcpy(env.tow_hook, hook, sizeof hook);
    std::memcpy(env.tow_anchor, anchor, sizeof anchor);
    auto ps = tows();
    auto ls = feedkit::lines_of(ps);
    ASSERT_EQ(ls.size(), 1u);
    EXPECT_TRUE(feedkit::is_colour(ls[0].v[0], 24));
    EXPECT_NEAR(ls[0].v[1].z, -97.0f, 0.05f);

    set.tow_on = 0;
    pln[0].jett_is_slung = 1;
    flt[0].m_jettison = 500.0f;
    flt[0].jett_size = 2.0f;
    const float lh[3] = {0, 10, 0}, lp[3] = {5, -20, 7};
    std::memcpy(env.load_hook, lh, sizeof lh);
    std::memcpy(env.load_pos, lp, sizeof lp);
    ps = tows();
    ls = feedkit::lines_of(ps);
    ASSERT_EQ(ls.size(), 1u);
    EXPECT_NEAR(ls[0].v[1].y, -20.0f, 0.05f);
    int quads = 0;
    for (const auto& p : ps) {
        // Skips the sling cable; primitives of three or more vertices belong to the box.
        if (p.kind < 3) continue;
        ++quads;
        for (const auto& v : p.v) {
            // A size of 2 puts each corner 1 m from the load's centre along every axis.
            EXPECT_NEAR(std::fabs(v.x - 5.0f), 1.0f, 0.05f);
            EXPECT_NEAR(std::fabs(v.y + 20.0f), 1.0f, 0.05f);
            EXPECT_NEAR(std::fabs(v.z - 7.0f), 1.0f, 0.05f);
            // s over 0..0.25, t over 0.5..1 of the surfaces picture
            EXPECT_TRUE(std::fabs(v.s) < 1e-4f || std::fabs(v.s - 0.25f) < 1e-4f) << v.s;
            EXPECT_TRUE(std::fabs(v.t - 0.5f) < 1e-4f || std::fabs(v.t - 1.0f) < 1e-4f) << v.t;
        }
    }
    EXPECT_GE(quads, 6);  // a quad may reach feedback as two triangles
    flt[0].m_jettison = 0.0f;
    EXPECT_TRUE(tows().empty());
}

// Both limits are strict: at 250 m there is no line and at 5 m no fuel. With both refuelling
// points at the aircraft origins and aircraft 0 at zero, flt[1].x alone is the distance.
TEST_F(Hud, RefuellingLineBelow250MetresFuelBelowFive)
{
    pln[0].has_refuel = pln[1].has_refuel = 1;
    pln[0].num_tanks = 3;
    pln[0].m_fuel_tot = 300.0f;
    pln[0].tank_rat[0] = pln[0].tank_rat[1] = pln[0].tank_rat[2] = 1.0f / 3.0f;
    // 7370 lb/min = 55.716 kg/s; a third per tank over 0.05 s
    const float per_step = 7370.0f * 0.4535925f / 60.0f / 3.0f * 0.05f;
    struct row { float dist; size_t lines; bool fuel; };
    const row rows[] = {{250.0f, 0, false}, {249.0f, 1, false}, {5.0f, 1, false}, {4.9f, 1, true}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.dist);
        flt[1].x = r.dist;
        // Refilled for each row, so the fuel taken on in one row does not carry into the next.
        for (float& m : flt[0].m_fuel) m = 10.0f;
        const auto ls = feedkit::lines_of(tows());
        ASSERT_EQ(ls.size(), r.lines);
        if (r.lines) {
            EXPECT_NEAR(ls[0].v[0].a, 0.25f, 0.01f);  // lit: the light sets its shade
        }
        for (float m : flt[0].m_fuel) EXPECT_NEAR(m, r.fuel ? 10.0f + per_step : 10.0f, 1e-3f);
    }
    // full tanks stay full; fuel flows while paused; only existing tanks fill
    mnw.paused = 1;
    flt[1].x = 1.0f;
    flt[0].m_fuel[1] = 10.0f;
    pln[0].num_tanks = 2;
    pln[0].tank_rat[0] = pln[0].tank_rat[1] = 0.5f;
    flt[0].m_fuel[2] = 10.0f;
    // Each of the two tanks now holds half of 300, so 150. A step adds 27.858 x 0.05 = 1.39, which
    // would overfill 149.9, and the tank stops at 150. The share has grown from a third to a half,
    // hence 1.5 x per_step for the other tank.
    flt[0].m_fuel[0] = 149.9f;
    tows();
    EXPECT_NEAR(flt[0].m_fuel[0], 150.0f, 1e-3f);
    EXPECT_NEAR(flt[0].m_fuel[1], 10.0f + 1.5f * per_step, 1e-3f);
    EXPECT_EQ(flt[0].m_fuel[2], 10.0f);
    // the refuelling point turns with the aircraft: aircraft 1 heading 90
    // with its point 3 m ahead (body -z) reaches toward +x
    pln[0].num_tanks = 0;
    pln[1].refuel_Z = -3.0f;
    flt[1].x = 100.0f;
    flt[1].cospsi = 0.0f;
    flt[1].sinpsi = 1.0f;
    const auto ls = feedkit::lines_of(tows());
    ASSERT_EQ(ls.size(), 1u);
    // Takes the larger x because the test does not fix which end of the line comes first: 100 for
    // the aircraft plus 3 for its turned point.
    EXPECT_NEAR(std::max(ls[0].v[0].x, ls[0].v[1].x), 103.0f, 0.05f);
}

}  // namespace
