// The panel GPS drawn in the shell's window over a small world: three
// airports (two sharing an identifier), VORs, NDBs and other navaids, two
// fixes. The kind buttons and the console's kind ring, the navaid scroll
// that skips other kinds and gives up when none exists, indices that wrap
// inside short tables, identifier characters through the display codes,
// the 1-Hz lookup of a typed identifier, the page texts, and destination
// indices from outside that lie past their tables.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "KQ_GRAPH.h"
#include "KQ_PANEL.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "P_UPDATE_gps.h"
#include "P_UTILS.h"
#include "panel_start.h"
#include "panelkit.h"
#include "shellkit.h"

using namespace panelkit;

namespace {

const float k_ox = 400.0f, k_oy = 300.0f;

void airport(int a, const char* id, const char* name, float lat, float lon)
{
    std::snprintf(apt_id[a], APT_ID_LEN, "%s", id);
    std::snprintf(apt_name[a], APT_NAME_LEN, "%s", name);
    apt_lo_ind[a] = apt_hi_ind[a] = a;
    rwy_lat[a] = lat;
    rwy_lon[a] = lon;
}

void navaid(int n, int type, const char* id, const char* name)
{
    nav_type[n] = type;
    std::snprintf(nav_id[n], NAV_WRL_ID_LEN, "%s", id);
    std::snprintf(nav_name[n], NAV_NAME_LEN, "%s", name);
    nav_lat[n] = 34.0f + 0.1f * float(n);
    nav_lon[n] = -117.0f;
}

class Gps : public ::testing::Test {
protected:
    void SetUp() override
    {
        NEED_WINDOW(testkit::open_english_shell());
        init_con_constants();
        avionics_panel_start(k_ox, k_oy);
        mnw.prd = 0.05f;
        mnw.puff1 = 0;
        mnw.mag_var = 0.0f;
        flt[0].lat = 34.0f;
        flt[0].lon = -117.0f;
        scroll_mode = 0;

        // the far KAAA first, the near one last
        airport(0, "KAAA", "Far Alpha Intercontinental", 40.0f, -100.0f);
        airport(1, "KBBB", "Bravo Field", 34.5f, -117.5f);
        airport(2, "KAAA", "Near Alpha Regional Airport", 34.1f, -117.1f);
        apt_wrl_max = rwy_wrl_max = 2;
        navaid(0, 3, "VAA", "Alpha VOR");
        navaid(1, 2, "NBB", "Bravo NDB");
        navaid(2, 4, "IXX", "Runway 6 localizer");
        navaid(3, 3, "VCC", "Charlie VOR");
        navaid(4, 2, "NDD", "Delta NDB");
        navaid(5, 12, "DEE", "Echo DME");
        nav_wrl_max = 5;
        std::snprintf(fix_name[0], FIX_NAME_LEN, "FIXAA");
        std::snprintf(fix_name[1], FIX_NAME_LEN, "FIXBB");
        fix_lat[0] = fix_lat[1] = 34.0f;
        fix_lon[0] = fix_lon[1] = -116.0f;
        fix_wrl_max = 1;

        nav.gps_dest_type = 1;
        nav.gps_dest_index = nav.gps_apt_index = 1;
        nav.gps_vor_index = 3;
        nav.gps_ndb_index = 1;
        nav.gps_fix_index = 0;
    }
    void TearDown() override
    {
        mnw.win_x = mnw.win_y = 0.0f;
        mnw.mouse_clicked = mnw.now_dragging = mnw.delay_dragging = 0;
        mnw.puff1 = 0;
        set.battery_on = set.avionics_on = 0;
        apt_wrl_max = rwy_wrl_max = nav_wrl_max = fix_wrl_max = -1;
        scroll_mode = 0;
    }
    static std::vector<shape> frame(int t, bool click = false, float x = 0.0f, float y = 0.0f)
    {
        return instrument_frame(t, [] { update_GPS(0); }, click, x, y);
    }
    // the text as the GPS of type t draws it at (x, y) of its page
    static std::vector<shape> text(int t, float x, float y, const char* s)
    {
        const float px = t == 232 ? -7.0f : t == 233 ? 17.0f : 10.0f;
        const float py = t == 232 ? -4.0f : t == 233 ? -6.0f : -3.0f;
        const int font = t == 234 ? 114 : 108;
        return capture([&] { OGL_string(61, px + x, py + y, s, 9999.0f, font); });
    }
    static std::string id() { return std::string(nav.rad_id[4]); }
};

TEST_F(Gps, KindButtonsRememberTheLastEntryOfEachKind)
{
    // 232: VOR button at (64, -4), half-size 8
    frame(232, true, 64 + 7, -4 + 7);
    EXPECT_EQ(nav.gps_dest_type, 3);
    EXPECT_EQ(nav.gps_dest_index, 3);
    EXPECT_EQ(id(), "VCC");
    // one entry down: past the NDB, the DME and round to the first VOR
    frame(232, true, 63, 20);
    EXPECT_EQ(nav.gps_dest_index, 0);
    EXPECT_EQ(id(), "VAA");
    EXPECT_EQ(nav.gps_vor_index, 0);
    // airport, then VOR again: back to the last VOR chosen
    frame(232, true, 64, 11);
    EXPECT_EQ(nav.gps_dest_type, 1);
    EXPECT_EQ(nav.gps_dest_index, 1);
    frame(232, true, 64, -4);
    frame(232, true, 64, -4);
    EXPECT_EQ(nav.gps_dest_type, 3);
    EXPECT_EQ(nav.gps_dest_index, 0);
    // up from the first VOR: round the table backwards to VOR 3
    frame(232, true, 63, 40);
    EXPECT_EQ(nav.gps_dest_index, 3);
    // NDB and intersection buttons of the other two faces
    frame(233, true, -64, -5);
    EXPECT_EQ(nav.gps_dest_type, 2);
    EXPECT_EQ(id(), "NBB");
    frame(234, true, -25, -33);
    EXPECT_EQ(nav.gps_dest_type, 11);
    EXPECT_EQ(id(), "FIXAA");
}

TEST_F(Gps, ConsoleRingMovesOneStepAndNeverFromTheUserFix)
{
    const struct { int from, input, to; } cases[] = {
        {11, 3, 1}, {1, -3, 11}, {1, 3, 3}, {3, 3, 2}, {2, 3, 11}, {2, -3, 3}, {3, -3, 1}, {13, 3, 13}, {13, -3, 13},
    };
    for (const auto& c : cases) {
        nav.gps_dest_type = c.from;
        ins_type = 0;
        auto q = capture([&] { update_GPS(c.input); });
        EXPECT_EQ(nav.gps_dest_type, c.to) << c.from << " " << c.input;
        EXPECT_TRUE(q.empty()) << "a console command draws nothing";
    }
    // a kind button leaves the user-defined fix
    nav.gps_dest_type = 13;
    frame(232, true, 64, -34);
    EXPECT_EQ(nav.gps_dest_type, 11);
    // no avionics: the console does nothing either
    set.avionics_on = 0;
    update_GPS(3);
    EXPECT_EQ(nav.gps_dest_type, 11);
}

TEST_F(Gps, NavaidScrollLeavesTheDestinationWhenNoEntryOfTheKindExists)
{
    // no VOR left in the table
    nav_type[0] = nav_type[3] = 2;
    nav.gps_dest_type = 3;
    nav.gps_dest_index = 3;
    update_GPS(-1);
    EXPECT_EQ(nav.gps_dest_index, 3);
    update_GPS(1);
    EXPECT_EQ(nav.gps_dest_index, 3);
    // the user-defined fix has no table entries at all
    nav.gps_dest_type = 13;
    nav.gps_dest_index = 4;
    update_GPS(-1);
    EXPECT_EQ(nav.gps_dest_index, 4);
    // empty tables move nothing
    nav_wrl_max = apt_wrl_max = -1;
    nav.gps_dest_type = 2;
    update_GPS(-1);
    EXPECT_EQ(nav.gps_dest_index, 4);
    nav.gps_dest_type = 1;
    update_GPS(1);
    EXPECT_EQ(nav.gps_dest_index, 4);
}

TEST_F(Gps, HeldButtonsStepWithTheFrameTimeAndWrapInsideShortTables)
{
    // down held past the delay: trunc(prd x 200) airports a frame, 1..200
    const struct { float prd; int from, to; } cases[] = {
        {0.05f, 1, (1 + 10) % 3},   // 10 a frame
        {0.004f, 1, 2},             // less than one: 1
        {2.0f, 1, (1 + 200) % 3},   // 400 limited to 200, still inside
    };
    for (const auto& c : cases) {
        mnw.prd = c.prd;
        nav.gps_dest_type = 1;
        nav.gps_dest_index = c.from;
        ins_type = 232;
        mnw.mx = k_ox + 63;
        mnw.my = k_oy + 20;
        mnw.now_dragging = mnw.delay_dragging = 1;
        capture([] { update_GPS(0); });
        mnw.now_dragging = mnw.delay_dragging = 0;
        EXPECT_EQ(nav.gps_dest_index, c.to) << c.prd;
    }
    // before the delay a held button does nothing after its click
    nav.gps_dest_index = 1;
    ins_type = 232;
    mnw.now_dragging = 1;
    capture([] { update_GPS(0); });
    mnw.now_dragging = 0;
    EXPECT_EQ(nav.gps_dest_index, 1);
    // the fixes wrap as well; a destination past its table comes back inside
    nav.gps_dest_type = 11;
    nav.gps_dest_index = 1;
    update_GPS(-1);
    EXPECT_EQ(nav.gps_dest_index, 0);
    nav.gps_dest_type = 1;
    nav.gps_dest_index = 100000;
    update_GPS(-1);
    EXPECT_GE(nav.gps_dest_index, 0);
    EXPECT_LE(nav.gps_dest_index, 2);
}

TEST_F(Gps, CharactersStepThroughTheDisplayCodesAndWrap)
{
    std::snprintf(nav.rad_id[4], 8, "KAAZ");
    // the cursor to the fourth character: 0 -> 4 with the console
    for (int k = 0; k < 4; ++k) update_GPS(2);
    EXPECT_EQ(scroll_mode, 4);
    update_GPS(-1);  // one step as the down button: past "Z" to the space
    EXPECT_EQ(id(), "KAA ");
    update_GPS(1);
    EXPECT_EQ(id(), "KAAZ");
    update_GPS(-1);
    update_GPS(-1);
    EXPECT_EQ(id(), "KAA0") << "space, then the digits";
    // the cursor wraps within 0..4 for airports, 1..5 for fixes
    update_GPS(2);
    EXPECT_EQ(scroll_mode, 0);
    update_GPS(-2);
    EXPECT_EQ(scroll_mode, 4);
    nav.gps_dest_type = 11;
    scroll_mode = 1;
    update_GPS(-2);
    EXPECT_EQ(scroll_mode, 5);
    update_GPS(2);
    EXPECT_EQ(scroll_mode, 1);
    // the fifth character of a short text: the places before it fill with spaces
    std::memset(nav.rad_id[4], 0, sizeof nav.rad_id[4]);
    std::snprintf(nav.rad_id[4], 8, "AB");
    scroll_mode = 5;
    update_GPS(-1);
    EXPECT_EQ(id(), "AB  0");
}

TEST_F(Gps, TypedIdentifierFoundOnTheTickAndItsNameShown)
{
    scroll_mode = 1;
    std::snprintf(nav.rad_id[4], 8, "KAAA");
    frame(232);
    EXPECT_EQ(nav.gps_dest_index, 1) << "not before the 1-Hz tick";
    mnw.puff1 = 1;
    frame(232);
    mnw.puff1 = 0;
    EXPECT_EQ(nav.gps_dest_index, 2) << "the nearer of the two";
    EXPECT_EQ(nav.gps_apt_index, 2);
    auto q = frame(232);
    EXPECT_TRUE(contains_quads(q, text(232, -66, 20, "Near Alpha Regional"))) << "cut to 19 characters";
    EXPECT_TRUE(contains_quads(q, text(232, -66, 10, "KAAA")));
    EXPECT_TRUE(contains_quads(q, text(232, -65, 8, "_"))) << "under the first character";
    // an identifier that does not exist leaves the destination
    std::snprintf(nav.rad_id[4], 8, "KZZZ");
    mnw.puff1 = 1;
    frame(232);
    mnw.puff1 = 0;
    EXPECT_EQ(nav.gps_dest_index, 2);
    // the user-defined fix and an intersection: their name lines
    nav.gps_dest_type = 13;
    q = frame(233);
    EXPECT_TRUE(contains_quads(q, text(233, -66, 20, "USer-Defined Fix")));
}

TEST_F(Gps, PageShowsBearingDistanceSpeedAndTimeToGo)
{
    nav.gps_crs = 5.0f;
    mnw.mag_var = -10.0f;
    nav.gps_dis = 6000.0f;  // 100 minutes at the 1 m/s standing still counts as
    flt[0].v = 0.0f;
    ins_size = 2.0f;  // the page does not scale
    auto number = [](int t, float x, float y, float v, int dig, int dec) {
        const float px = t == 232 ? -7.0f : t == 233 ? 17.0f : 10.0f;
        const float py = t == 232 ? -4.0f : t == 233 ? -6.0f : -3.0f;
        const int font = t == 234 ? 114 : 108;
        return capture([&] { OGL_number(63, px + x, py + y, v, dig, dec, 0, font); });
    };
    for (int t : {232, 233, 234}) {
        auto q = frame(t);
        EXPECT_TRUE(contains_quads(q, number(t, -36, 10, 355.0f, 3, 0))) << t << " bearing, magnetic";
        EXPECT_TRUE(contains_quads(q, number(t, 6, 10, 6000.0f / 1852.0f, 5, 1))) << t;
        EXPECT_TRUE(contains_quads(q, number(t, 6, 0, 100.0f, 3, 0))) << t << " time to go";
        EXPECT_TRUE(contains_quads(q, text(t, 24, 0, "min"))) << t;
        EXPECT_TRUE(contains_quads(q, text(t, -18, 10, "mag"))) << t;
    }
    nav.gps_dis = 1.0e7f;
    EXPECT_TRUE(contains_quads(frame(232), number(232, 6, 0, 999.0f, 3, 0))) << "at most 999";
    // moving at 100 m/s: 6000 m take one minute
    nav.gps_dis = 6000.0f;
    flt[0].v = 100.0f;
    EXPECT_TRUE(contains_quads(frame(232), number(232, 6, 0, 1.0f, 3, 0)));
    // the deviation mark: 5 units a dot, 5 dots at most
    nav.hdef_dot[4] = -9.0f;
    EXPECT_TRUE(contains_quads(frame(232), text(232, -25, -10, "o")));
}

TEST_F(Gps, DestinationIndexPastItsTableShowsNoName)
{
    // as a preference file or a data reference may leave it
    nav.gps_dest_type = 1;
    nav.gps_dest_index = 17999;
    nav.gps_apt_index = 17999;
    auto q = frame(232);
    EXPECT_EQ(id(), "");
    EXPECT_FALSE(contains_quads(q, text(232, -66, 20, "Far Alpha Intercont")));
    nav.gps_dest_type = 3;
    nav.gps_dest_index = -5;
    frame(232);
    EXPECT_EQ(id(), "");
    // dead avionics: nothing drawn
    set.avionics_on = 0;
    EXPECT_TRUE(frame(232, true, 64, 11).empty());
    EXPECT_EQ(nav.gps_dest_type, 3);
}

}  // namespace
