// The network screen open in the running simulator: the frame runs the
// screen instead of the flight, and the screen's call of the slot set-up
// sends the handshake text to a station on 127.0.0.1 in slot 1 within one
// round of the slots.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "KQ_NET.h"
#include "KQ_TYPES_sim.h"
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

}  // namespace

TEST(NetScreenFlight, HandshakeReachesSlotOneWithinElevenFrames)
{
    setenv("QUENMARK_AUTO_OK", "1", 1);
    if (!sim_harness::start()) GTEST_SKIP() << "no display";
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
    EXPECT_GT(got, 0) << "no handshake in 11 frames";
    EXPECT_EQ(mnw.top_win, 5);
    EXPECT_EQ(net.got_ip[1], 1);
    EXPECT_EQ(msc.time_run, clock) << "the flight stands still under the screen";
    net.use_ip[1] = 0;
    MACIBM_startwind(0, "test");
    sim_harness::stop();
}
