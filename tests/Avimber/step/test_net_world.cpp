// The world step on the network, with peers on 127.0.0.1: the data-output
// records to IP slot 12 (the socket set up by the first send), and, in the
// Corbelle build, the "CORB" crash message to IP slot 11 and the build's
// harder crash threshold of -7.5 m/s.
//
// Own test program: its recorder replaces in_out_dat.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "netkit.h"
#include "world_fixture.h"

using namespace world_fixture;

// Data-output item i packed as its number and eight values i + k / 10.
void in_out_dat(int32_t mode, int32_t item, int32_t n)
{
    if (mode != 1 || n < 0 || n >= NET_DATA_DIM) return;
    net_data_snd[n].index = item;
    for (int k = 0; k < 8; ++k) net_data_snd[n].data[k] = float(item) + float(k) / 10.0f;
}

namespace {


int32_t le32(const std::vector<unsigned char>& d, size_t at)
{
    return int32_t(uint32_t(d[at]) | uint32_t(d[at + 1]) << 8 | uint32_t(d[at + 2]) << 16 | uint32_t(d[at + 3]) << 24);
}

float lef(const std::vector<unsigned char>& d, size_t at)
{
    const uint32_t u = uint32_t(le32(d, at));
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

// The next datagram that is not the motion platform's regular packet (the
// world step sends one on every data-output tick while slot 11 is on: the
// 56-byte "CORB" in this build, else the 28-byte "MOTI").
std::vector<unsigned char> recv_not_motion(const netkit::peer& peer, int wait_ms)
{
    for (;;) {
        std::vector<unsigned char> d = peer.recv(wait_ms);
        if (d.size() != 6u + 56u + 17u && d.size() != 6u + 28u + 17u) return d;
    }
}

void use_slot(int slot, int port)
{
    net.use_ip[slot] = 1;
    std::strcpy(net.str_ipad_them[slot], "127.0.0.1");
    std::snprintf(net.str_port_them[slot], sizeof net.str_port_them[slot], "%d", port);
}

class NetWorld : public ::testing::Test {
protected:
    static int ksbd;
    static void SetUpTestSuite()
    {
        quiet_world();
        ksbd = load_world_at_ksbd();
        load_trainer();
    }
    void SetUp() override
    {
        ASSERT_GE(ksbd, 0);
        quiet_world();
        mnw.corbelle = 1;
        flying_state();
        msc.loc_apt_wrl = ksbd;
        msc.loc_rwy_wrl = apt_lo_ind[ksbd];
        msc.loc_rwy_end = 0;
    }
};
int NetWorld::ksbd = -1;

TEST_F(NetWorld, DataRecordsToSlotTwelve)
{
    const netkit::peer peer;
    const int port = peer.port;
    net = inet_struct{};
    use_slot(12, port);
    set.dat_net_rate = 20.0f;
    // item 150 has no item behind it and takes no place in the packet
    set.dat_to_net[3] = set.dat_to_net[50] = set.dat_to_net[150] = 1;
    ASSERT_EQ(g_inited, 0);
    mnw.elapsed_time = 1.0f;  // a period after the step's last send (at 0)
    step(0.05f);
    EXPECT_EQ(g_inited, 1);  // the first send set the socket up
    const std::vector<unsigned char> d = peer.recv();
    ASSERT_EQ(d.size(), 6u + 72u + 17u);
    EXPECT_EQ(std::string(d.begin(), d.begin() + 4), "DATA");
    EXPECT_EQ(le32(d, 6), 3);
    EXPECT_FLOAT_EQ(lef(d, 6 + 4), 3.0f);
    EXPECT_FLOAT_EQ(lef(d, 6 + 32), 3.7f);
    EXPECT_EQ(le32(d, 6 + 36), 50);
    EXPECT_FLOAT_EQ(lef(d, 6 + 36 + 8), 50.1f);
    // one packet a step at the highest rate
    set.dat_net_rate = 100.0f;
    int packets = 0;
    for (int k = 0; k < 5; ++k) {
        step(0.05f);
        packets += int(peer.recv_burst(1).size());
    }
    EXPECT_EQ(packets, 5);
    std::memset(set.dat_to_net, 0, sizeof set.dat_to_net);
}

TEST_F(NetWorld, CorbelleCrashThresholdAndMessage)
{
    const netkit::peer peer;
    const int port = peer.port;
    use_slot(11, port);
    net_re_init_IPs();  // the slot's address resolved, as the network settings do
    while (!peer.recv(50).empty()) {
    }
    // -8 m/s is a crash in this build; crash reset off holds the aircraft
    flt[0].onground_any = 1;
    flt[0].vy = -8.0f;
    flt[0].vx = 2.0f;
    step(0.05f);
    EXPECT_EQ(flt[0].vx, 0.0f);
    EXPECT_TRUE(recv_not_motion(peer, 200).empty());
    // with crash reset on the peer hears "CORB" -990, 0, -999
    set.crash_reset = 1;
    flt[0].vy = -8.0f;
    step(0.05f);
    const std::vector<unsigned char> d = recv_not_motion(peer, int(testkit::k_event_cap * 1000));
    ASSERT_EQ(d.size(), 6u + 12u + 17u);
    EXPECT_EQ(std::string(d.begin(), d.begin() + 4), "CORB");
    EXPECT_EQ(le32(d, 6), -990);
    EXPECT_EQ(le32(d, 10), 0);
    EXPECT_EQ(le32(d, 14), -999);
    // the build setting off: the same crash sends nothing
    mnw.corbelle = 0;
    flt[0].onground_any = 1;
    flt[0].vy = -8.0f;
    step(0.05f);
    EXPECT_TRUE(recv_not_motion(peer, 300).empty());
}

}  // namespace
