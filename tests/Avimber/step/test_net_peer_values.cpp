// The simulator as a program, flying the trainer with a peer on 127.0.0.1 in
// the data-output slot (12) and the instructor's slot (10, whose quit ends
// the run). The peer sends the design's masses the design check refuses in
// a file (a maximum mass of 0 or of 1 lb, an empty mass of 1e7 lb), a
// payload and a centre of gravity no weight screen offers, and floods the
// data selection with words below zero and with too many words. The
// aircraft keeps standing on its gear (with those masses it sank through
// it, crashed and restarted with them, again and again), the masses stay
// the design's, the payload and the centre of gravity stay within what the
// weight screen offers, a sound mass is still taken; each kind of bad record
// or selection is logged once, and its line is on disk while the program
// runs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "KQ_FILE.h"
#include "KQ_FILE_acf.h"
#include "KQ_NET.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "netkit.h"
#include "runkit.h"
#include "testkit.h"
#include "trainer_start.h"

namespace fs = std::filesystem;
using namespace testkit;
using netkit::frame;
using netkit::text_frame;

namespace {

constexpr float k_skip = -999.0f;  // a position not to apply

// A "DATA" frame of one record.
std::vector<unsigned char> record(int32_t item, std::vector<float> v)
{
    data_struct r{};
    r.index = item;
    v.resize(8, k_skip);
    std::memcpy(r.data, v.data(), sizeof r.data);
    return frame("DATA", 0, '0', &r, sizeof r);
}

// A "DSEL" or "USEL" frame of 32-bit words.
std::vector<unsigned char> selection(const char* label, const std::vector<uint32_t>& words)
{
    return frame(label, 0, '0', words.data(), words.size() * sizeof(uint32_t));
}

// The records of a "DATA" datagram from the simulator, by item.
std::vector<data_struct> records_of(const std::vector<unsigned char>& d)
{
    std::vector<data_struct> out;
    if (d.size() < 6 + 17 || std::memcmp(d.data(), "DATA", 4) != 0) return out;
    const size_t n = (d.size() - 6 - 17) / sizeof(data_struct);
    out.resize(n);
    std::memcpy(out.data(), d.data() + 6, n * sizeof(data_struct));
    return out;
}

bool write_prefs(const std::string& folder, int port)
{
    if (trainer_start::write_with_peer(folder, port, {10, 12}).empty()) return false;
    // the first start's notice was seen before: no alert
    char eula[MNW_PATH_LEN];
    std::snprintf(eula, sizeof eula, "%s/Quenmark 6 EULA.prf", folder.c_str());
    return handle_prefs(3, 8, eula) == 1;
}

// The trainer's design as its file holds it (lb, ft from the datum).
struct design {
    float empty = 0, max = 0, cg = 0, cg_fwd = 0, cg_aft = 0;
};

}  // namespace

TEST(NetPeerValues, DesignValuesNoAircraftCouldFlyNeitherCrashTheFlightNorFloodTheLog)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    ASSERT_EQ(read_acf_struct(0, trainer_start::k_acf_path), 1);
    const design ds{pln[0].m_empty, pln[0].m_max, pln[0].cgZ, pln[0].cgZ_fwd, pln[0].cgZ_aft};
    ASSERT_GT(ds.max, ds.empty);
    ASSERT_LT(ds.cg_fwd, ds.cg_aft);

    const std::string dir = here("net peer values");
    fs::remove_all(dir);
    fs::create_directories(dir);
    const netkit::peer peer;
    ASSERT_TRUE(write_prefs(dir + "/prefs", peer.port));
    {
        // Return closes the network screen and the flight begins; a late
        // quit, should the peer's not be heard
        std::FILE* f = std::fopen((dir + "/script.txt").c_str(), "w");
        std::fputs("20 key RETURN\n30000 quit\n", f);
        std::fclose(f);
    }

    // the peer's records: the masses the design check refuses, one at a
    // time (the maximum mass 0 is the 43-byte record of a peer seen doing
    // it), a payload of 1e7 lb and a centre of gravity 3000 ft aft
    const std::vector<std::vector<unsigned char>> bad_records = {
        record(70, {k_skip, k_skip, 0.0f}),
        record(70, {k_skip, k_skip, 1.0f}),
        record(70, {1.0e7f}),
        record(69, {1.0e7f}),
        record(70, {k_skip, k_skip, k_skip, k_skip, 3000.0f}),
    };
    // and bad selections: a word below zero, and 250 words
    const std::vector<unsigned char> below_zero = selection("DSEL", {5u, 0x85u});
    const std::vector<unsigned char> too_many = selection("USEL", std::vector<uint32_t>(250, 7u));
    const char* const masses_line = "Data output item 70: the received empty and maximum masses";
    const char* const below_zero_line = "You requested a data inet output value that is less than zero!";
    const char* const too_many_line = "Too many inet data output selections requested!";

    int state = 0, floods = 0, watched = 0, waited = 0;
    bool on_disk = false;
    long long log_before = 0;
    float agl_standing = 0.0f, agl_least = 1e9f, empty = 0, max = 0, cg = 0, payload = 0;
    auto watch = [&](pid_t) {
        for (std::vector<unsigned char> d = peer.recv(0); !d.empty(); d = peer.recv(0)) {
            const std::vector<data_struct> recs = records_of(d);
            if (recs.empty()) continue;
            bool agl_seen = false;
            for (const data_struct& r : recs) {
                if (r.index == 18) {
                    agl_seen = true;
                    if (state >= 2) agl_least = std::min(agl_least, r.data[3]);
                    else agl_standing = r.data[3];
                } else if (r.index == 70) {
                    empty = r.data[0];
                    max = r.data[2];
                    cg = r.data[4];
                } else if (r.index == 69) {
                    payload = r.data[0];
                }
            }
            if (state == 0) {
                // the flight is under way: the height above the ground and
                // the masses, from now on
                peer.send(selection("DSEL", {18u, 69u, 70u}));
                state = 1;
            } else if (state == 1 && agl_seen && ++watched >= 25) {
                // standing on its gear: the bad records
                log_before = (long long)get_file(dir + "/Error.out").size();
                for (const auto& b : bad_records) peer.send(b);
                state = 2;
                watched = 0;
            } else if (state == 2 && floods < 10) {
                // the bad selections, in bursts the receive ring holds
                for (int k = 0; k < 40; ++k) {
                    peer.send(below_zero);
                    peer.send(too_many);
                }
                ++floods;
            } else if (state == 2 && agl_seen && ++watched >= 100) {
                // some seconds of flight after them: a sound maximum mass
                peer.send(record(70, {k_skip, k_skip, ds.max + 100.0f}));
                state = 3;
                watched = 0;
            } else if (state == 3 && agl_seen && ++watched >= 25 && (on_disk || watched >= 300)) {
                // (the lines not on disk by then were not flushed: the
                // program's end flushes them)
                peer.send(text_frame("quit           "));
                state = 4;
            }
        }
        // the refusals' lines reach the disk while the program runs, as they
        // are written (before the count of the rest a minute on, whose line
        // is written out at once)
        if ((state == 2 || state == 3) && !on_disk && ++waited % 10 == 0) {
            const std::string log = get_file(dir + "/Error.out");
            on_disk = log.find(masses_line) != std::string::npos && log.find(below_zero_line) != std::string::npos &&
                      log.find(too_many_line) != std::string::npos && log.find(" more of \"") == std::string::npos;
        }
    };
    unsetenv("QUENMARK_AUTO_OK");
    env_list env;
    env.emplace_back("QUENMARK_SCRIPT", dir + "/script.txt");
    env.emplace_back("QUENMARK_FIXED_STEP", "0.02");
    env.emplace_back("QUENMARK_PREFS", dir + "/prefs");
    env.emplace_back("ALSOFT_DRIVERS", "null");
    const run_result r = run(program("Avimber"), dir, env, 150, watch);
    const std::string log = get_file(dir + "/Error.out");

    EXPECT_EQ(state, 4) << "the run did not get through its steps" << r.err << log;
    EXPECT_TRUE(r.exited) << r.err << r.waited_on;
    EXPECT_EQ(r.status, 0) << r.err << log;

    // the aircraft stood on its gear all along (sinking through it, it would
    // have crashed and restarted)
    EXPECT_GT(agl_least, agl_standing - 1.0f) << "the aircraft sank through its gear";
    // the design's empty mass, the sound maximum mass the peer sent last;
    // the payload within the weight screen's scales (1.5 x the maximum
    // mass), the centre of gravity within the design's limits
    EXPECT_NEAR(empty, ds.empty, 0.5f);
    EXPECT_NEAR(max, ds.max + 100.0f, 0.5f);
    EXPECT_LE(payload, 1.5f * (ds.max + 100.0f) + 0.5f);
    EXPECT_GE(cg, ds.cg_fwd - ds.cg - 0.01f);
    EXPECT_LE(cg, ds.cg_aft - ds.cg + 0.01f);

    // each kind once, on disk while the program ran; the flood adds little
    EXPECT_TRUE(on_disk) << "the refusals' lines were not on disk while the program ran\n" << log;
    EXPECT_EQ(occurrences(log, masses_line), 1u) << log;
    EXPECT_EQ(occurrences(log, below_zero_line), 1u) << log;
    EXPECT_EQ(occurrences(log, too_many_line), 1u) << log;
    EXPECT_LT((long long)log.size() - log_before, 2000) << log;
}
