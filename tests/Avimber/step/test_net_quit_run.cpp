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

TEST(NetQuitRun, QuitFromThePeerIsRelayedToBothSlotsAndTheProgramEnds)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const std::string dir = here("net quit run");
    fs::remove_all(dir);
    fs::create_directories(dir);
    const netkit::peer peer;
    // slots 1 and 10 at the peer (slot 12 stays off, so nothing of the data
    // output goes out)
    ASSERT_FALSE(trainer_start::write_with_peer(dir + "/prefs", peer.port, {1, 10}).empty());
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
            const std::string t = netkit::qnmk_text(d);
            if (state == 0 && (t == "No response!   " || t == "I am receiving!")) {
                peer.send(netkit::text_frame("I am receiving!"));
                peer.send(netkit::text_frame("quit           "));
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
        if (netkit::qnmk_text(d) == "quit           ") ++quits;

    EXPECT_EQ(state, 1) << "no handshake text from the simulator";
    EXPECT_EQ(quits, 2);
    EXPECT_TRUE(r.exited) << r.err;
    EXPECT_EQ(r.status, 0) << r.err << get_file(dir + "/Error.out");
}
