// Aircraft driven from the network: which aircraft come from the network
// over the IP slot roles, the dead reckoning of the multiplayer partner's
// aircraft between snapshots (fed through the snapshot handler's recall),
// the exact following of a master machine, and the user's own aircraft
// still flown by the model beside a partner.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "INITPLN.h"
#include "KQ_MATH_FUN.h"
#include "KQ_NET.h"
#include "SIM_MAIN_traffic.h"
#include "sim_harness.h"

namespace {

constexpr float k_prd = 0.05f;

void clear_net()
{
    std::memset(net.use_ip, 0, sizeof net.use_ip);
    std::memset(net.getting_loc, 0, sizeof net.getting_loc);
}

// A snapshot of aircraft p as it stands, moved to (x, y, z) flying at
// (vx, vy, vz) with heading psi.
snap_struct snapshot(int p, float x, float y, float z, float vx, float vy, float vz, float psi)
{
    snap_struct s;
    snap_save(&s, p);
    s.net_time = mnw.net_time;
    const float loc[9] = {x, y, z, vx, vy, vz, 0.0f, psi, 0.0f};
    std::memcpy(s.pln_loc, loc, sizeof loc);
    return s;
}

}  // namespace

TEST(NetAircraft, WhichAircraftComeFromTheNetwork)
{
    struct row {
        const char* what;
        int slot;         // IP slot in use, -1 none
        int getting_loc;  // aircraft whose location comes from data packets, -1 none
        int p;
        int loc, hard;
    };
    const row rows[] = {
        {"nothing", -1, -1, 0, 0, 0},
        {"nothing, other traffic", -1, -1, 3, 0, 0},
        {"partner: the user flies", 0, -1, 0, 0, 0},
        {"partner: the others come soft", 0, -1, 3, 1, 0},
        {"extra visual: the user too, hard", 6, -1, 0, 1, 1},
        {"extra cockpit", 7, -1, 5, 1, 1},
        {"map station", 8, -1, 0, 1, 1},
        {"instructor's console", 9, -1, 7, 1, 1},
        {"another slot", 3, -1, 3, 0, 0},
        {"data packets for aircraft 2", -1, 2, 2, 1, 1},
        {"data packets for aircraft 2, asked for 3", -1, 2, 3, 0, 0},
        {"partner and data packets for the user", 0, 0, 0, 1, 1},
    };
    for (const row& r : rows) {
        clear_net();
        if (r.slot >= 0) net.use_ip[r.slot] = 1;
        if (r.getting_loc >= 0) net.getting_loc[r.getting_loc] = 1;
        EXPECT_EQ(loc_from_net(r.p), r.loc) << r.what;
        EXPECT_EQ(loc_from_net_is_hard(r.p), r.hard) << r.what;
    }
    clear_net();
    EXPECT_EQ(loc_from_net(-1), 0);
    EXPECT_EQ(loc_from_net(FLT_PLN_DIM), 0) << "outside the aircraft: no table read";
}

TEST(NetAircraft, ThePartnersAircraftIsCarriedBetweenSnapshotsAndAFollowedOneHolds)
{
    init_con_constants();
    mnw.prd = k_prd;
    mnw.net_time = 50.0f;
    clear_net();
    net.use_ip[0] = 1;
    std::memset(static_cast<void*>(&flt[2]), 0, sizeof flt[2]);
    flt[2].psi = 80.0f;
    flt[2].x = 100.0f;

    // a snapshot 10 m east of it, heading 90, flying 40 m/s east and 2 up
    const snap_struct s = snapshot(2, 110.0f, 0.0f, 0.0f, 40.0f, 2.0f, 0.0f, 90.0f);
    snap_recall(s, s, 0.0f, 5, 2);
    const flit_struct& f = flt[2];
    EXPECT_NEAR(f.vx, 45.0f, 1e-4f) << "40 and half the 10 m to close";
    EXPECT_NEAR(f.R, 5.0f, 1e-4f) << "half the 10 degrees per second";
    EXPECT_NEAR(f.x, 100.0f, 1e-4f) << "the snapshot does not move it";

    for (int k = 1; k <= 20; ++k) {
        const float x = f.x, y = f.y, psi = f.psi;
        update_with_net(2);
        EXPECT_NEAR(f.x - x, 45.0f * k_prd, 1e-3f) << k;
        EXPECT_NEAR(f.y - y, 2.0f * k_prd, 1e-3f) << k;
        EXPECT_NEAR(fltwrap(f.psi - psi, -180.0f, 180.0f), 5.0f * k_prd, 1e-3f) << k;
    }

    // on an extra cockpit every aircraft holds its last state
    clear_net();
    net.use_ip[7] = 1;
    snap_recall(s, s, 0.0f, 5, 2);
    const flit_struct before = flt[2];
    for (int k = 0; k < 20; ++k) update_with_net(2);
    EXPECT_EQ(std::memcmp(&before, &flt[2], sizeof before), 0);
    clear_net();
}

TEST(NetAircraftFlight, WithAPartnerTheUserFliesTheModelAndTheOthersDeadReckon)
{
    NEED_WINDOW(sim_harness::start());
    init_flt_0(208, 203);  // 10 nm final of runway 06
    for (int e = 0; e < pln[0].num_engines; ++e) flt[0].ENGN_thro[e] = pln[0].throtmax_FWD;
    set.replay_mode = 0;
    clear_net();
    net.use_ip[0] = 1;  // the partner's socket is never used: no packets arrive

    // the partner's aircraft (slot 1, the only other one cycled) as its last
    // snapshot left it
    flit_struct& o = flt[1];
    o.x = flt[0].x + 500.0f;
    o.y = flt[0].y;
    o.z = flt[0].z;
    o.vx = 30.0f;
    o.vy = 0.0f;
    o.vz = -10.0f;
    o.P = o.Q = 0.0f;
    o.R = 2.0f;
    o.psi = 10.0f;
    const float ux = flt[0].x, uz = flt[0].z, uy = flt[0].y;
    for (int k = 0; k < 100; ++k) {  // 5 s
        const float ox = o.x, oz = o.z, opsi = o.psi;
        sim_harness::app_steps(1);
        EXPECT_NEAR(o.x - ox, 30.0f * mnw.prd, 1e-3f) << k;
        EXPECT_NEAR(o.z - oz, -10.0f * mnw.prd, 1e-3f) << k;
        EXPECT_NEAR(o.psi - opsi, 2.0f * mnw.prd, 1e-3f) << k;
    }
    EXPECT_GT(std::hypot(flt[0].x - ux, flt[0].z - uz), 100.0f) << "the user's aircraft flies on";
    EXPECT_LT(std::fabs(flt[0].y - uy), 200.0f);
    clear_net();
    sim_harness::stop();
}
