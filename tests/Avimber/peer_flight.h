// The simulator flown with a peer on the network: the trainer start's
// preference folder with the first start's notice already seen (no alert
// but the ones a peer brings), a script whose Return closes the network
// screen so that the flight begins, and the run itself at a fixed step with
// no automatic answer to alerts.
#ifndef PEER_FLIGHT_H
#define PEER_FLIGHT_H

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "KQ_FILE.h"
#include "Kq_MNW.h"
#include "runkit.h"
#include "testkit.h"

namespace peer_flight {

// Marks the first start's notice as seen in the preference folder; false
// when its file cannot be written.
inline bool notice_seen(const std::string& prefs)
{
    char eula[MNW_PATH_LEN];
    std::snprintf(eula, sizeof eula, "%s/Quenmark 6 EULA.prf", prefs.c_str());
    return handle_prefs(3, 8, eula) == 1;
}

// dir/script.txt: Return at frame 20 closes the network screen and the
// flight begins; `middle` (script lines of its own) follows; a late quit at
// frame quit_frame, should the peer's quit not be heard.
inline void write_script(const std::string& dir, int quit_frame, const std::string& middle = "")
{
    const std::string s = "20 key RETURN\n" + middle + std::to_string(quit_frame) + " quit\n";
    testkit::write_file(dir + "/script.txt", std::vector<unsigned char>(s.begin(), s.end()));
}

// Runs the simulator exe in dir on its script and dir/prefs, at a fixed
// step of 0.02 s, without sound, on a budget of cpu_limit CPU seconds;
// watch is called as it runs. Alerts get no automatic answer: an alert that
// waited for one would hold the flight.
inline testkit::run_result run_flight(const std::string& exe, const std::string& dir, double cpu_limit,
                                      const std::function<void(pid_t)>& watch)
{
    const testkit::env_list env = {{"QUENMARK_SCRIPT", dir + "/script.txt"},
                                   {"QUENMARK_FIXED_STEP", "0.02"},
                                   {"QUENMARK_PREFS", dir + "/prefs"},
                                   {"ALSOFT_DRIVERS", "null"},
                                   {"QUENMARK_AUTO_OK", ""}};
    return testkit::run(exe, dir, env, cpu_limit, watch);
}

}  // namespace peer_flight

#endif
