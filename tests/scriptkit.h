// Scripted runs shared by the program tests: the simulator on a script with
// its screenshots read back, and the aircraft editor of a test's own program
// folder on a script.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runkit.h"

namespace testkit {

// Runs the simulator on script (run_sim_script) and reads its n screenshots
// dir/a.bmp, dir/b.bmp, ... into shots; a failure names the step that failed.
inline ::testing::AssertionResult run_sim_shots(const std::string& dir, const std::string& script,
                                                const std::string& prefs, int n, std::vector<shot_image>* shots)
{
    const run_result r = run_sim_script(dir, script, prefs);
    if (r.killed) return ::testing::AssertionFailure() << "still running: " << r.err;
    if (r.status != 0) return ::testing::AssertionFailure() << "exit status " << r.status << ": " << r.err;
    shots->assign(size_t(n), shot_image{});
    for (int k = 0; k < n; ++k) {
        const std::string path = dir + "/" + char('a' + k) + ".bmp";
        if (!read_shot(path, &(*shots)[size_t(k)])) return ::testing::AssertionFailure() << "no picture " << path;
    }
    return ::testing::AssertionSuccess();
}

// The environment of the aircraft editor of the program folder root run on
// root/script.txt: the preference folder root/prefs, questions answered.
inline env_list editor_script_env(const std::string& root)
{
    return {{"QUENMARK_PREFS", root + "/prefs"},
            {"QUENMARK_SCRIPT", root + "/script.txt"},
            {"QUENMARK_AUTO_OK", "1"},
            {"ASAN_OPTIONS", "detect_leaks=0"}};
}

// Runs that editor on script (written to root/script.txt) for at most
// cpu_limit seconds of CPU time.
inline run_result run_editor_script(const std::string& root, const std::string& script, double cpu_limit)
{
    write_file(root + "/script.txt", std::vector<unsigned char>(script.begin(), script.end()));
    return run(root + "/Frameforge", root, editor_script_env(root), cpu_limit);
}

}  // namespace testkit
