// The flight harness: the simulator brought up in this process by its own
// start-up routine with the trainer start (the trainer at the start of
// KSBD's runway 06, engines running, no screen open), under the test display
// with the sound device's null driver and a fixed frame step; then whole
// frames through the shell's frame, or the application step alone after the
// frame clock. Records are set directly (IP slots after the start-up, so
// that the network screen does not open); a test that needs the socket
// creates it with net_re_init_IPs.
//
//     NEED_WINDOW(sim_harness::start());
//     sim_harness::frames(20);
//
// Without a display the test skips; with one, a window, GL context or atlas
// that cannot be had fails it (the start-up's own serious alert ends the
// test program with the reason, or start() is false and window_failure()
// says why).
#ifndef SIM_HARNESS_H
#define SIM_HARNESS_H

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "KQ_BITMAP.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "SIM_MAIN.h"
#include "SIM_MAIN_step.h"
#include "platform.h"
#include "runkit.h"
#include "testkit.h"
#include "trainer_start.h"

namespace sim_harness {

// The frame step of the fixed clock, s (the simulator's default time step).
inline constexpr double k_step = 0.05;

inline bool& started()
{
    static bool s = false;
    return s;
}

// Brings the simulator up once per process; false without a display or when
// the trainer start cannot be written or the window, its GL context or the
// interface atlas cannot be had (window_failure() says which). A failed
// start is not tried again. A fixed_step of 0 leaves the clock and the
// frame pacing to the program (no QUENMARK_FIXED_STEP); a fixed_zulu of 0
// or more keeps the simulator's own clock from that zulu time.
inline bool start(double fixed_step = k_step, float fixed_zulu = -1.0f)
{
    static bool failed = false;
    if (started()) return true;
    if (failed) return false;
    if (!testkit::have_display()) {
        testkit::window_failure() = "no display (DISPLAY is not set)";
        return false;
    }
    failed = true;
    if (fixed_step > 0.0) setenv("QUENMARK_FIXED_STEP", std::to_string(fixed_step).c_str(), 1);
    else unsetenv("QUENMARK_FIXED_STEP");
    setenv("ALSOFT_DRIVERS", "null", 1);
    if (trainer_start::write(plat_pref_folder(0), fixed_zulu).empty()) {
        testkit::window_failure() = std::string("the trainer start could not be written to ") + plat_pref_folder(0);
        return false;
    }
    sim_clear_records();
    SDL_ClearError();
    sim_start_up();
    if (!plat_window_is_open()) {
        testkit::window_failure() = std::string("the start-up left no window (SDL: ") + SDL_GetError() + ")";
        return false;
    }
    if (!glGetString(GL_VERSION)) {
        testkit::window_failure() = std::string("the start-up left no current GL context (SDL: ") + SDL_GetError() + ")";
        return false;
    }
    if (ram.vram[300] <= 0) {  // the atlas is texture 300
        testkit::window_failure() = "the start-up did not load the interface atlas general_interface";
        return false;
    }
    failed = false;
    started() = true;
    return true;
}

// n whole frames of the shell (events, clock, drawing, application step).
inline void frames(int n)
{
    for (int k = 0; k < n; ++k) MACIBM_event_proc();
}

// n application steps alone, each after the frame clock moved on by one
// step (the tick flags raise as in the frame).
inline void app_steps(int n)
{
    static double extra = 0.0;
    for (int k = 0; k < n; ++k) {
        extra += k_step;
        MACIBM_frame_clock(plat_time_sec() + extra);
        APPLICATION_update();
    }
}

// The simulator's own clock at `local_hours` of the local solar time where
// the user's aircraft is, on midsummer's day (day 172), the system clock not
// followed.
inline void midsummer_at(float local_hours)
{
    msc.use_sys_clock = 0;
    msc.day_of_year = 172;
    msc.time_zulu = std::fmod(local_hours - flt[0].lon / 15.0f + 48.0f, 24.0f) * 3600.0f;
}

// Shuts the shell down at the end of the test program.
inline void stop()
{
    if (started()) MACIBM_finishup();
    started() = false;
}

// A suite that flies the real simulator: the harness started once before
// its tests and stopped after them, each test skipped without a display and
// begun with no screen open. Base is ::testing::Test or a TestWithParam.
template <class Base = ::testing::Test>
class suite : public Base {
protected:
    static void SetUpTestSuite() { start(); }
    static void TearDownTestSuite() { stop(); }
    void SetUp() override
    {
        NEED_WINDOW(start());
        ASSERT_EQ(mnw.top_win, 0);
    }
};

}  // namespace sim_harness

#endif
