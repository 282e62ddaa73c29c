// The flight harness: the simulator brought up in this process by its own
// start-up routine with the trainer start (the trainer at the start of
// KSBD's runway 06, engines running, no screen open), under the test display
// with the sound device's null driver and a fixed frame step; then whole
// frames through the shell's frame, or the application step alone after the
// frame clock. Records are set directly (IP slots after the start-up, so
// that the network screen does not open); a test that needs the socket
// creates it with net_re_init_IPs.
//
//     if (!sim_harness::start()) GTEST_SKIP() << "no display";
//     sim_harness::frames(20);
#ifndef SIM_HARNESS_H
#define SIM_HARNESS_H

#include <cstdlib>
#include <string>

#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "SIM_MAIN.h"
#include "SIM_MAIN_step.h"
#include "platform.h"
#include "runkit.h"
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
// the trainer start cannot be written.
inline bool start()
{
    if (started()) return true;
    if (!testkit::have_display()) return false;
    setenv("QUENMARK_FIXED_STEP", "0.05", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    if (trainer_start::write(plat_pref_folder(0)).empty()) return false;
    sim_clear_records();
    sim_start_up();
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

// Shuts the shell down at the end of the test program.
inline void stop()
{
    if (started()) MACIBM_finishup();
    started() = false;
}

}  // namespace sim_harness

#endif
