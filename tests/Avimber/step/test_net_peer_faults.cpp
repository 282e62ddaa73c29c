// The simulator as a program, flying the trainer with a multiplayer partner
// (IP slot 0) and an instructor's console (slot 10), both at a peer on
// 127.0.0.1 that behaves badly: a snapshot of index 0 (the user's own
// aircraft, which a partner never sends), a flood of malformed packets, and
// PLAN packets naming an aircraft that is not there. The flight goes on
// where it was, each kind of bad packet is logged once, the missing
// aircraft is said once and holds nothing (no alert waits for an answer:
// the flight steps on), and the peer's quit still ends the program
// normally.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "KQ_FILE.h"
#include "KQ_NET.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "netkit.h"
#include "peer_flight.h"
#include "runkit.h"
#include "testkit.h"
#include "trainer_start.h"

namespace fs = std::filesystem;
using namespace testkit;
using netkit::frame;
using netkit::qnmk_text;
using netkit::text_frame;

namespace {

// The user's aircraft position in a snapshot the simulator sent to the
// instructor's console (index 0); false when the datagram is not one.
bool snap_position(const std::vector<unsigned char>& d, float xyz[3])
{
    if (d.size() != sizeof(snap_struct) + 23 || std::memcmp(d.data(), "SNAP", 4) != 0 || d[4] != 0) return false;
    snap_struct s;
    std::memcpy(&s, d.data() + 6, sizeof s);
    for (int k = 0; k < 3; ++k) xyz[k] = s.pln_loc[k];
    return true;
}

bool write_prefs(const std::string& folder, int port)
{
    return !trainer_start::write_with_peer(folder, port, {0, 10}).empty() && peer_flight::notice_seen(folder);
}

}  // namespace

TEST(NetPeerFaults, ABadPeerNeitherMovesTheUsersAircraftNorStacksAlertsNorFloodsTheLog)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const std::string dir = here("net peer faults");
    fs::remove_all(dir);
    fs::create_directories(dir);
    const netkit::peer peer;
    ASSERT_TRUE(write_prefs(dir + "/prefs", peer.port));
    peer_flight::write_script(dir, 20000);

    plan_struct plan{};
    std::strcpy(plan.local_path, "Aircraft/Nowhere/Missing.acf");
    const std::vector<unsigned char> plan_frame = frame("PLAN", 0, '0', &plan, sizeof plan);
    snap_struct zero{};
    const std::vector<unsigned char> user_snap = frame("SNAP", 0, '0', &zero, sizeof zero);
    const std::vector<unsigned char> bad_mark = frame("SNAP", 1, '2', &zero, sizeof zero);
    const std::vector<unsigned char> short_stat = frame("STAT", 0, '0', &zero, 100);
    const std::string missing = "I could not find the following aircraft:";

    int state = 0;
    int snaps_after = 0, snaps_missing = 0;
    float before[3] = {}, after[3] = {};
    bool have_before = false;
    auto watch = [&](pid_t) {
        for (std::vector<unsigned char> d = peer.recv(0); !d.empty(); d = peer.recv(0)) {
            const std::string t = qnmk_text(d);
            float xyz[3];
            const bool snap = snap_position(d, xyz);
            if (state == 0 && (t == "No response!   " || t == "I am receiving!")) {
                peer.send(text_frame("I am receiving!"));
                state = 1;
            } else if (state == 1 && snap) {
                // the flight is under way: where the user's aircraft is, then
                // the bad snapshot and a flood of malformed packets
                std::memcpy(before, xyz, sizeof before);
                have_before = true;
                // (fewer in one burst than the receive ring holds)
                for (int k = 0; k < 45; ++k) {
                    peer.send(bad_mark);
                    peer.send(short_stat);
                }
                peer.send(user_snap);
                state = 2;
            } else if (state == 2 && snap && ++snaps_after >= 40) {
                // well after the bad snapshot was handled: where it is now;
                // then the missing aircraft
                std::memcpy(after, xyz, sizeof after);
                for (int k = 0; k < 20; ++k) peer.send(plan_frame);
                state = 3;
            } else if (state == 4 && snap && ++snaps_missing >= 40) {
                // the flight stepped on well after the missing aircraft was
                // said: more of the same, then the quit
                for (int k = 0; k < 20; ++k) peer.send(plan_frame);
                peer.send(text_frame("quit           "));
                state = 5;
            }
        }
        if (state == 3 && get_file(dir + "/Error.out").find(missing) != std::string::npos) state = 4;
    };
    const run_result r = peer_flight::run_flight(program("Avimber"), dir, 120, watch);
    const std::string log = get_file(dir + "/Error.out");

    EXPECT_EQ(state, 5) << "the run did not get through its steps (the flight held at state 4)" << r.err << log;
    EXPECT_TRUE(r.exited) << r.err << r.waited_on;
    EXPECT_EQ(r.status, 0) << r.err << log;

    // the user's aircraft stayed where it was flying
    ASSERT_TRUE(have_before);
    EXPECT_GT(std::fabs(before[0]) + std::fabs(before[1]) + std::fabs(before[2]), 100.0f);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(after[k], before[k], 50.0f) << "axis " << k;
    EXPECT_EQ(occurrences(log, "Network packet SNAP refused: index 0 is the user's own aircraft"), 1u) << log;

    // each kind of malformed packet once, not once a packet
    EXPECT_EQ(occurrences(log, "Warning! Bad UDP data!"), 1u) << log;
    EXPECT_EQ(occurrences(log, "Wrong size struct!"), 1u) << log;

    // the missing aircraft said once
    EXPECT_EQ(occurrences(log, missing), 1u) << log;
}
