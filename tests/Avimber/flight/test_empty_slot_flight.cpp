// A network peer naming, for one of our other aircraft, a design that
// cannot be built (an airfoil missing): with the flight harness, the state
// packet's handler returns, the slot is left empty with one line in the log,
// the same name again is not tried again, and the simulator goes on flying
// the user's aircraft and the other traffic while the empty slot stays
// parked.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "INITPLN.h"
#include "KQ_FILE_acf.h"
#include "KQ_NET.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_sim.h"
#include "SIM_MAIN.h"
#include "ZQPluginGlue.h"
#include "sim_harness.h"
#include "testkit.h"

namespace {

// The user's trainer written back with the wing's first airfoil renamed to
// one that exists nowhere, as `name` in the working folder. The user's
// records are kept.
void write_design_without_airfoil(const char* name)
{
    static acft_struct keep_pln;
    static wepn_struct keep_wpn[ACF_WPN_DIM];
    std::memcpy(&keep_pln, &pln[0], sizeof keep_pln);
    std::memcpy(keep_wpn, wpn[0], sizeof keep_wpn);
    ASSERT_EQ(read_acf_struct(0, set.plane_path[0]), 1);
    std::snprintf(pln[0].Rafl0[8], sizeof pln[0].Rafl0[8], "%s", "Gone.afl");
    char path[SET_PATH_LEN];
    std::snprintf(path, sizeof path, "%s", testkit::here(name).c_str());
    ASSERT_EQ(write_acf_file(path), 1);
    std::memcpy(&pln[0], &keep_pln, sizeof keep_pln);
    std::memcpy(wpn[0], keep_wpn, sizeof keep_wpn);
}

// The peer's state: the aircraft we fly already, but `name` in slot 3. The
// quick-flight screen is open while it is handled, so that the peer's time
// and weather are not taken; the masses are our own.
void receive_state(const char* name)
{
    stat_struct& s = net_stat_rcv;
    s = stat_struct{};
    for (int p = 0; p < 8; ++p)
        std::snprintf(s.lcl_path[p], NET_PATH_LEN, "%.*s", NET_PATH_LEN - 1, set.plane_name[p]);
    std::snprintf(s.lcl_path[3], NET_PATH_LEN, "%s", name);
    s.planet = mnw.planet;
    s.m_fixed = flt[0].m_fixed;
    for (int k = 0; k < 3; ++k) s.m_fuel[k] = flt[0].m_fuel[k];
    s.m_jettison = flt[0].m_jettison;
    const int32_t win = mnw.top_win;
    mnw.top_win = 23;
    handle_STAT();
    mnw.top_win = win;
}

std::streamoff log_size()
{
    xer.flush();
    return std::streamoff(testkit::get_file("Error.out").size());
}

}  // namespace

TEST(EmptySlotFlight, APeersDesignWithoutItsAirfoilLeavesTheSlotEmptyAndTheFlightGoesOn)
{
    NEED_WINDOW(sim_harness::start());
    ASSERT_GT(ZQP_planes_in_use(), 4) << "slot 3 and a slot after it are flown";
    init_flt_0(208, 203);  // 10 nm final of runway 06
    for (int e = 0; e < pln[0].num_engines; ++e) flt[0].ENGN_thro[e] = pln[0].throtmax_FWD;
    set.replay_mode = 0;
    set.draw_planes = 1;
    std::memset(net.use_ip, 0, sizeof net.use_ip);
    std::memset(net.getting_loc, 0, sizeof net.getting_loc);
    sim_harness::app_steps(5);  // the traffic placed around us

    write_design_without_airfoil("Broken.acf");
    // the peer's path is taken below the program folder: here, the test's
    char keep_app[sizeof app_path];
    std::memcpy(keep_app, app_path, sizeof keep_app);
    std::snprintf(app_path, sizeof app_path, "%s/", testkit::here("").c_str());
    const std::streamoff from = log_size();
    receive_state("Broken.acf");
    const std::string log = testkit::file_from("Error.out", from);
    EXPECT_EQ(log.rfind("Aircraft 3 left empty (", 0), 0u) << log;
    EXPECT_NE(log.find("Broken.acf): An airfoil file could not be found!"), std::string::npos) << log;
    EXPECT_EQ(log.find('\n'), log.size() - 1) << "one line:\n" << log;
    EXPECT_TRUE(acf_slot_empty(3));
    EXPECT_STREQ(set.plane_name[3], "Broken.acf");

    // the same state again: the name is ours already, nothing is loaded
    const std::streamoff again = log_size();
    receive_state("Broken.acf");
    EXPECT_EQ(log_size(), again);
    std::memcpy(app_path, keep_app, sizeof app_path);

    const float ux = flt[0].x, uz = flt[0].z, x4 = flt[4].x, z4 = flt[4].z;
    sim_harness::app_steps(60);  // 3 s
    EXPECT_EQ(flt[3].x, SIM_PARKED_XZ) << "the empty slot is not flown";
    EXPECT_EQ(flt[3].z, SIM_PARKED_XZ);
    EXPECT_TRUE(acf_slot_empty(3));
    EXPECT_TRUE(std::isfinite(flt[0].x) && std::isfinite(flt[0].y) && std::isfinite(flt[0].z));
    EXPECT_GT(std::hypot(flt[0].x - ux, flt[0].z - uz), 100.0f) << "the user's aircraft flies on";
    EXPECT_GT(std::hypot(flt[4].x - x4, flt[4].z - z4), 10.0f) << "the traffic after the empty slot flies on";

    // a design that builds fills the slot again, and the traffic takes it up
    std::snprintf(set.plane_path[3], SET_PATH_LEN, "%s", set.plane_path[0]);
    std::snprintf(set.plane_name[3], SET_PATH_LEN, "%s", set.plane_name[0]);
    load_plane(3);
    EXPECT_FALSE(acf_slot_empty(3));
    sim_harness::app_steps(2);
    EXPECT_LT(std::fabs(flt[3].x - flt[0].x), 13.0f * 1852.0f) << "placed in the traffic square";
    sim_harness::stop();
}
