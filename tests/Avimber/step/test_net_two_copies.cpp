// Two copies of the simulator started on one machine, one after the other,
// both opening UDP port 49000 (address reuse lets the second bind): each
// says so with an alert naming the port, the first that it no longer
// receives, the second that another copy was there. The second, which now
// receives, still hears a peer's quit and ends normally.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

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

std::string copy_folder(const char* name, int port)
{
    const std::string dir = here(name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (trainer_start::write_with_peer(dir + "/prefs", port, {1, 10}).empty()) return "";
    // Return closes the network screen and the flight begins; a late close
    // request in case nothing else ends it
    std::FILE* f = std::fopen((dir + "/script.txt").c_str(), "w");
    std::fputs("20 key RETURN\n20000 quit\n", f);
    std::fclose(f);
    return dir;
}

env_list env_of(const std::string& dir)
{
    env_list env;
    env.emplace_back("QUENMARK_SCRIPT", dir + "/script.txt");
    env.emplace_back("QUENMARK_FIXED_STEP", "0.02");
    env.emplace_back("QUENMARK_PREFS", dir + "/prefs");
    env.emplace_back("QUENMARK_AUTO_OK", "1");
    env.emplace_back("ALSOFT_DRIVERS", "null");
    return env;
}

}  // namespace

TEST(NetTwoCopies, BothCopiesSayThatTheOtherUsesThePort)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const netkit::peer peer;
    const std::string first = copy_folder("two copies first", peer.port);
    const std::string second = copy_folder("two copies second", peer.port);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());

    // the first copy's handshake text shows its socket is open
    const pid_t a = start(program("Avimber"), first, env_of(first));
    ASSERT_GT(a, 0);
    const bool a_open = !peer.recv().empty();
    const pid_t b = a_open ? start(program("Avimber"), second, env_of(second)) : -1;

    auto said = [&](const std::string& dir, const char* what) {
        return get_file(dir + "/Error.out").find(what) != std::string::npos;
    };
    const char* first_says = "Another copy has taken UDP port 49000!\nAnother copy of Avimber started on this machine";
    const char* second_says = "UDP port 49000 is already in use on this machine!\nAnother copy of Avimber";
    // once both have said it, the peer tells the second (which holds the
    // port now) to quit; the first, which no longer hears, is ended
    bool ended = false;
    auto watch = [&](pid_t) {
        if (ended || !said(first, first_says) || !said(second, second_says)) return;
        peer.send(netkit::text_frame("I am receiving!"));
        peer.send(netkit::text_frame("quit           "));
        kill(a, SIGKILL);
        ended = true;
    };
    const std::vector<run_result> r = wait_for({a, b}, {first, second}, 120, watch);

    EXPECT_TRUE(a_open) << "the first copy never opened its socket";
    EXPECT_TRUE(said(first, first_says)) << get_file(first + "/Error.out");
    EXPECT_TRUE(said(second, second_says)) << get_file(second + "/Error.out");
    EXPECT_TRUE(r[1].exited) << r[1].err << r[1].waited_on;
    EXPECT_EQ(r[1].status, 0) << r[1].err;
}
