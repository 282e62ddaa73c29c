// The panel picture of the user's aircraft: an own forward panel shown as it
// is, the stock panel of the cockpit type with every face pasted at its slot
// otherwise (probed against the face and panel files themselves), windows
// transparent, the rows above the panel empty; the equipment flags and the
// lever-group centres; slots left out; the alerts of a wrong-sized picture,
// a missing stock panel and a face below the picture; and every aircraft of
// the data kit composing its panel.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "KQ_BITMAP.h"
#include "KQ_FILE_acf.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_PANEL_LAWS.h"
#include "KQ_STR_FUN.h"
#include "Kq_MNW.h"
#include "P_UTILS.h"
#include "runkit.h"
#include "testkit.h"

using namespace testkit;
using ::testing::HasSubstr;

namespace {

const std::string k_bitmaps = QUENMARK_PROGRAM_FOLDER "Resources/bitmaps/";

std::string cwd() { return std::filesystem::current_path().string() + "/"; }

// The picture's pixel (x, y) from the bottom left, RGBA.
std::vector<int> pic(int v, int x, int y)
{
    const unsigned char* p = cockpit_array[v] + (size_t(y) * 1024 + size_t(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
}

shot_image bitmap(const std::string& name)
{
    shot_image im;
    EXPECT_TRUE(read_shot(name, &im)) << name;
    return im;
}

// The face file of an instrument type.
shot_image face(int type)
{
    std::string rel = ins_path[type];
    for (char& c : rel)
        if (c == ':') c = '/';
    return bitmap(k_bitmaps + rel + ".BMP");
}

bool magenta(const std::vector<int>& p) { return p[0] == 255 && p[1] == 0 && p[2] == 255; }

// A 24-bit bitmap of w x h in one colour, a magenta square at its lower
// left, written with the program's writer as `name`.BMP.
void own_panel(const std::string& name, int w, int h, int r, int g, int b)
{
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            unsigned char* p = scratch_array + (size_t(j) * size_t(w) + size_t(i)) * 3;
            const bool key = i < 10 && j < 10;
            p[0] = key ? 255 : (unsigned char)r;
            p[1] = key ? 0 : (unsigned char)g;
            p[2] = key ? 255 : (unsigned char)b;
        }
    char path[str_dim];
    std::snprintf(path, sizeof path, "%s", name.c_str());
    ASSERT_EQ(OGL_make_bmp(path, w, h), 1);
}

class PanelCompose : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::snprintf(app_path, sizeof app_path, "%s", cwd().c_str());
        std::snprintf(bmp_path, sizeof bmp_path, "%s", QUENMARK_PROGRAM_FOLDER "Resources:bitmaps:");
        pln[0] = acft_struct{};
        for (int s = 0; s < ACF_INS_DIM; ++s) {
            pln[0].ins_type[s] = -1;
            pln[0].ins_size[s] = 1.0f;
        }
        pln[0].num_engines = 2;
        std::memset(&set, 0, sizeof set);
        std::memset(&con, 0, sizeof con);
        mnw.win_x = 12.7f;
        mnw.win_y = 3.2f;
        plane("Cub");
        for (const char* s : {"_panel", "_panel_LIT", "_panel_R"})
            std::filesystem::remove(cwd() + "Cub" + s + ".BMP");
    }
    void plane(const char* name) { std::snprintf(set.plane_path[0], SET_PATH_LEN, "%s%s.acf", cwd().c_str(), name); }
    // slot s: type t centred at (x, y) with its face's size
    void slot(int s, int t, float x, float y, float size = 1.0f)
    {
        const shot_image f = face(t);
        pln[0].ins_type[s] = t;
        pln[0].ins_x[s] = x;
        pln[0].ins_y[s] = y;
        pln[0].ins_delx[s] = float(f.w);
        pln[0].ins_dely[s] = float(f.h);
        pln[0].ins_size[s] = size;
    }
    // every pixel of type t's face at (x, y) is in picture 0, its magenta
    // pixels show `under` there instead
    void expect_face_at(int t, float x, float y, const shot_image* under)
    {
        const shot_image f = face(t);
        const int x0 = int(std::floor(x - f.w / 2.0f)), y0 = int(std::floor(y - f.h / 2.0f));
        int checked = 0, keyed = 0;
        for (int j = 0; j < f.h; j += 3)
            for (int i = 0; i < f.w; i += 3) {
                const std::vector<int> src = f.at(i, j), got = pic(0, x0 + i, y0 + j);
                if (magenta(src)) {
                    ++keyed;
                    if (under) {
                        const std::vector<int> u = under->at(x0 + i, y0 + j);
                        if (!magenta(u)) {
                            ASSERT_EQ(got, (std::vector<int>{u[0], u[1], u[2], 255})) << i << "," << j;
                        }
                    }
                    continue;
                }
                ++checked;
                ASSERT_EQ(got, (std::vector<int>{src[0], src[1], src[2], 255})) << "type " << t << " at " << i << "," << j;
            }
        EXPECT_GT(checked, 0);
        (void)keyed;
    }
};

}  // namespace

TEST_F(PanelCompose, StockPanelOfTheCockpitTypeWithEveryFaceAtItsSlot)
{
    pln[0].cockpit_type = 1;
    slot(0, 90, 300, 300);   // a round dial: its corners let the panel show
    slot(1, 355, 600, 200);  // a lamp
    slot(2, 29, 700, 100);   // the battery switch
    slot(3, 94, 360, 300);   // a later slot pastes over an earlier one
    compose_panel_pictures();
    EXPECT_EQ(set.has_panel[0], 0);
    const shot_image airliner = bitmap(k_bitmaps + "panels/Panel_Airliner.BMP");
    ASSERT_EQ(airliner.w, 1024);
    ASSERT_EQ(airliner.h, 750);
    expect_face_at(355, 600, 200, &airliner);
    expect_face_at(29, 700, 100, &airliner);
    expect_face_at(94, 360, 300, nullptr);  // over the first dial
    // away from the faces the stock panel shows opaque, and its windows clear
    int window = 0;
    for (int y = 0; y < 750; y += 7)
        for (int x = 0; x < 1024; x += 7) {
            if (x > 150 && x < 800 && y > 40 && y < 400) continue;
            const std::vector<int> src = airliner.at(x, y);
            if (magenta(src)) {
                ++window;
                ASSERT_EQ(pic(0, x, y), (std::vector<int>{128, 128, 128, 0})) << x << "," << y;
            } else {
                ASSERT_EQ(pic(0, x, y), (std::vector<int>{src[0], src[1], src[2], 255})) << x << "," << y;
            }
        }
    EXPECT_GT(window, 1000) << "the stock panel has windows";
    for (int y = 750; y < 768; ++y)
        for (int x = 0; x < 1024; x += 5) ASSERT_EQ(pic(0, x, y), (std::vector<int>{0, 0, 0, 0})) << y;
    // the other views have no pictures, and the origin is back (whole units)
    for (int v = 1; v < 9; ++v) {
        EXPECT_EQ(set.has_panel[v], 0);
        EXPECT_EQ(pic(v, 512, 300), (std::vector<int>{0, 0, 0, 0}));
    }
    EXPECT_EQ(mnw.win_x, 12.0f);
    EXPECT_EQ(mnw.win_y, 3.0f);
    EXPECT_EQ(set.battery_EQ, 1);
}

TEST_F(PanelCompose, OwnPanelShownAsItIsWithFlagsAndCentres)
{
    own_panel(cwd() + "Cub_panel", 1024, 750, 10, 20, 30);
    own_panel(cwd() + "Cub_panel_R", 1024, 750, 40, 50, 60);
    const struct { int type; float x; } slots[] = {{47, 400}, {48, 440}, {49, 100}, {51, 200}, {53, 300}, {55, 500},
                                                   {6, 50},   {29, 60},  {30, 70},  {31, 80},  {32, 90},  {33, 95}};
    int s = 0;
    for (const auto& k : slots) slot(s++, k.type, k.x, 200);
    compose_panel_pictures();
    EXPECT_EQ(set.has_panel[0], 1);
    EXPECT_EQ(set.has_panel[2], 1);
    EXPECT_EQ(set.has_panel[1], 0);
    EXPECT_EQ(set.has_panel[8], 0);
    // no face: the own panel everywhere, its magenta clear
    EXPECT_EQ(pic(0, 400, 200), (std::vector<int>{10, 20, 30, 255}));
    EXPECT_EQ(pic(0, 60, 200), (std::vector<int>{10, 20, 30, 255}));
    EXPECT_EQ(pic(0, 5, 5), (std::vector<int>{128, 128, 128, 0}));
    EXPECT_EQ(pic(2, 700, 600), (std::vector<int>{40, 50, 60, 255}));
    EXPECT_EQ(pic(0, 700, 760), (std::vector<int>{0, 0, 0, 0}));
    // the throttles at 400 and 440 on a twin centre at 420
    EXPECT_FLOAT_EQ(con.thro_x_ctr, 420.0f);
    EXPECT_FLOAT_EQ(con.prop_x_ctr, 50.0f);
    EXPECT_FLOAT_EQ(con.mixt_x_ctr, 100.0f);
    EXPECT_FLOAT_EQ(con.heat_x_ctr, 150.0f);
    EXPECT_FLOAT_EQ(con.cowl_x_ctr, 250.0f);
    EXPECT_EQ(set.auto_fea_EQ, 1);
    EXPECT_EQ(set.battery_EQ, 1);
    EXPECT_EQ(set.avionics_EQ, 1);
    EXPECT_EQ(set.generator_EQ, 1);
    EXPECT_EQ(set.inverter_eq, 1);
    EXPECT_EQ(set.fuel_pump_EQ, 1);
    // on a four-engine aircraft the same two throttles centre at 210; a
    // later composition starts from cleared flags
    pln[0].num_engines = 4;
    for (int k = 6; k < 12; ++k) pln[0].ins_type[k] = -1;
    compose_panel_pictures();
    EXPECT_FLOAT_EQ(con.thro_x_ctr, 210.0f);
    EXPECT_EQ(set.battery_EQ, 0);
    // without engines the centre is the sum (divided by one engine)
    pln[0].num_engines = 0;
    compose_panel_pictures();
    EXPECT_FLOAT_EQ(con.thro_x_ctr, 840.0f);
}

TEST_F(PanelCompose, LiveElementsAndUnknownCockpitTypes)
{
    // an EFIS element drawn live: no face, no centre
    pln[0].cockpit_type = 0;
    pln[0].ins_type[0] = 176;
    pln[0].ins_x[0] = 500;
    pln[0].ins_y[0] = 300;
    pln[0].ins_delx[0] = 60;
    pln[0].ins_dely[0] = 12;
    compose_panel_pictures();
    const shot_image general = bitmap(k_bitmaps + "panels/Panel_General.BMP");
    const std::vector<int> g = general.at(500, 300);
    EXPECT_EQ(pic(0, 500, 300), (std::vector<int>{g[0], g[1], g[2], 255}));
    // cockpit type 7 has no stock panel: the faces on an empty picture
    pln[0].cockpit_type = 7;
    slot(1, 355, 600, 200);
    compose_panel_pictures();
    EXPECT_EQ(set.has_panel[0], 0);
    EXPECT_EQ(pic(0, 100, 100), (std::vector<int>{0, 0, 0, 0}));
    expect_face_at(355, 600, 200, nullptr);
}

TEST_F(PanelCompose, ASlotWithoutNumbersIsLeftOutWithOneLogLine)
{
    pln[0].cockpit_type = 0;
    slot(0, 29, 300, 300);
    pln[0].ins_x[0] = std::numeric_limits<float>::quiet_NaN();
    slot(1, 30, 400, 300);
    pln[0].ins_dely[1] = std::numeric_limits<float>::infinity();
    MACIBM_open_streams();
    xer.flush();
    const auto before = std::filesystem::file_size("Error.out");
    compose_panel_pictures();
    EXPECT_EQ(set.battery_EQ, 0);
    EXPECT_EQ(set.avionics_EQ, 0);
    const std::string added = file_from("Error.out", std::streamoff(before));
    size_t lines = 0;
    for (char c : added) lines += c == '\n';
    EXPECT_EQ(lines, 2u) << added;
    EXPECT_NE(added.find("instrument slot 1"), std::string::npos) << added;
}

TEST_F(PanelCompose, ASizeOutsideItsRangePastesAtOneAndCentresThere)
{
    pln[0].cockpit_type = 0;
    slot(0, 355, 600, 200, 9.0f);
    compose_panel_pictures();
    const shot_image general = bitmap(k_bitmaps + "panels/Panel_General.BMP");
    expect_face_at(355, 600, 200, &general);
    EXPECT_EQ(panel_slot_size(0), 1.0f);
    pln[0].ins_size[0] = 2.0f;
    EXPECT_EQ(panel_slot_size(0), 2.0f);
}

TEST_F(PanelCompose, EveryDataKitAircraftComposesItsPanel)
{
    int seen = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(QUENMARK_PROGRAM_FOLDER "Aircraft")) {
        if (e.path().extension() != ".acf") continue;
        ++seen;
        char path[SET_PATH_LEN];
        std::snprintf(path, sizeof path, "%s", e.path().c_str());
        ASSERT_EQ(read_acf_struct(0, path), 1) << path;
        std::snprintf(set.plane_path[0], SET_PATH_LEN, "%s", path);
        int used = 0;
        for (int s = 0; s < ACF_INS_DIM; ++s) {
            if (pln[0].ins_type[s] < 0) continue;
            ++used;
            EXPECT_GT(pln[0].ins_delx[s], 0.0f) << path << " slot " << s;
        }
        EXPECT_GT(used, 20) << path;
        // an alert would end the test program here
        compose_panel_pictures();
        EXPECT_EQ(set.has_panel[0], 0) << path;
        if (e.path().filename() == "Trainer.acf") {
            EXPECT_EQ(used, 39) << "layout F";
            expect_face_at(90, 290, 270, nullptr);
        }
    }
    EXPECT_GE(seen, 5);
}

using PanelComposeDeathTest = PanelCompose;

TEST_F(PanelComposeDeathTest, AlertsOfPicturesAndFaces)
{
    // a night panel one row short, though only shown at night
    own_panel(cwd() + "Cub_panel_LIT", 1024, 749, 1, 2, 3);
    EXPECT_EXIT(compose_panel_pictures(), testing::ExitedWithCode(1),
                HasSubstr("Custom cockpit bitmap is not 1024 x 750 pixels! The cockpit bitmap must be 1024 x 750 pixels, "
                          "with 32 or 24 bit RGB color.\n\nYou are probably trying to use a custom cockpit from an older "
                          "version of Avimber that is not the right size.\n\nThrow this obsolete panel away.\n\n" +
                          cwd() + "Cub_panel_LIT.BMP"));
    std::filesystem::remove(cwd() + "Cub_panel_LIT.BMP");
    // a stock panel missing from the bitmap folder
    std::snprintf(bmp_path, sizeof bmp_path, "%s", cwd().c_str());
    pln[0].cockpit_type = 3;
    EXPECT_EXIT(compose_panel_pictures(), testing::ExitedWithCode(1),
                HasSubstr("Can't open panel!\n\n" + cwd() + "panels/Panel_Glider.BMP"));
    // a face reaching below the picture, and one too far to be packed
    std::snprintf(bmp_path, sizeof bmp_path, "%s", QUENMARK_PROGRAM_FOLDER "Resources:bitmaps:");
    slot(0, 29, 300, 10);
    EXPECT_EXIT(compose_panel_pictures(), testing::ExitedWithCode(1),
                HasSubstr("OGL_texbmp data out of bounds!\n\n" + k_bitmaps +
                          "cockpit/buttons/but_battery.BMP\n\nThis may be a custom cockpit with an instrument too far off "
                          "the edge... fix the panel in Frameforge!\n\n" + cwd() + "Cub.acf"));
    slot(0, 29, 300, -1.0e9f);
    EXPECT_EXIT(compose_panel_pictures(), testing::ExitedWithCode(1),
                HasSubstr("OGL_texbmp data out of bounds!\n\n" + k_bitmaps + "cockpit/buttons/but_battery.BMP"));
}

// The fixed-face dials print their scales where their needles point: a
// major tick at the angle the needle law gives for a value (degrees
// clockwise from twelve o'clock about the face's centre), bare dial half a
// tick step either side; the dials that draw their scale live print none.
TEST(PanelFaces, PrintedScalesFollowTheNeedleLaws)
{
    // standard rate (3 deg/s): 3 x 8.696 x 0.6333 degrees of turn needle
    const double rate = 3 * 8.696 * 0.6333;
    const struct { const char* face; double angle, gap; } cases[] = {
        {"standard/asi_preset_GA_200", a_of_v(74, 60), 5},   {"standard/asi_preset_GA_200", a_of_v(74, 100), 5},
        {"standard/asi_preset_BC_dig", a_of_v(77, 250), 4},  {"standard/asi_preset_HM_nodig", a_of_v(78, 150), 5},
        {"standard/VVI_2000_GA", vvi_needle_angle(122, 1000) - 90.0, 4},
        {"standard/VVI_2000_GA", vvi_needle_angle(122, -1500) - 90.0, 4},
        {"standard/VVI_6000_BC", vvi_needle_angle(126, 4000) - 90.0, 4},
        {"standard/VVI_6000_BC", vvi_needle_angle(126, -1000) - 90.0, 4},
        {"standard/altimeter_GA", 0.36 * 300, 3.6},        {"standard/altimeter_HM", 0.36 * 800, 3.6},
        {"standard/turn", 90.0, 6},                         {"standard/turn", 270.0 - rate, 6},
        {"standard/needle", 0.0, 6},                        {"standard/needle", rate, 6},
    };
    // the brightest of the pixels about a point at radius rad and angle a
    auto bright = [](const shot_image& im, double rad, double a) {
        const double q = a * M_PI / 180, x = im.w / 2.0 + rad * std::sin(q), y = im.h / 2.0 + rad * std::cos(q);
        int best = 0;
        // the two columns and rows whose pixel centres bracket the point
        for (int dx = 0; dx <= 1; ++dx)
            for (int dy = 0; dy <= 1; ++dy) {
                const std::vector<int> p = im.at(int(std::floor(x - 0.5)) + dx, int(std::floor(y - 0.5)) + dy);
                best = std::max(best, std::min({p[0], p[1], p[2]}));
            }
        return best;
    };
    for (const auto& k : cases) {
        shot_image im;
        ASSERT_TRUE(read_shot(k_bitmaps + "cockpit/" + k.face + ".BMP", &im)) << k.face;
        EXPECT_GT(bright(im, 61, k.angle), 150) << k.face << " at " << k.angle;
        EXPECT_LT(bright(im, 61, k.angle - k.gap), 90) << k.face << " at " << k.angle - k.gap;
        EXPECT_LT(bright(im, 61, k.angle + k.gap), 90) << k.face << " at " << k.angle + k.gap;
    }
    // the adaptive airspeed dial and the attitude case carry no printed
    // ring of marks
    for (const char* face : {"standard/asi_adap_GA_nodig", "standard/Arthorizon_GA_vacuum"}) {
        shot_image im;
        ASSERT_TRUE(read_shot(k_bitmaps + "cockpit/" + face + ".BMP", &im)) << face;
        int lit = 0;
        for (int a = 0; a < 360; a += 5) lit += bright(im, 61, a) > 150;
        EXPECT_EQ(lit, 0) << face;
    }
}

// The vertical speed strip 172 (20 x 160): its needle pivots 17 pixels right
// of the face's centre, outside the face, so a value's mark lies on the line
// from the pivot at the law's angle from nine o'clock; halfway between the
// marks of 0 and 500 ft/min the plate is bare. The slip plate 103 (80 x 20):
// the ball's tube dark along the plate, a bright wire one pixel outside the
// centred ball (half width 7) on either side.
TEST(PanelFaces, VerticalSpeedStripAndSlipTube)
{
    shot_image vvi, slip;
    ASSERT_TRUE(read_shot(k_bitmaps + "cockpit/EFIS/EFIS_el_vvi_vert.BMP", &vvi));
    ASSERT_TRUE(read_shot(k_bitmaps + "cockpit/standard/slip_GA.BMP", &slip));
    ASSERT_EQ(vvi.w, 20);
    ASSERT_EQ(vvi.h, 160);
    auto lum = [](const std::vector<int>& p) { return std::min({p[0], p[1], p[2]}); };
    // the row where the needle's line for a value crosses pixel column 4
    const double ps = 10.0 + 17.0, pt = 80.0, s = 4.5;
    auto row_at = [&](double v) {
        const double a = (vvi_needle_angle(172, float(v)) - 90.0) * M_PI / 180;
        return pt + (s - ps) / std::sin(a) * std::cos(a);
    };
    for (double v : {0.0, 1000.0, -1000.0, 2000.0}) {
        const double t = row_at(v);
        int best = 0;
        for (int dy = 0; dy <= 1; ++dy) best = std::max(best, lum(vvi.at(4, int(std::floor(t - 0.5)) + dy)));
        EXPECT_GT(best, 150) << "mark of " << v << " at row " << t;
    }
    const int gap = int(std::floor((row_at(0) + row_at(500)) / 2));
    EXPECT_LT(lum(vvi.at(4, gap)), 90) << "between 0 and 500 at row " << gap;

    ASSERT_EQ(slip.w, 80);
    ASSERT_EQ(slip.h, 20);
    for (int x : {33, 40, 46, 12, 68}) EXPECT_LT(lum(slip.at(x, 10)), 30) << "tube at " << x;
    for (int x : {32, 47}) EXPECT_GT(lum(slip.at(x, 10)), 150) << "wire at " << x;
}
