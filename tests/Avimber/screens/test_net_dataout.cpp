// Data output over UDP on port 49000 with a peer on 127.0.0.1 in slot 12:
// "DATA" packets at the set rate and split at 77 records, records from the
// peer applied, remote selections and a bad selection dropped whole.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "KQ_DATAOUT.h"
#include "KQ_NET.h"
#include "SIM_MAIN.h"
#include "netkit.h"
#include "plat_net.h"
#include "world_fixture.h"

using namespace world_fixture;

namespace {

std::vector<unsigned char> frame(const char* label, const std::vector<unsigned char>& payload)
{
    std::vector<unsigned char> d(label, label + 4);
    d.push_back(0);
    d.push_back('0');
    d.insert(d.end(), payload.begin(), payload.end());
    d.push_back('0');
    const char addr[16] = "127.0.0.1";
    d.insert(d.end(), addr, addr + 16);
    return d;
}

void pump_and_listen()
{
    EXPECT_TRUE(netkit::take_datagrams(1)) << "a datagram sent to the simulator's socket never came";
    net_listen();
}

std::vector<unsigned char> words(std::vector<uint32_t> w)
{
    std::vector<unsigned char> d;
    for (uint32_t v : w)
        for (int b = 0; b < 4; ++b) d.push_back((unsigned char)(v >> (8 * b)));
    return d;
}

int32_t le32(const std::vector<unsigned char>& d, size_t at)
{
    return int32_t(uint32_t(d[at]) | uint32_t(d[at + 1]) << 8 | uint32_t(d[at + 2]) << 16 | uint32_t(d[at + 3]) << 24);
}

class NetDataOut : public ::testing::Test {
protected:
    netkit::peer peer;
    static void SetUpTestSuite()
    {
        quiet_world();
        load_trainer();
    }
    void SetUp() override
    {
        quiet_world();
        net_close();
        net = inet_struct{};
        mnw.track_net = 0;
        net.use_ip[12] = 1;
        std::strcpy(net.str_ipad_them[12], "127.0.0.1");
        std::snprintf(net.str_port_them[12], sizeof net.str_port_them[12], "%d", peer.port);
        net_re_init_IPs();
        ASSERT_TRUE(plat_net_is_open());
        peer.drain();
        mnw.elapsed_time += 10.0f;  // well after any earlier send
    }
    void TearDown() override
    {
        std::memset(set.dat_to_net, 0, sizeof set.dat_to_net);
        net_close();
    }
    // "DATA" packets over `steps` world steps of prd seconds: their record counts.
    std::vector<size_t> run_steps(int steps, float prd)
    {
        std::vector<size_t> counts;
        for (int k = 0; k < steps; ++k) {
            step(prd);
            for (std::vector<unsigned char> d = peer.recv(20); !d.empty(); d = peer.recv(20)) {
                if (std::string(d.begin(), d.begin() + 4) != "DATA") continue;
                EXPECT_EQ((d.size() - 6 - 17) % 36, 0u);
                counts.push_back((d.size() - 6 - 17) / 36);
            }
        }
        return counts;
    }
};

}  // namespace

TEST_F(NetDataOut, PacketsAtTheSetRate)
{
    set.dat_to_net[3] = set.dat_to_net[17] = 1;
    struct rate_case {
        float rate, prd;
        int steps;
        size_t packets;
    };
    const rate_case cases[] = {
        {0.0f, 0.05f, 40, 2},   // limited to 1: once a second for two seconds
        {80.0f, 0.01f, 100, 50}, // limited to 50 a second
        {20.0f, 0.1f, 10, 10},   // frames slower than the period: one a step
    };
    for (const rate_case& c : cases) {
        SCOPED_TRACE(c.rate);
        set.dat_net_rate = c.rate;
        step(c.prd);  // the send that starts the counting
        peer.drain();
        const std::vector<size_t> counts = run_steps(c.steps, c.prd);
        EXPECT_EQ(counts.size(), c.packets);
        for (size_t n : counts) EXPECT_EQ(n, 2u);
    }
}

TEST_F(NetDataOut, EightyItemsGoOutAsTwoPackets)
{
    for (int i = 0; i < 80; ++i) set.dat_to_net[i] = 1;
    set.dat_to_net[150] = 1;  // no item: no place in a packet
    set.dat_net_rate = 20.0f;
    const std::vector<size_t> counts = run_steps(1, 0.05f);
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[0], 77u);
    EXPECT_EQ(counts[1], 3u);
}

TEST_F(NetDataOut, RecordsAndSelectionsFromThePeer)
{
    data_struct r{};
    r.index = 17;
    const float v[8] = {10.0f, -5.0f, 90.0f, -999.0f, -999.0f, -999.0f, -999.0f, -999.0f};
    std::memcpy(r.data, v, sizeof v);
    std::vector<unsigned char> payload(sizeof r);
    std::memcpy(payload.data(), &r, sizeof r);
    peer.send(frame("DATA", payload));
    pump_and_listen();
    EXPECT_FLOAT_EQ(flt[0].the, 10.0f);
    EXPECT_FLOAT_EQ(flt[0].phi, -5.0f);
    EXPECT_FLOAT_EQ(flt[0].psi, 90.0f);
    EXPECT_EQ(net.getting_loc[0], 1);

    // only the lowest-order byte names the item
    peer.send(frame("DSEL", words({357u, 2u})));
    pump_and_listen();
    EXPECT_EQ(set.dat_to_net[101], 1);
    EXPECT_EQ(set.dat_to_net[2], 1);
    EXPECT_EQ(set.dat_to_net[1], 0);
    peer.send(frame("USEL", words({2u})));
    pump_and_listen();
    EXPECT_EQ(set.dat_to_net[2], 0);
    EXPECT_EQ(set.dat_to_net[101], 1);

    // a negative item byte drops the whole packet with its log line
    const std::streamoff log0 = log_size();
    peer.send(frame("DSEL", words({5u, 0x85u})));
    pump_and_listen();
    EXPECT_EQ(set.dat_to_net[5], 0);
    xer.flush();
    const std::vector<std::string> lines = log_lines_from(log0);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "You requested a data inet output value that is less than zero!");
    // 200 words or more: dropped whole as well
    std::vector<uint32_t> many(200, 7u);
    peer.send(frame("DSEL", words(many)));
    pump_and_listen();
    EXPECT_EQ(set.dat_to_net[7], 0);
    xer.flush();
    EXPECT_EQ(log_lines_from(log0).back(), "Too many inet data output selections requested!");

    // the program goes on: the selected items are sent
    set.dat_net_rate = 20.0f;
    const std::vector<size_t> counts = run_steps(1, 0.05f);
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts[0], 1u);  // item 101
}

TEST_F(NetDataOut, RecordLayout)
{
    set.dat_to_net[17] = 1;
    flt[0].the = 2.5f;
    set.dat_net_rate = 20.0f;
    step(0.05f);
    const std::vector<unsigned char> d = peer.recv();
    ASSERT_EQ(d.size(), 6u + 36u + 17u);
    EXPECT_EQ(std::string(d.begin(), d.begin() + 4), "DATA");
    EXPECT_EQ(le32(d, 6), 17);
    float the;
    std::memcpy(&the, &d[10], 4);
    EXPECT_FLOAT_EQ(the, flt[0].the);
    float last;
    std::memcpy(&last, &d[6 + 4 + 28], 4);
    EXPECT_FLOAT_EQ(last, 0.0f);  // a placeholder goes out as 0
}

// A peer's values that no aircraft could have are held to their physical
// ranges before the simulator uses them: places to the globe, loads to what
// the aircraft carries (item 69 is in pounds), body rates to ten turns a
// second, local places to the parked slots' distance; the world step then runs on them (a latitude of 1e30 once
// overflowed the magnetic-variation cell, a fuel load of -1e30 stalled the
// frames).
TEST_F(NetDataOut, PeerValuesAreHeldToTheirPhysicalRanges)
{
    const float no = -999.0f;
    const data_struct records[] = {
        {18, {1e30f, -1e30f, no, no, no, no, -1e30f, 1e30f}},
        {69, {1e30f, -1e30f, 1e30f, no, 1e30f, no, no, no}},
        {16, {1e30f, -1e30f, 3e9f, no, no, no, no, no}},
        {20, {1e30f, -1e30f, no, no, no, no, no, no}},
    };
    std::vector<unsigned char> payload(sizeof records);
    std::memcpy(payload.data(), records, sizeof records);
    peer.send(frame("DATA", payload));
    pump_and_listen();

    const flit_struct& f = flt[0];
    const acft_struct& a = pln[0];
    EXPECT_EQ(f.lat, 90.0f);
    EXPECT_EQ(f.lon, -180.0f);
    EXPECT_EQ(env.lat_ref, -90.0f);
    EXPECT_EQ(env.lon_ref, 180.0f);
    EXPECT_EQ(f.m_fuel[0], 0.0f);
    ASSERT_GT(a.m_fuel_tot * a.tank_rat[1], 0.0f) << "the trainer's second tank";
    EXPECT_FLOAT_EQ(f.m_fuel[1], a.m_fuel_tot * a.tank_rat[1]);
    EXPECT_FLOAT_EQ(f.m_jettison, a.m_jettison);
    EXPECT_GT(f.m_fixed, 0.0f);
    EXPECT_LE(f.m_fixed, 1.0e7f);  // 10,000 t, past any aircraft
    // ten turns a second at most
    EXPECT_EQ(f.Q, 3600.0f);
    EXPECT_EQ(f.P, -3600.0f);
    EXPECT_EQ(f.R, 3600.0f);
    // no farther than the parked slots, out of every region
    EXPECT_EQ(flt[0].x, SIM_PARKED_XZ);
    EXPECT_EQ(flt[1].x, -SIM_PARKED_XZ);

    run(1.0f, 0.05f);
    EXPECT_TRUE(std::isfinite(mnw.mag_var)) << mnw.mag_var;
    for (float m : f.m_fuel) EXPECT_GE(m, 0.0f);
}
