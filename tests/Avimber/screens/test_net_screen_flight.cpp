// Screens open in the running simulator (the frame runs the screen instead
// of the flight): the network screen's call of the slot set-up sends the
// handshake text to a station on 127.0.0.1 in slot 1 within one round of
// the slots; the flight-path view shows the region's terrain around KSBD
// below its sky with a recorded circuit over it.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <poll.h>
#include <sys/socket.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "KQ_NET.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_sim.h"
#include "WINDOWS_out.h"
#include "glkit.h"
#include "netkit.h"
#include "sim_harness.h"

namespace {

// Handshake datagrams waiting at the peer.
int handshakes(const netkit::peer& p)
{
    int n = 0;
    pollfd pf{p.fd, POLLIN, 0};
    while (poll(&pf, 1, 20) > 0) {
        std::vector<unsigned char> d(4000);
        const ssize_t got = recv(p.fd, d.data(), d.size(), 0);
        if (got >= 4 && std::memcmp(d.data(), "QNMK", 4) == 0) ++n;
    }
    return n;
}

class ScreenFlight : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        setenv("QUENMARK_AUTO_OK", "1", 1);
        sim_harness::start();
    }
    static void TearDownTestSuite() { sim_harness::stop(); }
    void SetUp() override
    {
        NEED_WINDOW(sim_harness::start());
    }
    void TearDown() override { MACIBM_startwind(0, "test"); }
};

}  // namespace

TEST_F(ScreenFlight, HandshakeReachesSlotOneWithinElevenFrames)
{
    netkit::peer peer;
    net.use_ip[1] = 1;
    std::strcpy(net.str_ipad_them[1], "127.0.0.1");
    std::snprintf(net.str_port_them[1], sizeof net.str_port_them[1], "%d", peer.port);
    MACIBM_startwind(5, "test");
    const float clock = msc.time_run;
    int got = 0, frame = 0;
    for (; frame < 11 && got == 0; ++frame) {
        sim_harness::frames(1);
        got = handshakes(peer);
    }
    // one sent in the last frame may still be on its way
    if (got == 0) {
        const std::vector<unsigned char> d = peer.recv();
        got = d.size() >= 4 && std::memcmp(d.data(), "QNMK", 4) == 0 ? 1 : 0;
    }
    EXPECT_GT(got, 0) << "no handshake in 11 frames";
    EXPECT_EQ(mnw.top_win, 5);
    EXPECT_EQ(net.got_ip[1], 1);
    EXPECT_EQ(msc.time_run, clock) << "the flight stands still under the screen";
    net.use_ip[1] = 0;
}

TEST_F(ScreenFlight, PathViewShowsTheTerrainBelowItsSky)
{
    std::memset(static_cast<void*>(&pat), 0, sizeof pat);
    // a circuit of 2 km around the aircraft, 600 m above it
    for (int s = 0; s < 400; ++s) {
        const float a = float(s) / 399.0f * 6.2832f;
        pat.snap[s].net_time = 1.0f + float(s);
        pat.snap[s].pln_loc[0] = flt[0].x + 2000.0f * std::cos(a);
        pat.snap[s].pln_loc[1] = flt[0].y + 600.0f;
        pat.snap[s].pln_loc[2] = flt[0].z + 2000.0f * std::sin(a);
    }
    // the aim the 10 s tick would draw, set here: 20 degrees down
    win_thr = {};
    con.circ_the_rad = 20.0f * con.degtorad;
    con.circ_psi_rad = 1.0f;
    scn.win_zoom = 1.0f;
    MACIBM_startwind(25, "test");
    sim_harness::frames(40);
    EXPECT_EQ(mnw.top_win, 25);
    EXPECT_EQ(win_thr.segments, 399);
    EXPECT_NEAR(win_thr.dis, 1.0f, 0.05f) << "the camera settles at the region's distance";
    const int w = int(mnw.xres), h = int(mnw.yres);
    const glkit::picture pic = glkit::grab(w, h);
    pic.save("screen_25.bmp");
    auto at = [&](float x, float y) {
        return pic.pixel(int((x + mnw.win_x + mnw.xoff) * mnw.xy_scale), int((y + mnw.win_y) * mnw.xy_scale));
    };
    // the top row of the view is sky; looking down 5 to 30 degrees, the
    // bottom of the view is ground of other colours
    const unsigned char* sky = at(500, mnw.win_dy - 70.0f);
    ASSERT_NE(sky, nullptr);
    // the sky is blue over red
    EXPECT_GT(int(sky[2]), int(sky[0]) + 40);
    int ground = 0, n = 0;
    for (float y = 90; y < 200; y += 5)
        for (float x = 60; x < 960; x += 5) {
            const unsigned char* p = at(x, y);
            ++n;
            if (p && std::memcmp(p, sky, 3) != 0) ++ground;
        }
    EXPECT_GT(ground, n * 9 / 10);
    std::memset(static_cast<void*>(&pat), 0, sizeof pat);
}
