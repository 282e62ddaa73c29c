// The network screen in the shell's window with scripted clicks and typed
// characters: the roles that exclude each other, addresses of digits and
// dots only and at most 15 characters, ports of at most 5, and the data
// rate field shown only for the motion and data slots. The screen opens the
// simulator's socket (port 49000) as it runs.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "KQ_BTN.h"
#include "KQ_NET.h"
#include "KQ_TYPES_sim.h"
#include "WINDOWS.h"
#include "WINDOWS_out.h"
#include "glkit.h"
#include "shellkit.h"
#include "testkit.h"
#include "world_fixture.h"

namespace {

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
    int differ(const picture& o, float x1, float y1, float x2, float y2) const
    {
        int n = 0;
        for (float y = y1; y <= y2; y += 1.0f)
            for (float x = x1; x <= x2; x += 1.0f) {
                const unsigned char *a = at(x, y), *b = o.at(x, y);
                if (a && b && std::memcmp(a, b, 3) != 0) ++n;
            }
        return n;
    }
};

// The row of slot i: 530 for slot 0, then 50 lower, 20 lower before each of
// slots 2 to 5 and 40 lower before each of slots 6 to 12.
float slot_y(int i)
{
    float y = 530.0f;
    for (int k = 1; k <= i; ++k) y -= k == 1 ? 50.0f : k <= 5 ? 20.0f : 40.0f;
    return y;
}

class NetScreen : public ::testing::Test {
protected:
    static bool shell;
    static void SetUpTestSuite()
    {
        setenv("QUENMARK_AUTO_OK", "1", 1);
        shell = testkit::open_english_shell();
        world_fixture::quiet_world();
    }
    void SetUp() override
    {
        NEED_WINDOW(shell);
        std::memset(net.use_ip, 0, sizeof net.use_ip);
        for (auto& a : net.str_ipad_them) a[0] = 0;
        for (auto& p : net.str_port_them) p[0] = 0;
        g_cs_input[0] = 0;
        idle();
        frame();
    }
    void TearDown() override
    {
        if (!shell) return;
        std::memset(net.use_ip, 0, sizeof net.use_ip);
        MACIBM_startwind(0, "test");
    }
    static void idle()
    {
        mnw.mouse_clicked = 0;
        mnw.now_dragging = 0;
        mnw.mx = mnw.my = -100.0f;
    }
    static void frame(picture* pic = nullptr)
    {
        if (mnw.top_win != 5) MACIBM_startwind(5, "test");
        glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        manage_net();
        if (pic) pic->grab();
        idle();
    }
    static void click(float x, float y)
    {
        mnw.mx = x;
        mnw.my = y;
        mnw.mouse_clicked = 1;
        frame();
    }
    // characters typed into the typed-text buffer, one frame each
    static void type(const char* text)
    {
        for (const char* c = text; *c; ++c) {
            const size_t n = std::strlen(g_cs_input);
            g_cs_input[n] = *c;
            g_cs_input[n + 1] = 0;
            frame();
        }
    }
};
bool NetScreen::shell = false;

}  // namespace

TEST_F(NetScreen, OpensAtItsSizeWithItsTitle)
{
    picture pic;
    net.use_ip[1] = 1;
    std::strcpy(net.str_ipad_them[1], "127.0.0.1");
    std::strcpy(net.str_port_them[1], "49001");
    frame(&pic);
    EXPECT_EQ(mnw.win_dx, 880.0f);
    EXPECT_EQ(mnw.win_dy, 755.0f);
    EXPECT_STREQ(mnw.wind_name, mnw.text[352]);
    EXPECT_EQ(net.got_ip[1], 1) << "the screen resolves the slot's address";
    pic.save("screen_5.bmp");
}

TEST_F(NetScreen, RolesThatExcludeEachOtherAreSwitchedOff)
{
    struct row { std::initializer_list<int> on; int tick; std::initializer_list<int> after; };
    const row rows[] = {
        {{1, 6}, 7, {7}},                 // an extra cockpit is no master
        {{6, 7, 8, 9}, 10, {10}},         // the pilot's machine clears every follower
        {{1, 2, 3}, 6, {6}},              // an extra visual clears the masters
        {{6, 11, 12}, 2, {2, 11, 12}},    // a master clears the follower only
        {{6, 0}, 0, {6}},                 // the partner slot excludes nothing
        {{1, 7}, 7, {}},                  // switching a follower off still clears the masters
        {{3, 8}, 3, {}},                  // switching a master off still clears the followers
        {{5, 12}, 12, {5}},               // the data slot excludes nothing
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.tick);
        std::memset(net.use_ip, 0, sizeof net.use_ip);
        for (int s : r.on) net.use_ip[s] = 1;
        click(193, slot_y(r.tick) + 2.0f);
        int expect[NET_IP_DIM] = {};
        for (int s : r.after) expect[s] = 1;
        for (int s = 0; s <= 12; ++s) EXPECT_EQ(net.use_ip[s], expect[s]) << "slot " << s;
    }
}

TEST_F(NetScreen, AddressTakesDigitsAndDotsUpToFifteenCharacters)
{
    net.use_ip[1] = 1;
    frame();
    click(48, slot_y(1) + 3.0f);
    ASSERT_EQ(msc.net_edit_fld, 1);
    type("127.0.0");
    EXPECT_STREQ(net.str_ipad_them[1], "127.0.0");
    // a letter ends the address there, and what follows it is lost
    type("x5");
    EXPECT_STREQ(net.str_ipad_them[1], "127.0.0");
    EXPECT_EQ(net.str_ipad_them[1][7], 0);

    g_cs_input[0] = 0;
    type("1234567890123456");
    EXPECT_STREQ(net.str_ipad_them[1], "123456789012345") << "a 16th character is not taken";

    // the port field (number 21) keeps 5 characters
    click(150, slot_y(1) + 3.0f);
    ASSERT_EQ(msc.net_edit_fld, 21);
    g_cs_input[0] = 0;
    type("4900012");
    EXPECT_STREQ(net.str_port_them[1], "49000");
    // an address left in the record with a letter is cut at it every frame
    std::strcpy(net.str_ipad_them[2], "10.0.a.1");
    frame();
    EXPECT_STREQ(net.str_ipad_them[2], "10.0.");
}

TEST_F(NetScreen, RateFieldOnlyWithTheMotionOrDataSlot)
{
    set.dat_net_rate = 20.0f;
    picture none, motion, data, other;
    frame(&none);
    net.use_ip[11] = 1;
    frame(&motion);
    net.use_ip[11] = 0;
    net.use_ip[12] = 1;
    frame(&data);
    net.use_ip[12] = 0;
    net.use_ip[0] = 1;
    frame(&other);
    EXPECT_GT(motion.differ(none, 60, 58, 150, 78), 40);
    EXPECT_GT(data.differ(none, 60, 58, 150, 78), 40);
    EXPECT_EQ(other.differ(none, 60, 58, 150, 78), 0);
    // the field keeps 1 .. 50 sends per second
    net.use_ip[12] = 1;
    set.dat_net_rate = 80.0f;
    frame();
    EXPECT_EQ(set.dat_net_rate, 50.0f);
    set.dat_net_rate = 0.0f;
    frame();
    EXPECT_EQ(set.dat_net_rate, 1.0f);
    set.dat_net_rate = 20.0f;
}
