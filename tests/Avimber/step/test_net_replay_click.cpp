// The simulator brought up in this process with the trainer start, replaying,
// with the instructor's station (IP slot 9) played by a peer on 127.0.0.1:
// a click scripted through QUENMARK_SCRIPT on the replay bar's pause button
// at (512, 740) pauses the replay and sends the station "str_rep_pause  ".
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "KQ_NET.h"
#include "KQ_TYPES_sim.h"
#include "netkit.h"
#include "sim_harness.h"
#include "testkit.h"

namespace {

constexpr int k_click_frame = 40;

TEST(NetReplayClick, ScriptedClickOnThePauseButtonReachesTheInstructorStation)
{
    const std::string script = testkit::here("replay_click.txt");
    const std::string text = std::to_string(k_click_frame) + " click 512 740\n";
    testkit::write_file(script, std::vector<unsigned char>(text.begin(), text.end()));
    setenv("QUENMARK_SCRIPT", script.c_str(), 1);
    NEED_WINDOW(sim_harness::start());
    ASSERT_LT(plat_script_frame_number(), k_click_frame - 5);

    const netkit::peer peer;
    net.use_ip[9] = 1;
    std::strcpy(net.str_ipad_them[9], "127.0.0.1");
    std::snprintf(net.str_port_them[9], sizeof net.str_port_them[9], "%d", peer.port);
    net_re_init_IPs();
    ASSERT_EQ(net.got_ip[9], 1);
    net.con_result = 2;
    set.replay_mode = 7;

    std::vector<unsigned char> got;
    for (int n = 0; n < 2 * k_click_frame && plat_script_frame_number() <= k_click_frame + 1; ++n) {
        if (plat_script_frame_number() < k_click_frame) set.replay_mode = 7;  // playing until the click
        sim_harness::frames(1);
        for (std::vector<unsigned char> d = peer.recv(0); !d.empty(); d = peer.recv(0))
            if (d.size() >= 21 && std::memcmp(d.data(), "QNMK", 4) == 0 &&
                std::memcmp(d.data() + 6, "str_rep_", 8) == 0)
                got = d;
    }
    // one sent in the last frames may still be on its way
    for (std::vector<unsigned char> d; got.empty() && !(d = peer.recv()).empty();)
        if (d.size() >= 21 && std::memcmp(d.data(), "QNMK", 4) == 0 && std::memcmp(d.data() + 6, "str_rep_", 8) == 0)
            got = d;
    ASSERT_EQ(got.size(), 15u + 23u);
    EXPECT_EQ(got[4], 0);
    EXPECT_EQ(std::string(got.begin() + 6, got.begin() + 21), "str_rep_pause  ");
    EXPECT_EQ(set.replay_mode, 5);
    set.replay_mode = 0;
    net.use_ip[9] = 0;
    sim_harness::stop();
}

}  // namespace
