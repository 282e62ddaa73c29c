// The map screens in the running simulator (the trainer on KSBD's runway 06,
// the data kit's region around it): the placement text and its field
// limits, zoom and pan, the whole region at zoom 1, clicks on the frame and
// into the map, the approach the airport map aims at, the buttons of the
// region map, the ground colours by kind, airports as symbols and runway
// outlines, the airport label's place, navaid symbols and labels, the
// recorded path, and the screens opened as their menu codes open them with
// their pictures probed; a thing kind without a symbol ends the program.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "DO_MAPS.h"
#include "KQ_GEO.h"
#include "KQ_GRAPH.h"
#include "KQ_MAP_PLOT.h"
#include "KQ_MAP_TEX.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "glkit.h"
#include "sim_harness.h"

namespace {

// The back buffer at the window's size, probed at design points of the open screen.
struct picture : glkit::picture {
    void grab()
    {
        static_cast<glkit::picture&>(*this) =
            glkit::grab(mnw.xres > 0 ? int(mnw.xres) : 1024, mnw.yres > 0 ? int(mnw.yres) : 768);
    }
    const unsigned char* at(float x, float y) const
    {
        return pixel(int((x + mnw.win_x + mnw.xoff) * mnw.xy_scale), int((y + mnw.win_y) * mnw.xy_scale));
    }
    // a pixel of palette colour c (unlit) within r design units of (x, y)
    bool has_colour(float x, float y, int c, float r, int tol = 8) const
    {
        for (float dy = -r; dy <= r; dy += 1.0f)
            for (float dx = -r; dx <= r; dx += 1.0f)
                if (is_colour(x + dx, y + dy, c, tol)) return true;
        return false;
    }
    bool is_colour(float x, float y, int c, int tol = 8) const
    {
        const unsigned char* p = at(x, y);
        if (!p) return false;
        for (int k = 0; k < 3; ++k)
            if (std::abs(int(p[k]) - int(std::lround(col_rgb[c][k] * 255.0f))) > tol) return false;
        return true;
    }
    // the pixel's colour points the same way as palette colour c (a lit colour)
    bool same_hue(float x, float y, int c) const
    {
        const unsigned char* p = at(x, y);
        if (!p) return false;
        double dot = 0, a = 0, b = 0;
        for (int k = 0; k < 3; ++k) {
            dot += double(p[k]) * col_rgb[c][k];
            a += double(p[k]) * p[k];
            b += double(col_rgb[c][k]) * col_rgb[c][k];
        }
        return a > 0 && b > 0 && dot / std::sqrt(a * b) > 0.995;
    }
};

// magenta: no map colour is
void clear_screen()
{
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// One frame of the open map screen, its picture read back.
void draw_map(picture* pic, int command = -999)
{
    clear_screen();
    manage_map(command);
    if (pic) pic->grab();
}

int ksbd_index()
{
    for (int a = 0; a <= apt_wrl_max; ++a)
        if (std::strncmp(apt_id[a], "KSBD", 4) == 0) return a;
    return -1;
}

int local_index_of(int a)
{
    for (int k = 0; k <= apt_lcl_max; ++k)
        if (apt_lcl_to_wrl[k] == a) return k;
    return -1;
}

// The map point of a local point, independently of the drawing: east
// right, north up, (map_os_x, map_os_z) at the box's lower-left corner.
void map_point(float x, float z, float* px, float* py)
{
    *px = mnw.map_bound_x1 + (x - mnw.map_os_x) * mnw.map_scale;
    *py = mnw.map_bound_y1 + (mnw.map_os_z - z) * mnw.map_scale;
}

class Maps : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        setenv("QUENMARK_AUTO_OK", "1", 1);
        if (!sim_harness::start()) return;
        sim_harness::frames(3);
    }
    static void TearDownTestSuite() { sim_harness::stop(); }
    void SetUp() override
    {
        NEED_WINDOW(sim_harness::start());
        ksbd = ksbd_index();
        ASSERT_GE(ksbd, 0);
        std::memset(net.use_ip, 0, sizeof net.use_ip);
        mnw.mouse_clicked = 0;
        mnw.mx = mnw.my = -100.0f;
        mnw.corbelle = 0;
        map_reset_view();
    }
    void TearDown() override
    {
        mnw.mouse_clicked = 0;
        if (sim_harness::started()) MACIBM_startwind(0, "test");
        gdone = 0;
    }
    // the screen opened as its menu code opens it, drawn once
    void open(int code, picture* pic = nullptr)
    {
        APPLICATION_handlemenu(code);
        ASSERT_EQ(mnw.top_win, code >= 500 ? 27 : 1);
        draw_map(pic);
    }
    void open_ksbd_map(picture* pic = nullptr)
    {
        const int n = local_index_of(ksbd);
        ASSERT_GE(n, 0);
        open(500 + n, pic);
        ASSERT_EQ(msc.map_apt_wrl, ksbd);
    }
    int ksbd = -1;
};

}  // namespace

// ------------------------------------------------------------ the placement text

TEST(MapPlacement, FieldsAreRoundedPaddedAndLimitedToTheirWidths)
{
    struct row { float lat, lon, psi, ele, v; const char* fields; };
    const row rows[] = {
        // heading 359.6 is 360; longitude -122.5 is (500 - 122.5) x 10000; halves away from zero
        {34.5f, -122.5f, 359.6f, 1234.5f, 50.5f, "3775000" "5345000" "360" "001235" "00051"},
        {0.0f, 0.0f, 0.4f, 0.0f, 0.0f, "5000000" "5000000" "000" "000000" "00000"},
        // beyond their fields: heading 0..360, elevation 0..999999, speed 0..99999, lat 90, lon 180
        {95.0f, -200.0f, 400.0f, 2.0e6f, 1.0e6f, "3200000" "5900000" "360" "999999" "99999"},
        {-95.0f, 200.0f, -5.0f, -10.0f, -3.0f, "6800000" "4100000" "000" "000000" "00000"},
        {std::nanf(""), std::nanf(""), std::nanf(""), std::nanf(""), std::nanf(""),
         "3200000" "4100000" "000" "000000" "00000"},
    };
    for (const row& r : rows) {
        char text[MAP_PLACEMENT_LEN + 1];
        std::memset(text, 'z', sizeof text);
        map_placement_text(text, r.lat, r.lon, r.psi, r.ele, r.v);
        EXPECT_EQ(std::strlen(text), size_t(MAP_PLACEMENT_LEN)) << r.fields;
        EXPECT_EQ(std::string(text), std::string("Map Placement  ") + r.fields);
    }
}

// The three placement fields' labels (interface texts 0 to 2, up to the
// '|') end 10 units left of their fields, in the label font 103, and show
// whole beside the region map: every character's cell in the picture
// (from the label's origin rounded, 2 lower, 6 apart) has the ink of its
// glyph in the interface atlas (6 x 11 cells, 21 a row, from (0, 175)),
// and none reaches the map's frame, which ends 140 units left of the
// window's right edge. Their units (after the '|') begin 7 units right of
// the fields' digit columns (10 units each) and show whole within the
// window, ending 2 units inside its right edge at least.
TEST_F(Maps, PlacementLabelsShowWholeBesideTheMap)
{
    picture pic;
    open(MAP_REGION, &pic);
    const float W = mnw.win_dx, H = mnw.win_dy;
    struct field {
        float x, y;
        int entry, digits;
    };
    const field fields[3] = {{W - 70, H - 86, 0, 3}, {W - 100, H - 136, 1, 6}, {W - 90, H - 186, 2, 5}};
    auto lum = [&](int x, int y) {
        const unsigned char* p = pic.at(float(x), float(y));
        return p ? (p[0] + p[1] + p[2]) / 3.0 : -1.0;
    };
    for (const field& f : fields) {
        std::string label(mnw.text[f.entry], strnlen(mnw.text[f.entry], sizeof mnw.text[f.entry]));
        label = label.substr(0, label.find('|'));
        ASSERT_FALSE(label.empty());
        const float x0 = f.x - 10.0f - 6.0f * float(label.size());
        EXPECT_GE(x0, W - 140.0f + 2.0f) << "'" << label << "' reaches into the map's frame";
        const std::vector<int> unread =
            glkit::unread_chars(label, 0, 175, int(std::lround(x0)), int(std::lround(f.y)) - 2, lum);
        EXPECT_TRUE(unread.empty()) << "'" << label << "': " << unread.size() << " characters do not show, the first "
                                    << (unread.empty() ? 0 : unread[0]);

        std::string unit(mnw.text[f.entry], strnlen(mnw.text[f.entry], sizeof mnw.text[f.entry]));
        ASSERT_NE(unit.find('|'), std::string::npos) << "'" << unit << "' has no unit";
        unit = unit.substr(unit.find('|') + 1);
        ASSERT_FALSE(unit.empty());
        const float u0 = f.x + 10.0f * float(f.digits) + 7.0f;
        EXPECT_LE(u0 + 6.0f * float(unit.size()), W - 2.0f) << "'" << unit << "' runs over the window's edge";
        const std::vector<int> unit_unread =
            glkit::unread_chars(unit, 0, 175, int(std::lround(u0)), int(std::lround(f.y)) - 2, lum);
        EXPECT_TRUE(unit_unread.empty()) << "'" << unit << "': " << unit_unread.size()
                                         << " characters do not show, the first "
                                         << (unit_unread.empty() ? 0 : unit_unread[0]);
    }
}

TEST(MapThingDeathTest, AKindWithoutASymbolEndsTheProgram)
{
    setenv("QUENMARK_AUTO_OK", "1", 1);
    MACIBM_set_paths();
    MACIBM_open_streams();
    for (int kind : {4, 7, 0, 105}) {
        EXPECT_EXIT(plot_thing(10, 10, 61, 0, kind, 0), testing::ExitedWithCode(1), "") << kind;
        EXPECT_EQ(testkit::log_tail(4)[0], "Bad thing type!");
    }
    EXPECT_EXIT(plot_thing(10, 10, 61, 1, 10, 0), testing::ExitedWithCode(1), "");
    EXPECT_EXIT(plot_thing(10, 10, 61, 0, 12, 0), testing::ExitedWithCode(1), "");
}

// ------------------------------------------------------------ symbols

TEST_F(Maps, SymbolTilesAndTurns)
{
    int vor = -1, marker = -1;
    for (int n = 0; n <= nav_wrl_max; ++n) {
        if (nav_type[n] == 3 && vor < 0) vor = n;
        if (nav_type[n] == 7 && marker < 0) marker = n;
    }
    ASSERT_GE(vor, 0);
    ASSERT_GE(marker, 0);
    mnw.mag_var = 12.5f;
    map_tile t;
    // a VOR: the large rose turned by minus the variation, the small tile unturned on the airport map
    mnw.map_type = MAP_REGION;
    ASSERT_TRUE(map_thing_tile(1, 3, vor, &t));
    EXPECT_EQ(t.s1, 85);
    EXPECT_EQ(t.t1, 98);
    EXPECT_EQ(t.s2, 148);
    EXPECT_EQ(t.t2, 161);
    EXPECT_FLOAT_EQ(t.turn, -12.5f);
    mnw.map_type = MAP_AIRPORT;
    ASSERT_TRUE(map_thing_tile(1, 3, vor, &t));
    EXPECT_EQ(t.s2 - t.s1, 15);
    EXPECT_EQ(t.t2 - t.t1, 15);
    EXPECT_EQ(t.turn, 0.0f);
    // markers turn with their course; a localizer is a feather without a tile
    ASSERT_TRUE(map_thing_tile(1, 7, marker, &t));
    EXPECT_EQ(t.turn, nav_hdng[marker]);
    ASSERT_TRUE(map_thing_tile(1, 4, marker, &t));
    EXPECT_TRUE(t.feather);
    EXPECT_FALSE(t.has_tile);
    // the user's aircraft turns with its heading
    flt[0].psi = 33.0f;
    ASSERT_TRUE(map_thing_tile(0, 99, 0, &t));
    EXPECT_TRUE(t.aircraft);
    EXPECT_EQ(t.turn, 33.0f);
}

TEST_F(Maps, LocalizerHasALabelOnlyOnTheAirportMap)
{
    int loc = -1;
    for (int n = 0; n <= nav_wrl_max; ++n)
        if (nav_type[n] == 4) loc = n;
    ASSERT_GE(loc, 0);
    open(MAP_REGION);
    const float x = 200, y = 300;
    for (int kind : {MAP_REGION, MAP_AIRPORT}) {
        mnw.map_type = kind;
        mnw.map_zoom = 1.0f;
        clear_screen();
        plot_thing(x, y, 65, 1, 4, loc);
        picture pic;
        pic.grab();
        // the feather's arms along the course (reciprocal of the localizer's heading)
        const float h = (nav_hdng[loc] + 180.0f + z_north_os(nav_lat[loc], nav_lon[loc])) * float(M_PI / 180.0);
        const float L = kind == MAP_AIRPORT ? 40.0f : 20.0f;
        EXPECT_TRUE(pic.has_colour(x + std::sin(h) * L, y + std::cos(h) * L, 65, 1.5f)) << kind;
        // the label box's left edge: b = 30 on the airport map
        bool box = false;
        for (float yy = y - 40; yy <= y - 20; yy += 1.0f)
            if (pic.is_colour(x + 30 - 13, yy, 65)) box = true;
        EXPECT_EQ(box, kind == MAP_AIRPORT) << kind;
    }
}

// ------------------------------------------------------------ ground colours

TEST_F(Maps, ElevationBandsOfACell)
{
    open(MAP_BANDS);
    // a dry cell put at the local origin at height h: its elevation is h
    int ci = -1, cj = -1;
    for (int i = 10; i < regn_imax[0] - 10 && ci < 0; ++i)
        for (int j = 10; j < regn_jmax[0] - 10; ++j)
            if (!poly_is_wet(i, j)) {
                ci = i;
                cj = j;
                break;
            }
    ASSERT_GE(ci, 0);
    float keep[2][2][3];
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b) std::memcpy(keep[a][b], planexyz[ci + a][cj + b], sizeof keep[a][b]);
    struct band { float ft; int r, g, b; };
    const band bands[] = {{500, 212, 226, 175},  {1500, 188, 205, 154}, {2500, 239, 232, 174},
                          {4000, 241, 222, 136}, {6000, 233, 198, 102}, {9000, 223, 175, 72}};
    for (const band& b : bands) {
        for (int a = 0; a < 2; ++a)
            for (int c = 0; c < 2; ++c) {
                planexyz[ci + a][cj + c][0] = planexyz[ci + a][cj + c][2] = 0.0f;
                planexyz[ci + a][cj + c][1] = b.ft * 0.3048f;
            }
        EXPECT_NEAR(map_cell_elev(ci, cj), b.ft * 0.3048f, 0.5f);
        const map_colour c = map_cell_colour(MAP_BANDS, ci, cj, 0, 0, regn_imax[0], regn_jmax[0]);
        EXPECT_EQ(c.index, -1);
        EXPECT_NEAR(c.r * 255.0f, b.r, 0.01f) << b.ft;
        EXPECT_NEAR(c.g * 255.0f, b.g, 0.01f) << b.ft;
        EXPECT_NEAR(c.b * 255.0f, b.b, 0.01f) << b.ft;
    }
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b) std::memcpy(planexyz[ci + a][cj + b], keep[a][b], sizeof keep[a][b]);
}

TEST_F(Maps, ShoreNextToDryLandInTheWaterKind)
{
    // a sea cell with sea all round it
    int ci = -1, cj = -1;
    for (int i = 2; i < regn_imax[0] - 3 && ci < 0; ++i)
        for (int j = 2; j < regn_jmax[0] - 3; ++j) {
            bool all = true;
            for (int a = -1; a <= 2 && all; ++a)
                for (int b = -1; b <= 2; ++b)
                    if (landuse[i + a][j + b] != 15) all = false;
            if (all) {
                ci = i;
                cj = j;
                break;
            }
        }
    ASSERT_GE(ci, 0) << "no open sea in the region";
    const int n = regn_imax[0], m = regn_jmax[0];
    EXPECT_EQ(map_cell_colour(MAP_WATER, ci, cj, 0, 0, n, m).index, 66);
    EXPECT_EQ(map_cell_colour(MAP_REGION, ci, cj, 0, 0, n, m).index, 63);
    EXPECT_EQ(map_cell_colour(MAP_AIRPORT, ci, cj, 0, 0, n, m).index, 63);
    const map_colour radar = map_cell_colour(MAP_RADAR, ci, cj, 0, 0, n, m);
    EXPECT_EQ(radar.r, 0.1f);
    EXPECT_EQ(map_cell_colour(MAP_SPECTRUM, ci, cj, 0, 0, n, m).r, 0.5f);
    // the neighbour to the north-east made dry land: this cell becomes shore
    const int nodes[4][2] = {{ci + 1, cj + 1}, {ci + 1, cj + 2}, {ci + 2, cj + 2}, {ci + 2, cj + 1}};
    int keep[4];
    for (int k = 0; k < 4; ++k) {
        keep[k] = landuse[nodes[k][0]][nodes[k][1]];
        landuse[nodes[k][0]][nodes[k][1]] = 1;
    }
    EXPECT_EQ(map_cell_colour(MAP_WATER, ci, cj, 0, 0, n, m).index, 68);
    EXPECT_EQ(map_cell_colour(MAP_WATER, ci + 1, cj + 1, 0, 0, n, m).index, 62);
    EXPECT_EQ(map_cell_colour(MAP_REGION, ci + 1, cj + 1, 0, 0, n, m).index, 61);
    EXPECT_EQ(map_cell_colour(MAP_RADAR, ci + 1, cj + 1, 0, 0, n, m).r, 0.7f);
    for (int k = 0; k < 4; ++k) landuse[nodes[k][0]][nodes[k][1]] = keep[k];
}

// ------------------------------------------------------------ zoom, pan, centring

TEST_F(Maps, ZoomKeepsTheCentreWithinItsLimits)
{
    open(MAP_REGION);
    // zoom 1: the whole region from its south-west corner
    EXPECT_EQ(mnw.map_zoom, 1.0f);
    EXPECT_EQ(mnw.map_os_x, mnw.lox);
    EXPECT_EQ(mnw.map_os_z, mnw.hiz);
    const float w0 = (mnw.map_bound_x2 - mnw.map_bound_x1) * con.pixtomtr;
    const float h0 = (mnw.map_bound_y2 - mnw.map_bound_y1) * con.pixtomtr;
    const float cx = mnw.lox + w0 / 2, cz = mnw.hiz - h0 / 2;
    draw_map(nullptr, 4);
    EXPECT_FLOAT_EQ(mnw.map_zoom, 1.5f);
    EXPECT_NEAR(env.map_x + w0 / 1.5f / 2, cx, 1.0f);
    EXPECT_NEAR(env.map_z - h0 / 1.5f / 2, cz, 1.0f);
    draw_map(nullptr, 5);
    EXPECT_FLOAT_EQ(mnw.map_zoom, 1.0f);
    draw_map(nullptr, 5);
    EXPECT_EQ(mnw.map_zoom, 1.0f);
    mnw.map_zoom = 9000.0f;
    draw_map(nullptr, 4);
    EXPECT_EQ(mnw.map_zoom, 10000.0f);
    draw_map(nullptr, 4);
    EXPECT_EQ(mnw.map_zoom, 10000.0f);
    mnw.map_zoom = 1.2f;
    draw_map(nullptr, 5);
    EXPECT_EQ(mnw.map_zoom, 1.0f);
    EXPECT_EQ(mnw.map_os_x, mnw.lox);
}

TEST_F(Maps, PanMovesByAStepAndZoomOneAlwaysShowsTheWholeRegion)
{
    open(MAP_REGION);
    mnw.map_zoom = 4.0f;
    draw_map(nullptr);
    const float s = (mnw.hix + mnw.hiz - mnw.lox - mnw.loz) * 0.05f / 4.0f;
    const float x0 = env.map_x, z0 = env.map_z;
    draw_map(nullptr, 0);  // north
    EXPECT_NEAR(env.map_z, z0 - s, 1.0f);
    draw_map(nullptr, 3);  // east
    EXPECT_NEAR(env.map_x, x0 + s, 1.0f);
    // with slot 9 in use following stays on, yet zoom 1 shows the region's south-west corner
    net.use_ip[9] = 1;
    map_reset_view();
    mnw.map_zoom = 1.0f;
    draw_map(nullptr);
    draw_map(nullptr);
    EXPECT_EQ(mnw.map_os_x, mnw.lox);
    EXPECT_EQ(mnw.map_os_z, mnw.hiz);
    // above zoom 1 it keeps the aircraft in the middle
    mnw.map_zoom = 3.0f;
    draw_map(nullptr);
    const float w = (mnw.map_bound_x2 - mnw.map_bound_x1) * con.pixtomtr / 3.0f;
    EXPECT_NEAR(env.map_x, flt[0].x - w / 2, 1.0f);
    net.use_ip[9] = 0;
}

// ------------------------------------------------------------ clicks

TEST_F(Maps, AClickOnTheFramePlacesNothing)
{
    open(MAP_REGION);
    const float x = flt[0].x, z = flt[0].z;
    mnw.mouse_clicked = 1;
    mnw.mx = mnw.map_bound_x1 - 3.0f;
    mnw.my = (mnw.map_bound_y1 + mnw.map_bound_y2) / 2;
    draw_map(nullptr);
    mnw.mx = (mnw.map_bound_x1 + mnw.map_bound_x2) / 2;
    mnw.my = mnw.map_bound_y2 + 2.0f;
    draw_map(nullptr);
    EXPECT_EQ(mnw.top_win, 1);
    EXPECT_EQ(flt[0].x, x);
    EXPECT_EQ(flt[0].z, z);
}

TEST_F(Maps, AClickPlacesTheAircraftThereAndClosesTheScreen)
{
    open(MAP_REGION);
    mnw.map_zoom = 6.0f;
    draw_map(nullptr);
    set.start_psi = 123.0f;
    set.start_ele = 1500.0f;
    set.start_v = 60.0f;
    // a point of the map box away from the aircraft
    const float mx = mnw.map_bound_x1 + 0.6f * (mnw.map_bound_x2 - mnw.map_bound_x1);
    const float my = mnw.map_bound_y1 + 0.3f * (mnw.map_bound_y2 - mnw.map_bound_y1);
    const float want_x = mnw.map_os_x + (mx - mnw.map_bound_x1) / mnw.map_scale;
    const float want_z = mnw.map_os_z - (my - mnw.map_bound_y1) / mnw.map_scale;
    float lat, lon, ele;
    latlonel_with_xyz(&lat, &lon, &ele, want_x, 0.0, want_z);
    mnw.mouse_clicked = 1;
    mnw.mx = mx;
    mnw.my = my;
    draw_map(nullptr);
    mnw.mouse_clicked = 0;
    EXPECT_EQ(mnw.top_win, 0);
    EXPECT_NEAR(set.start_lat, lat, 1e-4);
    EXPECT_NEAR(set.start_lon, lon, 1e-4);
    float x, y, z;
    xyz_with_latlonel(&x, &y, &z, flt[0].lat, flt[0].lon, 0.0);
    EXPECT_LT(std::hypot(x - want_x, z - want_z), 100.0f);
    EXPECT_LT(std::hypot(flt[0].x - want_x, flt[0].z - want_z), 100.0f);
    EXPECT_NEAR(flt[0].psi, 123.0f, 0.5f);
    float plat, plon, pele;
    latlonel_with_xyz(&plat, &plon, &pele, flt[0].x, flt[0].y, flt[0].z);
    EXPECT_NEAR(pele, 1500.0f, 5.0f);
    EXPECT_NEAR(std::sqrt(flt[0].vx * flt[0].vx + flt[0].vy * flt[0].vy + flt[0].vz * flt[0].vz), 60.0f, 1.0f);
}

// ------------------------------------------------------------ the airport map

TEST_F(Maps, TheProfileAimsAtTheRunwayEndClosestToTheHeading)
{
    // a spare airport with runway 09/27 and a taxiway pointing nearer still
    const int a = apt_wrl_max + 1, r = rwy_wrl_max + 1;
    ASSERT_LT(a, APT_WRL_DIM);
    ASSERT_LT(r + 1, RWY_WRL_DIM);
    const int keep_apt = apt_wrl_max, keep_rwy = rwy_wrl_max;
    apt_wrl_max = a;
    rwy_wrl_max = r + 1;
    apt_h[a] = 300.0f;
    apt_lo_ind[a] = r;
    apt_hi_ind[a] = r + 1;
    rwy_lat[r] = rwy_lat[r + 1] = 34.1f;
    rwy_lon[r] = rwy_lon[r + 1] = -117.2f;
    rwy_hdng[r] = 90.0f;
    rwy_len[r] = 2000.0f;
    std::memcpy(rwy_numstr[r], "09 ", 4);
    rwy_hdng[r + 1] = 263.0f;
    rwy_len[r + 1] = 500.0f;
    std::memcpy(rwy_numstr[r + 1], "xA ", 4);
    float cx, cy, cz;
    xyz_with_latlonel(&cx, &cy, &cz, 34.1, -117.2, 300.0);
    const float back = 1000.0f - 900.0f * 0.3048f;

    struct row { float psi, hdng, dx; };
    const row rows[] = {{265.0f, 270.0f, back}, {85.0f, 90.0f, -back}, {181.0f, 270.0f, back}, {-30.0f, 270.0f, back}};
    for (const row& w : rows) {
        float h, aim[3];
        map_profile_aim(a, w.psi, &h, aim);
        EXPECT_FLOAT_EQ(h, w.hdng) << w.psi;
        // a landing on 270 begins at the east end
        EXPECT_NEAR(aim[0] - cx, w.dx, 0.5f) << w.psi;
        EXPECT_NEAR(aim[2] - cz, 0.0f, 0.5f) << w.psi;
        EXPECT_NEAR(aim[1], cy, 0.01f);
    }
    // airports the map cannot show: no aim, the origin
    EXPECT_TRUE(map_airport_ok(a));
    apt_hi_ind[a] = r - 1;  // blanked: an empty range
    for (int bad : {a, -1, a + 1, APT_WRL_DIM}) {
        EXPECT_FALSE(map_airport_ok(bad)) << bad;
        float h = 5.0f, aim[3] = {1, 1, 1};
        map_profile_aim(bad, 265.0f, &h, aim);
        EXPECT_EQ(h, 0.0f);
        EXPECT_EQ(aim[0], 0.0f);
    }
    // the airport map of a blanked airport shows the region without a profile
    mnw.map_type = MAP_AIRPORT;
    msc.map_apt_wrl = a;
    MACIBM_startwind(27, "test");
    draw_map(nullptr);
    EXPECT_EQ(mnw.map_zoom, 1.0f);
    EXPECT_EQ(mnw.map_bound_y1, 263.0f);  // the profile box was not laid
    apt_wrl_max = keep_apt;
    rwy_wrl_max = keep_rwy;
}

TEST_F(Maps, KsbdAirportMapCentresOnItsRunwayAtZoomFive)
{
    picture pic;
    open_ksbd_map(&pic);
    EXPECT_EQ(mnw.map_zoom, 5.0f);
    // the profile box replaced the map box's lower edge after drawing
    EXPECT_EQ(mnw.map_bound_y1, 53.0f);
    float x, y, z;
    const int r = apt_lo_ind[ksbd];
    xyz_with_latlonel(&x, &y, &z, rwy_lat[r], rwy_lon[r], 0.0);
    const float w = (mnw.map_bound_x2 - mnw.map_bound_x1) * con.pixtomtr / 5.0f;
    EXPECT_NEAR(env.map_x, x - w / 2, 1.0f);
    pic.save("map_500_ksbd.bmp");
}

// ------------------------------------------------------------ the buttons

TEST_F(Maps, OnlyTheRegionMapHasButtons)
{
    // "Reset Flt Path" clears the recorded path
    for (int kind : {MAP_REGION, MAP_WATER, MAP_BANDS, MAP_RADAR, MAP_TERRAIN, MAP_SPECTRUM}) {
        open(kind);
        pat.snap[5].net_time = 3.0f;
        mnw.mouse_clicked = 1;
        mnw.mx = mnw.win_dx - 83.0f;
        mnw.my = 220.0f;
        draw_map(nullptr);
        mnw.mouse_clicked = 0;
        EXPECT_EQ(pat.snap[5].net_time, kind == MAP_REGION ? 0.0f : 3.0f) << kind;
        MACIBM_startwind(0, "test");
    }
    // the pause button toggles the pause through the pause key
    open(MAP_REGION);
    const int paused = mnw.paused;
    mnw.mouse_clicked = 1;
    mnw.mx = mnw.win_dx - 83.0f;
    mnw.my = 245.0f;
    draw_map(nullptr);
    mnw.mouse_clicked = 0;
    EXPECT_NE(mnw.paused, paused);
    draw_map(nullptr);
    mnw.mouse_clicked = 1;
    draw_map(nullptr);
    mnw.mouse_clicked = 0;
    EXPECT_EQ(mnw.paused, paused);
}

// ------------------------------------------------------------ airports on the map

TEST_F(Maps, AnAirportIsASymbolBelowZoomFiveAndOutlinesFromFive)
{
    open(MAP_REGION);
    // a spare airport of one runway, heading 30, 2000 by 40 m, 300 ft of overrun before its first end
    const int a = apt_wrl_max + 1, r = rwy_wrl_max + 1;
    ASSERT_LT(a, APT_WRL_DIM);
    const int keep_apt = apt_wrl_max, keep_rwy = rwy_wrl_max;
    apt_wrl_max = a;
    rwy_wrl_max = r;
    apt_h[a] = 300.0f;
    apt_lo_ind[a] = apt_hi_ind[a] = r;
    rwy_lat[r] = 34.2f;
    rwy_lon[r] = -117.4f;
    rwy_hdng[r] = 30.0f;
    rwy_len[r] = 2000.0f;
    rwy_width[r] = 40.0f;
    rwy_blast[r] = 300.0f;
    std::memcpy(rwy_numstr[r], "03 ", 4);
    float cx, cy, cz;
    xyz_with_latlonel(&cx, &cy, &cz, rwy_lat[r], rwy_lon[r], apt_h[a]);
    const float h = (rwy_hdng[r] + z_north_os(rwy_lat[r], rwy_lon[r])) * float(M_PI / 180.0);
    for (float zoom : {1.0f, 4.9f, 5.0f, 60.0f}) {
        SCOPED_TRACE(zoom);
        mnw.map_zoom = zoom;
        mnw.map_scale = con.mtrtopix * zoom;
        mnw.map_os_x = cx - 400.0f / mnw.map_scale;
        mnw.map_os_z = cz + 350.0f / mnw.map_scale;
        float x, y;
        map_point(cx, cz, &x, &y);
        clear_screen();
        plot_build_apt(x, y, 65, a, 1, 0);
        picture pic;
        pic.grab();
        // the symbol's ring 5.5 units across the runway's line
        const bool ring = pic.has_colour(x + 5.5f * std::cos(h), y - 5.5f * std::sin(h), 65, 1.0f, 40);
        if (zoom < 5.0f) {
            EXPECT_TRUE(ring);
        } else if (zoom < 10.0f) {
            EXPECT_FALSE(ring);
        } else {
            // the runway: its centre filled, nothing 10 m beyond its side
            const float k = mnw.map_scale;
            EXPECT_TRUE(pic.is_colour(x, y, 65, 3));
            EXPECT_FALSE(pic.is_colour(x + 30.0f * k * std::cos(h), y - 30.0f * k * std::sin(h), 65, 40));
            // lengthened by the overrun before the first end (a landing on 30 begins at the south-west end)
            const float in = (1000.0f + 300.0f * 0.3048f - 15.0f) * k, out = (1000.0f + 300.0f * 0.3048f + 15.0f) * k;
            EXPECT_TRUE(pic.is_colour(x - in * std::sin(h), y - in * std::cos(h), 65, 3));
            EXPECT_FALSE(pic.is_colour(x - out * std::sin(h), y - out * std::cos(h), 65, 40));
            // no overrun beyond the far end
            const float far_in = (1000.0f - 15.0f) * k, far_out = (1000.0f + 15.0f) * k;
            EXPECT_TRUE(pic.is_colour(x + far_in * std::sin(h), y + far_in * std::cos(h), 65, 3));
            EXPECT_FALSE(pic.is_colour(x + far_out * std::sin(h), y + far_out * std::cos(h), 65, 40));
        }
    }
    apt_wrl_max = keep_apt;
    rwy_wrl_max = keep_rwy;
}

TEST_F(Maps, OutlinesReachOverTheOverrunsAndTheLabelSitsUnderThem)
{
    open(MAP_REGION);
    mnw.map_zoom = 40.0f;
    mnw.map_scale = con.mtrtopix * 40.0f;
    const int r = apt_lo_ind[ksbd];
    const float keep = rwy_blast[r];
    rwy_blast[r] = 100.02f;  // 100 ft before the first end, 200 ft beyond the far end
    float cx, cy, cz;
    xyz_with_latlonel(&cx, &cy, &cz, rwy_lat[r], rwy_lon[r], apt_h[ksbd]);
    mnw.map_os_x = cx - 2000.0f;
    mnw.map_os_z = cz + 2000.0f;
    float lat[4], lon[4], ele[4];
    const float w = rwy_width[r] / 2, l1 = 100 * 0.3048f + rwy_len[r] / 2;
    float sum = 100.0f, low = 100.0f - 12.0f;
    const int lo = apt_lo_ind[ksbd], hi = apt_hi_ind[ksbd];
    for (int q = lo; q <= hi; ++q) {
        float qx, qy, qz;
        xyz_with_latlonel(&qx, &qy, &qz, rwy_lat[q], rwy_lon[q], apt_h[ksbd]);
        const float e1 = std::trunc(rwy_blast[q]), e2 = std::round((rwy_blast[q] - e1) * 10000.0f);
        const float qpsi = (rwy_hdng[q] + z_north_os(rwy_lat[q], rwy_lon[q])) * float(M_PI / 180.0);
        const float qw = rwy_width[q] / 2, q1 = e1 * 0.3048f + rwy_len[q] / 2, q2 = e2 * 0.3048f + rwy_len[q] / 2;
        const float qc[4][2] = {{-qw, q1}, {qw, q1}, {-qw, -q2}, {qw, -q2}};
        for (int k = 0; k < 4; ++k) {
            // across is to the right of the heading, along points back against it
            const float x = qx + qc[k][0] * std::cos(qpsi) - qc[k][1] * std::sin(qpsi);
            const float z = qz + qc[k][1] * std::cos(qpsi) + qc[k][0] * std::sin(qpsi);
            float px, py;
            map_point(x, z, &px, &py);
            sum += px;
            low = std::fmin(low, py);
        }
    }
    plot_build_apt(100.0f, 100.0f, 65, ksbd, 0, 0);
    EXPECT_EQ(vrts, 1.0f + 4.0f * float(hi - lo + 1));
    EXPECT_NEAR(xsum, sum, 0.05f * float(hi - lo + 1));
    EXPECT_NEAR(ymin, low, 0.05f);
    plot_build_rwy(ksbd, r, lat, lon, ele, 0);
    // the first end's corners are 100 ft beyond its threshold, towards the landing
    float x0, y0, z0;
    xyz_with_latlonel(&x0, &y0, &z0, lat[0], lon[0], ele[0]);
    EXPECT_NEAR(std::hypot(x0 - cx, z0 - cz), std::hypot(w, l1), 0.5f);
    rwy_blast[r] = keep;
}

// ------------------------------------------------------------ the recorded path

TEST_F(Maps, PathBreaksAtEmptyRecordsAndStaysInsideTheWindow)
{
    open(MAP_REGION);
    std::memset(static_cast<void*>(&pat), 0, sizeof pat);
    const float pts[6][2] = {{100, 200}, {200, 200}, {300, 200}, {400, 200}, {500, 200}, {1100, 200}};
    for (int k = 0; k < 6; ++k) pat.snap[k].net_time = k == 2 ? 0.0f : 1.0f + float(k);
    clear_screen();
    for (int k = 0; k < 6; ++k) plot_path(k == 0, pts[k][0] - mnw.win_x, pts[k][1], k, 1);
    picture pic;
    pic.grab();
    auto lit = [&](float x, float y) {
        const unsigned char* p = pic.at(x - mnw.win_x, y);
        return p && !(p[0] > 250 && p[1] < 5 && p[2] > 250);
    };
    auto drawn = [&](float x) { return lit(x, 200); };
    EXPECT_TRUE(drawn(150));   // 0 to 1
    EXPECT_FALSE(drawn(250));  // 1 to the empty 2
    EXPECT_FALSE(drawn(350));  // the empty 2 to 3
    EXPECT_TRUE(drawn(450));   // 3 to 4
    // 4 to a point beyond 1024 is not drawn
    EXPECT_FALSE(drawn(700));
    // consecutive segments alternate between colours 7 and 8, drawn twice one unit apart
    EXPECT_TRUE(lit(150, 201));
    EXPECT_FALSE(lit(150, 202));
    // red (7) and yellow (8): yellow has green, red has none
    const unsigned char* a = pic.at(150 - mnw.win_x, 200);
    const unsigned char* b = pic.at(450 - mnw.win_x, 200);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a[1] > 40, b[1] > 40) << int(a[0]) << " " << int(a[1]) << " " << int(a[2]) << " / " << int(b[0]) << " "
                                      << int(b[1]) << " " << int(b[2]);
}

// ------------------------------------------------------------ the screens opened as the menus open them

TEST_F(Maps, EveryKindDrawsKsbdAndTheCoast)
{
    struct row { int kind, apt_colour; };
    const row rows[] = {{MAP_REGION, 65}, {MAP_WATER, 90}, {MAP_BANDS, 83}, {MAP_RADAR, 64}, {MAP_TERRAIN, 61},
                        {MAP_SPECTRUM, 65}};
    const int r = apt_lo_ind[ksbd];
    float ax, ay, az;
    xyz_with_latlonel(&ax, &ay, &az, rwy_lat[r], rwy_lon[r], apt_h[ksbd]);
    for (const row& w : rows) {
        SCOPED_TRACE(w.kind);
        picture pic;
        mnw.map_zoom = 1.0f;
        open(w.kind, &pic);
        EXPECT_EQ(mnw.map_zoom, 1.0f);
        pic.save("map_" + std::to_string(w.kind) + ".bmp");
        // KSBD's symbol at its projected point
        float x, y;
        map_point(ax, az, &x, &y);
        EXPECT_TRUE(pic.has_colour(x, y, w.apt_colour, 3.0f, 40));
        // open sea in the region's south-west, shown in the kind's water colour
        if (w.kind == MAP_REGION || w.kind == MAP_WATER) {
            const int i = 2, j = 2;
            ASSERT_TRUE(poly_is_wet(i, j));
            float sx, sy;
            map_point((planexyz[i][j][0] + planexyz[i + 1][j + 1][0]) / 2,
                      (planexyz[i][j][2] + planexyz[i + 1][j + 1][2]) / 2, &sx, &sy);
            EXPECT_TRUE(pic.same_hue(sx, sy, w.kind == MAP_WATER ? 66 : 63));
        }
        MACIBM_startwind(0, "test");
    }
    // the airport map of KSBD: its runway outline at zoom 5 in colour 64
    picture pic;
    open_ksbd_map(&pic);
    // the profile moved the lower bound after drawing: put the map's back
    mnw.map_bound_y1 = 263.0f;
    float x, y;
    map_point(ax, az, &x, &y);
    EXPECT_TRUE(pic.has_colour(x, y, 64, 3.0f, 6));
}

TEST_F(Maps, AFrozenFramePutsTheSameGroundBack)
{
    mnw.map_zoom = 1.0f;
    picture first, again, full;
    open(MAP_BANDS, &first);
    draw_map(&again);
    plot_2d_map_forget();
    draw_map(&full);
    int px, py, w, h;
    px = int((mnw.win_x + mnw.map_bound_x1 + mnw.xoff) * mnw.xy_scale);
    py = int((mnw.win_y + mnw.map_bound_y1) * mnw.xy_scale);
    w = int((mnw.map_bound_x2 - mnw.map_bound_x1) * mnw.xy_scale);
    h = int((mnw.map_bound_y2 - mnw.map_bound_y1) * mnw.xy_scale);
    int differ_again = 0, differ_full = 0;
    for (int y = py; y < py + h; ++y)
        for (int x = px; x < px + w; ++x) {
            if (std::memcmp(first.pixel(x, y), again.pixel(x, y), 3) != 0) ++differ_again;
            if (std::memcmp(first.pixel(x, y), full.pixel(x, y), 3) != 0) ++differ_full;
        }
    EXPECT_EQ(differ_again, 0);
    EXPECT_EQ(differ_full, 0);
    // a changed region is drawn again: a cell of the south-west sea made land shows
    const int i = 2, j = 2;
    int keep[4] = {landuse[i][j], landuse[i][j + 1], landuse[i + 1][j + 1], landuse[i + 1][j]};
    landuse[i][j] = landuse[i][j + 1] = landuse[i + 1][j + 1] = landuse[i + 1][j] = 1;
    picture changed;
    draw_map(&changed);
    float sx, sy;
    map_point((planexyz[i][j][0] + planexyz[i + 1][j + 1][0]) / 2, (planexyz[i][j][2] + planexyz[i + 1][j + 1][2]) / 2,
              &sx, &sy);
    EXPECT_NE(std::memcmp(changed.at(sx, sy), first.at(sx, sy), 3), 0);
    landuse[i][j] = keep[0];
    landuse[i][j + 1] = keep[1];
    landuse[i + 1][j + 1] = keep[2];
    landuse[i + 1][j] = keep[3];
}

// The textured map keeps its land and draws its moving sea in every frame:
// each frame equals the whole map drawn with the sea where it has moved to.
// The sea's sixteen frames are given sixteen plain colours here, so that a
// sea left as it was kept shows.
TEST_F(Maps, TheTexturedMapsSeaMovesOverTheKeptLand)
{
    constexpr int first_sea = 169, seas = 16;
    struct kept_tex {
        int w = 0, h = 0;
        GLint min_filter = 0;
        std::vector<unsigned char> rgba;
    };
    std::vector<kept_tex> kept(seas);
    for (int k = 0; k < seas; ++k) {
        kept_tex& t = kept[k];
        OGL_bindtex(first_sea + k, 1);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &t.w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &t.h);
        ASSERT_GT(t.w, 0) << "no sea frame " << k;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &t.min_filter);
        t.rgba.resize(size_t(t.w) * size_t(t.h) * 4);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, t.rgba.data());
        std::vector<unsigned char> plain(t.rgba.size());
        for (size_t q = 0; q < plain.size(); q += 4) {
            plain[q] = (unsigned char)(16 * k);
            plain[q + 1] = (unsigned char)(255 - 16 * k);
            plain[q + 2] = 128;
            plain[q + 3] = 255;
        }
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t.w, t.h, 0, GL_RGBA, GL_UNSIGNED_BYTE, plain.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    }

    mnw.map_zoom = 1.0f;
    picture first, again, full;
    open(MAP_TERRAIN, &first);
    // on to the next of the sea's frames
    phase = fltwrap(phase + 1.0f / 15.0f, 0.0f, 1.0f);
    const float dx = wave_dx, dz = wave_dz, ph = phase;
    draw_map(&again);
    // the same frame drawn whole, from the same sea
    wave_dx = dx;
    wave_dz = dz;
    phase = ph;
    plot_2d_map_forget();
    draw_map(&full);

    for (int k = 0; k < seas; ++k) {
        const kept_tex& t = kept[k];
        OGL_bindtex(first_sea + k, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t.w, t.h, 0, GL_RGBA, GL_UNSIGNED_BYTE, t.rgba.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, t.min_filter);
    }

    const int px = int((mnw.win_x + mnw.map_bound_x1 + mnw.xoff) * mnw.xy_scale);
    const int py = int((mnw.win_y + mnw.map_bound_y1) * mnw.xy_scale);
    const int w = int((mnw.map_bound_x2 - mnw.map_bound_x1) * mnw.xy_scale);
    const int h = int((mnw.map_bound_y2 - mnw.map_bound_y1) * mnw.xy_scale);
    int differ_full = 0, moved = 0;
    for (int y = py; y < py + h; ++y)
        for (int x = px; x < px + w; ++x) {
            if (std::memcmp(again.pixel(x, y), full.pixel(x, y), 3) != 0) ++differ_full;
            if (std::memcmp(first.pixel(x, y), full.pixel(x, y), 3) != 0) ++moved;
        }
    EXPECT_EQ(differ_full, 0);
    // the sea changed from the first frame to the second
    EXPECT_GT(moved, 1000);
}
