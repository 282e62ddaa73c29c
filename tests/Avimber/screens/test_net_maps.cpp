// What the map screens send to other stations, with peers on 127.0.0.1: the
// placement of a click to IP slot 9, "quit" to slot 9 from "Quit ALL" only
// when the slot has an address, and the platform's "CORB" message to slot
// 11 from "Lower Platform" in the special build, on the region map only.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "DO_MAPS.h"
#include "KQ_MAP_PLOT.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "netkit.h"
#include "sim_harness.h"

namespace {

// The payload of a frame: label, index, byte order, payload, '0' and the
// 16-byte address text.
std::string payload_of(const std::vector<unsigned char>& d, const char* label)
{
    if (d.size() < 23 || std::string(d.begin(), d.begin() + 4) != label) return "";
    return std::string(d.begin() + 6, d.end() - 17);
}

void slot_to(int slot, const netkit::peer& peer, const char* address)
{
    net.use_ip[slot] = 1;
    std::snprintf(net.str_ipad_them[slot], sizeof net.str_ipad_them[slot], "%s", address);
    std::snprintf(net.str_port_them[slot], sizeof net.str_port_them[slot], "%d", peer.port);
    net_re_init_IPs();
    net.con_result = 2;  // the other station answers
    peer.drain();
}

class NetMaps : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        setenv("QUENMARK_AUTO_OK", "1", 1);
        if (sim_harness::start()) sim_harness::frames(2);
    }
    static void TearDownTestSuite() { sim_harness::stop(); }
    void SetUp() override
    {
        NEED_WINDOW(sim_harness::start());
        std::memset(net.use_ip, 0, sizeof net.use_ip);
        mnw.corbelle = 0;
        mnw.mouse_clicked = 0;
        map_reset_view();
    }
    void TearDown() override
    {
        std::memset(net.use_ip, 0, sizeof net.use_ip);
        mnw.corbelle = 0;
        mnw.mouse_clicked = 0;
        gdone = 0;
        if (sim_harness::started()) MACIBM_startwind(0, "test");
    }
    // the screen of kind code open, one frame drawn, then a click at (x, y)
    static void click(int code, float x, float y)
    {
        mnw.map_zoom = 1.0f;
        APPLICATION_handlemenu(code);
        manage_map(-999);
        mnw.mouse_clicked = 1;
        mnw.mx = x;
        mnw.my = y;
        manage_map(-999);
        mnw.mouse_clicked = 0;
    }
};

}  // namespace

TEST_F(NetMaps, AClickSendsThePlacementToSlotNine)
{
    const netkit::peer peer;
    slot_to(9, peer, "127.0.0.1");
    set.start_psi = 359.6f;
    set.start_ele = 2000.4f;
    set.start_v = 70.5f;
    click(MAP_REGION, 300.0f, 300.0f);
    EXPECT_EQ(mnw.top_win, 0);
    const std::vector<unsigned char> d = peer.recv();
    ASSERT_GE(d.size(), 5u);
    EXPECT_EQ(d[4], 0);
    const std::string text = payload_of(d, "QNMK");
    ASSERT_EQ(text.size(), 43u);
    EXPECT_EQ(text.substr(0, 15), "Map Placement  ");
    // the fields read back as the placement
    EXPECT_NEAR(std::stod(text.substr(15, 7)) / 10000.0 - 500.0, set.start_lon, 1e-4);
    EXPECT_NEAR(std::stod(text.substr(22, 7)) / 10000.0 - 500.0, set.start_lat, 1e-4);
    EXPECT_EQ(text.substr(29, 3), "360");
    EXPECT_EQ(text.substr(32, 6), "002000");
    EXPECT_EQ(text.substr(38, 5), "00071");
    EXPECT_TRUE(peer.recv(200).empty());  // one datagram
}

TEST_F(NetMaps, QuitAllSendsQuitOnlyToASlotWithAnAddress)
{
    const netkit::peer peer;
    slot_to(9, peer, "127.0.0.1");
    click(MAP_REGION, mnw.win_dx - 83.0f, 195.0f);
    EXPECT_EQ(gdone, 1);
    EXPECT_EQ(payload_of(peer.recv(), "QNMK"), "quit           ");
    gdone = 0;
    MACIBM_startwind(0, "test");
    // in use but without an address: nothing goes out, the quit still comes
    slot_to(9, peer, "");
    ASSERT_EQ(net.got_ip[9], 0);
    click(MAP_REGION, mnw.win_dx - 83.0f, 195.0f);
    EXPECT_EQ(gdone, 1);
    EXPECT_TRUE(peer.recv(300).empty());
}

TEST_F(NetMaps, LowerPlatformSendsTheCrashMessageOnTheRegionMapOnly)
{
    const netkit::peer peer;
    slot_to(11, peer, "127.0.0.1");
    mnw.corbelle = 1;
    // the button sits at (width / 2 - 42, 16) of the region map
    APPLICATION_handlemenu(MAP_WATER);
    click(MAP_WATER, mnw.win_dx / 2 - 42.0f, 16.0f);
    EXPECT_TRUE(peer.recv(300).empty());
    MACIBM_startwind(0, "test");
    APPLICATION_handlemenu(MAP_REGION);
    click(MAP_REGION, mnw.win_dx / 2 - 42.0f, 16.0f);
    const std::string p = payload_of(peer.recv(), "CORB");
    ASSERT_EQ(p.size(), 12u);
    int32_t v[3];
    for (int k = 0; k < 3; ++k) {
        uint32_t u = 0;
        for (int b = 0; b < 4; ++b) u |= uint32_t(static_cast<unsigned char>(p[4 * k + b])) << (8 * b);
        v[k] = int32_t(u);
    }
    EXPECT_EQ(v[0], -990);
    EXPECT_EQ(v[1], 0);
    EXPECT_EQ(v[2], -999);
    // the ordinary build has no such button
    mnw.corbelle = 0;
    click(MAP_REGION, mnw.win_dx / 2 - 42.0f, 16.0f);
    EXPECT_TRUE(peer.recv(300).empty());
}
