// Which IP slot roles each label is taken from, over the real socket on
// port 49000 with a peer on 127.0.0.1 (or 127.0.0.2), and the motion
// platform's packets as the peer in slot 11 receives them.
//
// Own test program: its recorders replace APPLICATION_handlemenu and snap_recall.
#include <gtest/gtest.h>

#include <poll.h>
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
#include "testkit.h"

// ---------------------------------------------------------------- recorders
namespace {
// Calls reach this list in the order they were made, as exact text such as "menu 709". It is a
// global, so it outlives a single test and must be cleared before each check.
std::vector<std::string> g_calls;
}  // namespace

// Only mode and p are recorded; the two snapshots and the float are dropped, so a test can tell
// that a snap arrived but not what it held.
void snap_recall(snap_struct, snap_struct, float, int32_t mode, int32_t p)
{
    g_calls.push_back("snap_recall " + std::to_string(mode) + " " + std::to_string(p));
}
void APPLICATION_handlemenu(int32_t item) { g_calls.push_back("menu " + std::to_string(item)); }

namespace {

using testkit::log_tail;

// Builds a datagram as 4 label bytes, the index byte, '0', n payload bytes, '0' and a 16-byte
// address. The payload thus starts at offset 6 and the total is n + 23 bytes.
std::vector<unsigned char> frame(const char* label, const void* payload, size_t n, int index = 0)
{
    std::vector<unsigned char> d(label, label + 4);
    d.push_back((unsigned char)index);
    d.push_back('0');
    const auto* p = static_cast<const unsigned char*>(payload);
    d.insert(d.end(), p, p + n);
    d.push_back('0');
    const char addr[16] = "127.0.0.1";
    d.insert(d.end(), addr, addr + 16);
    return d;
}
// Takes the length from the string, so payloads with embedded NULs, like the zeroed SNAP struct,
// go out whole and text goes out without a terminator.
std::vector<unsigned char> frame(const char* label, const std::string& text, int index = 0)
{
    return frame(label, text.data(), text.size(), index);
}

// The n datagrams just sent, and any other waiting, into the ring, as the
// message pump does (each of the n waited for), then the frame's drain.
void pump_and_drain(int n = 1)
{
    EXPECT_TRUE(netkit::take_datagrams(n)) << "a datagram sent to the simulator's socket never came";
    net_listen();
}

// Only slot s holds the peer's address (127.0.0.1 and its port).
void only_slot(int s, int port)
{
    // Wipes the whole struct, so any field of net that a test needs must be set after this call,
    // not before.
    net = inet_struct{};
    for (int k = 0; k < NET_IP_DIM; ++k) {
        std::strcpy(net.str_ipad_them[k], "255.255.255.0");
        std::strcpy(net.str_port_them[k], "49000");
    }
    net.use_ip[s] = 1;
    std::strcpy(net.str_ipad_them[s], "127.0.0.1");
    std::snprintf(net.str_port_them[s], sizeof net.str_port_them[s], "%d", port);
    net_re_init_IPs();
    ASSERT_EQ(net.got_ip[s], 1);
}

class NetSenders : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each test, so each test has its own peer, and its port
    // must be read from here rather than assumed.
    netkit::peer peer;
    // Runs once per suite, and Motion inherits it, so the streams are opened a second time when
    // both suites run.
    static void SetUpTestSuite() { MACIBM_open_streams(); }
    void SetUp() override
    {
        g_calls.clear();
        mnw.track_net = 0;
        mnw.paused = 0;
        mnw.top_win = 0;
    }
    void TearDown() override { net_close(); }
};

TEST_F(NetSenders, MenuSelectionOnlyFromTheInstructorsSlot)
{
    only_slot(10, peer.port);
    peer.send(frame("QNMK", "Menu selection 00709"));
    pump_and_drain();
    EXPECT_EQ(g_calls, std::vector<std::string>{"menu 709"});

    // the same from a partner: refused, and logged when tracking
    g_calls.clear();
    // Same peer and same frame as above; only the slot holding its address changes, so the
    // different outcome can come only from the slot's role.
    only_slot(0, peer.port);
    mnw.track_net = 1;
    peer.send(frame("QNMK", "Menu selection 00709"));
    pump_and_drain();
    EXPECT_TRUE(g_calls.empty());
    const auto tail = log_tail(1);
    ASSERT_EQ(tail.size(), 1u);
    EXPECT_NE(tail[0].find("Refused label QNMK"), std::string::npos) << tail[0];
}

TEST_F(NetSenders, AnAddressOfNoSlotNeverReachesAHandler)
{
    only_slot(10, peer.port);
    const netkit::peer stranger("127.0.0.2");
    stranger.send(frame("QNMK", "Menu selection 00709"));
    stranger.send(frame("QNMK", "quit           "));
    // Waits for both datagrams; otherwise an empty g_calls could just mean that they had not
    // arrived yet.
    pump_and_drain(2);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(NetSenders, EachLabelFromTheRolesThatSendIt)
{
    struct acase {
        int slot;
        const char* label;
        std::string payload;
        bool taken;
        int index = 0;  // the frame's index byte
    };
    // The explicit size is what keeps the NUL bytes: the string is exactly one zeroed struct long.
    const std::string snap(sizeof(snap_struct), '\0');
    std::string stat(sizeof(stat_struct), '\0');
    const float z_time = 777.0f;
    std::memcpy(&stat[offsetof(stat_struct, z_time)], &z_time, 4);
    // QNMK commands are padded to 15 characters before any digits, as in "quit" plus 11 spaces.
    const acase cases[] = {
        // a partner sends its own aircraft (index 1), never the user's (0)
        {0, "SNAP", snap, true, 1}, {0, "SNAP", snap, false}, {6, "SNAP", snap, true},   {9, "SNAP", snap, true},
        {1, "SNAP", snap, false},  {10, "SNAP", snap, false}, {12, "SNAP", snap, false},
        {10, "STAT", stat, true},  {7, "STAT", stat, true},   {3, "STAT", stat, false},
        {0, "MESS", "hello", true}, {10, "MESS", "hello", false},
        {9, "QNMK", "pause on       ", true}, {10, "QNMK", "pause on       ", true},
        {0, "QNMK", "pause on       ", false}, {1, "QNMK", "pause on       ", false},
        {10, "QNMK", "str_rep_ff     ", true}, {9, "QNMK", "str_rep_ff     ", false},
        {10, "QNMK", "Map Placement  38274895340972065001500" "00080", true},
        {9, "QNMK", "Map Placement  38274895340972065001500" "00080", false},
        {8, "QNMK", "quit           ", true}, {1, "QNMK", "quit           ", false},
        {0, "QNMK", "quit           ", false},
        {2, "FAIL", std::string(1, '\x05'), true}, {11, "FAIL", std::string(1, '\x05'), true},
    };
    for (const acase& c : cases) {
        SCOPED_TRACE(std::to_string(c.slot) + " " + c.label + " " + c.payload.substr(0, 15));
        only_slot(c.slot, peer.port);
        g_calls.clear();
        // Every trace a handler can leave is reset before sending. Without this, the 777 left by
        // slot 7's accepted STAT would make slot 3's refused one look taken.
        msc.time_zulu = 0.0f;
        net.str_mess_rcv[0] = 0;
        mnw.paused = 0;
        set.replay_mode = 0;
        set.start_lat = 0.0f;
        flt[0].fail_stat[5] = 0;
        peer.send(frame(c.label, c.payload, c.index));
        pump_and_drain();
        peer.drain();
        bool taken = false;
        // Each label is judged by its own side effect. QNMK covers several commands, so those are
        // told apart by how the payload begins; rfind(text, 0) == 0 is a starts-with test.
        const std::string label = c.label;
        if (label == "SNAP") taken = !g_calls.empty();
        if (label == "STAT") taken = msc.time_zulu == 777.0f;
        if (label == "MESS") taken = std::string(net.str_mess_rcv) == "hello";
        // The payload byte 5 picks the element of fail_stat, and an accepted failure leaves 6
        // there.
        if (label == "FAIL") taken = flt[0].fail_stat[5] == 6;
        if (c.payload.rfind("pause", 0) == 0) taken = mnw.paused == 1;
        if (c.payload.rfind("str_rep", 0) == 0) taken = set.replay_mode == 8;
        if (c.payload.rfind("Map", 0) == 0) taken = set.start_lat > 34.0f;
        // Looks at the last call only, so other recorded calls may come before menu 108.
        if (c.payload.rfind("quit", 0) == 0) taken = !g_calls.empty() && g_calls.back() == "menu 108";
        EXPECT_EQ(taken, c.taken);
    }
}

// ---------------------------------------------------------------- motion platform

std::vector<float> floats_of(const std::vector<unsigned char>& d, size_t n)
{
    // The vector starts as zeros, so a packet too short for n floats gives zeros instead of a read
    // past its end.
    std::vector<float> v(n);
    if (d.size() >= 6 + 4 * n) std::memcpy(v.data(), d.data() + 6, 4 * n);
    return v;
}

class Motion : public NetSenders {
protected:
    void SetUp() override
    {
        NetSenders::SetUp();
        // Must come before con_result is set, since it resets net.
        only_slot(11, peer.port);
        net.con_result = 0;  // no handshake: the motion labels go out all the same
        peer.drain();
        std::memset(static_cast<void*>(&flt[0]), 0, sizeof flt[0]);
        std::memset(static_cast<void*>(&pln[0]), 0, sizeof pln[0]);
        mnw.corbelle = 0;
        mnw.cntr = 5;
        mnw.key_pressed = 'g';
        // The Corbelle packet's expected speed and accelerations are worked out with these same
        // two factors.
        con.msctokts = 1.943844f;
        con.mtrstoft = 3.2808399f;
        flit_struct& f = flt[0];
        f.the = 5.0f;
        f.psi = 270.0f;
        f.phi = -12.0f;
        f.m_total = 1000.0f;
        f.fside_prop = 100.0f;
        f.fside_aero = 200.0f;
        f.fside_gear = -50.0f;  // 250 N
        f.fnrml_prop = 0.0f;
        f.fnrml_aero = 9000.0f;
        f.fnrml_gear = 810.0f;  // 9810 N
        f.faxil_prop = 3000.0f;
        f.faxil_aero = -1000.0f;
        f.faxil_gear = 0.0f;  // 2000 N
        f.v = 50.0f;
        f.Alph = 4.0f;
        f.Beta = 1.5f;
        f.Qdot = 45.0f;
        f.Rdot = -7.0f;
        f.Pdot = -31.0f;
        // Three legs fully down and at rest, so with cntr at 5 and no ground contact the state
        // code starts as 0.
        for (int g = 52; g <= 54; ++g) pln[0].gear_deploy[g] = 1.0f;
    }
};

TEST_F(Motion, MotiCarriesAttitudeForcesPerMassAndTheKey)
{
    motion_platform();
    const auto d = peer.recv();
    ASSERT_EQ(d.size(), 51u);  // 28 + 23
    EXPECT_EQ(std::string(d.begin(), d.begin() + 4), "MOTI");
    EXPECT_EQ(d[4], 0);
    EXPECT_EQ(d[5], '0');
    const auto v = floats_of(d, 7);
    // Forces are summed and divided by mass: side (100 + 200 - 50) / 1000 = 0.25, normal 9810 /
    // 1000 = 9.81, axial 2000 / 1000 = 2.
    const std::vector<float> want = {5.0f, 270.0f, -12.0f, 0.25f, 9.81f, 2.0f, float('g')};
    for (size_t k = 0; k < 7; ++k) EXPECT_NEAR(v[k], want[k], 1e-5f) << k;

    // half a kilogram counts as one; a normal force of 0.05 N as 0.1 N
    flt[0].m_total = 0.5f;
    flt[0].fnrml_aero = 0.05f;
    flt[0].fnrml_gear = 0.0f;
    flt[0].fside_prop = flt[0].fside_aero = flt[0].fside_gear = 0.0f;
    motion_platform();
    const auto w = floats_of(peer.recv(), 7);
    // 0.1 N over the 1 kg floor gives 0.1; dividing by the real 0.5 kg would give 0.2.
    EXPECT_NEAR(w[4], 0.1f, 1e-6f);
    // The minimum size of the normal force keeps its sign: -0.03 becomes -0.1, not 0.1.
    flt[0].fnrml_aero = -0.03f;
    motion_platform();
    EXPECT_NEAR(floats_of(peer.recv(), 7)[4], -0.1f, 1e-6f);
    flt[0].fnrml_aero = 3.0f;
    motion_platform();
    EXPECT_NEAR(floats_of(peer.recv(), 7)[4], 3.0f, 1e-6f);  // 3 N / 1 kg
}

TEST_F(Motion, CorbelleBuildSendsTheLongPacketWithItsStateCode)
{
    mnw.corbelle = 1;
    motion_platform();
    const auto d = peer.recv();
    ASSERT_EQ(d.size(), 79u);  // 56 + 23
    EXPECT_EQ(std::string(d.begin(), d.begin() + 4), "CORB");
    EXPECT_EQ(d[4], '0');
    const auto v = floats_of(d, 14);
    const float ft = 3.2808399f;
    // Qdot 45 and Pdot -31 are limited to 30 and -30, while Rdot -7 passes unchanged. The side
    // term changes sign compared with MOTI, and the three accelerations are in feet. The first
    // value is -990 for ac_type 0.
    const std::vector<float> want = {-990.0f, 50.0f * 1.943844f, 4.0f, 30.0f, -7.0f, -30.0f, -0.25f * ft,
                                     9.81f * ft, 2.0f * ft, 0.0f, 5.0f, 1.5f, -12.0f, float('g')};
    for (size_t k = 0; k < 14; ++k) EXPECT_NEAR(v[k], want[k], 1e-4f) << k;

    struct state_case {
        int on_ground;
        float leg0, leg1, leg2;
        int cntr;
        float code;
    };
    // The rows fix the order and the tolerance. Ground contact wins even with all legs at 0.5 and
    // cntr 0. A leg at 0.02 or 0.98 counts as moving, but 0.005 and 0.995 count as at rest, which
    // lets the first-frame code through.
    const state_case states[] = {
        {1, 0.5f, 0.5f, 0.5f, 0, 1.0f},       // on the ground, whatever the gear does
        {0, 0.5f, 1.0f, 1.0f, 5, 10.0f},      // leg 0 moving
        {0, 0.0f, 0.02f, 1.0f, 5, 100.0f},    // leg 1
        {0, 1.0f, 0.0f, 0.98f, 5, 1000.0f},   // leg 2
        {0, 0.005f, 0.995f, 1.0f, 0, 10000.0f},  // first frame
        {0, 0.0f, 1.0f, 1.0f, 5, 0.0f},
    };
    for (const auto& s : states) {
        flt[0].onground_any = s.on_ground;
        pln[0].gear_deploy[52] = s.leg0;
        pln[0].gear_deploy[53] = s.leg1;
        pln[0].gear_deploy[54] = s.leg2;
        mnw.cntr = s.cntr;
        motion_platform();
        EXPECT_EQ(floats_of(peer.recv(), 14)[9], s.code) << s.code;
    }

    // while paused the pitch and roll accelerations and the normal force are 0
    pln[0].ac_type = 2;
    mnw.paused = 1;
    motion_platform();
    const auto p = floats_of(peer.recv(), 14);
    EXPECT_EQ(p[0], -991.0f);
    EXPECT_EQ(p[3], 0.0f);
    EXPECT_EQ(p[5], 0.0f);
    EXPECT_EQ(p[7], 0.0f);
    // Yaw acceleration and the side and axial terms keep their live values during a pause.
    EXPECT_NEAR(p[4], -7.0f, 1e-6f);
    EXPECT_NEAR(p[6], -0.25f * ft, 1e-5f);
    EXPECT_NEAR(p[8], 2.0f * ft, 1e-5f);
}

}  // namespace
