// What each received packet does, handler by handler, with the simulator's
// side (aircraft loads, flight starts, menu commands, snapshots, weather
// sectors) replaced by recorders and the packets sent and sounds started
// watched; then thousands of random and mutated payloads per label through
// the handlers.
//
// Own test program: its recorders replace the simulator's side of the handlers
// (load_plane, init_flt_0, load_region, snap_recall, gen_wx_for_sec and the
// key and menu hooks).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "KQ_NET.h"
#include "KQ_SOUND.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "testkit.h"

// ---------------------------------------------------------------- recorders
namespace {
std::vector<std::string> g_calls;
int g_wx_sectors = 0;
std::vector<int> g_sent_slots;
std::vector<std::string> g_sent;
std::vector<int> g_played, g_stopped;

void clear_calls()
{
    g_calls.clear();
    g_wx_sectors = 0;
    g_sent_slots.clear();
    g_sent.clear();
    g_played.clear();
    g_stopped.clear();
}

bool called(const std::string& c)
{
    for (const auto& s : g_calls)
        if (s == c) return true;
    return false;
}
}  // namespace

void snap_recall(snap_struct, snap_struct, float rat, int32_t mode, int32_t p)
{
    g_calls.push_back("snap_recall " + std::to_string(rat) + " " + std::to_string(mode) + " " + std::to_string(p));
}
// As the simulator's load: a file named "Missing..." is not there, so the
// alert says so and the default aircraft stands in.
void load_plane(int32_t p)
{
    g_calls.push_back("load_plane " + std::to_string(p));
    if (!std::strstr(set.plane_path[p], "Missing")) return;
    MACIBM_alert(0, "I could not find the following aircraft:", set.plane_path[p], "Be sure that plane is available!",
                 "", 15);
    std::strcpy(set.plane_path[p], "/prog/Aircraft/Default/Default.acf");
    std::strcpy(set.plane_name[p], "Default.acf");
}
void init_flt_0(int32_t a, int32_t b) { g_calls.push_back("init_flt_0 " + std::to_string(a) + " " + std::to_string(b)); }
void load_region(int32_t t, const char*) { g_calls.push_back("load_region " + std::to_string(t)); }
void APPLICATION_handlemenu(int32_t item) { g_calls.push_back("menu " + std::to_string(item)); }
void APPLICATION_handlekey(int32_t use, int32_t key)
{
    g_calls.push_back("key " + std::to_string(use) + " " + std::to_string(key));
}
void gen_wx_for_sec(int, int) { ++g_wx_sectors; }

namespace {
void record_play(int en, int, float, float) { g_played.push_back(en); }
void record_send(const char* label, int32_t index, const char* data, int32_t len, int32_t slot)
{
    (void)index;
    g_sent_slots.push_back(slot);
    g_sent.push_back(std::string(label, 4) + std::string(data, size_t(len)));
}
}  // namespace

namespace {

using testkit::log_tail;
using testkit::occurrences;

std::string last_log() { return log_tail(1).empty() ? "" : log_tail(1)[0]; }

class Handlers : public ::testing::Test {
protected:
    // every sound started and packet sent is recorded, then goes on as in
    // the program (with no sound device and no socket open here)
    static void SetUpTestSuite()
    {
        snd_watch.play = record_play;
        net_send_watch = record_send;
        MACIBM_open_streams();
    }
    static void TearDownTestSuite()
    {
        snd_watch.play = nullptr;
        net_send_watch = nullptr;
    }
    void SetUp() override
    {
        net = inet_struct{};
        std::memset(static_cast<void*>(flt), 0, sizeof flt);
        std::memset(static_cast<void*>(&set), 0, sizeof set);
        mnw.top_win = 0;
        mnw.paused = 0;
        mnw.planet = 0;
        mnw.elapsed_time = 100.0f;
        mnw.track_net = 0;
        mnw.win_dy = -1000.0f;  // no settings screen's close box under a test click
        std::strcpy(app_path, "/prog/");
        clear_calls();
    }
};

// ---------------------------------------------------------------- SNAP

TEST_F(Handlers, SnapRestoresOnlyAnAircraftSlot)
{
    net_snap_rcv = snap_struct{};
    handle_SNAP(9);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(set.snap_rcvd, 0);

    handle_SNAP(1);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0], "snap_recall 0.000000 5 1");
    EXPECT_EQ(set.snap_rcvd, 1);

    // a number that is not finite drops the snapshot
    set.snap_rcvd = 0;
    clear_calls();
    net_snap_rcv.pln_loc[2] = std::numeric_limits<float>::quiet_NaN();
    handle_SNAP(1);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(set.snap_rcvd, 0);
}

// ---------------------------------------------------------------- STAT

class Stat : public Handlers {
protected:
    void SetUp() override
    {
        Handlers::SetUp();
        stat_struct& s = net_stat_rcv;
        s = stat_struct{};
        for (int p = 0; p < 8; ++p) {
            std::snprintf(s.lcl_path[p], NET_PATH_LEN, "Aircraft:Slot%d:Plane%d.acf", p, p);
            std::snprintf(set.plane_name[p], SET_PATH_LEN, "Plane%d.acf", p);
        }
        s.planet = 0;
        s.z_time = 43200.0f;
        s.local_date = 123.7f;
        s.cld_type[0] = 3;
        s.vis_rep = 5000.0f;
        s.wnddir[1] = 270.0f;
        s.wave_dir = 47.9f;
        s.weather_seed = 55;
        s.m_fixed = 80.0f;
        s.m_fuel[2] = 33.0f;
        s.m_jettison = 7.0f;
        // the aircraft both fly: 300 kg of fuel in three tanks (the third
        // holds 90 kg), 50 kg it can drop
        pln[0].m_fuel_tot = 300.0f;
        pln[0].tank_rat[0] = 0.4f;
        pln[0].tank_rat[1] = pln[0].tank_rat[2] = 0.3f;
        pln[0].m_jettison = 50.0f;
        // 1,000 kg at most: the payload scale reaches past the 80 kg sent
        pln[0].m_empty = 600.0f;
        pln[0].m_max = 1000.0f;
        s.fail_stat[4] = 6;
        s.fail_stat[5] = 9;    // outside 0..6
        s.fail_stat[6] = -1;   // outside 0..6
        s.fail_tm_v[4] = 12.5f;
        atm.cld_type[0] = atm.cld_type[1] = 0;
        atm.vis_rep = 20000.0f;
        atm.wnddir[1] = 0.0f;
        atm.wave_dir = 0;
        atm.weather_seed = 1;
        msc.time_zulu = 0.0f;
        lon_secs[0] = 3;
        lat_secs[0] = 2;
    }
};

TEST_F(Stat, WeatherScreenOpenKeepsTheWeatherButAppliesTheRest)
{
    mnw.top_win = 12;
    net.use_ip[10] = 1;
    net_stat_rcv.planet = 1;
    std::strcpy(net_stat_rcv.lcl_path[3], "Aircraft:Other:Jet.acf");
    flt[0].fail_stat[5] = 3;
    handle_STAT();

    // weather untouched
    EXPECT_EQ(atm.cld_type[0], 0);
    EXPECT_EQ(atm.vis_rep, 20000.0f);
    EXPECT_EQ(atm.weather_seed, 1);
    EXPECT_EQ(g_wx_sectors, 0);
    // time, truncated day
    EXPECT_EQ(msc.time_zulu, 43200.0f);
    EXPECT_EQ(msc.day_of_year, 123);
    // masses: the same aircraft file, slot 0 off
    EXPECT_EQ(flt[0].m_fixed, 80.0f);
    EXPECT_EQ(flt[0].m_fuel[2], 33.0f);
    EXPECT_EQ(flt[0].m_jettison, 7.0f);
    // failures (slot 10 on), states outside 0..6 working
    EXPECT_EQ(flt[0].fail_stat[4], 6);
    EXPECT_EQ(flt[0].fail_stat[5], 0);
    EXPECT_EQ(flt[0].fail_stat[6], 0);
    EXPECT_EQ(flt[0].fail_tm_v[4], 12.5f);
    // planet through the Mars command
    EXPECT_TRUE(called("menu 217"));
    EXPECT_EQ(mnw.planet, 1);
    // only aircraft 3 differs
    EXPECT_TRUE(called("load_plane 3"));
    EXPECT_EQ(std::string(set.plane_path[3]), "/prog/Aircraft/Other/Jet.acf");
    EXPECT_EQ(std::string(set.plane_name[3]), "Jet.acf");
    for (int p : {0, 1, 2, 4, 5, 6, 7}) EXPECT_FALSE(called("load_plane " + std::to_string(p))) << p;
}

TEST_F(Stat, WeatherAndSeedTakenWithTheScreenClosed)
{
    handle_STAT();
    EXPECT_EQ(atm.cld_type[0], 3);
    EXPECT_EQ(atm.vis_rep, 5000.0f);
    EXPECT_EQ(atm.wnddir[1], 270.0f);
    EXPECT_EQ(atm.wave_dir, 47);
    EXPECT_EQ(atm.weather_seed, 55);
    EXPECT_EQ(g_wx_sectors, 3 * 2);  // every sector of the planet
    // failures only on a pilot's machine of an instructor
    EXPECT_EQ(flt[0].fail_stat[4], 0);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(Stat, PartnerSendingOurOwnFileReloadsNothingOfOurs)
{
    net.use_ip[0] = 1;
    // the partner flies Partner.acf (its slot 0) and has us as its slot 1
    std::strcpy(net_stat_rcv.lcl_path[0], "Aircraft:P:Partner.acf");
    std::strcpy(net_stat_rcv.lcl_path[1], "Aircraft:Slot0:Plane0.acf");
    std::strcpy(net_stat_rcv.lcl_path[2], "Aircraft:Z:Zzz.acf");
    handle_STAT();
    EXPECT_FALSE(called("load_plane 0"));
    EXPECT_FALSE(called("load_plane 2"));
    EXPECT_TRUE(called("load_plane 1"));
    EXPECT_EQ(std::string(set.plane_name[1]), "Partner.acf");
    EXPECT_EQ(std::string(set.plane_name[0]), "Plane0.acf");
    EXPECT_FALSE(called("init_flt_0 208 201"));
    // and no masses with a partner
    EXPECT_EQ(flt[0].m_fixed, 0.0f);
}

// A peer's loads are held to what the aircraft carries: no tank below
// empty or past its share of the fuel, no more to drop than the aircraft can,
// no negative payload (a fuel load of -1e30 once stalled the frames).
TEST_F(Stat, LoadsAreHeldToWhatTheAircraftCarries)
{
    net_stat_rcv.m_fixed = -5.0f;
    net_stat_rcv.m_fuel[0] = -1e30f;
    net_stat_rcv.m_fuel[1] = 1e30f;
    net_stat_rcv.m_fuel[2] = 89.0f;
    net_stat_rcv.m_jettison = 1e30f;
    handle_STAT();
    EXPECT_EQ(flt[0].m_fixed, 0.0f);
    EXPECT_EQ(flt[0].m_fuel[0], 0.0f);
    EXPECT_FLOAT_EQ(flt[0].m_fuel[1], 90.0f);
    EXPECT_EQ(flt[0].m_fuel[2], 89.0f);
    EXPECT_EQ(flt[0].m_jettison, 50.0f);
}

// A peer's wind directions are held within one turn (a direction of 1e30
// degrees never wraps: a scenario start that turned it looped for ever).
TEST_F(Stat, WindDirectionsAreHeldWithinOneTurn)
{
    net_stat_rcv.wnddir[0] = 1e30f;
    net_stat_rcv.shrdir[2] = -4e9f;
    handle_STAT();
    EXPECT_TRUE(std::fabs(atm.wnddir[0]) <= 360.0f) << atm.wnddir[0];
    EXPECT_TRUE(std::fabs(atm.shrdir[2]) <= 360.0f) << atm.shrdir[2];
    EXPECT_EQ(atm.wnddir[1], 270.0f);
}

TEST_F(Stat, BadFieldsAreRefused)
{
    // a path out of the program folder loads nothing
    std::strcpy(net_stat_rcv.lcl_path[2], "Aircraft:..:..:etc:passwd");
    std::memset(net_stat_rcv.lcl_path[4], 'A', NET_PATH_LEN);  // unterminated, a new name
    net_stat_rcv.planet = 7;                                   // no such planet
    net_stat_rcv.cld_type[1] = 9;                              // no such cloud type
    handle_STAT();
    EXPECT_FALSE(called("load_plane 2"));
    EXPECT_EQ(std::string(set.plane_name[2]), "Plane2.acf");
    EXPECT_NE(last_log().find("STAT"), std::string::npos);
    EXPECT_TRUE(called("load_plane 4"));
    EXPECT_EQ(std::string(set.plane_name[4]), std::string(NET_PATH_LEN - 1, 'A'));
    EXPECT_EQ(mnw.planet, 0);
    EXPECT_EQ(atm.cld_type[0], 3);
    EXPECT_EQ(atm.cld_type[1], 0);
    EXPECT_FALSE(called("menu 216"));
    EXPECT_FALSE(called("menu 217"));

    // a number that is not finite drops the whole record
    clear_calls();
    Stat::SetUp();
    net_stat_rcv.fail_tm_v[100] = std::numeric_limits<float>::infinity();
    std::strcpy(net_stat_rcv.lcl_path[3], "Aircraft:Other:Jet.acf");
    handle_STAT();
    EXPECT_EQ(msc.time_zulu, 0.0f);
    EXPECT_EQ(atm.vis_rep, 20000.0f);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(Stat, NewUserAircraftRestartsTheFlight)
{
    mnw.top_win = 0;
    std::strcpy(net_stat_rcv.lcl_path[0], "Aircraft:New:New.acf");
    handle_STAT();
    EXPECT_TRUE(called("load_plane 0"));
    EXPECT_TRUE(called("init_flt_0 208 201"));
    // masses belong to another aircraft: not taken
    EXPECT_EQ(flt[0].m_fixed, 0.0f);
    // an instructor's console loads no aircraft
    Stat::SetUp();
    net.use_ip[9] = 1;
    std::strcpy(net_stat_rcv.lcl_path[0], "Aircraft:New:New.acf");
    handle_STAT();
    EXPECT_TRUE(g_calls.empty());
}

// ---------------------------------------------------------------- PLAN

TEST_F(Handlers, PlanLoadsAircraftOneFromTheProgramFolder)
{
    plan_struct& r = net_plan_rcv;
    r = plan_struct{};
    std::strcpy(r.local_path, "Aircraft:Gliders:Glider.acf");
    handle_PLAN();
    EXPECT_EQ(g_calls, std::vector<std::string>{"load_plane 1"});
    EXPECT_EQ(std::string(set.plane_path[1]), "/prog/Aircraft/Gliders/Glider.acf");
    EXPECT_EQ(std::string(set.plane_name[1]), "Glider.acf");

    for (const char* bad : {"", "/etc/passwd", "Aircraft:..:..:x.acf", ":abs.acf"}) {
        clear_calls();
        std::memset(r.local_path, 0, sizeof r.local_path);
        std::strcpy(r.local_path, bad);
        handle_PLAN();
        EXPECT_TRUE(g_calls.empty()) << bad;
        EXPECT_EQ(std::string(set.plane_name[1]), "Glider.acf") << bad;
    }
}

// ---------------------------------------------------------------- costly requests through the drain
// Aircraft loads and weather rebuilds that packets ask for: nothing for a
// request that changes nothing, and from each sender at most one of each a
// second (of the elapsed time), the rest dropped with one log line.

constexpr uint32_t k_peer_a = 0x0100007Fu;  // 127.0.0.1 in network order
constexpr uint32_t k_peer_b = 0x0200007Fu;  // 127.0.0.2

// The datagram a station at address `from` (the instructor's slot 10,
// which may send every label used here) frames for the record, handed on by
// the drain.
template <class T>
void receive(const char* label, const T& rec, uint32_t from)
{
    std::vector<unsigned char> d(label, label + 4);
    d.push_back(0);
    d.push_back('0');
    const auto* b = reinterpret_cast<const unsigned char*>(&rec);
    d.insert(d.end(), b, b + sizeof rec);
    d.push_back('0');
    d.insert(d.end(), 16, 0);
    net_ring_put(d.data(), int32_t(d.size()), 1u << 10, from);
    net_listen();
}

plan_struct plan_of(const char* path)
{
    plan_struct r{};
    std::snprintf(r.local_path, sizeof r.local_path, "%s", path);
    return r;
}

size_t count_of(const std::vector<std::string>& v, const std::string& what)
{
    size_t n = 0;
    for (const auto& s : v) n += s == what;
    return n;
}

size_t log_size() { return testkit::get_file("Error.out").size(); }

const char k_dropped_load_a[] = "Network: an aircraft load asked for by 127.0.0.1 less than 1 s after the last one: dropped.";
const char k_dropped_load_b[] = "Network: an aircraft load asked for by 127.0.0.2 less than 1 s after the last one: dropped.";

class Drained : public Stat {
protected:
    void SetUp() override
    {
        Stat::SetUp();
        net_close();  // every sender's rate and bad packets forgotten
        mnw.verbal_string[0] = 0;
        mnw.verbal_timeout = 0.0f;
    }
};

TEST_F(Drained, PlanOfTheAircraftAlreadyFlownLoadsNothing)
{
    receive("PLAN", plan_of("Aircraft:Gliders:Glider.acf"), k_peer_a);
    EXPECT_EQ(g_calls, std::vector<std::string>{"load_plane 1"});

    // the same file again, from either sender, at any time: nothing
    for (float t : {100.0f, 105.0f, 300.0f}) {
        mnw.elapsed_time = t;
        receive("PLAN", plan_of("Aircraft:Gliders:Glider.acf"), k_peer_a);
        receive("PLAN", plan_of("Aircraft/Gliders/Glider.acf"), k_peer_b);
    }
    EXPECT_EQ(g_calls.size(), 1u);

    // a missing aircraft: its stand-in loaded once; asked again, nothing
    // (the stand-in would only be loaded again)
    receive("PLAN", plan_of("Aircraft:Nowhere:Missing.acf"), k_peer_a);
    EXPECT_EQ(count_of(g_calls, "load_plane 1"), 2u);
    EXPECT_EQ(std::string(set.plane_name[1]), "Default.acf");
    for (float t : {301.0f, 302.0f, 310.0f}) {
        mnw.elapsed_time = t;
        receive("PLAN", plan_of("Aircraft:Nowhere:Missing.acf"), k_peer_a);
        receive("PLAN", plan_of("Aircraft:Nowhere:Missing.acf"), k_peer_b);
    }
    EXPECT_EQ(count_of(g_calls, "load_plane 1"), 2u);

    // once slot 1 flies something else, the missing one is asked for anew
    receive("PLAN", plan_of("Aircraft:Gliders:Glider.acf"), k_peer_a);
    mnw.elapsed_time = 312.0f;
    receive("PLAN", plan_of("Aircraft:Nowhere:Missing.acf"), k_peer_a);
    EXPECT_EQ(count_of(g_calls, "load_plane 1"), 4u);

    // a state naming the missing aircraft whose stand-in slot 1 holds, the
    // files the other slots fly, and a missing one for slot 3: only slot 3
    // loads (its stand-in), and asked again, nothing
    mnw.elapsed_time = 320.0f;
    std::strcpy(net_stat_rcv.lcl_path[1], "Aircraft:Nowhere:Missing.acf");
    std::strcpy(net_stat_rcv.lcl_path[3], "Aircraft:Nowhere:Missing3.acf");
    receive("STAT", net_stat_rcv, k_peer_a);
    EXPECT_EQ(count_of(g_calls, "load_plane 3"), 1u);
    for (float t : {321.0f, 330.0f}) {
        mnw.elapsed_time = t;
        receive("STAT", net_stat_rcv, k_peer_b);
    }
    EXPECT_EQ(count_of(g_calls, "load_plane 3"), 1u);
    EXPECT_EQ(g_calls.size(), 5u) << testing::PrintToString(g_calls);
}

TEST_F(Drained, LoadsFromOneSenderAtMostOnceASecondTheRestDroppedWithOneLine)
{
    const size_t log0 = log_size();
    // five a second from each of two senders, for three seconds, each a
    // new aircraft
    for (int k = 0; k < 15; ++k) {
        mnw.elapsed_time = 100.0f + 0.2f * float(k);
        for (uint32_t from : {k_peer_a, k_peer_b}) {
            char path[64];
            std::snprintf(path, sizeof path, "Aircraft:%08X:Plane%d.acf", unsigned(from), k);
            receive("PLAN", plan_of(path), from);
        }
    }
    // a load at 100, 101 and 102 from each
    EXPECT_EQ(count_of(g_calls, "load_plane 1"), 6u);
    EXPECT_EQ(std::string(set.plane_name[1]), "Plane10.acf");
    const std::string log = testkit::file_from("Error.out", std::streamoff(log0));
    EXPECT_EQ(occurrences(log, k_dropped_load_a), 1u) << log;
    EXPECT_EQ(occurrences(log, k_dropped_load_b), 1u) << log;

    // a state's aircraft share the sender's rate with its plans, and every
    // aircraft one state changes is one request
    clear_calls();
    mnw.elapsed_time = 103.0f;
    receive("PLAN", plan_of("Aircraft:Gliders:Glider2.acf"), k_peer_a);
    std::strcpy(net_stat_rcv.lcl_path[1], "Aircraft:Gliders:Glider2.acf");
    std::strcpy(net_stat_rcv.lcl_path[2], "Aircraft:Other:Two.acf");
    std::strcpy(net_stat_rcv.lcl_path[5], "Aircraft:Other:Five.acf");
    mnw.elapsed_time = 103.5f;
    receive("STAT", net_stat_rcv, k_peer_a);
    EXPECT_EQ(g_calls, std::vector<std::string>{"load_plane 1"});
    EXPECT_EQ(std::string(set.plane_name[2]), "Plane2.acf") << "dropped: nothing of the state's aircraft changed";
    mnw.elapsed_time = 104.0f;
    receive("STAT", net_stat_rcv, k_peer_a);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"load_plane 1", "load_plane 2", "load_plane 5"}));

    // a planet too: within the second, no switch
    clear_calls();
    net_stat_rcv.planet = 1;
    mnw.elapsed_time = 104.5f;
    receive("STAT", net_stat_rcv, k_peer_a);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(mnw.planet, 0);
    mnw.elapsed_time = 105.0f;
    receive("STAT", net_stat_rcv, k_peer_a);
    EXPECT_EQ(g_calls, std::vector<std::string>{"menu 217"});
    EXPECT_EQ(mnw.planet, 1);

    // the user's own menus and keys are not a sender's: no limit outside the drain
    clear_calls();
    for (int k = 0; k < 4; ++k) EXPECT_EQ(net_rate_allows(NET_RATE_LOAD), 1);
    EXPECT_EQ(net_rate_allows(NET_RATE_SHOT), 1);
}

TEST_F(Drained, WeatherRebuiltAtMostOnceASecondPerSenderADroppedSeedKeepsOurs)
{
    const size_t log0 = log_size();
    receive("STAT", net_stat_rcv, k_peer_a);  // seed 55
    EXPECT_EQ(g_wx_sectors, 6);
    EXPECT_EQ(atm.weather_seed, 55);

    // within the second: the rest of the weather taken, the seed not
    net_stat_rcv.weather_seed = 56;
    net_stat_rcv.vis_rep = 3000.0f;
    mnw.elapsed_time = 100.9f;
    receive("STAT", net_stat_rcv, k_peer_a);
    EXPECT_EQ(g_wx_sectors, 6);
    EXPECT_EQ(atm.weather_seed, 55);
    EXPECT_EQ(atm.vis_rep, 3000.0f);
    // another sender has a rate of its own
    net_stat_rcv.weather_seed = 57;
    receive("STAT", net_stat_rcv, k_peer_b);
    EXPECT_EQ(g_wx_sectors, 12);
    EXPECT_EQ(atm.weather_seed, 57);

    // a new seed in every packet, ten a second for two seconds: two rebuilds
    for (int k = 0; k < 20; ++k) {
        mnw.elapsed_time = 101.0f + 0.1f * float(k);
        net_stat_rcv.weather_seed = 1000 + k;
        receive("STAT", net_stat_rcv, k_peer_a);
    }
    EXPECT_EQ(g_wx_sectors, 12 + 2 * 6);
    const std::string log = testkit::file_from("Error.out", std::streamoff(log0));
    EXPECT_EQ(occurrences(log, "Network: a weather rebuild asked for by 127.0.0.1 less than 1 s after the last one: "
                               "dropped."),
              1u)
        << log;

    // the same seed rebuilds nothing and asks no rate
    const int32_t seed = atm.weather_seed;
    net_stat_rcv.weather_seed = seed;
    for (int k = 0; k < 5; ++k) {
        mnw.elapsed_time = 110.0f + float(k);
        receive("STAT", net_stat_rcv, k_peer_a);
    }
    EXPECT_EQ(g_wx_sectors, 24);
    // so the next new seed is taken at once
    net_stat_rcv.weather_seed = seed + 1;
    receive("STAT", net_stat_rcv, k_peer_a);
    EXPECT_EQ(g_wx_sectors, 30);
}

TEST_F(Drained, AnAlertAPacketRaisesGoesToTheMessageLineOnceAndHoldsNothing)
{
    const size_t log0 = log_size();
    const std::string first = "I could not find the following aircraft:";
    receive("PLAN", plan_of("Aircraft:Nowhere:Missing.acf"), k_peer_a);
    // no alert screen opened: the flight goes on
    EXPECT_EQ(mnw.top_win, 0);
    EXPECT_EQ(std::string(mnw.verbal_string),
              first + " /prog/Aircraft/Nowhere/Missing.acf Be sure that plane is available!");
    EXPECT_GT(mnw.verbal_timeout, mnw.elapsed_time + 6.0f);
    std::string log = testkit::file_from("Error.out", std::streamoff(log0));
    EXPECT_EQ(occurrences(log, first + "\n/prog/Aircraft/Nowhere/Missing.acf\nBe sure that plane is available!\n"), 1u)
        << log;

    // the same problem from the same sender: counted, neither written nor shown
    mnw.verbal_string[0] = 0;
    mnw.elapsed_time = 102.0f;
    receive("PLAN", plan_of("Aircraft:Nowhere:Missing2.acf"), k_peer_a);
    EXPECT_EQ(count_of(g_calls, "load_plane 1"), 2u);
    // from another sender: written, not shown again
    receive("PLAN", plan_of("Aircraft:Nowhere:Missing3.acf"), k_peer_b);
    EXPECT_EQ(count_of(g_calls, "load_plane 1"), 3u);
    EXPECT_EQ(mnw.top_win, 0);
    EXPECT_STREQ(mnw.verbal_string, "");
    log = testkit::file_from("Error.out", std::streamoff(log0));
    EXPECT_EQ(occurrences(log, first), 2u) << log;
    EXPECT_EQ(occurrences(log, "Missing2"), 0u) << log;
    EXPECT_EQ(occurrences(log, "Missing3"), 1u) << log;
}

// ---------------------------------------------------------------- NEED and TEXT

void need(int t, float x, float y)
{
    net_need_rcv = need_struct{t, x, y, 45.0f, 2.0f, -5.0f};
    handle_NEED();
}

int live_needles()
{
    int n = 0;
    for (const auto& e : set.net_need) n += e.t != 0;
    return n;
}

TEST_F(Handlers, NeedlesShareAnEntryWithinHalfAUnit)
{
    need(3, 100.0f, 100.0f);
    need(3, 100.4f, 99.7f);
    EXPECT_EQ(live_needles(), 1);
    EXPECT_FLOAT_EQ(set.net_need[0].x, 100.4f);
    EXPECT_FLOAT_EQ(set.net_need[0].timeout, 101.0f);  // elapsed + 1 s, not the sender's
    need(3, 101.0f, 100.0f);
    EXPECT_EQ(live_needles(), 2);
    EXPECT_FLOAT_EQ(set.net_need[1].x, 101.0f);
    need(4, 100.0f, 100.0f);  // another kind at the same place
    EXPECT_EQ(live_needles(), 3);
    need(3, std::numeric_limits<float>::quiet_NaN(), 1.0f);
    EXPECT_EQ(live_needles(), 3);
}

TEST_F(Handlers, FullNeedleTableDropsTheNewOneOrReusesAnExpiredEntry)
{
    for (int i = 0; i < SET_NEED_DIM; ++i) need(1, float(10 * i), 0.0f);
    ASSERT_EQ(live_needles(), SET_NEED_DIM);
    need(1, -50.0f, 0.0f);  // the 501st
    EXPECT_NE(last_log().find("Too many custom needles!"), std::string::npos);
    for (const auto& e : set.net_need) EXPECT_NE(e.x, -50.0f);

    // entry 7's time has run out: the new needle takes it
    set.net_need[7].timeout = 99.0f;
    need(1, -50.0f, 0.0f);
    EXPECT_EQ(set.net_need[7].x, -50.0f);
    EXPECT_FLOAT_EQ(set.net_need[7].timeout, 101.0f);
}

TEST_F(Handlers, TextsMatchByPlaceAndAreTerminated)
{
    text_struct& r = net_text_rcv;
    r = text_struct{};
    r.font = 2;
    r.x = 10.0f;
    r.y = 20.0f;
    std::memset(r.text, 'x', sizeof r.text);  // no terminator
    handle_TEXT();
    EXPECT_EQ(std::string(set.net_text[0].text), std::string(149, 'x'));
    EXPECT_EQ(set.net_text[0].font, 2);
    r.font = 5;
    r.x = 10.3f;
    std::strcpy(r.text, "hello");
    handle_TEXT();  // same place, any font
    EXPECT_EQ(std::string(set.net_text[0].text), "hello");
    EXPECT_EQ(set.net_text[0].font, 5);
    EXPECT_EQ(set.net_text[1].font, 0);

    for (int i = 0; i < SET_TEXT_DIM; ++i) {
        set.net_text[i].font = 1;
        set.net_text[i].x = float(5 * i) + 1000.0f;
        set.net_text[i].timeout = 200.0f;
    }
    r.x = -300.0f;
    handle_TEXT();
    EXPECT_NE(last_log().find("Too many custom texts!"), std::string::npos);
}

// ---------------------------------------------------------------- small labels

TEST_F(Handlers, FailureModeIsTheSignedFirstByteLimited)
{
    const char b200[] = {char(200)};
    handle_FAIL(b200, 1);  // -56: mode 0
    EXPECT_EQ(flt[0].fail_stat[0], 6);
    const char b7[] = {7};
    handle_FAIL(b7, 1);
    EXPECT_EQ(flt[0].fail_stat[7], 6);
    const char b127[] = {127};
    handle_FAIL(b127, 1);
    EXPECT_EQ(flt[0].fail_stat[127], 6);
    handle_RECO(b7, 1);
    EXPECT_EQ(flt[0].fail_stat[7], 0);
    handle_RECO(b200, 1);
    EXPECT_EQ(flt[0].fail_stat[0], 0);
}

TEST_F(Handlers, LagFromOurOwnEcho)
{
    std::strcpy(net.str_ipad_us, "192.168.1.5");
    nlag_struct& r = net_nlag_rcv;
    r = nlag_struct{};
    std::strcpy(r.ip_add, "192.168.1.5");
    r.elapsed_time = 99.8f;  // stamped 0.2 s ago
    handle_NLAG();
    EXPECT_NEAR(net.lag, 0.1f, 1e-4f);
    r.elapsed_time = 90.0f;  // limited to 1 s
    handle_NLAG();
    EXPECT_EQ(net.lag, 1.0f);
    r.elapsed_time = 120.0f;  // from the future: 0
    handle_NLAG();
    EXPECT_EQ(net.lag, 0.0f);
    net.lag = 0.3f;
    std::strcpy(r.ip_add, "192.168.1.6");
    r.elapsed_time = 99.8f;
    handle_NLAG();
    EXPECT_EQ(net.lag, 0.3f);
    std::memset(r.ip_add, '1', sizeof r.ip_add);  // unterminated
    handle_NLAG();
    EXPECT_EQ(net.lag, 0.3f);
}

TEST_F(Handlers, MessageCutAndShown)
{
    std::string long_text(400, 'm');
    handle_MESS(long_text.c_str(), int32_t(long_text.size()));
    EXPECT_EQ(std::string(net.str_mess_rcv), std::string(149, 'm'));
    EXPECT_EQ(std::string(mnw.verbal_string), std::string(149, 'm'));
    handle_MESS("hi there", 9);
    EXPECT_EQ(std::string(net.str_mess_rcv), "hi there");
}

TEST_F(Handlers, CharIsOneKeyDown)
{
    handle_CHAR("gxyz", 4);
    const char high[] = {char(0xE9)};
    handle_CHAR(high, 1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"key 0 103", "key 0 233"}));
}

TEST_F(Handlers, MouseNeedsEightDigits)
{
    mnw.mx = mnw.my = -1.0f;
    for (const char* bad : {"0123", "012a0456", "01 30456", "-1230456"}) {
        handle_MOUS(bad, int32_t(std::strlen(bad)));
        EXPECT_EQ(mnw.mx, -1.0f) << bad;
    }
    mnw.top_win = 7;  // a settings screen takes the click where it falls
    handle_MOUS("01230456", 8);
    EXPECT_EQ(mnw.mx, 123.0f);
    EXPECT_EQ(mnw.my, 456.0f);
}

// ---------------------------------------------------------------- text commands

void qnmk(const std::string& t) { handle_QNMK(t.c_str(), int32_t(t.size())); }

TEST_F(Handlers, MapPlacementStartsAtTheGivenPoint)
{
    // 34.0972 N, 117.2511 W, heading 065, 1500 m, 80 m/s
    qnmk("Map Placement  38274895340972065001500" "00080");
    EXPECT_NEAR(set.start_lat, 34.0972f, 1e-4f);
    EXPECT_NEAR(set.start_lon, -117.2511f, 1e-4f);
    EXPECT_EQ(set.start_psi, 65.0f);
    EXPECT_EQ(set.start_ele, 1500.0f);
    EXPECT_EQ(set.start_v, 80.0f);
    EXPECT_EQ(g_calls, std::vector<std::string>{"init_flt_0 402 0"});

    struct bad_case { const char* text; const char* why; };
    const bad_case bad[] = {
        {"Map Placement  38274895340972065001500" "0008", "42 bytes"},
        {"Map Placement  3827489534O972065001500" "00080", "a letter in the latitude"},
        {"Map Placement  38274895340972065 01500" "00080", "a blank in the elevation"},
        {"Map Placement  38274895950000065001500" "00080", "latitude 95"},
        {"Map Placement  68274895340972065001500" "00080", "longitude 182.7"},
        {"Map Placement  ", "no fields"},
    };
    for (const auto& b : bad) {
        clear_calls();
        set.start_lat = 1.0f;
        qnmk(b.text);
        EXPECT_TRUE(g_calls.empty()) << b.why;
        EXPECT_EQ(set.start_lat, 1.0f) << b.why;
        EXPECT_NE(last_log().find("map placement"), std::string::npos) << b.why;
    }
}

TEST_F(Handlers, MenuSelectionRunsItsCode)
{
    qnmk("Menu selection 01404");
    qnmk("Menu selection 00709");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"menu 1404", "menu 709"}));
    clear_calls();
    qnmk("Menu selection 0140");
    qnmk("Menu selection 01x04");
    qnmk("Menu selection -1404");
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(Handlers, PauseStopsAndStartsTheEngineSounds)
{
    qnmk("pause on       ");
    EXPECT_EQ(mnw.paused, 1);
    EXPECT_TRUE(g_played.empty());
    g_played.clear();
    qnmk("pause on       ");  // already paused: nothing
    qnmk("pause off      ");
    EXPECT_EQ(mnw.paused, 0);
    EXPECT_FALSE(g_played.empty());  // the engine, rumble and wind loops again
    g_played.clear();
    qnmk("pause off      ");
    EXPECT_TRUE(g_played.empty());
}

TEST_F(Handlers, ReplayTextsSetTheReplayState)
{
    const std::pair<const char*, int> cases[] = {
        {"str_rep_fly    ", 0}, {"str_rep_fr     ", 2}, {"str_rep_rr     ", 3}, {"str_rep_sr     ", 4},
        {"str_rep_pause  ", 5}, {"str_rep_sf     ", 6}, {"str_rep_rf     ", 7}, {"str_rep_ff     ", 8},
    };
    for (const auto& c : cases) {
        set.replay_mode = -1;
        qnmk(c.first);
        EXPECT_EQ(set.replay_mode, c.second) << c.first;
    }
    set.replay_mode = -1;
    qnmk("str_rep_ff");  // too short
    EXPECT_EQ(set.replay_mode, -1);
}

TEST_F(Handlers, QuitIsRelayedToUsableSlotsThenQuits)
{
    for (int s : {0, 1, 10, 11}) {
        net.use_ip[s] = 1;
        net.got_ip[s] = 1;
    }
    net.use_ip[4] = 1;  // on but not resolved
    qnmk("quit           ");
    EXPECT_EQ(g_sent_slots, (std::vector<int>{1, 10}));
    EXPECT_EQ(g_sent[0], "QNMKquit           ");
    EXPECT_EQ(g_calls, std::vector<std::string>{"menu 108"});
}

TEST_F(Handlers, AirportPlacementAtAKnownAirportOnly)
{
    std::memcpy(apt_id[0], "KLAX", 4);
    std::memcpy(apt_id[1], "KSBD", 4);
    apt_wrl_max = 1;
    apt_lo_ind[0] = 0;
    apt_lo_ind[1] = 1;
    rwy_wrl_max = 1;
    rwy_lat[1] = 34.1f;
    rwy_lon[1] = -117.2f;
    net.use_ip[2] = net.got_ip[2] = 1;
    net.use_ip[9] = net.got_ip[9] = 1;
    qnmk("Apt Placement  KSBD");
    EXPECT_EQ(msc.loc_apt_wrl, 1);
    EXPECT_EQ(msc.loc_rwy_wrl, 1);
    EXPECT_EQ(flt[0].lat, 34.1f);
    EXPECT_EQ(g_sent_slots, std::vector<int>{2});  // slots 1 to 5 only
    EXPECT_EQ(g_sent[0], "QNMKApt Placement  KSBD");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"load_region 1", "init_flt_0 208 201"}));

    clear_calls();
    qnmk("Apt Placement  ZZZZ");
    qnmk("Apt Placement  KS");
    EXPECT_TRUE(g_calls.empty());
    EXPECT_TRUE(g_sent.empty());
    EXPECT_EQ(msc.loc_apt_wrl, 1);
}

TEST_F(Handlers, SituationNameStaysInTheSituationsFolder)
{
    std::strcpy(sit_path, "/nowhere/Output/situations/");
    for (const char* bad : {"Sit selection  ", "Sit selection  ../../x.sit", "Sit selection  /etc/passwd",
                            "Sit selection  missing.sit"}) {
        clear_calls();
        qnmk(bad);
        EXPECT_TRUE(g_calls.empty()) << bad;
        EXPECT_NE(last_log().find("situation"), std::string::npos) << bad;
    }
}

// ---------------------------------------------------------------- random input

TEST_F(Handlers, RandomAndMutatedPayloadsRunClean)
{
    std::mt19937 rng(57);
    auto byte = [&] { return char(rng() & 0xFF); };
    std::strcpy(sit_path, "/nowhere/");
    const std::vector<std::string> seeds = {
        "Apt Placement  KSBD", "Map Placement  38274895340972065001500" "00080", "Menu selection 01404",
        "Sit selection  a.sit", "pause on       ", "pause off      ", "str_rep_ff     ", "quit           ",
        "01230456", "hello",
    };
    for (int round = 0; round < 3000; ++round) {
        // fixed records filled with random bytes
        auto fill = [&](void* p, size_t n) {
            auto* b = static_cast<char*>(p);
            for (size_t k = 0; k < n; ++k) b[k] = byte();
        };
        fill(&net_snap_rcv, sizeof net_snap_rcv);
        fill(&net_stat_rcv, sizeof net_stat_rcv);
        fill(&net_plan_rcv, sizeof net_plan_rcv);
        fill(&net_need_rcv, sizeof net_need_rcv);
        fill(&net_text_rcv, sizeof net_text_rcv);
        fill(&net_nlag_rcv, sizeof net_nlag_rcv);
        net.use_ip[0] = int32_t(rng() & 1);
        net.use_ip[10] = int32_t(rng() & 1);
        handle_SNAP(int32_t(rng() % 300) - 20);
        handle_STAT();
        handle_PLAN();
        handle_NEED();
        handle_TEXT();
        handle_NLAG();

        // texts: random, or a command with bytes changed, cut or added
        std::string t = seeds[rng() % seeds.size()];
        if (rng() & 1) {
            t.assign(rng() % 200, 0);
            for (auto& c : t) c = byte();
        } else {
            const int n = int(rng() % 4);
            for (int k = 0; k < n && !t.empty(); ++k) t[rng() % t.size()] = byte();
            if (rng() & 1) t.resize(rng() % (t.size() + 1));
        }
        // the drain hands text payloads over terminated
        std::vector<char> buf(t.begin(), t.end());
        buf.push_back(0);
        const int32_t len = int32_t(t.size());
        handle_QNMK(buf.data(), len);
        handle_MESS(buf.data(), len);
        handle_CHAR(buf.data(), len);
        handle_FAIL(buf.data(), len);
        handle_RECO(buf.data(), len);
        mnw.top_win = 7;  // a settings screen takes the click where it falls (not on its close boxes)
        handle_MOUS(buf.data(), len);
        mnw.top_win = 0;
    }
    for (const auto& e : set.net_text) EXPECT_LT(strnlen(e.text, SET_TEXT_LEN), size_t(SET_TEXT_LEN));
    for (int k = 0; k < FLT_FAIL_DIM; ++k) EXPECT_TRUE(flt[0].fail_stat[k] >= 0 && flt[0].fail_stat[k] <= 6);
    EXPECT_TRUE(net.lag >= 0.0f && net.lag <= 1.0f);
    EXPECT_LT(strnlen(net.str_mess_rcv, NET_MESS_LEN), size_t(NET_MESS_LEN));
}

}  // namespace
