// A peer on 127.0.0.1 shakes hands with the simulator's socket and then
// receives the user's aircraft as a snapshot packet.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "KQ_NET.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "netkit.h"
#include "plat_net.h"

namespace {


}  // namespace

TEST(SnapNet, HandshakeThenTheUsersAircraftReachesThePeer)
{
    MACIBM_open_streams();
    const netkit::peer peer;
    const int port = peer.port;
    // The whole struct is reset first, so slot 1 is the only peer address set when the handshake
    // starts.
    net = inet_struct{};
    net.use_ip[1] = 1;
    std::strcpy(net.str_ipad_them[1], "127.0.0.1");
    std::snprintf(net.str_port_them[1], sizeof net.str_port_them[1], "%d", port);

    // the peer hears "No response!   " within eleven calls
    std::vector<unsigned char> d;
    int calls = 0;
    while (d.empty() && calls < 11) {
        net_re_init_IPs();
        ++calls;
        // The peer is read only when the send index stands at 1, the slot filled above; calls that
        // leave it elsewhere just count toward the eleven.
        if (ip_index_send == 1) d = peer.recv();
    }
    // 4 tag bytes, 2 more, 15 of text, 1 and a 16-byte tail make 38. The assertion ends the test
    // on a shorter packet, before the ranges below run past its end.
    ASSERT_EQ(d.size(), 38u);
    EXPECT_EQ(std::string(d.begin(), d.begin() + 4), "QNMK");
    EXPECT_EQ(std::string(d.begin() + 6, d.begin() + 21), "No response!   ");

    // until it answers, snapshots are held back
    std::memset(static_cast<void*>(flt), 0, sizeof flt);
    flt[0].x = 1234.5f;
    flt[0].y = 567.25f;
    flt[0].z = -89.0f;
    flt[0].psi = 123.0f;
    flt[0].ENGN_running[0] = 1;
    // Filled once and sent twice, this record is also what the received bytes are compared with at
    // the end, so it must not be saved again in between.
    snap_save(&net_snap_snd, 0);
    net_send("SNAP", 0, reinterpret_cast<const char*>(&net_snap_snd), int32_t(sizeof net_snap_snd), 1);

    // its "I am receiving!" opens the way
    std::vector<unsigned char> answer = {'Q', 'N', 'M', 'K', 0, '0'};
    const std::string text = "I am receiving!";
    answer.insert(answer.end(), text.begin(), text.end());
    answer.push_back('0');
    answer.resize(answer.size() + 16, 0);
    peer.send(answer);
    EXPECT_TRUE(netkit::take_datagrams(1)) << "the answer never reached the simulator's socket";
    net_listen();
    EXPECT_EQ(net.con_result, 2);

    net_send("SNAP", 0, reinterpret_cast<const char*>(&net_snap_snd), int32_t(sizeof net_snap_snd), 1);
    d = peer.recv();
    // 6 header bytes, the 188-byte record, 1 byte and a 16-byte address field make 211, which puts
    // the byte after the record at 194 and the address at 195.
    ASSERT_EQ(d.size(), 211u);  // the snapshot sent before the answer never came
    EXPECT_EQ(std::string(d.begin(), d.begin() + 4), "SNAP");
    EXPECT_EQ(d[4], 0);
    EXPECT_EQ(d[5], '0');
    snap_struct got;
    // Copied out because offset 6 is not aligned for the record's floats.
    std::memcpy(&got, d.data() + 6, sizeof got);
    EXPECT_EQ(got.pln_loc[0], 1234.5f);
    EXPECT_EQ(got.pln_loc[1], 567.25f);
    EXPECT_EQ(got.pln_loc[2], -89.0f);
    EXPECT_EQ(got.pln_loc[7], 123.0f);
    // Engine 0 running is bit 2, worth 4; the zeroed aircraft leaves the other flags clear.
    EXPECT_EQ(got.int_sit, 4);
    EXPECT_EQ(std::memcmp(&got, &net_snap_snd, sizeof got), 0);
    EXPECT_EQ(d[194], '0');
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(d.data()) + 195), "127.0.0.1");

    net_close();
}
