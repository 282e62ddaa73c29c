// The moving maps, the overlay selector and the EFIS elements drawn in the
// shell's window and caught in OpenGL's feedback buffer: the map geometry of
// the tall and compact displays, the clip wedge, the range marks, the compact
// map's buttons, the weather radar without rain, the traffic colours,
// labels and aural alert, the HSI mode, and the wind, waypoint, DME and gear
// readouts of the elements.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "KQ_GEO.h"
#include "KQ_GRAPH.h"
#include "KQ_NET.h"
#include "KQ_PANEL.h"
#include "KQ_SOUND.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "P_UPDATE_efis.h"
#include "P_UPDATE_heading.h"
#include "P_UPDATE_hits.h"
#include "P_UTILS.h"
#include "feedkit.h"
#include "panel_start.h"
#include "plugin_fixture.h"
#include "shellkit.h"

using feedkit::prim;

namespace {

// One recorded call of the panel's sound hook, its fields in the argument order of record_play so
// that the brace list there fills them directly.
struct sound_call { int en, loop; float frq, vol; };
// Grows through a test and is emptied only by GlassMap::SetUp, so the sizes checked in the alert
// test are running totals: 1, still 1, then 2, then 3.
std::vector<sound_call> played;

}  // namespace

// the panel's sounds, watched
static void record_play(int en, int loop, float frq_rat, float vol_rat)
{
    played.push_back({en, loop, frq_rat, vol_rat});
}

namespace {

// The slot's centre in panel units. SetUp places the instrument here, and the helpers below
// subtract it, so the positions in the tests are relative to the middle of the display.
const float k_ox = 400.0f, k_oy = 380.0f;

// One glyph of font 107 read back from its atlas cell: the character and
// its lower-left corner in the slot's units.
struct glyph { float x, y; char c; const prim* p; };

// Turns a cell number of the font atlas into its character. Letters alternate upper and lower case
// from cell 11: cell 11 is 'A', 12 is 'a', 13 is 'B'. A cell past the marks gives '?', which no
// expected string contains, so a misread cell fails the comparison.
char char_of_cell(int g)
{
    static const char marks[] = "!@#$%^&*()-_+=[]|\\':;<.>,?/`";
    if (g == 0) return ' ';
    if (g >= 1 && g <= 10) return char('0' + g - 1);
    if (g >= 11 && g <= 62) return char(((g - 11) % 2 == 0 ? 'A' : 'a') + (g - 11) / 2);
    // sizeof counts the closing zero of the string, so one is taken off to keep it from passing as
    // a character.
    if (g >= 63 && g < 63 + int(sizeof marks) - 1) return marks[g - 63];
    return '?';
}

// The bounds of a primitive: x, y, s, t.
struct bounds { float x1, y1, x2, y2, s1, t1, s2, t2; };
// Positions stay in window units and s, t in texture units; callers scale them. The box starts
// inside out, so the first vertex sets all its sides.
bounds bounds_of(const prim& p)
{
    bounds b{1e9f, 1e9f, -1e9f, -1e9f, 1e9f, 1e9f, -1e9f, -1e9f};
    for (const feedkit::vertex& v : p.v) {
        b.x1 = std::min(b.x1, v.x), b.x2 = std::max(b.x2, v.x), b.y1 = std::min(b.y1, v.y), b.y2 = std::max(b.y2, v.y);
        b.s1 = std::min(b.s1, v.s), b.s2 = std::max(b.s2, v.s), b.t1 = std::min(b.t1, v.t), b.t2 = std::max(b.t2, v.t);
    }
    return b;
}

// What the drawing emitted, with each quad that came back as two triangles
// joined again (kind 4, six corners).
std::vector<prim> capture(const std::function<void()>& draw)
{
    // Two neighbouring triangles are joined without a test for shared corners, and a triangle left
    // without a neighbour passes through unchanged: three in a row give one quad and one triangle.
    // Counts such as q.size() in the tests are taken after this joining.
    const auto raw = feedkit::capture(draw);
    std::vector<prim> out;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i].kind == 3 && i + 1 < raw.size() && raw[i + 1].kind == 3) {
            prim q{4, raw[i].v};
            q.v.insert(q.v.end(), raw[i + 1].v.begin(), raw[i + 1].v.end());
            out.push_back(q);
            ++i;
        } else {
            out.push_back(raw[i]);
        }
    }
    return out;
}

// Picks the text out of a capture by texture cell alone. Each glyph points into q, so q must
// outlive the result.
std::vector<glyph> glyphs(const std::vector<prim>& q)
{
    std::vector<glyph> out;
    for (const prim& p : q) {
        if (p.kind != 4) continue;
        const bounds b = bounds_of(p);
        // Cells are 6 by 11 texels, 21 to a row, starting at texel (1, 387) of a 512-texel atlas.
        // A quad starting at texel (13, 398) gives column 2, row 1, so cell 2 + 21 = 23, which
        // char_of_cell reads as 'G'.
        const float s = b.s1 * 512.0f - 1.0f, t = b.t1 * 512.0f - 387.0f;
        const float w = (b.s2 - b.s1) * 512.0f, h = (b.t2 - b.t1) * 512.0f;
        // The exact cell size keeps needles and the 14 x 14 map symbols out of the text.
        if (std::fabs(w - 6.0f) > 0.01f || std::fabs(h - 11.0f) > 0.01f) continue;
        if (t < -0.01f || t > 11.0f * 5.0f) continue;
        const int col = int(std::lround(s / 6.0f)), row = int(std::lround(t / 11.0f));
        // A quad of the right size that does not start on a cell boundary is not a character
        // either.
        if (std::fabs(s - 6.0f * float(col)) > 0.01f || std::fabs(t - 11.0f * float(row)) > 0.01f) continue;
        // Window pixels go back to slot units: divide by the scale, then take off the panel's
        // offset and the slot's centre.
        const float x = b.x1 / mnw.xy_scale - mnw.xoff - k_ox;
        const float y = b.y1 / mnw.xy_scale - k_oy + 2.0f;  // text sits 2 below its position
        out.push_back({x, y, char_of_cell(col + 21 * row), &p});
    }
    return out;
}

// The text of n cells starting at (x, y) of the slot (rounded as the text
// routines round), '~' for an empty cell.
std::string text_at(const std::vector<prim>& q, float x, float y, int n, const prim** first = nullptr)
{
    // The rounding is done on the panel position, not on the slot position, because text lands on
    // whole panel units. A label asked for at y = 14.25 is at 394.25 on the panel, rounds to 394
    // and is looked for at 14.
    const auto g = glyphs(q);
    const float gx = std::round(x + k_ox) - k_ox, gy = std::round(y + k_oy) - k_oy;
    std::string s;
    for (int k = 0; k < n; ++k) {
        // '~' means that nothing was drawn in the cell, while a drawn blank comes back as ' '. The
        // search has no early exit, so where two glyphs share a cell the one drawn last counts.
        char c = '~';
        for (const glyph& e : g)
            if (std::fabs(e.x - (gx + 6.0f * float(k))) < 0.3f && std::fabs(e.y - gy) < 0.3f) {
                c = e.c;
                // Written only when the first cell holds a glyph; callers start with a null
                // pointer and test it before reading the colour. It points into q, so q must be a
                // named capture, not a temporary.
                if (k == 0 && first) *first = e.p;
            }
        s += c;
    }
    return s;
}

// Counts over the whole display, labels included, so the character must not occur in any other
// text the test puts on the map.
int count_char(const std::vector<prim>& q, char c)
{
    const auto g = glyphs(q);
    return int(std::count_if(g.begin(), g.end(), [c](const glyph& e) { return e.c == c; }));
}

// The window corners of needle kind id drawn alone at (x, y), angle.
prim needle(float x, float y, float angle, int id)
{
    // The reference is drawn under the globals in force at the time, ins_size among them, so it
    // must be taken in the same state as the picture it is compared with. at(0) throws if nothing
    // was drawn.
    auto q = capture([&] { plot_INS_needle(x, y, angle, id); });
    return q.at(0);
}

bool same_prim(const prim& a, const prim& b)
{
    // Corners are compared in order of emission, in position and texture; colour is not looked at.
    // The texture part tells apart needle kinds drawn at the same place.
    if (a.v.size() != b.v.size()) return false;
    for (size_t i = 0; i < a.v.size(); ++i)
        if (std::fabs(a.v[i].x - b.v[i].x) > 0.05f || std::fabs(a.v[i].y - b.v[i].y) > 0.05f ||
            std::fabs(a.v[i].s - b.v[i].s) > 1e-5f || std::fabs(a.v[i].t - b.v[i].t) > 1e-5f)
            return false;
    return true;
}

bool has(const std::vector<prim>& q, const prim& n)
{
    return std::any_of(q.begin(), q.end(), [&](const prim& p) { return same_prim(p, n); });
}

// A line whose ends lie at (x1, y1) and (x2, y2) of the slot.
bool has_line(const std::vector<prim>& q, float x1, float y1, float x2, float y2)
{
    // Brings a vertex to slot units, then allows 0.3 of a unit for the rounding of line ends.
    auto at = [](const feedkit::vertex& v, float x, float y) {
        // lines land on pixel centres, half a unit up and right
        return std::fabs(v.x / mnw.xy_scale - mnw.xoff - k_ox - 0.5f - x) < 0.3f &&
               std::fabs(v.y / mnw.xy_scale - k_oy - 0.5f - y) < 0.3f;
    };
    // Either end may come first, since the order in which a line's ends are drawn does not change
    // the picture.
    for (const prim& p : q)
        if (p.kind == 2 && ((at(p.v[0], x1, y1) && at(p.v[1], x2, y2)) || (at(p.v[0], x2, y2) && at(p.v[1], x1, y1))))
            return true;
    return false;
}

// The centre of the map symbol with texels at (s, t), in slot units; false
// without one.
bool symbol_at(const std::vector<prim>& q, int s, int t, float* x, float* y)
{
    // Symbols are known by their 14 x 14 atlas cell, so (41, 215) finds a VOR and (41, 231) a fix.
    // The first match wins, and x and y are left untouched when there is none.
    for (const prim& p : q) {
        if (p.kind != 4) continue;
        const bounds b = bounds_of(p);
        if (std::fabs(b.s1 * 512.0f - float(s)) < 0.01f && std::fabs(b.t1 * 512.0f - float(t)) < 0.01f &&
            std::fabs(b.s2 * 512.0f - float(s + 14)) < 0.01f && std::fabs(b.t2 * 512.0f - float(t + 14)) < 0.01f) {
            *x = (b.x1 + b.x2) * 0.5f / mnw.xy_scale - mnw.xoff - k_ox;
            *y = (b.y1 + b.y2) * 0.5f / mnw.xy_scale - k_oy;
            return true;
        }
    }
    return false;
}

// The drawing code reads its input from globals that outlive a test, so SetUp puts the ones used
// here into a known state and each test changes only what it is about.
class GlassMap : public ::testing::Test {
protected:
    // The hook is held for the whole suite and taken out after it, so that sounds in other suites
    // do not land in played.
    static void SetUpTestSuite() { snd_watch.play = record_play; }
    static void TearDownTestSuite() { snd_watch.play = nullptr; }
    void SetUp() override
    {
        // The window comes first because everything below draws into it. This can skip the test,
        // which is why GlassHits::SetUp asks IsSkipped() before going on.
        NEED_WINDOW(testkit::open_english_shell());
        init_con_constants();
        panelkit::avionics_panel_start(k_ox, k_oy);
        for (auto& f : flt) std::memset(&f, 0, sizeof f);
        // Set after the wipe of flt, which would clear it: the power tests need a live battery at
        // the start.
        flt[0].ENGN_bat_volt[0] = 24.0f;
        std::memset(&net, 0, sizeof net);
        mnw.prd = 0.1f;
        mnw.mag_var = 0.0f;
        mnw.planet = 0;
        mnw.tres = 1;  // no compass-card picture
        msc.time_run = 1000.0f;
        nav.vac_ok_time = 2000.0f;
        // Mode 1 is the map; HsiModeAndPower uses 0 for the HSI. Selector 2 is the 40 nm range, on
        // which the distances in most tests are worked out.
        set.EFIS_map_mode = 1;
        set.EFIS_map_range_selector = 2;
        set.draw_ships = 0;
        atm.rain = atm.tstm = 0.0f;
        // These are highest indices in use, not counts: -1 is an empty table, and 0 makes entry 0
        // the only one.
        nav_wrl_max = fix_wrl_max = apt_wrl_max = apt_lcl_max = -1;
        EFIS_wxr = EFIS_tcas = EFIS_apt = EFIS_wpt = EFIS_vor = EFIS_ndb = 1;
        // The compact map's layout with the own symbol low, centre (-8.5, -28) and radius 68.
        arg_mode = 1;
        // The alert's memory from the call before. Left set by an earlier test, it would keep the
        // first alert of the next one silent.
        o_tcas_alert = 0;
        // the traffic out of sight unless a test moves it
        for (int i = 1; i < FLT_PLN_DIM; ++i) flt[i].x = 1e7f;
        played.clear();
    }
    void TearDown() override
    {
        mnw.win_x = mnw.win_y = 0.0f;
        set.battery_on = set.avionics_on = 0;
        nav_wrl_max = -1;
        mnw.planet = 0;
    }
    // Leaves ins_type set, so calls made after it without a type of their own, such as in_efis,
    // still see t.
    static std::vector<prim> run(int t)
    {
        ins_type = t;
        return capture([] { update_EFIS_map(); });
    }
    static void click(float x, float y)
    {
        // The mouse is given in panel units, so no window scale is applied. Nothing is handled
        // here: the press acts in the next update call, and again in each later one until
        // release().
        mnw.mx = k_ox + x;
        mnw.my = k_oy + y;
        mnw.mouse_clicked = mnw.now_dragging = 1;
    }
    static void release() { mnw.mouse_clicked = mnw.now_dragging = 0; }
    // a VOR `nm` nautical miles north of the aircraft (heading north)
    static void vor_north(float nm)
    {
        float lat = 0, lon = 0, ele = 0;
        // North is toward smaller z, hence the minus. The position is taken from the aircraft as
        // it stands now, and entry 0 is overwritten, so a second call moves the VOR instead of
        // adding one.
        latlonel_with_xyz(&lat, &lon, &ele, flt[0].x, 0.0, flt[0].z - nm * con.nmtomtrs);
        nav_wrl_max = 0;
        nav_type[0] = 3;
        nav_lat[0] = lat;
        nav_lon[0] = lon;
        nav_inreg[0] = 1;
        std::memcpy(nav_id[0], "SBD", 4);
    }
    // aircraft i at nm nautical miles north, ft feet above the user
    static void traffic(int i, float nm, float ft)
    {
        // Placed around the world origin, where SetUp leaves the user. The height is added to the
        // user's, so flt[0].y must be set before this is called.
        flt[i].x = 0.0f;
        flt[i].z = -nm * con.nmtomtrs;
        flt[i].y = flt[0].y + ft / con.mtrstoft;
    }
};

}  // namespace

TEST_F(GlassMap, GeometryOfTheTallAndCompactMaps)
{
    // type 185: centre (0, -80.5), radius 195.5; the lubber line reaches the arc
    auto q = run(185);
    EXPECT_TRUE(has(q, needle(0, -80.5f, 0, 60))) << "own symbol at the centre";
    // The centre plus the radius, -80.5 + 195.5 = 115, is also the top edge of the rectangle used
    // in ClipWedge.
    EXPECT_TRUE(has_line(q, 0, -80.5f, 0, 115.0f)) << "lubber line to the arc";
    // a VOR at half range straight ahead sits halfway up to the arc
    vor_north(20.0f);
    q = run(185);
    float x = 0, y = 0;
    ASSERT_TRUE(symbol_at(q, 41, 215, &x, &y));
    EXPECT_NEAR(x, 0.0f, 0.6f);
    EXPECT_NEAR(y, -80.5f + 195.5f / 2.0f, 0.6f);
    // glyphs() has already added 2 to the height, so cells 15 below the symbol are looked for at y
    // - 13.
    EXPECT_EQ(text_at(q, -9, y - 13.0f, 3), "SBD") << "label 3 x length left, its cells 15 below";

    // type 331 in layout 1: centre (-8.5, -28), radius 68
    q = run(331);
    EXPECT_TRUE(has(q, needle(-8.5f, -28.0f, 0, 59)));
    ASSERT_TRUE(symbol_at(q, 41, 215, &x, &y));
    EXPECT_NEAR(x, -8.5f, 0.6f);
    // 20 nm of the 40 nm range is half of radius 68, so 34 above the centre, at y = 6.
    EXPECT_NEAR(y, -28.0f + 34.0f, 0.6f);
    // at scale 2 every object moves with the display
    ins_size = 2.0f;
    q = run(331);
    ASSERT_TRUE(symbol_at(q, 41, 215, &x, &y));
    // Centre and radius both double: -8.5 becomes -17, and half the radius becomes 68, so the
    // symbol lies at -56 + 68 = 12. The needle is still asked for at the unscaled centre, because
    // its reference is drawn at scale 2 as well.
    EXPECT_NEAR(x, -17.0f, 0.6f);
    EXPECT_NEAR(y, -56.0f + 68.0f, 0.6f);
    EXPECT_TRUE(has(q, needle(-8.5f, -28.0f, 0, 59)));
}

TEST_F(GlassMap, ClipWedge)
{
    // 30 left of the centre line and 20 above the bottom edge
    ins_type = 185;
    // The corner is cut for the tall map: at this height 30 off the centre line is out and 10 is
    // in. The compact map, tested below, has no wedge, and a point equally near its bottom edge
    // stays in.
    EXPECT_EQ(in_efis(-95, -115, 95, 115, -30, -95), 0);
    EXPECT_EQ(in_efis(-95, -115, 95, 115, -10, -95), 1);
    EXPECT_EQ(in_efis(-95, -115, 95, 115, 0, 116), 0) << "above the rectangle";
    ins_type = 331;
    EXPECT_EQ(in_efis(-40, -40, 23, 40, -30, -20), 1);
    EXPECT_EQ(in_efis(-40, -40, 23, 40, -41, 0), 0);
}

TEST_F(GlassMap, RangeSelector)
{
    struct row { int sel; float nm; const char* half; };
    // The range is 10 nm doubled once per step: selector 2 gives 40 and selector 6 gives 640.
    // Selectors outside 0 to 6, here 9 and -1, fall back to 10 nm.
    const row rows[] = {{2, 40, "020"}, {0, 10, "005"}, {6, 640, "320"}, {9, 10, "005"}, {-1, 10, "005"}};
    for (const row& r : rows) {
        set.EFIS_map_range_selector = r.sel;
        EXPECT_FLOAT_EQ(efis_map_range(r.sel), r.nm);
        // a VOR at 90 % of the range straight ahead lies 90 % up to the arc
        vor_north(0.9f * r.nm);
        const auto q = run(185);
        float x = 0, y = 0;
        ASSERT_TRUE(symbol_at(q, 41, 215, &x, &y)) << r.sel;
        // (the planet's curve shows at the longest ranges)
        EXPECT_NEAR(y, -80.5f + 0.9f * 195.5f, 0.6f + 0.005f * r.nm) << r.sel;
        EXPECT_EQ(text_at(q, 4, -80.5f + 0.5f * 195.5f - 3.0f, 3), r.half) << r.sel;
        // The digits sit one cell, 6 units, right of the dash, so this reads the same three cells
        // in their place within the whole label.
        EXPECT_EQ(text_at(q, -2, -80.5f + 0.5f * 195.5f - 3.0f, 6), std::string("-") + r.half + "nm") << r.sel;
    }
}

TEST_F(GlassMap, CompactMapButtons)
{
    ins_type = 331;
    set.EFIS_map_range_selector = 0;
    // No release() is needed between the presses, since each click only moves the mouse and the
    // flags stay set. The upper of the two range buttons, at y = -18, steps the range down.
    click(38, -18);
    update_EFIS_map();
    EXPECT_EQ(set.EFIS_map_range_selector, 0) << "stops at 0";
    set.EFIS_map_range_selector = 6;
    click(38, -32);
    update_EFIS_map();
    EXPECT_EQ(set.EFIS_map_range_selector, 6) << "stops at 6";
    click(38, -18);
    update_EFIS_map();
    EXPECT_EQ(set.EFIS_map_range_selector, 5);
    click(38, 29);
    update_EFIS_map();
    // From layout 1 set by SetUp this button leads to 0, and the one below leads from there to 2,
    // the layout the rest of the test measures.
    EXPECT_EQ(arg_mode, 0);
    click(38, -1);
    update_EFIS_map();
    EXPECT_EQ(arg_mode, 2);
    release();
    // layout 2: north up, the own symbol turned by the heading
    set.EFIS_map_range_selector = 2;
    // With the heading at 90 a map turned with the aircraft would put the VOR to the left; north
    // up keeps it straight above the own symbol. 10 nm of 40 on radius 40 is 10 units.
    flt[0].psi = 90.0f;
    vor_north(10.0f);
    auto q = run(331);
    EXPECT_TRUE(has(q, needle(-8.5f, 0.0f, 90.0f, 59)));
    float x = 0, y = 0;
    ASSERT_TRUE(symbol_at(q, 41, 215, &x, &y));
    EXPECT_NEAR(x, -8.5f, 0.6f) << "north stays up";
    EXPECT_NEAR(y, 10.0f, 0.6f) << "radius 40 in the centred layout";
    EXPECT_EQ(text_at(q, 34, -7 + 2, 2), "AR");
}

TEST_F(GlassMap, RadarWithoutRainShowsOnlyTheOwnSymbol)
{
    vor_north(10.0f);
    auto q = run(333);
    // The VOR is in range and its layer is on, so a count of one shows that the radar leaves the
    // map's objects out.
    ASSERT_EQ(q.size(), 1u);
    EXPECT_TRUE(has(q, needle(0.0f, -45.0f + 0.15f * 89.0f, 0, 60)));
}

TEST_F(GlassMap, HsiModeAndPower)
{
    // HSI mode hands the tall map to the HSI before the map's power test
    set.EFIS_map_mode = 0;
    auto hsi = run(186);
    ins_type = 186;
    auto direct = capture([] { update_DG_HSI(0); });
    EXPECT_FALSE(hsi.empty());
    // Only the number of primitives is compared, which is enough to tell the HSI from an empty or
    // a map picture here.
    EXPECT_EQ(hsi.size(), direct.size());
    // type 331 stays a map
    EXPECT_TRUE(has(run(331), needle(-8.5f, -28.0f, 0, 59)));
    set.EFIS_map_mode = 1;
    flt[0].fail_stat[8] = 6;
    EXPECT_TRUE(run(185).empty()) << "failure 8 blanks the tall map";
    EXPECT_FALSE(run(331).empty()) << "but not the compact map";
    // The failure is taken back before the avionics go off, so that the empty picture below has
    // just one possible cause.
    flt[0].fail_stat[8] = 0;
    set.avionics_on = 0;
    EXPECT_TRUE(run(185).empty());
    ins_type = 192;
    EXPECT_TRUE(capture([] { update_EFIS_mode(); }).empty());
}

TEST_F(GlassMap, OverlaySelector)
{
    ins_type = 192;
    // Pointers in the order of the buttons from left to right, matching xs, so that one index
    // serves for both the click and the switch.
    int* const sw[6] = {&EFIS_wxr, &EFIS_tcas, &EFIS_apt, &EFIS_wpt, &EFIS_vor, &EFIS_ndb};
    const float xs[6] = {-51, -31, -11, 9, 29, 49};
    for (int k = 0; k < 6; ++k) {
        click(xs[k] + 6.0f, -2.0f - 6.0f);
        update_EFIS_mode();
        release();
        // Every switch is checked after every press: button k must turn off its own layer and
        // leave those to its right on.
        for (int m = 0; m < 6; ++m) EXPECT_EQ(*sw[m], m <= k ? 0 : 1) << k << " " << m;
    }
    EXPECT_TRUE(capture([] { update_EFIS_mode(); }).empty()) << "all off: no lit button";
    // the VOR layer off hides the VOR
    vor_north(10.0f);
    float x, y;
    // All layers are off at this point; turning on the VOR layer alone must bring the symbol back.
    EXPECT_FALSE(symbol_at(run(185), 41, 215, &x, &y));
    EFIS_vor = 1;
    EXPECT_TRUE(symbol_at(run(185), 41, 215, &x, &y));
}

TEST_F(GlassMap, TrafficColoursAndLabels)
{
    struct row { float nm, ft; int colour; const char* label; };
    // Colour depends on both distance and height: 400 ft at 3 nm gives 73, 700 ft at 6 nm gives
    // 85, and traffic farther off in either sense gives 61. Labels are hundreds of feet, so 1200
    // ft reads 012, with a minus for traffic below.
    const row rows[] = {
        {3, 400, 73, " 004"}, {3, -400, 73, "-004"}, {3, 1200, 61, " 012"}, {6, 700, 85, " 007"}, {9, 700, 61, " 007"},
    };
    flt[0].y = 1000.0f;
    // Being on the ground silences the alert, so the last check of the test holds for every row.
    flt[0].onground_any = 1;
    for (const row& r : rows) {
        traffic(1, r.nm, r.ft);
        const auto q = run(185);
        const float Y = -80.5f + 195.5f * r.nm / 40.0f;
        const prim* o = nullptr;
        EXPECT_EQ(text_at(q, -2, Y - 2, 1, &o), "o") << r.nm << " " << r.ft;
        ASSERT_NE(o, nullptr);
        EXPECT_TRUE(feedkit::is_colour(o->v[0], r.colour)) << r.nm << " " << r.ft;
        // The sign is read on its own because it stands 5 units left of the digits, not a full
        // cell of 6; a single four-cell read would miss it.
        EXPECT_EQ(text_at(q, -8 - 5, Y - 10, 1) + text_at(q, -8, Y - 10, 3), r.label) << r.nm << " " << r.ft;
    }
    EXPECT_TRUE(played.empty()) << "no alert on the ground";
}

TEST_F(GlassMap, TrafficAlertOnTheRisingEdge)
{
    flt[0].y = 1000.0f;
    flt[0].onground_any = 0;
    // Half a mile away and 50 ft above sets off the alert; at 300 ft above, used further down, the
    // same traffic does not.
    traffic(1, 0.5f, 50);
    run(185);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].en, 44);
    EXPECT_EQ(played[0].loop, 0);
    EXPECT_FLOAT_EQ(played[0].frq, 1.0f);
    EXPECT_FLOAT_EQ(played[0].vol, 1.0f);
    run(185);
    EXPECT_EQ(played.size(), 1u) << "not again while it lasts";
    traffic(1, 0.5f, 300);
    // The map has to be drawn once while the traffic is clear, as the alert's memory changes only
    // inside the update.
    run(185);
    traffic(1, 0.5f, 50);
    run(185);
    EXPECT_EQ(played.size(), 2u) << "again after an alert-free call";
    // the traffic layer off clears the edge as well
    EFIS_tcas = 0;
    // The layer must be off during a call for the memory to clear; switching it off and on between
    // calls would not be noticed.
    run(185);
    EFIS_tcas = 1;
    run(185);
    EXPECT_EQ(played.size(), 3u);
    // on the ground: none
    flt[0].onground_any = 1;
    // The memory is cleared by hand, so that the silence comes from being on the ground and not
    // from an alert that still lasts.
    o_tcas_alert = 0;
    run(185);
    EXPECT_EQ(played.size(), 3u);
}

TEST_F(GlassMap, TrafficWithMultiplayerAndOnMars)
{
    // Slots 1, 2 and 7 cover both ends of the table; the others stay far away, where SetUp put
    // them. At 2000 ft above, none of them raises an alert.
    traffic(1, 3, 2000);
    traffic(2, 5, 2000);
    traffic(7, 7, 2000);
    // The own symbol and the range label contain no 'o', so each one counted is an aircraft.
    EXPECT_EQ(count_char(run(185), 'o'), 3) << "aircraft 1 to 7 without a plugin manager";
    net.use_ip[0] = 1;
    EXPECT_EQ(count_char(run(185), 'o'), 1) << "internet multiplayer: aircraft 1 only";
    net.use_ip[0] = 0;
    mnw.planet = 1;
    EXPECT_EQ(count_char(run(185), 'o'), 0) << "no traffic on Mars";
    mnw.planet = 0;
    EXPECT_EQ(count_char(run(331), 'o'), 0) << "the compact map shows no traffic";
}

TEST_F(GlassMap, TrafficCountOfThePluginManagerStaysWithinTheSlots)
{
    mnw.top_win = 0;
    const plugin_fixture::fake_api api = plugin_fixture::start("fake_zqlm");
    ASSERT_TRUE(api.ok());
    // Every slot gets its own distance, from 2 nm upward, so that the symbols do not fall on one
    // another.
    for (int i = 1; i < FLT_PLN_DIM; ++i) traffic(i, 1.0f + float(i), 2000);
    // The manager's count includes the user's aircraft: 3 gives two symbols, and 20 is held to the
    // slots that exist.
    api.answer(ZQLM_FAKE_PLANES, 20);
    EXPECT_EQ(count_char(run(185), 'o'), 7) << "aircraft 1 to 7";
    api.answer(ZQLM_FAKE_PLANES, 3);
    EXPECT_EQ(count_char(run(185), 'o'), 2) << "aircraft 1 and 2";
    // Dropped again so that the tests after this one draw traffic without a plugin manager.
    ZQP_forget_manager();
}

TEST_F(GlassMap, DestinationRunwayAndBadIndices)
{
    // airport 0 with one runway heading north, 5 nm north of the aircraft
    float lat = 0, lon = 0, ele = 0;
    latlonel_with_xyz(&lat, &lon, &ele, 0.0, 0.0, -5.0 * con.nmtomtrs);
    apt_wrl_max = 0;
    // First and last runway of airport 0 are the same index, which gives it exactly one runway.
    apt_lo_ind[0] = apt_hi_ind[0] = 0;
    std::memcpy(apt_id[0], "KSBD", 5);
    rwy_lat[0] = lat;
    rwy_lon[0] = lon;
    rwy_hdng[0] = 0.0f;
    nav.gps_dest_type = 1;
    nav.gps_apt_index = 0;
    atc.plan_rwy_dir = 0;
    auto q = run(185);
    const float Y = -80.5f + 195.5f * 5.0f / 40.0f;
    // The centre line is 20000 m long at the map's scale: 40 nm are 74080 m on 195.5 units, so it
    // comes to about 52.8 units.
    const float R = 195.5f * 20000.0f / (40.0f * con.nmtomtrs);
    EXPECT_TRUE(has(q, needle(0, Y, 0, 62)));
    EXPECT_TRUE(has_line(q, 0, Y, 0, Y - R)) << "centre line to the approach end, south";
    EXPECT_EQ(text_at(q, -11, Y - 15, 4), "KSBD");
    atc.plan_rwy_dir = 1;
    EXPECT_TRUE(has_line(run(185), 0, Y, 0, Y + R)) << "the other end";
    // indices past their tables draw nothing and read nothing
    for (int bad : {-5, 1, 18000, 1 << 30}) {
        // 1 is the first index past the table, since apt_wrl_max is 0; the others lie below it and
        // far beyond it.
        nav.gps_apt_index = bad;
        q = run(185);
        EXPECT_FALSE(has(q, needle(0, Y, 0, 62))) << bad;
    }
    // Type 11 takes the destination from the fix table instead. No picture is expected here: the
    // test is that the call returns with such an index.
    nav.gps_dest_type = 11;
    nav.gps_fix_index = 1 << 30;
    fix_wrl_max = 0;
    fix_inreg[0] = 0;
    EXPECT_NO_FATAL_FAILURE(run(185));
}

TEST_F(GlassMap, LastFixIsDrawn)
{
    float lat = 0, lon = 0, ele = 0;
    latlonel_with_xyz(&lat, &lon, &ele, 0.0, 0.0, -3.0 * con.nmtomtrs);
    fix_wrl_max = 1;
    fix_inreg[0] = fix_inreg[1] = 1;
    fix_lat[0] = fix_lat[1] = lat;
    // Fix 0 is moved 10 degrees of latitude away, some 600 nm, so the symbol can only come from
    // index 1. A loop that stopped before fix_wrl_max would draw nothing.
    fix_lat[0] = lat + 10.0f;  // far away
    fix_lon[0] = lon;
    fix_lon[1] = lon;
    float x, y;
    EXPECT_TRUE(symbol_at(run(185), 41, 231, &x, &y)) << "the highest fix index in use";
}

// ------------------------------------------------------------ elements
class GlassElements : public GlassMap {};

TEST_F(GlassElements, Wind)
{
    ins_type = 175;
    struct row { float vx, vz; const char* dir; const char* spd; };
    // The direction is where the wind comes from: blowing toward +x, east, it reads 270. 10 m/s
    // are 19.4 knots, shown as 19; 100 m/s would be 194 and stop at 99. A near-calm 0.001 reads as
    // no wind at all.
    const row rows[] = {{10, 0, "270", "19"}, {0, 0, "000", "00"}, {0.001f, 0, "000", "00"}, {100, 0, "270", "99"},
                        {0, 10, "000", "19"}};
    for (const row& r : rows) {
        atm.wind_vx = r.vx;
        atm.wind_vz = r.vz;
        const auto q = capture([] { update_EFIS_element(); });
        EXPECT_EQ(text_at(q, -28, 0, 3), r.dir) << r.vx << " " << r.vz;
        EXPECT_EQ(text_at(q, 0, 0, 2), r.spd) << r.vx << " " << r.vz;
    }
    // from the west, heading north: the arrow points right of the nose
    atm.wind_vx = 10;
    atm.wind_vz = 0;
    flt[0].magpsi = 0;
    const auto q = capture([] { update_EFIS_element(); });
    EXPECT_TRUE(has(q, needle(-19, -12, 90, 61)));
}

TEST_F(GlassElements, WaypointTimes)
{
    ins_type = 178;
    flt[0].v = 100.0f;
    std::memcpy(nav.rad_id[4], "KLAX", 5);
    struct row { float nm, zulu; const char* h; const char* m; };
    // 60 nm: 1111 s held at 999 s; 30 nm: 555.6 s
    const row rows[] = {{60, 36000.0f + 21.0f, "10", "17"}, {30, 36044.4f, "10", "10"}, {60, 85821.0f, "00", "07"}};
    for (const row& r : rows) {
        nav.gps_dis = r.nm * con.nmtomtrs;
        msc.time_zulu = r.zulu;
        const auto q = capture([] { update_EFIS_element(); });
        EXPECT_EQ(text_at(q, 0, -3, 6), std::string(r.h) + ":" + r.m + "z") << r.nm << " " << r.zulu;
        EXPECT_EQ(text_at(q, 18, -3, 2), r.m) << r.nm << " " << r.zulu;
        EXPECT_EQ(text_at(q, 0, 6, 4), "KLAX");
    }
    nav.gps_dis = 60.0f * con.nmtomtrs;
    const auto q = capture([] { update_EFIS_element(); });
    // The distance is in tenths with no cell for the point: 60.0 nm is 600, filled with zeros to
    // five digits.
    EXPECT_EQ(text_at(q, 0, -12, 7), "00600nm");
    // stopped: 999 s
    flt[0].v = 0.0f;
    msc.time_zulu = 36021.0f;
    EXPECT_EQ(text_at(capture([] { update_EFIS_element(); }), 18, -3, 2), "17");
}

TEST_F(GlassElements, DmeGearAndPower)
{
    ins_type = 176;
    // Selector 2 reads radio 0, which has no DME here, so dashes take the place of the name.
    nav.efis_dme1_sel = 2;
    nav.has_dme[0] = 0;
    const prim* p = nullptr;
    auto q = capture([] { update_EFIS_element(); });
    EXPECT_EQ(text_at(q, -12, -5, 3, &p), "---");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(feedkit::is_colour(p->v[0], 66));
    // side 2 on ADF: ADF 2's DME in light blue
    ins_type = 177;
    nav.efis_dme2_sel = 1;
    nav.has_dme[3] = 1;
    nav.dme_dist[3] = 12.3f;
    std::memcpy(nav.rad_id[3], "SB", 3);
    q = capture([] { update_EFIS_element(); });
    EXPECT_EQ(text_at(q, -12, -5, 2, &p), "SB");
    EXPECT_TRUE(feedkit::is_colour(p->v[0], 89));
    // 12.3 nm in tenths, filled to four digits.
    EXPECT_EQ(text_at(q, -12, -15, 4), "0123");
    nav.efis_dme2_sel = 0;
    EXPECT_TRUE(capture([] { update_EFIS_element(); }).empty());

    ins_type = 184;
    // A gear halfway down must not light the indicator; only the fully extended legs draw its
    // single quad.
    for (int g = 52; g <= 54; ++g) pln[0].gear_deploy[g] = 0.5f;
    EXPECT_TRUE(capture([] { update_EFIS_element(); }).empty()) << "gear in transit";
    for (int g = 52; g <= 54; ++g) pln[0].gear_deploy[g] = 1.0f;
    EXPECT_EQ(capture([] { update_EFIS_element(); }).size(), 1u);

    // The gear is still down and the type still 184, so only the failure can empty the picture.
    flt[0].fail_stat[7] = 6;
    EXPECT_TRUE(capture([] { update_EFIS_element(); }).empty()) << "failure 7";
}

// ------------------------------------------------------------ highway in the sky
class GlassHits : public GlassMap {
protected:
    void SetUp() override
    {
        GlassMap::SetUp();
        // A skip in the base SetUp ends only that function; without this test the lines below
        // would run without a window.
        if (IsSkipped()) return;
        // One mode for each display: 0 is the picture, 1 the map. The index given to update_HITS
        // chooses the entry.
        HITS_mode[0] = 0;
        HITS_mode[1] = 1;
        for (auto& w : wpn[0]) std::memset(&w, 0, sizeof w);
        set.bombs_armed = 1;
        set.HUD_brightness = 1.0f;
    }
    static std::vector<prim> hits(int t, int index)
    {
        ins_type = t;
        return capture([index] { update_HITS(index); });
    }
};

TEST_F(GlassHits, TwoDisplaysSwitchApart)
{
    EXPECT_EQ(HITS_mode[0], 0) << "the first starts with the picture";
    EXPECT_EQ(HITS_mode[1], 1) << "the second with the map";
    ins_type = 191;
    click(-54, -150);
    // Both buttons are pressed once, each on a different display, and each press may change only
    // the entry of the index passed in.
    update_HITS(0);
    release();
    EXPECT_EQ(HITS_mode[0], 1);
    EXPECT_EQ(HITS_mode[1], 1);
    click(-88, -150);
    update_HITS(1);
    release();
    EXPECT_EQ(HITS_mode[0], 1);
    EXPECT_EQ(HITS_mode[1], 0);
}

TEST_F(GlassHits, MapModeDrawsOnlyTheMap)
{
    vor_north(10.0f);
    const auto q = hits(191, 1);
    ins_type = 191;
    const auto map = capture([] { update_EFIS_map(); });
    ASSERT_FALSE(map.empty());
    EXPECT_EQ(q.size(), map.size() + 1) << "the map and the lit map button";
    // '~' in both cells shows that no glyph was drawn there, not even a blank.
    EXPECT_EQ(text_at(q, -111, -22, 2), "~~") << "no Mach readout";
    float x, y;
    EXPECT_TRUE(symbol_at(q, 41, 215, &x, &y));
}

TEST_F(GlassHits, PictureModeReadouts)
{
    con.metric_press = 1;
    nav.baro_set = 29.92f;
    flt[0].machno = 0.5f;
    auto q = hits(191, 0);
    EXPECT_EQ(text_at(q, 88, -22, 4), "1013") << "hectopascals";
    EXPECT_EQ(text_at(q, -111, -22, 2), "M=");
    // Mach 0.5 in thousandths, filled to five digits.
    EXPECT_EQ(text_at(q, -98, -22, 5), "00500");
    con.metric_press = 0;
    GLint before = 0, func = 0;
    // Read before the draw and compared after it, because the picture may change the depth test
    // while the rest of the panel relies on the old one.
    glGetIntegerv(GL_DEPTH_FUNC, &before);
    q = hits(191, 0);
    EXPECT_EQ(text_at(q, 88, -22, 4), "2992") << "inches x 100";
    // the panel's state is whole again
    EXPECT_EQ(glIsEnabled(GL_FOG), GL_FALSE);
    EXPECT_EQ(glIsEnabled(GL_LIGHTING), GL_FALSE);
    glGetIntegerv(GL_DEPTH_FUNC, &func);
    EXPECT_EQ(func, before);
    EXPECT_EQ(glIsEnabled(GL_POLYGON_OFFSET_FILL), GL_FALSE);
    // without power or with failure 7 nothing
    flt[0].fail_stat[7] = 6;
    EXPECT_TRUE(hits(191, 0).empty());
}

TEST_F(GlassHits, TvGuideWeapon)
{
    EXPECT_EQ(tv_guide_weapon(), -1);
    EXPECT_TRUE(hits(435, 0).empty()) << "no TV-guided weapon loaded";
    wpn[0][3].type = wpn[0][9].type = 14;
    wpn[0][12].type = 5;  // not TV-guided
    // Slots 3 and 9 both hold a guided weapon and the higher one wins. Slot 12 is higher still but
    // of another type, so it is passed over.
    EXPECT_EQ(tv_guide_weapon(), 9);
    wpn[0][3].is_firing = 1;
    EXPECT_EQ(tv_guide_weapon(), 3) << "the weapon in flight";
    wpn[0][9].type = 21;
    wpn[0][9].is_firing = 1;
    // With both in flight the higher slot wins again; type 21 is accepted as guided too.
    EXPECT_EQ(tv_guide_weapon(), 9);
}

TEST_F(GlassHits, TvGuideSteering)
{
    wpn[0][3].type = 14;
    ins_type = 435;
    struct row { float x, y, rudd, elev; };
    // Full deflection is 9 units from the centre (0, -62), and the elevator's sign is opposite to
    // y: y = -57.5 is 4.5 above and gives -0.5. At (14, -48) both ratios pass 1 and are held at 1
    // and -1.
    const row rows[] = {{9, -62, 1, 0}, {0, -57.5f, 0, -0.5f}, {-4.5f, -66.5f, -0.5f, 0.5f}, {14, -48, 1, -1}};
    for (const row& r : rows) {
        // 7 lies outside the -1 to 1 of any real input, so a value left unwritten is noticed, and
        // the checks below can use it to prove that nothing was written.
        wpn[0][3].rudd_rat = wpn[0][3].elev_rat = 7.0f;
        mnw.mx = k_ox + r.x;
        mnw.my = k_oy + r.y;
        mnw.now_dragging = 1;
        update_HITS(0);
        EXPECT_NEAR(wpn[0][3].rudd_rat, r.rudd, 1e-5f) << r.x << " " << r.y;
        EXPECT_NEAR(wpn[0][3].elev_rat, r.elev, 1e-5f) << r.x << " " << r.y;
    }
    // outside the box, or unarmed: no input
    wpn[0][3].rudd_rat = 7.0f;
    mnw.mx = k_ox + 16;
    update_HITS(0);
    EXPECT_EQ(wpn[0][3].rudd_rat, 7.0f);
    set.bombs_armed = 0;
    // Back to a place that steered in the first part, so only the weapon being unarmed can keep
    // the 7.
    mnw.mx = k_ox + 9;
    update_HITS(0);
    EXPECT_EQ(wpn[0][3].rudd_rat, 7.0f);
    mnw.now_dragging = 0;
}
