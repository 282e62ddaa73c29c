// The simulator as a program, flying the trainer with IP slots 1 (a driven
// machine) and 10 (its instructor's console) both at a peer on 127.0.0.1:
// the peer's "quit           " comes back to it from both slots and the
// program ends normally.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "KQ_FILE.h"
#include "KQ_NET.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "netkit.h"
#include "runkit.h"
#include "testkit.h"
#include "trainer_start.h"

namespace fs = std::filesystem;
using namespace testkit;

namespace {

std::vector<unsigned char> frame(const std::string& text)
{
    std::vector<unsigned char> d = {'Q', 'N', 'M', 'K', 0, '0'};
    d.insert(d.end(), text.begin(), text.end());
    d.push_back('0');
    const char addr[16] = "127.0.0.1";
    d.insert(d.end(), addr, addr + 16);
    return d;
}

std::string qnmk_text(const std::vector<unsigned char>& d)
{
    if (d.size() < 23 || std::memcmp(d.data(), "QNMK", 4) != 0) return "";
    return std::string(d.begin() + 6, d.end() - 17);
}

// The trainer start's general file with slots 1 and 10 at the peer, and one
// data-output item sent over the network (its first send opens the socket;
// slot 12 stays off, so nothing of it goes out).
bool write_prefs(const std::string& folder, int port)
{
    if (trainer_start::write(folder).empty()) return false;
    trainer_start::keep<settingstruct> k_set(set);
    trainer_start::keep<decltype(net)> k_net(net);
    trainer_start::keep<decltype(mnw)> k_mnw(mnw);
    trainer_start::keep<decltype(con)> k_con(con);
    trainer_start::keep<miscstruct> k_msc(msc);
    trainer_start::keep<atmospherestruct> k_atm(atm);
    char general[MNW_PATH_LEN];
    std::snprintf(general, sizeof general, "%s/%s", folder.c_str(), trainer_start::k_general);
    if (handle_prefs(0, 7, general) != 1) return false;
    for (int s : {1, 10}) {
        net.use_ip[s] = 1;
        std::strcpy(net.str_ipad_them[s], "127.0.0.1");
        std::snprintf(net.str_port_them[s], sizeof net.str_port_them[s], "%d", port);
    }
    set.dat_to_net[0] = 1;
    return handle_prefs(0, 8, general) == 1;
}

}  // namespace

TEST(NetQuitRun, QuitFromThePeerIsRelayedToBothSlotsAndTheProgramEnds)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const std::string dir = here("net quit run");
    fs::remove_all(dir);
    fs::create_directories(dir);
    const netkit::peer peer;
    ASSERT_TRUE(write_prefs(dir + "/prefs", peer.port));
    {
        // with slots on the simulator starts on the network screen: Return
        // closes it and the flight begins (its data output opens the
        // socket); a late close request, should the peer's quit not be heard
        std::FILE* f = std::fopen((dir + "/script.txt").c_str(), "w");
        std::fputs("20 key RETURN\n4000 quit\n", f);
        std::fclose(f);
    }

    // the simulator's first handshake text shows its socket is open: the
    // peer answers that it hears it, then asks everyone to quit
    int state = 0;
    int quits = 0;
    auto watch = [&](pid_t) {
        for (std::vector<unsigned char> d = peer.recv(0); !d.empty(); d = peer.recv(0)) {
            const std::string t = qnmk_text(d);
            if (state == 0 && (t == "No response!   " || t == "I am receiving!")) {
                peer.send(frame("I am receiving!"));
                peer.send(frame("quit           "));
                state = 1;
            } else if (t == "quit           ") {
                ++quits;
            }
        }
    };
    const run_result r = run(program("Avimber"), dir,
                             {{"QUENMARK_SCRIPT", dir + "/script.txt"},
                              {"QUENMARK_FIXED_STEP", "0.02"},
                              {"QUENMARK_PREFS", dir + "/prefs"},
                              {"QUENMARK_AUTO_OK", "1"},
                              {"ALSOFT_DRIVERS", "null"}},
                             120, watch);
    watch(0);
    for (std::vector<unsigned char> d = peer.recv(300); !d.empty(); d = peer.recv(300))
        if (qnmk_text(d) == "quit           ") ++quits;

    EXPECT_EQ(state, 1) << "no handshake text from the simulator";
    EXPECT_EQ(quits, 2);
    EXPECT_TRUE(r.exited) << r.err;
    EXPECT_EQ(r.status, 0) << r.err << get_file(dir + "/Error.out");
}
