// The simulator flown frame by frame in this process with the trainer start:
// the frame runs the application step (clocks move, the replay ring fills,
// the trainer stays where its start put it), and over UDP on 127.0.0.1 a
// visual station on slot 1 receives every stepped aircraft's snapshot every
// frame, the multiplayer partner on slot 0 only ours once per 20 Hz tick,
// and both the shared state when it changes beyond its thresholds.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "KQ_GEO.h"
#include "KQ_MATH_FUN.h"
#include "KQ_NET.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "plat_net.h"
#include "netkit.h"
#include "sim_harness.h"

namespace {

constexpr float k_pi = 3.14159265358979f;
constexpr float k_field_m = 1159.0f * 0.3048f;  // KSBD elevation
constexpr float k_rwy_hdg = 58.0f;              // runway 06, true
constexpr float k_rwy_len = 3048.0f;            // runway 06/24

using netkit::peer;

// Every datagram waiting (or arriving within wait_ms of the first poll).
std::vector<std::vector<unsigned char>> drain(const peer& p, int wait_ms = 50)
{
    std::vector<std::vector<unsigned char>> out;
    pollfd pf{p.fd, POLLIN, 0};
    while (poll(&pf, 1, out.empty() ? wait_ms : 20) > 0) {
        std::vector<unsigned char> d(4000);
        const ssize_t n = recv(p.fd, d.data(), d.size(), 0);
        d.resize(n < 0 ? 0 : size_t(n));
        out.push_back(d);
    }
    return out;
}

bool has_label(const std::vector<unsigned char>& d, const char* label)
{
    return d.size() >= 6 && std::memcmp(d.data(), label, 4) == 0;
}

// The datagrams of a burst the simulator has sent: every one until n of
// them carry the label (each waited for generously), then every other one
// arriving within 20 ms of the last.
std::vector<std::vector<unsigned char>> burst(const peer& p, const char* label, size_t n)
{
    std::vector<std::vector<unsigned char>> out;
    size_t with_label = 0;
    while (with_label < n) {
        std::vector<unsigned char> d = p.recv();
        if (d.empty()) break;
        with_label += has_label(d, label) ? 1 : 0;
        out.push_back(d);
    }
    for (std::vector<unsigned char> d = p.recv(20); !d.empty(); d = p.recv(20)) out.push_back(d);
    return out;
}

std::vector<std::vector<unsigned char>> labelled(const std::vector<std::vector<unsigned char>>& ds, const char* label)
{
    std::vector<std::vector<unsigned char>> out;
    for (const auto& d : ds)
        if (has_label(d, label)) out.push_back(d);
    return out;
}

// The slot's handshake: the peer hears our text, answers "I am receiving!".
bool shake_hands(const peer& p, int slot)
{
    net.use_ip[slot] = 1;
    std::strcpy(net.str_ipad_them[slot], "127.0.0.1");
    std::snprintf(net.str_port_them[slot], sizeof net.str_port_them[slot], "%d", p.port);
    bool heard = false;
    for (int calls = 0; calls < 12 && !heard; ++calls) {
        net_re_init_IPs();
        // the handshake text goes out when the rotation reaches the slot
        if (ip_index_send == slot) heard = !labelled(burst(p, "QNMK", 1), "QNMK").empty();
    }
    if (!heard) return false;
    // label, index byte, '0', the 15-character text, '0', 16 bytes of address
    unsigned char answer[38] = {};
    std::memcpy(answer, "QNMK", 4);
    answer[5] = '0';
    std::memcpy(answer + 6, "I am receiving!", 15);
    answer[21] = '0';
    p.send(answer, sizeof answer);
    netkit::take_datagrams(1);
    net_listen();
    return net.got_ip[slot] != 0;
}

snap_struct snap_of(const std::vector<unsigned char>& d)
{
    snap_struct s{};
    if (d.size() >= 6 + sizeof s) std::memcpy(&s, d.data() + 6, sizeof s);
    return s;
}

int ksbd()
{
    for (int a = 0; a <= apt_wrl_max; ++a)
        if (std::strncmp(apt_id[a], "KSBD", 4) == 0) return a;
    return -1;
}

// Where the trainer start puts the aircraft: 10 m inside runway 06's first
// end, on the centre line.
void runway_start(float* x, float* z)
{
    const int r = apt_lo_ind[ksbd()];
    float cx, cy, cz;
    xyz_with_latlonel(&cx, &cy, &cz, double(rwy_lat[r]), double(rwy_lon[r]), double(k_field_m));
    const float hd = (k_rwy_hdg + z_north_os(rwy_lat[r], rwy_lon[r])) * k_pi / 180.0f;
    const float back = k_rwy_len / 2.0f - 10.0f;
    *x = cx - std::sin(hd) * back;
    *z = cz + std::cos(hd) * back;
}

class SimFrames : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sim_harness::start(); }
    static void TearDownTestSuite()
    {
        net_close();
        sim_harness::stop();
    }
    void SetUp() override
    {
        NEED_WINDOW(sim_harness::start());
        ASSERT_GE(ksbd(), 0);
    }
};

}  // namespace

TEST_F(SimFrames, TheSimulationAdvancesFrameByFrame)
{
    ASSERT_EQ(mnw.top_win, 0);
    const flit_struct f0 = flt[0];
    float sx, sz;
    runway_start(&sx, &sz);
    EXPECT_NEAR(std::hypot(f0.x - sx, f0.z - sz), 0.0f, 1.0f);

    // the clocks the integration moves are set here, as it would
    msc.time_flt = 10.0f;
    mnw.net_time = 100.0f;
    const float t0 = mnw.elapsed_time, zulu0 = msc.time_zulu;
    const int32_t cntr0 = mnw.cntr;
    int ticks10 = 0;
    for (int k = 1; k <= 40; ++k) {
        mnw.net_time = 100.0f + float(k);
        sim_harness::frames(1);
        ticks10 += mnw.puff10;
        ASSERT_EQ(mnw.top_win, 0) << "frame " << k;
    }
    EXPECT_NEAR(mnw.elapsed_time - t0, 40.0f * float(sim_harness::k_step), 0.06f);
    EXPECT_EQ(mnw.cntr - cntr0, 40);
    EXPECT_NEAR(fltwrap(msc.time_zulu - zulu0, -43200.0f, 43200.0f), 40.0f * mnw.prd, 0.2f) << "the world step ran";

    // a record on every 10 Hz tick went into the replay ring
    int records = 0;
    float latest = 0.0f;
    for (const snap_struct& s : pat.snap)
        if (s.net_time > 100.0f) {
            ++records;
            latest = fltmax2(latest, s.net_time);
        }
    EXPECT_GE(ticks10, 10);
    EXPECT_EQ(records, ticks10);
    EXPECT_GE(latest, 137.0f);

    // the trainer stands where its start put it, its position found again
    const flit_struct& f = flt[0];
    EXPECT_NEAR(f.x, f0.x, 0.5f);
    EXPECT_NEAR(f.z, f0.z, 0.5f);
    EXPECT_NEAR(f.y, f0.y, 0.5f);
    EXPECT_NEAR(f.lat, f0.lat, 1e-5f);
    EXPECT_NEAR(f.lon, f0.lon, 1e-5f);
    EXPECT_NEAR(f.h, k_field_m + pln[0].h_eqlbm, 0.5f);
    EXPECT_NEAR(f.y_agl, 0.0f, 0.5f) << "on the runway";
    // the other traffic was brought from far away into the square of 12 nm
    // around the user (a frame's flight beyond its edge at most)
    const float square = 12.0f * con.nmtomtrs + 100.0f;
    for (int p = 1; p < FLT_PLN_DIM; ++p) {
        EXPECT_LE(std::fabs(flt[p].x - f.x), square) << p;
        EXPECT_LE(std::fabs(flt[p].z - f.z), square) << p;
    }
}

TEST_F(SimFrames, SnapshotsAndStateOverUdp)
{
    const peer visual;
    const peer partner;
    ASSERT_TRUE(shake_hands(visual, 1));
    set.draw_planes = 1;
    drain(visual);

    // slot 1: every stepped aircraft every frame, with its own index
    sim_harness::frames(1);
    std::vector<std::vector<unsigned char>> snaps = labelled(burst(visual, "SNAP", 8), "SNAP");
    ASSERT_EQ(snaps.size(), 8u);
    for (size_t k = 0; k < snaps.size(); ++k) {
        EXPECT_EQ(snaps[k].size(), 211u);
        EXPECT_EQ(snaps[k][4], 7 - int(k)) << "the last aircraft first, ours last";
    }
    float sx, sz;
    runway_start(&sx, &sz);
    const snap_struct ours = snap_of(snaps.back());
    EXPECT_LT(std::hypot(ours.pln_loc[0] - sx, ours.pln_loc[2] - sz), 10.0f);
    EXPECT_EQ(ours.latlonrefcode % 1000, int(std::fabs(env.lon_ref) + 0.5f));

    // the partner: two aircraft flown; it gets only ours, as its aircraft
    // 1, once per 20 Hz tick
    ASSERT_TRUE(shake_hands(partner, 0));
    drain(visual);
    drain(partner);
    int ticks = 0;
    size_t to_visual = 0;
    for (int k = 0; k < 20; ++k) {
        sim_harness::frames(1);
        ticks += mnw.puff20;
        to_visual += labelled(burst(visual, "SNAP", 2), "SNAP").size();
    }
    EXPECT_EQ(to_visual, 40u);
    const std::vector<std::vector<unsigned char>> to_partner = labelled(burst(partner, "SNAP", size_t(ticks)), "SNAP");
    EXPECT_GE(ticks, 5);
    EXPECT_EQ(int(to_partner.size()), ticks);
    for (const auto& d : to_partner) {
        EXPECT_EQ(d[4], 1);
        EXPECT_LT(std::hypot(snap_of(d).pln_loc[0] - sx, snap_of(d).pln_loc[2] - sz), 10.0f);
    }

    // the shared state: let the first builds go out, then change a wind
    net.use_ip[0] = 0;
    set.draw_planes = 0;
    sim_harness::frames(60);
    drain(visual);
    atm.wndspd[0] = fltlim(atm.wndspd[0], 10.0f, 90.0f);
    sim_harness::frames(60);
    drain(visual);
    // the state is built on the 1 Hz tick and the slot's turn comes every
    // 13 ticks of 20 Hz; the frame clock's ticks fall on every 21st and
    // every 2nd frame of 0.05 s
    atm.wndspd[0] += 0.4f;
    sim_harness::frames(50);
    EXPECT_TRUE(labelled(drain(visual), "STAT").empty()) << "0.4 kt is below the threshold";
    atm.wndspd[0] += 0.6f;
    sim_harness::frames(50);
    const std::vector<std::vector<unsigned char>> stats = labelled(burst(visual, "STAT", 1), "STAT");
    ASSERT_EQ(stats.size(), 1u) << "0.6 kt goes out at the next build";
    ASSERT_GE(stats[0].size(), 6u + 2408u);
    stat_struct got;
    std::memcpy(&got, stats[0].data() + 6, sizeof got);
    EXPECT_FLOAT_EQ(got.wndspd[0], atm.wndspd[0]);

    net.use_ip[1] = 0;
}
