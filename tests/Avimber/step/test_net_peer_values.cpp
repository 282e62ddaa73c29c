// The simulator as a program, flying the trainer with a peer on 127.0.0.1 in
// the data-output slot (12) and the instructor's slot (10, whose quit ends
// the run), and three more stations (127.0.0.2 to .4, in slots 1 to 3). The
// peer sends the design's masses the design check refuses in a file (a
// maximum mass of 0 or of 1 lb, an empty mass of 1e7 lb), a payload and a
// centre of gravity no weight screen offers, and floods the data selection
// with words below zero and with too many words; the peer and each station
// send one record of masses no trainer has: 0.5 and 1 lb, 0.03 and 0.05 lb, 2.2e7 lb
// both, and both beyond the top of the range of masses (with any of them
// the aircraft sank through its gear, crashed and restarted with them,
// again and again). The aircraft keeps standing on its gear, the masses
// stay the design's, the payload and the centre of gravity stay within
// what the weight screen offers, a sound mass is still taken; each kind of
// bad record or selection is logged once for each sender, and its line is
// on disk while the program runs. Then, with a sound mass of the peer's and
// a payload at the top of the scale it offers, the peer puts the aircraft
// below the runway: it crashes once, and the flight starts again with the
// design's masses, not the peer's, and a payload the design's scale
// offers, and says so once.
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
#include "KQ_TYPES_sim.h"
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

// One more station: its slot and address.
struct station {
    int slot;
    const char* addr;
};
constexpr station k_stations[3] = {{1, "127.0.0.2"}, {2, "127.0.0.3"}, {3, "127.0.0.4"}};

bool write_prefs(const std::string& folder, int port, const int (&ports)[3])
{
    const bool written =
        !trainer_start::write(folder, -1.0f, trainer_start::k_acf_path, trainer_start::k_acf_name, 0, 1200, [&] {
             for (int s : {10, 12}) {
                 net.use_ip[s] = 1;
                 std::snprintf(net.str_ipad_them[s], sizeof net.str_ipad_them[s], "%s", "127.0.0.1");
                 std::snprintf(net.str_port_them[s], sizeof net.str_port_them[s], "%d", port);
             }
             for (int k = 0; k < 3; ++k) {
                 const int s = k_stations[k].slot;
                 net.use_ip[s] = 1;
                 std::snprintf(net.str_ipad_them[s], sizeof net.str_ipad_them[s], "%s", k_stations[k].addr);
                 std::snprintf(net.str_port_them[s], sizeof net.str_port_them[s], "%d", ports[k]);
             }
             set.dat_to_net[0] = 1;
         }).empty();
    if (!written) return false;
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
    const netkit::peer others[3] = {netkit::peer(k_stations[0].addr), netkit::peer(k_stations[1].addr),
                                    netkit::peer(k_stations[2].addr)};
    ASSERT_TRUE(write_prefs(dir + "/prefs", peer.port, {others[0].port, others[1].port, others[2].port}));
    {
        // Return closes the network screen and the flight begins; a late
        // quit, should the peer's not be heard
        std::FILE* f = std::fopen((dir + "/script.txt").c_str(), "w");
        std::fputs("20 key RETURN\n30000 quit\n", f);
        std::fclose(f);
    }

    // masses no trainer has, one record from each sender (the peer's
    // first): the 43-byte records of peers seen doing it, and masses beyond
    // the top of the range (held to it)
    const struct {
        float empty, max;   // lb, as sent
        const char* shown;  // as the refusal's line gives them
    } masses[4] = {{0.5f, 1.0f, "(0.5 and 1 lb)"},
                   {0.03f, 0.05f, "(0.03 and 0.05 lb)"},
                   {2.2e7f, 2.2e7f, "(2.2e+07 and 2.2e+07 lb)"},
                   {1.0e9f, 1.0e9f, "(2.20462e+07 and 2.20462e+07 lb)"}};
    // the peer's further records: the masses the design check refuses, one
    // at a time (the maximum mass 0 is the 43-byte record of a peer seen
    // doing it), a payload of 1e7 lb and a centre of gravity 3000 ft aft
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
    const char* const crash_line = "After the crash the flight starts again with the design's empty and maximum masses";

    int state = 0, floods = 0, watched = 0, waited = 0;
    bool on_disk = false;
    long long log_before = 0;
    float agl_standing = 0.0f, agl_least = 1e9f, agl_after_crash = 1e9f;
    float empty = 0, max = 0, cg = 0, payload = 0, y = 0;
    float empty_refused = 0, max_refused = 0, payload_refused = 0, max_sound = 0;
    auto watch = [&](pid_t) {
        for (std::vector<unsigned char> d = peer.recv(0); !d.empty(); d = peer.recv(0)) {
            const std::vector<data_struct> recs = records_of(d);
            if (recs.empty()) continue;
            bool agl_seen = false;
            float agl = 0.0f;
            for (const data_struct& r : recs) {
                if (r.index == 18) {
                    agl_seen = true;
                    agl = r.data[3];
                } else if (r.index == 19) {
                    y = r.data[1];
                } else if (r.index == 70) {
                    empty = r.data[0];
                    max = r.data[2];
                    cg = r.data[4];
                } else if (r.index == 69) {
                    payload = r.data[0];
                }
            }
            if (agl_seen) {
                if (state < 2) agl_standing = agl;
                else if (state < 5) agl_least = std::min(agl_least, agl);
                else if (watched >= 50) agl_after_crash = std::min(agl_after_crash, agl);
            }
            if (state == 0) {
                // the flight is under way: the height above the ground, the
                // place and the masses, from now on
                peer.send(selection("DSEL", {18u, 19u, 69u, 70u}));
                state = 1;
            } else if (state == 1 && agl_seen && ++watched >= 25) {
                // standing on its gear: the bad records, each sender's masses first
                log_before = (long long)get_file(dir + "/Error.out").size();
                peer.send(record(70, {masses[0].empty, k_skip, masses[0].max}));
                for (int k = 0; k < 3; ++k) others[k].send(record(70, {masses[k + 1].empty, k_skip, masses[k + 1].max}));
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
                empty_refused = empty;
                max_refused = max;
                payload_refused = payload;
                peer.send(record(70, {k_skip, k_skip, ds.max + 100.0f}));
                state = 3;
                watched = 0;
            } else if (state == 3 && agl_seen && ++watched >= 25 && (on_disk || watched >= 300)) {
                // (the lines not on disk by then were not flushed: the
                // program's end flushes them)
                state = 4;
                watched = 0;
            } else if (state == 4 && agl_seen && (max > ds.max + 50.0f || ++watched >= 300)) {
                // the sound mass taken: a payload at the top of the scale it
                // offers, and the aircraft put 10 m below the runway
                max_sound = max;
                peer.send(record(69, {1.0e7f}));
                peer.send(record(21, {y - 10.0f}));
                state = 5;
                watched = 0;
            } else if (state == 5 && agl_seen && ++watched >= 150) {
                // some seconds of the flight started again
                peer.send(text_frame("quit           "));
                state = 6;
            }
        }
        // the refusals' lines reach the disk while the program runs, as they
        // are written (before the count of the rest a minute on, whose line
        // is written out at once)
        if ((state == 2 || state == 3) && !on_disk && ++waited % 10 == 0) {
            const std::string log = get_file(dir + "/Error.out");
            on_disk = occurrences(log, masses_line) == 4 && log.find(below_zero_line) != std::string::npos &&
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

    EXPECT_EQ(state, 6) << "the run did not get through its steps" << r.err << log;
    EXPECT_TRUE(r.exited) << r.err << r.waited_on;
    EXPECT_EQ(r.status, 0) << r.err << log;

    // the aircraft stood on its gear all along (sinking through it, it would
    // have crashed and restarted)
    EXPECT_GT(agl_least, agl_standing - 1.0f) << "the aircraft sank through its gear";
    // the design's masses after the bad records, the payload within the
    // weight screen's scales (1.5 x the maximum mass); the sound maximum
    // mass the peer sent then; the centre of gravity within the design's
    // limits
    EXPECT_NEAR(empty_refused, ds.empty, 0.5f);
    EXPECT_NEAR(max_refused, ds.max, 0.5f);
    EXPECT_LE(payload_refused, 1.5f * ds.max + 0.5f);
    EXPECT_NEAR(max_sound, ds.max + 100.0f, 0.5f);
    EXPECT_GE(cg, ds.cg_fwd - ds.cg - 0.01f);
    EXPECT_LE(cg, ds.cg_aft - ds.cg + 0.01f);
    // put below the runway it crashed, once, and flew on with the design's
    // masses, standing on its gear, its payload at the top of the weight
    // screen's scale for them (1.5 x the maximum mass)
    EXPECT_NEAR(empty, ds.empty, 0.5f);
    EXPECT_NEAR(max, ds.max, 0.5f) << "the crash's restart kept the peer's maximum mass";
    EXPECT_NEAR(payload, 1.5f * ds.max, 0.5f) << "the crash's restart kept a payload taken with the peer's mass";
    EXPECT_GT(agl_after_crash, agl_standing - 1.0f) << "the restarted flight sank through its gear";
    EXPECT_EQ(occurrences(log, crash_line), 1u) << log;

    // each kind once for each sender, on disk while the program ran; the
    // flood adds little
    EXPECT_TRUE(on_disk) << "the refusals' lines were not on disk while the program ran\n" << log;
    EXPECT_EQ(occurrences(log, masses_line), 4u) << log;
    for (const auto& m : masses) EXPECT_EQ(occurrences(log, std::string(masses_line) + " " + m.shown), 1u) << m.shown << "\n" << log;
    EXPECT_EQ(occurrences(log, below_zero_line), 1u) << log;
    EXPECT_EQ(occurrences(log, too_many_line), 1u) << log;
    EXPECT_LT((long long)log.size() - log_before, 3000) << log;
}
