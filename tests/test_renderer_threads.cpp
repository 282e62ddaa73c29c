// The simulator has the software renderer (llvmpipe) rasterise on its
// drawing thread, whether LP_NUM_THREADS is unset, as a user starts it, or
// set: the renderer starts none of its rasteriser threads, whose race with
// the drawing thread over a finished part's fence damages the heap now and
// then. A setting that asked for threads is named in Error.out, once. The
// renderer's threads are counted by their names in /proc while the program
// draws its first screen.
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "runkit.h"
#include "testkit.h"

using namespace testkit;
namespace fs = std::filesystem;

namespace {

// The threads of the process whose names begin "llvmpipe-".
int rasteriser_threads(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* d = opendir(tasks.c_str());
    if (!d) return 0;
    int n = 0;
    while (const dirent* e = readdir(d)) {
        if (e->d_name[0] == '.') continue;
        std::ifstream comm(tasks + "/" + e->d_name + "/comm");
        std::string name;
        std::getline(comm, name);
        if (name.rfind("llvmpipe-", 0) == 0) ++n;
    }
    closedir(d);
    return n;
}

}  // namespace

TEST(RendererThreads, TheSoftwareRendererRasterisesOnTheDrawingThreadWhateverLpNumThreadsSays)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    // the first start's screen drawn a few frames, then closed; each run in
    // a folder of its own
    struct run_case {
        const char* name;
        const char* lp;      // LP_NUM_THREADS ("": unset)
        const char* logged;  // the line in Error.out, or null for none
    } cases[] = {{"renderer threads unset", "", nullptr},
                 {"renderer threads 0", "0", nullptr},
                 {"renderer threads 2", "2", "LP_NUM_THREADS=2 not used"},
                 {"renderer threads 4", "4", "LP_NUM_THREADS=4 not used"}};
    std::vector<pid_t> pids;
    std::vector<std::string> dirs;
    for (const run_case& c : cases) {
        const std::string dir = here(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir + "/prefs");
        write_res_file(dir + "/prefs/Quenmark 6 Language & Res.prf");
        std::ofstream(dir + "/script.txt") << "10 shot " << dir << "/drawn.bmp\n40 quit\n";
        pids.push_back(start(program("Avimber"), dir,
                             {{"QUENMARK_SCRIPT", dir + "/script.txt"}, {"QUENMARK_FIXED_STEP", "0.05"},
                              {"QUENMARK_PREFS", dir + "/prefs"}, {"LP_NUM_THREADS", c.lp}}));
        dirs.push_back(dir);
    }
    std::map<pid_t, int> most;
    const std::vector<run_result> r =
        wait_for(pids, dirs, 300, [&](pid_t pid) { most[pid] = std::max(most[pid], rasteriser_threads(pid)); });
    for (size_t k = 0; k < pids.size(); ++k) {
        SCOPED_TRACE(cases[k].name);
        ASSERT_TRUE(r[k].exited && r[k].status == 0) << r[k].err << r[k].waited_on;
        ASSERT_TRUE(fs::exists(dirs[k] + "/drawn.bmp")) << "the screen was not drawn";
        const std::string log = get_file(dirs[k] + "/Error.out");
        const size_t at = log.find("LP_NUM_THREADS=");
        if (cases[k].logged) {
            EXPECT_NE(log.find(cases[k].logged), std::string::npos) << log.substr(0, 2000);
            EXPECT_EQ(log.find("LP_NUM_THREADS=", at + 1), std::string::npos) << "named more than once";
        } else {
            EXPECT_EQ(at, std::string::npos) << log.substr(at == std::string::npos ? 0 : at, 200);
        }
    }
    // only where the renderer is the software one (its name in the GL report)
    if (get_file(dirs[0] + "/Error.out").find("llvmpipe") == std::string::npos) return;
    for (size_t k = 0; k < pids.size(); ++k)
        EXPECT_EQ(most[pids[k]], 0) << cases[k].name << ": the renderer rasterised on threads of its own";
}
