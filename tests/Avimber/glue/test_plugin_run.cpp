// The simulator started as a user starts it, from a program folder holding
// the stand-in plugin manager as "Resources/plugins/ZQLM.so": the manager's
// log shows the data references registered, then its start with the
// program folder and a version 1 table, the drawing phases of every frame
// and, at quit, the shut-down first. A manager answering 0 to the panel's
// phase takes the panel off the screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runkit.h"
#include "trainer_start.h"

namespace fs = std::filesystem;
using namespace testkit;

namespace {

// A program folder of its own: the simulator copied (the program folder is
// where the executable really lies), the data folders linked, and the
// stand-in manager copied below Resources.
std::string make_program_folder(const std::string& dir)
{
    const std::string build = QUENMARK_PROGRAM_FOLDER;
    const fs::path prog = fs::path(dir) / "prog";
    fs::create_directories(prog / "Resources" / "plugins");
    fs::copy_file(build + "Avimber", prog / "Avimber");
    for (const auto& e : fs::directory_iterator(build)) {
        const std::string name = e.path().filename().string();
        if (!e.is_directory() || name == "Resources") continue;
        fs::create_directory_symlink(e.path(), prog / name);
    }
    for (const auto& e : fs::directory_iterator(build + "Resources")) {
        if (e.path().filename() == "plugins") continue;
        fs::create_directory_symlink(e.path(), prog / "Resources" / e.path().filename());
    }
    fs::copy_file(std::string(QUENMARK_PROGRAM_FOLDER) + "../tests/fakes/fake_zqlm.so",
                  prog / "Resources" / "plugins" / "ZQLM.so");
    return prog.string() + "/";
}

struct plugin_run {
    run_result r;
    std::vector<std::string> log;
    shot_image shot;
    bool shot_ok = false;
};

plugin_run run_with_manager(const std::string& name, bool panel_off)
{
    plugin_run out;
    const std::string dir = here(name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string prog = make_program_folder(dir);
    const std::string prefs = trainer_start::write(dir + "/prefs", 20.0f * 3600.0f);
    const std::string script = "25 shot " + dir + "/a.bmp\n30 quit\n";
    write_file(dir + "/script.txt", std::vector<unsigned char>(script.begin(), script.end()));
    out.r = run(prog + "Avimber", dir,
                {{"QUENMARK_SCRIPT", dir + "/script.txt"}, {"QUENMARK_FIXED_STEP", "0.05"},
                 {"QUENMARK_PREFS", prefs}, {"QUENMARK_AUTO_OK", "1"}, {"ZQLM_FAKE_LOG", dir + "/zqlm.log"},
                 {"ZQLM_FAKE_DRAW12", panel_off ? "0" : ""}},
                300);
    std::istringstream in(get_file(dir + "/zqlm.log"));
    for (std::string line; std::getline(in, line);) out.log.push_back(line);
    out.shot_ok = read_shot(dir + "/a.bmp", &out.shot);
    out.log.insert(out.log.begin(), prog);  // the program folder first, for the checks
    return out;
}

}  // namespace

TEST(PluginRun, TheManagerSeesTheRegistrationsItsStartEveryFramesPhasesAndTheShutDown)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const plugin_run a = run_with_manager("plugin run", false);
    ASSERT_FALSE(a.r.killed) << a.r.err;
    EXPECT_EQ(a.r.status, 0) << a.r.err;
    const std::string prog = a.log[0];
    const std::vector<std::string> log(a.log.begin() + 1, a.log.end());
    ASSERT_GT(log.size(), 372u);

    std::ifstream in(QUENMARK_TEST_SOURCE "fixtures/plugin_data_refs.txt");
    std::vector<std::string> want;
    for (std::string line; std::getline(in, line);) want.push_back(line);
    ASSERT_EQ(want.size(), 371u);
    for (size_t i = 0; i < want.size(); ++i) ASSERT_EQ(log[i], "reg " + want[i]) << i;
    EXPECT_EQ(log[371], "init " + prog + " 1 264");
    EXPECT_EQ(log.back(), "shutdown");

    // phases 10 to 15 in every frame, in order
    int frames = 0;
    size_t next = 0;
    for (size_t i = 372; i < log.size(); ++i) {
        const std::string& l = log[i];
        if (l.rfind("draw 1", 0) != 0 || l.size() != 7) continue;
        const int phase = std::atoi(l.c_str() + 5);
        if (phase < 10) continue;
        EXPECT_EQ(size_t(phase - 10), next) << "line " << i;
        next = (next + 1) % 6;
        if (phase == 15) ++frames;
    }
    EXPECT_GE(frames, 29);
    ASSERT_TRUE(a.shot_ok);

    // a manager that answers 0 to phase 12: no panel
    const plugin_run b = run_with_manager("plugin run no panel", true);
    ASSERT_FALSE(b.r.killed) << b.r.err;
    ASSERT_TRUE(b.shot_ok);
    ASSERT_EQ(a.shot.w, b.shot.w);
    ASSERT_EQ(a.shot.h, b.shot.h);
    // the attitude indicator's sky (blue) in its ball, from the top left:
    // drawn with the panel, gone without it; the view above is the same
    const auto blue = [](const shot_image& s, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const std::vector<int> p = s.at_top(x, y);
                if (p[2] > p[0] + 40 && p[2] > 100) ++n;
            }
        return n;
    };
    EXPECT_GT(blue(a.shot, 250, 440, 330, 480), 1000);
    EXPECT_EQ(blue(b.shot, 250, 440, 330, 480), 0);
    EXPECT_NEAR(blue(a.shot, 300, 30, 700, 90), blue(b.shot, 300, 30, 700, 90), 200);
}
