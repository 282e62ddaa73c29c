// The aircraft editor's screens and its main view: the aircraft drawn in
// paint or wire frame, with its controls, gear and propellers moving; the
// light tips; the screen table; the change flags; the automatic turn; the
// general screen's airspeed unit, hidden fields, warnings and text entries;
// and the pick lists' items shown whole.
#include "KQ_DRPLANE.h"
#include "KQ_FILE_acf.h"
#include "KQ_MATH_FUN.h"
#include "KQ_PARTS.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "PLN_MAIN.h"
#include "PLN_PROCS.h"
#include "PLN_SCREENS.h"
#include "Frameforge/editor_trainer.h"
#include "glkit.h"
#include "shellkit.h"
#include "testkit.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace testkit;

namespace {

pln_set_struct& es = frameforge::set;
const char* const k_trainer = "Aircraft/General Aviation/Quenmark Trainer/Trainer.acf";

class PlnScreens : public testing::Test {
protected:
    void SetUp() override
    {
        mnw_program = MNW_FRAMEFORGE;
        NEED_WINDOW(open_english_shell());
        glFogi(GL_FOG_MODE, GL_LINEAR);  // as the program's start-up leaves it
        const std::string path = editor_reads(k_trainer);
        ASSERT_FALSE(path.empty());
        std::snprintf(es.plane_path[0], sizeof es.plane_path[0], "%s", path.c_str());
        std::snprintf(::set.plane_path[0], sizeof ::set.plane_path[0], "%s", path.c_str());
        es.move_cons = es.draw_wire = es.lite_tex = 0;
        es.acf_mod = es.wpn_mod = 0;
        es.rotate = es.rotate_max = 0;
        con.zoom_act = 1;
        mnw.prd = 0.05f;
        mnw.mouse_clicked = 0;
        frameforge::text_edit = -1;
        MACIBM_startwind(0, "test");
        APPLICATION_update();  // derived values and geometry
        load_plane_geo(1, 0, 0, 0);
        view(0, 270, 0);
    }
    static void view(float the, float psi, float phi)
    {
        flt[0].the = the;
        flt[0].psi = psi;
        flt[0].phi = phi;
    }
};

// The main view's picture: the window cleared black, the aircraft drawn.
std::vector<unsigned char> picture()
{
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    plot_plane_2D(0, 0, 1024, 750);
    std::vector<unsigned char> px(size_t(mnw.xres) * size_t(mnw.yres) * 3);
    glReadPixels(0, 0, GLsizei(mnw.xres), GLsizei(mnw.yres), GL_RGB, GL_UNSIGNED_BYTE, px.data());
    return px;
}

struct stats {
    long lit = 0;       // pixels not black
    double sum = 0.0;   // brightness summed over them
};
stats measure(const std::vector<unsigned char>& px)
{
    stats s;
    for (size_t k = 0; k + 2 < px.size(); k += 3) {
        const int v = px[k] + px[k + 1] + px[k + 2];
        if (v > 0) {
            ++s.lit;
            s.sum += v;
        }
    }
    return s;
}

// mnw.mx/my in screen units of the open window.
void click(float x, float y)
{
    mnw.mx = x;
    mnw.my = y;
    mnw.mouse_clicked = 1;
    APPLICATION_update();
    mnw.mouse_clicked = 0;
    mnw.mx = mnw.my = -1000;
}

}  // namespace

// ---------------------------------------------------------------- drawing

// Opening an aircraft loads the paint beside its file, not the grey
// stand-in of a missing picture (16 x 16).
TEST_F(PlnScreens, OpeningLoadsTheAircraftsOwnPaint)
{
    std::memset(::set.plane_path[0], 0, sizeof ::set.plane_path[0]);
    ASSERT_EQ(read_acf_file(), 1);
    GLint width = 0;
    glBindTexture(GL_TEXTURE_2D, 250);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_GT(width, 16);
}

TEST_F(PlnScreens, PaintWireFrameAndNightLighting)
{
    const stats paint = measure(picture());
    // the trainer seen from the side fills a good part of the view
    EXPECT_GT(paint.lit, 20000);
    // its centre of gravity sits at the centre of the view
    {
        const auto px = picture();
        long centre = 0;
        for (int y = int(mnw.yres) / 2 - 20; y < int(mnw.yres) / 2 + 20; ++y)
            for (int x = int(mnw.xres) / 2 - 20; x < int(mnw.xres) / 2 + 20; ++x) {
                const size_t k = (size_t(y) * size_t(mnw.xres) + size_t(x)) * 3;
                if (px[k] + px[k + 1] + px[k + 2] > 0) ++centre;
            }
        EXPECT_GT(centre, 400);
    }
    es.draw_wire = 1;
    const auto wire = picture();
    const stats w = measure(wire);
    EXPECT_GT(w.lit, 1000);
    EXPECT_LT(w.lit, paint.lit);  // outlines only
    // the wire frame's brightness does not follow the night lighting
    es.lite_tex = 1;
    EXPECT_EQ(picture(), wire);
    es.draw_wire = 0;
    // night lighting without a lit paint: the day paint, darker
    pln[0].has_litemap_tex = 0;
    const stats night = measure(picture());
    es.lite_tex = 0;
    const stats day = measure(picture());
    ASSERT_GT(night.lit, 0);
    EXPECT_LT(night.sum / night.lit, 0.8 * day.sum / day.lit);
}

TEST_F(PlnScreens, MovingControlsGearAndPropellers)
{
    acft_struct& a = pln[0];
    flit_struct& f = flt[0];
    es.move_cons = 1;
    const float t = 0.7f;
    mnw.elapsed_time = t;
    mnw.prd = 0.5f;
    a.gear_retract = 0;
    for (int g = 52; g <= 56; ++g) {
        a.gear_deploy[g] = 0.3f;
        a.gear_def[g] = 0.2f;
    }
    a.prop_dir[0] = 1.0f;
    f.tire_prop_rot[0] = 100.0f;
    picture();
    EXPECT_FLOAT_EQ(f.FC_roll, std::sin(t));
    EXPECT_FLOAT_EQ(f.FC_ptch, std::sin(t));
    EXPECT_FLOAT_EQ(f.FC_hdng, std::sin(t));
    EXPECT_FLOAT_EQ(f.flaprat, 0.5f + 0.5f * std::sin(t));
    EXPECT_FLOAT_EQ(f.swdi, 0.5f + 0.5f * std::sin(t));
    for (int g = 52; g <= 56; ++g) {
        if (!have_this_part(0, g, 3)) continue;
        EXPECT_FLOAT_EQ(a.gear_deploy[g], 0.3f) << g;  // fixed gear stays
        EXPECT_FLOAT_EQ(a.gear_def[g], 0.0f) << g;
    }
    // 90 degrees a second: half a second back by 45
    EXPECT_NEAR(f.tire_prop_rot[0], 55.0f, 1e-3f);
    // retractable gear follows the wave; switched off, all back to rest
    a.gear_retract = 1;
    picture();
    for (int g = 52; g <= 56; ++g)
        if (have_this_part(0, g, 3)) {
            EXPECT_FLOAT_EQ(a.gear_deploy[g], 0.5f + 0.5f * std::sin(t)) << g;
        }
    es.move_cons = 0;
    picture();
    EXPECT_EQ(f.FC_roll, 0.0f);
    EXPECT_EQ(f.flaprat, 0.0f);
    EXPECT_NEAR(f.tire_prop_rot[0], 10.0f, 1e-3f);  // turned once more above, then stays
    picture();
    EXPECT_NEAR(f.tire_prop_rot[0], 10.0f, 1e-3f);
    for (int g = 52; g <= 56; ++g)
        if (have_this_part(0, g, 3)) {
            EXPECT_FLOAT_EQ(a.gear_deploy[g], 1.0f) << g;
        }
}

TEST_F(PlnScreens, PanLimitAndEmptyRecord)
{
    const float R = std::hypot(pln[0].size_x, pln[0].size_z);
    flt[0].x = 3.0f * R;
    flt[0].y = -3.0f * R;
    picture();
    EXPECT_NEAR(flt[0].x, R, 1e-3f * R);
    EXPECT_NEAR(flt[0].y, -R, 1e-3f * R);
    EXPECT_NEAR(flt[0].z, -2.0f * R, 1e-3f * R);
    // an all-zero record: a camera 1 ft out, nothing undefined
    std::memset(&pln[0], 0, sizeof pln[0]);
    std::memset(&flt[0], 0, sizeof flt[0]);
    picture();
    EXPECT_EQ(flt[0].z, -2.0f);
    EXPECT_TRUE(std::isfinite(flt[0].x) && std::isfinite(flt[0].y));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(PlnScreens, FlashingLightsAreSteady)
{
    for (float ph : {0.0f, 0.3f, 1.5f, 4.5f}) EXPECT_EQ(pulse(ph), 1.0f);
}

TEST(PlnLightTips, WingTipsAndFinBeacons)
{
    mnw_program = MNW_FRAMEFORGE;
    init_con_constants();
    // wings as straight spans out from the centre line: part i reaches
    // |Xarm| + semilen
    auto wing = [](int part, float root, float span, float y = 0.0f) {
        acft_struct& a = pln[0];
        a.part_eq[part] = 1;
        a.els[part] = 4;
        a.semilen_SEG[part] = span;
        a.element_len[part] = span / 4.0f;
        a.Xarm[part] = (part % 2 ? 1.0f : -1.0f) * root;
        a.Yarm[part] = y;
        a.sweepnow[part] = 0.0f;
        a.dihednow[part] = part >= 18 ? 90.0f : 0.0f;
    };
    struct tip_case {
        const char* what;
        float span11;  // 0: no parts 10 and 11
        int left, right;
    };
    for (tip_case c : {tip_case{"8 and 9 alone", 0.0f, 8, 9}, {"11 further out", 12.0f, 10, 11},
                       {"11 inside 9", 3.0f, 8, 9}}) {
        std::memset(&pln[0], 0, sizeof pln[0]);
        wing(8, 1.0f, 10.0f);
        wing(9, 1.0f, 10.0f);
        if (c.span11 > 0.0f) {
            wing(10, 2.0f, c.span11);
            wing(11, 2.0f, c.span11);
        }
        wing(18, 0.0f, 5.0f);
        int l = 0, r = 0, f18 = 0, f19 = 0;
        nav_light_parts(0, &l, &r, &f18, &f19);
        EXPECT_EQ(l, c.left) << c.what;
        EXPECT_EQ(r, c.right) << c.what;
        EXPECT_TRUE(f18 && !f19) << c.what;
    }
    struct fin_case {
        float y19;
        int f18, f19;
    };
    for (fin_case c : {fin_case{0.005f, 1, 1}, {1.0f, 0, 1}, {-1.0f, 1, 0}}) {
        std::memset(&pln[0], 0, sizeof pln[0]);
        wing(8, 1.0f, 10.0f);
        wing(9, 1.0f, 10.0f);
        wing(18, 0.0f, 5.0f);
        wing(19, 0.0f, 5.0f, c.y19);
        int l = 0, r = 0, f18 = 0, f19 = 0;
        nav_light_parts(0, &l, &r, &f18, &f19);
        EXPECT_EQ(f18, c.f18) << c.y19;
        EXPECT_EQ(f19, c.f19) << c.y19;
    }
}

// ---------------------------------------------------------------- pick lists

// The general screen's pick lists (HUD type, cockpit type, airspeed unit)
// and the landing gear screen's gear type list of each leg (76 apart) show
// their chosen item whole: in the picture of the screen, every character's
// cell of the item (centred on the list's x, 2 under its y, font 104 from
// the interface atlas's cells at (134, 289)) reads as its glyph; nothing
// of a list's arrows crosses its text, nor a neighbouring list's box.
TEST_F(PlnScreens, PickListsShowTheirItemsWhole)
{
    struct list {
        int screen;
        float x, y;
        int choices, value;
    };
    const acft_struct& a = pln[0];
    std::vector<list> lists = {{200, 630, 215, 25, a.HUD_type}, {200, 630, 165, 26, a.cockpit_type},
                               {200, 630, 115, 24, a.asi_kts}};
    for (int c = 0; c < 5; ++c) lists.push_back({234, 111.0f + 76.0f * float(c) + 24.0f, 635, 166, a.gear_type[52 + c]});
    for (int screen : {200, 234}) {
        MACIBM_startwind(screen, "test");
        APPLICATION_update();
        const glkit::picture pic = glkit::grab(int(mnw.xres), int(mnw.yres));
        auto lum = [&](int x, int y) {
            const unsigned char* p = pic.pixel(int((float(x) + mnw.win_x + mnw.xoff) * mnw.xy_scale),
                                               int((float(y) + mnw.win_y) * mnw.xy_scale));
            return p ? (p[0] + p[1] + p[2]) / 3.0 : -1.0;
        };
        for (const list& l : lists) {
            if (l.screen != screen) continue;
            std::string items(mnw.text[l.choices], strnlen(mnw.text[l.choices], sizeof mnw.text[l.choices]));
            for (int k = 0; k < l.value; ++k) items = items.substr(items.find('|') + 1);
            const std::string item = items.substr(0, items.find('|'));
            ASSERT_FALSE(item.empty()) << "text " << l.choices << " item " << l.value;
            const int x0 = int(std::lround(l.x - 3.0f * float(item.size()))), y0 = int(std::lround(l.y)) - 2;
            const std::vector<int> unread = glkit::unread_chars(item, 134, 289, x0, y0, lum);
            EXPECT_TRUE(unread.empty()) << "screen " << screen << ", the list at (" << l.x << ", " << l.y << "): '"
                                        << item << "' has " << unread.size() << " characters that do not read, the first "
                                        << (unread.empty() ? 0 : unread[0]);
        }
    }
    MACIBM_startwind(0, "test");
}

// ---------------------------------------------------------------- framework

TEST_F(PlnScreens, ScreenTableSizesAndTitles)
{
    struct size_case {
        int code;
        float dx, dy;
        int title;  // -1 untitled
        int cad_part = -1;
    };
    const size_case cases[] = {
        {200, 930, 737, 350},      {208, 417, 277, 352},       {216, 633, 617, 361},
        {218, 633, 320, 363},      {220, 1017, 616, 364},      {220, 1020, 762, 364, 36},
        {230, 1020, 762, 374, 47}, {301, 984, 592, 379},       {603, 1017, 616, 489},
        {603, 1020, 762, 490, 32}, {700, 505, 294, 462},       {723, 505, 294, 485},
        {201, mnw.xres, mnw.yres, -1}, {202, mnw.xres, mnw.yres, -1}, {305, mnw.xres, mnw.yres, -1},
    };
    for (const size_case& c : cases) {
        std::memset(es.edit_CAD, 0, sizeof es.edit_CAD);
        if (c.cad_part >= 0) es.edit_CAD[c.cad_part] = 1;
        MACIBM_startwind(c.code, "test");
        EXPECT_EQ(mnw.top_win, c.code);
        EXPECT_EQ(mnw.win_dx, c.dx) << c.code;
        EXPECT_EQ(mnw.win_dy, c.dy) << c.code;
        EXPECT_STREQ(mnw.wind_name, c.title < 0 ? "" : mnw.text[c.title]) << c.code;
        if (c.title >= 0) {
            EXPECT_NE(mnw.wind_name[0], 0) << c.code;  // the data kit has a title
        }
    }
    std::memset(es.edit_CAD, 0, sizeof es.edit_CAD);
}

// The Weapons menu's item and the screen it opens count the hard points the
// same way, 0 to 23, in every language whose texts are its own.
TEST_F(PlnScreens, HardPointItemsOpenScreensOfTheSameNumber)
{
    // the number a text ends with, before any "..."
    const auto last_number = [](const char* t) {
        std::string s(t);
        while (!s.empty() && (s.back() == '.' || s.back() == ' ')) s.pop_back();
        size_t b = s.size();
        while (b > 0 && s[b - 1] >= '0' && s[b - 1] <= '9') --b;
        return b < s.size() ? std::stoi(s.substr(b)) : -1;
    };
    for (int lang = 0; lang < 5; ++lang) {
        mnw.lang = lang;
        MACIBM_setupforlang(0);
        ASSERT_EQ(mnw.lang, lang) << "the data kit's files of language " << lang;
        for (int k = 0; k < 24; ++k) {
            int item = -1;
            for (int m = 0; m < MNW_MENU_DIM && item < 0; ++m) {
                for (int i = 0; i < MNW_ITEM_DIM && item < 0; ++i) {
                    if (mnw.item_code[m][i] == 700 + k && mnw.item_name[m][i][0]) item = m * 1000 + i;
                }
            }
            ASSERT_GE(item, 0) << "no menu item opens hard point " << k;
            const char* name = mnw.item_name[item / 1000][item % 1000];
            if (lang != 4) {  // Korean items are glyph codes
                EXPECT_EQ(last_number(name), k) << lang << ": " << name;
            }
            MACIBM_startwind(700 + k, "test");
            EXPECT_EQ(last_number(mnw.wind_name), k) << lang << ": " << mnw.wind_name;
        }
    }
    mnw.lang = 0;
    MACIBM_setupforlang(0);
    MACIBM_startwind(0, "test");
}

TEST_F(PlnScreens, ClicksMarkTheRecordTheScreenEdits)
{
    struct flag_case {
        int code, acf, wpn;
    };
    for (flag_case c : {flag_case{232, 1, 0}, {601, 0, 1}, {0, 0, 0}, {202, 1, 0}}) {
        es.acf_mod = es.wpn_mod = 0;
        MACIBM_startwind(c.code, "test");
        click(5, 5);  // empty space
        EXPECT_EQ(es.acf_mod, c.acf) << c.code;
        EXPECT_EQ(es.wpn_mod, c.wpn) << c.code;
    }
    MACIBM_startwind(0, "test");
}

TEST_F(PlnScreens, AutomaticTurnStopsAndNeedsTime)
{
    es.rotate = 0;
    es.rotate_max = 405;
    mnw.prd = 1.0f;
    APPLICATION_update();
    EXPECT_FLOAT_EQ(es.rotate, 60.0f);
    EXPECT_FLOAT_EQ(flt[0].the, 0.0f);
    EXPECT_FLOAT_EQ(flt[0].psi, 210.0f);
    EXPECT_FLOAT_EQ(flt[0].phi, 300.0f);
    for (int k = 0; k < 10; ++k) APPLICATION_update();
    EXPECT_FLOAT_EQ(es.rotate, 420.0f);  // the frame that passed 405 was the last
    flt[0].psi = 12.0f;
    APPLICATION_update();
    EXPECT_FLOAT_EQ(flt[0].psi, 12.0f);
    es.rotate = 100;
    mnw.prd = 0.0f;
    APPLICATION_update();
    EXPECT_FLOAT_EQ(es.rotate, 100.0f);
    EXPECT_FLOAT_EQ(flt[0].psi, 12.0f);
}

TEST_F(PlnScreens, EditsShowInTheDerivedValuesNextFrame)
{
    acft_struct& a = pln[0];
    a.sweepnow[8] = 33.0f;
    APPLICATION_update();
    EXPECT_EQ(a.sweepnow[8], a.sweep1[8]);
}

TEST(PlnLocationHelp, ThreeTextsWordForWord)
{
    const std::string tail =
        " is. The reference point may be any point on the aircraft, but you have to use the SAME reference point for "
        "ALL the data you enter on the aircraft. The nose of the aircraft is a typical reference point.";
    EXPECT_EQ(std::string(x_name("tow hook location")),
              "This is how far to the side of the reference point the tow hook location" + tail);
    EXPECT_EQ(std::string(y_name("tow hook location")), "This is how far above the reference point the tow hook location" + tail);
    EXPECT_EQ(std::string(z_name("tow hook location")), "This is how far behind the reference point the tow hook location" + tail);
    EXPECT_EQ(z_name("x"), C_s);
}

// ---------------------------------------------------------------- screen 200

TEST_F(PlnScreens, AirspeedUnitConvertsOnlyOnChange)
{
    acft_struct& a = pln[0];
    a.asi_kts = 0;
    a.ac_type = 0;
    a.num_engines = 2;
    a.gear_retract = 1;
    MACIBM_startwind(200, "test");
    // Vne's units digit (field at x 88, digits 10 wide), upper half adds 1
    a.Vne = 229.0f / 1.15078f;
    click(88 + 25, 215 + 6);
    EXPECT_NEAR(a.Vne, 230.0f / 1.15078f, 1e-3f);
    // a Vne of 200 kt shows 230 mph: one down-click leaves 229.156 mph
    a.Vne = 200.0f;
    click(88 + 25, 215 - 6);
    EXPECT_NEAR(a.Vne, (200.0f * 1.15078f - 1.0f) / 1.15078f, 1e-3f);
    // frames without a click leave the stored knots bit for bit
    float* const speeds[8] = {&a.Vmca, &a.Vso, &a.Vs, &a.Vyse, &a.Vfe, &a.Vle, &a.Vno, &a.Vne};
    const float odd[8] = {71.3f, 55.7f, 61.1f, 88.9f, 101.3f, 133.7f, 157.1f, 199.9f};
    for (int k = 0; k < 8; ++k) *speeds[k] = odd[k];
    for (int k = 0; k < 3; ++k) APPLICATION_update();
    for (int k = 0; k < 8; ++k) EXPECT_EQ(*speeds[k], odd[k]) << k;
    // knots shown as they are
    a.asi_kts = 1;
    a.Vne = 200.0f;
    click(88 + 25, 215 + 6);
    EXPECT_FLOAT_EQ(a.Vne, 201.0f);
    MACIBM_startwind(0, "test");
}

TEST_F(PlnScreens, HiddenFieldsTakeNoClicks)
{
    acft_struct& a = pln[0];
    a.asi_kts = 1;
    MACIBM_startwind(200, "test");
    struct hide_case {
        int engines, type, retract;
        bool vmca, vle;
    };
    for (hide_case c : {hide_case{2, 0, 1, true, true}, {1, 0, 1, false, true}, {2, 1, 0, false, false}}) {
        a.num_engines = c.engines;
        a.ac_type = c.type;
        a.gear_retract = c.retract;
        a.Vmca = a.Vyse = a.Vle = 100.0f;
        click(88 + 25, 565 + 6);
        click(88 + 25, 415 + 6);
        click(88 + 25, 315 + 6);
        EXPECT_EQ(a.Vmca, c.vmca ? 101.0f : 100.0f) << c.engines << c.type;
        EXPECT_EQ(a.Vyse, c.vmca ? 101.0f : 100.0f) << c.engines << c.type;
        EXPECT_EQ(a.Vle, c.vle ? 101.0f : 100.0f) << c.retract;
    }
    MACIBM_startwind(0, "test");
}

TEST_F(PlnScreens, AuralWarningsExcludeEachOther)
{
    acft_struct& a = pln[0];
    MACIBM_startwind(200, "test");
    a.warn1EQ = 1;
    a.warn2EQ = 0;
    click(750, 199);  // the check boxes right of the lists
    EXPECT_EQ(a.warn2EQ, 1);
    EXPECT_EQ(a.warn1EQ, 0);
    click(750, 234);
    EXPECT_EQ(a.warn1EQ, 1);
    EXPECT_EQ(a.warn2EQ, 0);
    click(750, 234);  // off again still clears the other
    EXPECT_EQ(a.warn1EQ, 0);
    EXPECT_EQ(a.warn2EQ, 0);
    MACIBM_startwind(0, "test");
}

TEST_F(PlnScreens, TextEntriesKeepTo112AndLetGoOnClose)
{
    acft_struct& a = pln[0];
    MACIBM_startwind(200, "test");
    std::snprintf(a.author, sizeof a.author, "%s", "Ann");
    click(130, 663);
    EXPECT_EQ(frameforge::text_edit, 0);
    std::memset(g_cs_input, 'q', 300);
    g_cs_input[300] = 0;
    APPLICATION_update();
    EXPECT_EQ(std::strlen(a.author), 112u);
    MACIBM_startwind(0, "test");
    APPLICATION_update();
    EXPECT_EQ(frameforge::text_edit, -1);
    std::snprintf(g_cs_input, 10, "%s", "late");
    MACIBM_startwind(200, "test");
    APPLICATION_update();
    EXPECT_EQ(std::strlen(a.author), 112u);
    EXPECT_EQ(a.author[0], 'q');
    MACIBM_startwind(0, "test");
}

TEST_F(PlnScreens, PickListsClampAsDrawn)
{
    acft_struct& a = pln[0];
    MACIBM_startwind(200, "test");
    a.asi_kts = 9;
    a.HUD_type = -4;
    a.cockpit_type = 40;
    APPLICATION_update();
    EXPECT_EQ(a.asi_kts, 1);
    EXPECT_EQ(a.HUD_type, 0);
    EXPECT_EQ(a.cockpit_type, 6);
    MACIBM_startwind(0, "test");
}
