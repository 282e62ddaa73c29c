// Keys that speak to other stations, with peers on 127.0.0.1: the pause key
// tells the instructor's console (IP slot 9) and the pilot's machine that
// has one (slot 10); Return starts a chat message to the multiplayer partner
// (slot 0) and sends it with its terminator, at most 149 characters.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "INITGEN.h"
#include "ksbd_trainer.h"
#include "netkit.h"

using namespace world_fixture;

namespace {

constexpr int VK_RETURN = 0x0D;

// The payload of a frame of the given label: label, index, '0', payload,
// '0' and the 16-byte address text; empty when the frame is not one.
std::string payload_of(const std::vector<unsigned char>& d, const char* label, int* index)
{
    if (d.size() < 23 || std::memcmp(d.data(), label, 4) != 0) return "";
    *index = d[4];
    return std::string(d.begin() + 6, d.end() - 17);
}

void use_slot(int slot, const netkit::peer& p)
{
    net.use_ip[slot] = 1;
    std::strcpy(net.str_ipad_them[slot], "127.0.0.1");
    std::snprintf(net.str_port_them[slot], sizeof net.str_port_them[slot], "%d", p.port);
}

// The key of the data kit's pause slot ('p', a letter key).
void press_pause() { MACIBM_handlekey_with(set.key_map[0] - 'a' + 'A', 0, 0); }

class NetKeys : public ksbd_trainer {
protected:
    void SetUp() override
    {
        ASSERT_GE(ksbd, 0);
        quiet_world();
        flying_state();
        ASSERT_EQ(init_gen_key_map(QUENMARK_PROGRAM_FOLDER "Resources/keys/Avimber.txt"), 1);
        ASSERT_EQ(set.key_map[0] >= 'a' && set.key_map[0] <= 'z', true) << "the data kit's pause key";
        mnw.top_win = 0;
        mnw.paused = 0;
        net.typing_message = 0;
        atc.menu_up = 0;
    }
    void TearDown() override
    {
        std::memset(net.use_ip, 0, sizeof net.use_ip);
        net.con_result = 0;
        mnw.paused = 0;
    }
};

TEST_F(NetKeys, PauseTellsTheConsoleAndThePilotsMachine)
{
    const netkit::peer console, pilot, partner;
    use_slot(9, console);
    use_slot(10, pilot);
    use_slot(0, partner);
    net_re_init_IPs();
    net.con_result = 2;
    console.drain(), pilot.drain(), partner.drain();

    for (const char* text : {"pause on       ", "pause off      "}) {
        press_pause();
        for (const netkit::peer* p : {&console, &pilot}) {
            const std::vector<unsigned char> d = p->recv();
            int index = -1;
            ASSERT_EQ(d.size(), 15u + 23u) << text;
            EXPECT_EQ(payload_of(d, "QNMK", &index), std::string(text, 15));
            EXPECT_EQ(index, 0);
        }
    }
    EXPECT_EQ(mnw.paused, 0);
    EXPECT_TRUE(partner.recv(200).empty()) << "the partner is not told";

    // without slot 10 only the console hears it
    net.use_ip[10] = 0;
    press_pause();
    EXPECT_FALSE(console.recv().empty());
    EXPECT_TRUE(pilot.recv(200).empty());
}

TEST_F(NetKeys, ReturnStartsAndSendsAChatMessage)
{
    const netkit::peer partner;
    use_slot(0, partner);
    net_re_init_IPs();
    net.con_result = 2;
    partner.drain();

    std::strcpy(g_cs_input, "stale");
    MACIBM_handlekey_with(VK_RETURN, 0, 0);
    EXPECT_EQ(net.typing_message, 1);
    EXPECT_EQ(atc.menu_up, 0) << "with a partner Return is the chat key";
    EXPECT_TRUE(partner.recv(200).empty());

    std::strcpy(net.str_mess_snd, "hello there");
    MACIBM_handlekey_with(VK_RETURN, 0, 0);
    EXPECT_EQ(net.typing_message, 0);
    const std::vector<unsigned char> d = partner.recv();
    int index = -1;
    EXPECT_EQ(payload_of(d, "MESS", &index), std::string("hello there", 12)) << "with its terminator";
    EXPECT_EQ(index, 0);
    EXPECT_EQ(net.str_mess_snd[0], 0);

    // a text filling the whole field goes out as 149 characters and the
    // terminator
    MACIBM_handlekey_with(VK_RETURN, 0, 0);
    std::memset(net.str_mess_snd, 'x', sizeof net.str_mess_snd);
    MACIBM_handlekey_with(VK_RETURN, 0, 0);
    const std::string full = payload_of(partner.recv(), "MESS", &index);
    EXPECT_EQ(full, std::string(149, 'x') + std::string(1, '\0'));
}

}  // namespace
