// The controllers in the simulator brought up in this process with the
// trainer start (on KSBD's runway 06): the aircraft step's 1 Hz tick gives
// the flight plan's clearance and the radar vectors' next call (the
// interception, from the runway's start on the localizer's course) while the
// avionics have power, and nothing without it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "DO_ATC.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "sim_harness.h"

namespace {

class AtcInSim : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sim_harness::start(); }
    static void TearDownTestSuite() { sim_harness::stop(); }
    void SetUp() override
    {
        NEED_WINDOW(sim_harness::start());
    }
    static std::string steps(int n)
    {
        mnw.verbal_string[0] = 0;
        mnw.verbal_timeout = 0.0f;
        sim_harness::app_steps(n);
        return mnw.verbal_string;
    }
};

}  // namespace

TEST_F(AtcInSim, TheTickTalksWhileTheAvionicsHavePower)
{
    const int ksbd = msc.loc_apt_wrl;
    ASSERT_GE(ksbd, 0);
    ASSERT_EQ(std::strncmp(apt_id[ksbd], "KSBD", 4), 0);
    char call_sign[str_dim];
    start_command_string(call_sign, 1);
    const std::string us = call_sign;  // the trainer's word and its tail
    ASSERT_EQ(us.rfind(std::string(atc.callsign_for_us) + " ", 0), 0u);
    ASSERT_GT(us.size(), std::strlen(atc.callsign_for_us) + 4);

    // the plan picked up with the avionics off: nothing
    set.battery_on = 1;
    set.avionics_on = 0;
    fpl.onfile = fpl.activated = 1;
    fpl.ifr = 1;
    fpl.cruise_alt = 8000;
    atc.plan_apt_wrl = ksbd;
    atc.plan_phase = 0;
    EXPECT_EQ(steps(30), "");
    EXPECT_EQ(atc.plan_phase, 0);

    // with them on, the clearance within a second
    set.avionics_on = 1;
    const std::string s = steps(30);
    EXPECT_EQ(s.rfind(us + "cleared as filed maintain at or below ", 0), 0u) << s;
    EXPECT_EQ(atc.plan_phase, apt_twr[ksbd] ? 3 : 5);
    fpl.onfile = fpl.activated = 0;

    // radar vectors to KSBD's ILS: the first call, then the tick's calls
    int ils = -1;
    for (int n = 0; n <= nav_wrl_max && ils < 0; ++n)
        if (nav_type[n] == 4 && std::strncmp(nav_name[n], "KSBD 06 ILS-cat-I", NAV_NAME_LEN) == 0) ils = n;
    ASSERT_GE(ils, 0);
    mnw.verbal_string[0] = 0;
    atc.vectors_in_progress = 0;
    controller_respond_at("request ILSKSBD 06 ILS-cat-I", ils);
    EXPECT_NE(std::string(mnw.verbal_string).find(" vectors KSBD 06 ILS-cat-I, if you would like"), std::string::npos)
        << mnw.verbal_string;
    ASSERT_EQ(atc.vectors_in_progress, 1);
    // the trainer stands on runway 06, on the localizer's course: the
    // tick's next call clears the approach
    msc.time_run += 45.0f;
    const std::string next = steps(30);
    EXPECT_EQ(next.rfind(us + "intercept localizer ", 0), 0u) << next;
    EXPECT_NE(next.find(" cleared KSBD 06 ILS-cat-I contact tower."), std::string::npos) << next;
    EXPECT_EQ(atc.vectors_in_progress, 0);
    EXPECT_EQ(atc.plan_phase, 7);
    EXPECT_EQ(atc.plan_apt_wrl, ksbd);
    // without power the vectors wait
    controller_respond_at("request ILSKSBD 06 ILS-cat-I", ils);
    ASSERT_EQ(atc.vectors_in_progress, 1);
    set.avionics_on = 0;
    msc.time_run += 45.0f;
    EXPECT_EQ(steps(30), "");
    EXPECT_EQ(atc.vectors_in_progress, 1);
    fpl.onfile = fpl.activated = 0;
    atc.vectors_in_progress = 0;
}
