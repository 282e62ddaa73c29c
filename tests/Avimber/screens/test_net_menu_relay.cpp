// The instructor's console passes its start choices and replay switches to
// the pilot's machine in IP slot 9, a peer on 127.0.0.1 here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "netkit.h"
#include "ksbd_trainer.h"

using namespace world_fixture;

namespace {

class NetMenuRelay : public ksbd_trainer {
protected:
    void SetUp() override
    {
        ASSERT_GE(ksbd, 0);
        quiet_world();
        flying_state();
        set.replay_mode = 0;
    }
};

TEST_F(NetMenuRelay, StartCodesAndReplaySwitchesReachSlotNine)
{
    const netkit::peer peer;
    net.use_ip[9] = 1;
    std::strcpy(net.str_ipad_them[9], "127.0.0.1");
    std::snprintf(net.str_port_them[9], sizeof net.str_port_them[9], "%d", peer.port);
    net_re_init_IPs();
    net.con_result = 2;  // the pilot's machine answers
    peer.drain();

    APPLICATION_handlemenu(1404);
    EXPECT_EQ(netkit::qnmk_text(peer.recv()), "Menu selection 01404");
    // no special start of that number, but the pilot's machine hears it
    APPLICATION_handlemenu(1506);
    EXPECT_EQ(netkit::qnmk_text(peer.recv()), "Menu selection 01506");
    // a screen is not relayed
    APPLICATION_handlemenu(309);
    MACIBM_startwind(0, "test");
    EXPECT_TRUE(peer.recv(200).empty());

    APPLICATION_handlemenu(630);
    EXPECT_EQ(netkit::qnmk_text(peer.recv()), "str_rep_pause  ");
    // in replay the start codes are ignored and not relayed
    APPLICATION_handlemenu(1404);
    EXPECT_TRUE(peer.recv(200).empty());
    APPLICATION_handlemenu(630);
    EXPECT_EQ(netkit::qnmk_text(peer.recv()), "str_rep_fly    ");

    // with the slot off nothing goes out
    net.use_ip[9] = 0;
    APPLICATION_handlemenu(1404);
    APPLICATION_handlemenu(1506);
    EXPECT_TRUE(peer.recv(300).empty());
}

}  // namespace
