// The replay bar's buttons tell the instructor's station (IP slot 9) what
// the replay does: a peer on 127.0.0.1 in slot 9 receives the command text
// of each state a click sets, and nothing for the first and last states or
// while the slot's address is not known.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "KQ_NET.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "SCN_HUD.h"
#include "netkit.h"
#include "shellkit.h"

namespace {

// The next "QNMK" packet the peer receives within wait_ms (by default the
// generous bound of one that must come), or empty.
std::vector<unsigned char> next_command(const netkit::peer& peer, int wait_ms = int(testkit::k_event_cap * 1000))
{
    for (;;) {
        std::vector<unsigned char> d = peer.recv(wait_ms);
        if (d.empty()) return d;
        if (d.size() >= 21 && std::memcmp(d.data(), "QNMK", 4) == 0 &&
            std::memcmp(d.data() + 6, "str_rep_", 8) == 0)
            return d;
    }
}

void click(float x, float y)
{
    mnw.mx = x;
    mnw.my = y;
    mnw.mouse_clicked = 1;
    handle_play_mode();
    mnw.mouse_clicked = 0;
}

TEST(NetReplayBar, ButtonsSendTheirCommandsToTheInstructorStation)
{
    NEED_WINDOW(testkit::open_english_shell());
    MACIBM_open_streams();
    const netkit::peer peer;
    net = inet_struct{};
    net.use_ip[9] = 1;
    std::strcpy(net.str_ipad_them[9], "127.0.0.1");
    std::snprintf(net.str_port_them[9], sizeof net.str_port_them[9], "%d", peer.port);
    net_re_init_IPs();  // the socket, and the slot's address resolved
    ASSERT_EQ(net.got_ip[9], 1);
    net.con_result = 2;  // the station answers
    peer.drain();

    set.replay_mode = 7;
    mnw.net_time = 0.0f;

    // the pause button at (512, 740)
    click(512.0f, 740.0f);
    EXPECT_EQ(set.replay_mode, 5);
    std::vector<unsigned char> d = next_command(peer);
    ASSERT_EQ(d.size(), 15u + 23u);  // label, index, text, terminator, address
    EXPECT_EQ(std::string(d.begin(), d.begin() + 4), "QNMK");
    EXPECT_EQ(d[4], 0);  // index 0
    EXPECT_EQ(std::string(d.begin() + 6, d.begin() + 21), "str_rep_pause  ");

    // every state from 2 to 8 sends its own text, byte for byte
    const char* texts[] = {"str_rep_fr     ", "str_rep_rr     ", "str_rep_sr     ", "str_rep_pause  ",
                           "str_rep_sf     ", "str_rep_rf     ", "str_rep_ff     "};
    for (int s = 2; s <= 8; ++s) {
        SCOPED_TRACE(s);
        click(REPLAY_BTN_X[s], REPLAY_BTN_Y + 10.0f);
        EXPECT_EQ(set.replay_mode, s);
        d = next_command(peer);
        ASSERT_GE(d.size(), 21u);
        EXPECT_EQ(std::string(d.begin() + 6, d.begin() + 21), texts[s - 2]);
    }

    // the first and last states change the replay and send nothing
    click(428.0f, 740.0f);
    EXPECT_EQ(set.replay_mode, 1);
    click(596.0f, 740.0f);
    EXPECT_EQ(set.replay_mode, 9);
    EXPECT_TRUE(next_command(peer, 300).empty());

    // without the slot's address nothing goes out
    net.got_ip[9] = 0;
    click(512.0f, 740.0f);
    EXPECT_EQ(set.replay_mode, 5);
    EXPECT_TRUE(next_command(peer, 300).empty());
    // nor with the slot switched off
    net.got_ip[9] = 1;
    net.use_ip[9] = 0;
    click(535.0f, 740.0f);
    EXPECT_EQ(set.replay_mode, 6);
    EXPECT_TRUE(next_command(peer, 300).empty());

    net_close();
}

}  // namespace
