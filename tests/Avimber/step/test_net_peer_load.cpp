// The simulator as a program, flying the trainer with a multiplayer partner
// (IP slot 0, at 127.0.0.1) and an instructor's console (slot 10, at
// 127.0.0.2): two peers that ask for costly work in packet after packet.
// Aircraft plans (another aircraft, a missing one) and states (a new
// weather seed, another aircraft) from both peers, at least five of each a
// second, leave the flight at half its frame rate or more, measured as the
// simulator's CPU time per step with and without them; the missing
// aircraft holds nothing (no alert waits for an answer). Then a burst of
// clicks on the screenshot item of the File menu from each peer takes one
// screenshot each, while the user's own clicks take every one.
#include <gtest/gtest.h>

#include <cstdio>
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

// The trainer start with the partner's slot at a and the instructor's at
// b, and the first start's notice seen before; false when a file could not
// be written.
bool write_prefs(const std::string& folder, const netkit::peer& a, const netkit::peer& b)
{
    const bool written = !trainer_start::write(folder, -1.0f, trainer_start::k_acf_path, trainer_start::k_acf_name, 0,
                                               1200, [&] {
                                                   const struct {
                                                       int slot;
                                                       const char* addr;
                                                       int port;
                                                   } slots[2] = {{0, "127.0.0.1", a.port}, {10, "127.0.0.2", b.port}};
                                                   for (const auto& s : slots) {
                                                       net.use_ip[s.slot] = 1;
                                                       std::snprintf(net.str_ipad_them[s.slot], 16, "%s", s.addr);
                                                       std::snprintf(net.str_port_them[s.slot], 6, "%d", s.port);
                                                   }
                                               })
                                .empty();
    return written && peer_flight::notice_seen(folder);
}

// A state as a partner sends it: its own aircraft (our aircraft 1), ours,
// clouds and rain, and the weather seed.
stat_struct state(const char* partner_plane, int32_t seed)
{
    stat_struct s{};
    std::snprintf(s.lcl_path[0], NET_PATH_LEN, "%s", partner_plane);
    std::snprintf(s.lcl_path[1], NET_PATH_LEN, "%s", "Aircraft:General Aviation:Quenmark Trainer:Trainer.acf");
    s.z_time = 43200.0f;
    s.local_date = 100.0f;
    s.cld_type[0] = 3;
    s.cld_type[1] = 2;
    s.tops_h_MSL[0] = 3000.0f;
    s.tops_h_MSL[1] = 8000.0f;
    s.base_h_MSL[0] = 1500.0f;
    s.base_h_MSL[1] = 6000.0f;
    s.vis_rep = 20000.0f;
    s.rain = 0.5f;
    s.temp_sea_C = 15.0f;
    s.sea_press_HG = 29.92f;
    s.weather_seed = seed;
    return s;
}

size_t screenshots(const std::string& folder)
{
    size_t n = 0;
    for (const auto& e : fs::directory_iterator(folder))
        n += e.path().filename().string().rfind("screenshot_", 0) == 0;
    return n;
}

}  // namespace

TEST(NetPeerLoad, CostlyRequestsFromTwoPeersKeepHalfTheFrameRateAndTakeFewScreenshots)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const std::string root = own_program_folder("net peer load", "Avimber");
    const netkit::peer a("127.0.0.1");
    const netkit::peer b("127.0.0.2");
    ASSERT_TRUE(write_prefs(root + "/prefs", a, b));
    // two screenshots of the user's own, through the menu, once the flight
    // has begun
    peer_flight::write_script(root, 40000, "30 click 25 759\n32 click 40 654\n34 click 25 759\n36 click 40 654\n");

    const char* const planes[3] = {"Aircraft:General Aviation:Quenmark Twin:Twin.acf",
                                   "Aircraft:Nowhere:Missing.acf",
                                   "Aircraft:General Aviation:Quenmark Trainer:Trainer.acf"};
    auto plan = [&](int k) {
        plan_struct r{};
        std::snprintf(r.local_path, sizeof r.local_path, "%s", planes[k % 3]);
        return frame("PLAN", 0, '0', &r, sizeof r);
    };
    auto stat = [&](int k, int32_t seed) {
        const stat_struct s = state(planes[k % 3], seed);
        return frame("STAT", 0, '0', &s, sizeof s);
    };
    // a click on the File menu's title, then on its "Take Screenshot"
    const std::vector<unsigned char> file_menu = frame("MOUS", 0, '0', "00250759", 8);
    const std::vector<unsigned char> take_shot = frame("MOUS", 0, '0', "00400654", 8);

    // the simulator's steps, counted by the snapshots of the user's aircraft
    // it sends the instructor's console (one a step); the phases are counted
    // in them: the run settles, then a stretch without requests and one
    // with, and the CPU time the simulator used in each
    constexpr int k_settle = 60, k_span = 100, k_every = 2;
    int steps = 0, state_no = 0, round = 0, next_round = 0, shot_steps = 0;
    int at[3] = {};
    double cpu[3] = {};
    auto watch = [&](pid_t pid) {
        for (std::vector<unsigned char> d = a.recv(0); !d.empty(); d = a.recv(0)) {
            const std::string t = qnmk_text(d);
            if (state_no == 0 && (t == "No response!   " || t == "I am receiving!")) {
                a.send(text_frame("I am receiving!"));
                // the clouds the requests keep, from the start
                a.send(stat(0, 1));
                state_no = 1;
            }
        }
        for (std::vector<unsigned char> d = b.recv(0); !d.empty(); d = b.recv(0))
            if (d.size() == sizeof(snap_struct) + 23 && std::memcmp(d.data(), "SNAP", 4) == 0 && d[4] == 0) ++steps;
        auto mark = [&](int phase) {
            at[phase] = steps;
            cpu[phase] = cpu_seconds(pid);
        };
        if (state_no == 1 && steps >= k_settle) {
            mark(0);
            state_no = 2;
        } else if (state_no == 2 && steps >= at[0] + k_span) {
            mark(1);
            next_round = steps;
            state_no = 3;
        } else if (state_no == 3) {
            // a plan and a state from each peer every second step (25 of
            // each a second of the simulator's clock, not five: at five the
            // loads a simulator without limits takes would still fit the
            // budget), each asking for a change: the next aircraft, a new
            // seed
            for (; next_round <= steps; next_round += k_every, ++round) {
                a.send(plan(round));
                b.send(plan(round + 1));
                a.send(stat(round, 1000 + 2 * round));
                b.send(stat(round + 1, 1001 + 2 * round));
            }
            if (steps >= at[1] + k_span) {
                mark(2);
                // then thirty screenshots asked for by each peer at once
                for (int k = 0; k < 30; ++k) {
                    for (const netkit::peer* p : {&a, &b}) {
                        p->send(file_menu);
                        p->send(take_shot);
                    }
                }
                shot_steps = steps;
                state_no = 4;
            }
        } else if (state_no == 4 && steps >= shot_steps + 20) {
            b.send(text_frame("quit           "));
            state_no = 5;
        }
    };
    // no automatic answer: an alert that waited for one would hold the flight
    const run_result r = peer_flight::run_flight(root + "/Avimber", root, 150, watch);
    const std::string log = get_file(root + "/Error.out");

    ASSERT_EQ(state_no, 5) << "the run did not get through its steps (at step " << steps << ")" << r.err
                           << r.waited_on;
    EXPECT_TRUE(r.exited) << r.err << r.waited_on;
    EXPECT_EQ(r.status, 0) << r.err;

    // half the frame rate or more: at most twice the CPU time a step
    const double quiet = (cpu[1] - cpu[0]) / (at[1] - at[0]);
    const double asked = (cpu[2] - cpu[1]) / (at[2] - at[1]);
    std::printf("[ measured ] %.1f ms of CPU a step without the requests, %.1f ms with %d rounds of them (x%.2f)\n",
                1000.0 * quiet, 1000.0 * asked, round, asked / quiet);
    EXPECT_LE(asked, 2.0 * quiet) << "CPU time a step: " << quiet << " s without the requests, " << asked
                                  << " s with them";
    EXPECT_GE(round, k_span / k_every);

    // the missing aircraft said, the loads dropped said, each once a peer
    EXPECT_NE(log.find("I could not find the following aircraft:"), std::string::npos) << log;
    EXPECT_NE(log.find("Network: an aircraft load asked for by 127.0.0.1 less than 1 s after the last one: dropped."),
              std::string::npos);

    // the user's two screenshots and one of each peer's bursts
    EXPECT_EQ(screenshots(root), 4u);
}
