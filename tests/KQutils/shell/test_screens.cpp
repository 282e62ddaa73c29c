// Screens: sizes, titles and centring, the leaving actions of a screen
// change, and the alert screen answered by a scripted Return in a real
// window, reopening the screen it was given.
//
// Own test program: its stand-ins replace init_flt_0, load_region and
// set_dataoutput_params.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "KQ_BITMAP.h"
#include "KQ_GRAPH.h"
#include "KQ_NET.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "platform.h"
#include "shellkit.h"
#include "testkit.h"

using namespace testkit;

namespace {
std::vector<std::string> g_calls;
}  // namespace

void load_region(int32_t typeshift, const char* from_str)
{
    g_calls.push_back("load_region " + std::to_string(typeshift) + " " + from_str);
}
void init_flt_0(int32_t a, int32_t b) { g_calls.push_back("init_flt_0 " + std::to_string(a) + " " + std::to_string(b)); }
namespace {
void record_send(const char* label, int32_t index, const char* data_in, int32_t len, int32_t ip_index)
{
    // The packet is taken by its length, so it needs no closing zero and a zero byte inside does
    // not cut it short.
    g_calls.push_back(std::string("net_send ") + label + " " + std::to_string(index) + " " +
                      std::string(data_in, size_t(len)) + " " + std::to_string(ip_index));
}
}  // namespace
void set_dataoutput_params() { g_calls.push_back("set_dataoutput_params"); }

namespace {

// The suites of this file: the packets sent are watched, and the script of
// the alert in a window is in place before a window opens.
class ScreensFile : public testing::Test {
protected:
    // Runs once for each suite built on this fixture, so the watch and the script are set up again
    // after the other suite's teardown removed them.
    static void SetUpTestSuite()
    {
        net_send_watch = record_send;
        std::ofstream f("alert_script.txt", std::ios::trunc);
        // The picture comes before the Return, as the Return ends the alert that the picture must
        // show.
        f << "3 shot alert.bmp\n4 key RETURN\n";
        f.close();
        setenv("QUENMARK_SCRIPT", "alert_script.txt", 1);
    }
    static void TearDownTestSuite()
    {
        net_send_watch = nullptr;
        unsetenv("QUENMARK_SCRIPT");
    }
};

class Screens : public ScreensFile {
protected:
    void SetUp() override
    {
        std::memset(&mnw, 0, sizeof mnw);
        init_mnw_defaults();
        mnw.xres = 1280;
        mnw.yres = 1024;
        // Each text carries its own number, so a title checked later tells which entry the screen
        // took.
        for (int n = 350; n < 610; ++n) snprintf(mnw.text[n], MNW_STR_LEN, "text %d", n);
        ogl_ready = 0;
        g_calls.clear();
        std::memset(net.use_ip, 0, sizeof net.use_ip);
    }
};

}  // namespace

TEST_F(Screens, EachScreenGetsItsSizeTitleAndCentredOrigin)
{
    // Screens 0 and -1 take the full 1280 x 1024. The others are centred in 1024 x 768, halves
    // rounded up: 787 x 485 leaves 237 and 283, so 118.5 and 141.5 become 119 and 142.
    struct { int32_t win; float dx, dy, x, y; const char* title; } cases[] = {
        {0, 1280, 1024, 0, 0, ""},         {-1, 1280, 1024, 0, 0, ""},        {3, 787, 485, 119, 142, "text 350"},
        {4, 1024, 757, 0, 6, "text 351"},  {2, 1020, 750, 2, 9, "text 374"},  {15, 1020, 750, 2, 9, "text 398"},
        {20, 1010, 756, 7, 6, "text 397"}, {996, 400, 220, 312, 274, "text 600"}, {999, 353, 457, 336, 156, "text 601"},
    };
    for (auto& c : cases) {
        MACIBM_startwind(c.win, "test");
        EXPECT_EQ(mnw.top_win, c.win);
        EXPECT_EQ(mnw.win_dx, c.dx) << c.win;
        EXPECT_EQ(mnw.win_dy, c.dy) << c.win;
        EXPECT_EQ(mnw.win_x, c.x) << c.win;
        EXPECT_EQ(mnw.win_y, c.y) << c.win;
        EXPECT_STREQ(mnw.wind_name, c.title) << c.win;
    }
    mnw.planet = 1;
    MACIBM_startwind(2, "test");
    EXPECT_STREQ(mnw.wind_name, "text 375") << "the planet screen on Mars";
}

TEST_F(Screens, TheMapFollowsTheRegionAndTheDiagramNamesItsAirport)
{
    // The region is scaled to pixels and a fixed margin added: 100000 * 0.005 = 500 plus 189 wide,
    // 50000 * 0.005 = 250 plus 123 high.
    mnw.lox = 0;
    mnw.hix = 100000;
    mnw.loz = 0;
    mnw.hiz = 50000;
    con.mtrtopix = 0.005f;
    MACIBM_startwind(1, "test");
    EXPECT_EQ(mnw.win_dx, 500.0f + 189.0f);
    EXPECT_EQ(mnw.win_dy, 250.0f + 123.0f);
    // At this scale the map would be 100000 pixels wide, so the size stops at 1024 x 768.
    con.mtrtopix = 1.0f;
    MACIBM_startwind(1, "test");
    EXPECT_EQ(mnw.win_dx, 1024.0f);
    EXPECT_EQ(mnw.win_dy, 768.0f);

    init_con_constants();
    msc.map_apt_wrl = 3;
    std::strcpy(apt_name[3], "Test Field");
    std::memcpy(apt_id[3], "KTST", 4);
    // The height is kept in metres and shown in feet: 100 m is 328.08 ft, shown as 328.
    apt_h[3] = 100.0f;
    MACIBM_startwind(27, "test");
    EXPECT_STREQ(mnw.wind_name, "Test Field (KTST) elev 328 ft.");
    EXPECT_EQ(mnw.win_dx, 639.0f);
    EXPECT_EQ(mnw.win_x, 193.0f) << "192.5 rounded away from zero";
}

TEST_F(Screens, OpeningAScreenClearsTypingMenusAndMouseFlying)
{
    // Everything is first given a value other than the expected one, so a reset left out shows up.
    std::strcpy(g_cs_input, "typed");
    mnw.menu_up = 4;
    mnw.mouse_is_joy = 1;
    mnw.now_dragging = 1;
    mnw.mouse_clicked = 1;
    con.zoom_req = 3;
    MACIBM_startwind(5, "test");
    EXPECT_STREQ(g_cs_input, "");
    EXPECT_EQ(mnw.menu_up, -1);
    EXPECT_EQ(mnw.mouse_is_joy, 0);
    EXPECT_EQ(mnw.now_dragging, 0);
    EXPECT_EQ(mnw.mouse_clicked, 0);
    EXPECT_EQ(con.zoom_req, 1.0f);
    EXPECT_EQ(msc.net_edit_fld, -1) << "the network screen edits no field";
}

TEST_F(Screens, LeavingQuickFlightPlacesTheAircraftAtTheFirstRunway)
{
    msc.loc_apt_wrl = 7;
    apt_lo_ind[7] = 40;
    std::memcpy(apt_id[7], "KSEA", 4);
    rwy_lat[40] = 47.45f;
    rwy_lon[40] = -122.31f;
    // Only slot 2 is in use, so exactly one packet is expected, ending in that index.
    net.use_ip[2] = 1;
    net.use_ip[9] = 0;
    // Setting the top screen by hand stands in for having it open: the leaving action is chosen by
    // the screen being left.
    mnw.top_win = 23;
    MACIBM_startwind(0, "anything");
    EXPECT_EQ(msc.loc_rwy_wrl, 40);
    EXPECT_FLOAT_EQ(flt[0].lat, 47.45f);
    // The reference lies 1 degree south and 1.5 degrees west of the runway before rounding: 47.45
    // - 1 and -122.31 - 1.5.
    EXPECT_EQ(env.lat_ref, 46.0f);   // 46.45 to the nearest degree
    EXPECT_EQ(env.lon_ref, -124.0f);  // -123.81
    EXPECT_EQ(g_calls, (std::vector<std::string>{"net_send QNMK 0 Apt Placement  KSEA 2",
                                                 "load_region 1 MACIBM_startwind, IP used", "init_flt_0 208 201"}));

    // the airport screen moves the aircraft only when an airport was chosen
    g_calls.clear();
    // With no slot in use no packet is sent, so the calls counted below are the placement's alone.
    net.use_ip[2] = 0;
    mnw.top_win = 3;
    MACIBM_startwind(0, "MACIBM_handleclick, close the window");
    EXPECT_TRUE(g_calls.empty());
    mnw.top_win = 3;
    // Same screen left, same screen opened: only the caller's text differs from the case above,
    // and it decides whether the aircraft is moved.
    MACIBM_startwind(0, "select airport");
    EXPECT_EQ(g_calls.size(), 2u);

    g_calls.clear();
    mnw.top_win = 2;
    MACIBM_startwind(0, "planet region");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"load_region 1 MACIBM_startwind, planet general area",
                                                 "init_flt_0 402 0"}));
    g_calls.clear();
    mnw.top_win = 4;
    MACIBM_startwind(996, "from alert open");
    EXPECT_TRUE(g_calls.empty()) << "an alert runs no leaving action";
    // Screen 4 is left once more, this time for screen 0, to show that it does have a leaving
    // action which the alert held back.
    mnw.top_win = 4;
    MACIBM_startwind(0, "x");
    EXPECT_EQ(g_calls, std::vector<std::string>{"set_dataoutput_params"});
}

// ---------------------------------------------------------------- the alert screen in a window

namespace {
using AlertScreen = ScreensFile;
}  // namespace

TEST_F(AlertScreen, AnInformationAlertAnsweredByReturnReopensItsScreen)
{
    if (!testkit::have_display()) GTEST_SKIP() << "no display";
    unsetenv("QUENMARK_AUTO_OK");  // this alert waits for the scripted Return
    // This suite uses the base fixture, without the reset that Screens does before each test, so
    // the state is cleared here.
    std::memset(&mnw, 0, sizeof mnw);
    init_mnw_defaults();
    mnw.lang = 0;
    mnw.setres = 0;
    ASSERT_TRUE(open_interface_window()) << window_failure();
    MACIBM_setupforlang(0);
    MACIBM_frame_reset();
    MACIBM_startwind(7, "test");
    mnw.mx = 33;
    mnw.my = 44;
    // Comes back only once the alert is answered, so the checks below see the screen reopened and
    // the pointer back at 33, 44.
    MACIBM_alert(7, "An information", "line two", "", "", 15);
    EXPECT_EQ(mnw.top_win, 7) << "the screen it was given";
    EXPECT_EQ(mnw.mx, 33.0f);
    EXPECT_EQ(mnw.my, 44.0f);
    EXPECT_EQ(return_hit, 0);
    const std::string shot = get_file("alert.bmp");
    // A 54-byte header, then three bytes a pixel. A row of 3072 bytes is a multiple of four, so it
    // has no padding.
    ASSERT_EQ(shot.size(), 54u + 1024u * 768u * 3u) << "the alert was drawn";
    // the frame of the 400 x 220 alert, centred: something drawn at its middle
    int lit = 0;
    // The + 1 picks the green byte. The cast matters where char is signed, as bright values would
    // turn negative. Rows 274 to 493 lie evenly about the middle of 768, so a picture stored
    // bottom up gives the same box.
    for (int y = 274; y < 494; ++y)
        for (int x = 312; x < 712; ++x) lit += uint8_t(shot[54 + (size_t(y) * 1024 + size_t(x)) * 3 + 1]) > 40;
    // The box holds 400 * 220 = 88000 pixels, so somewhat under a quarter must be lit.
    EXPECT_GT(lit, 20000);
    const std::string log = get_file("Error.out");
    // The two empty lines of the alert are logged too, hence the three line ends after the second
    // line.
    EXPECT_NE(log.find("An information\nline two\n\n\n"), std::string::npos);
    setenv("QUENMARK_AUTO_OK", "1", 1);
    MACIBM_finishup();
}
