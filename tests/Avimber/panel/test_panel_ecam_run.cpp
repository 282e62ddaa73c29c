// The simulator flying the trainer start: a scripted click on the right
// button of the trainer's stopwatch starts it, and its digits change in the
// screenshots that follow; the airliner's system screen turns to the FUEL
// page after a click on its FUEL selector.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runkit.h"
#include "trainer_start.h"

namespace fs = std::filesystem;
using namespace testkit;

namespace {

// Runs the simulator on `script` (frames at a fixed 0.02 s) from the start
// written into dir; false when it did not end by itself.
bool fly(const std::string& dir, const std::string& script, const char* acf_path, const char* acf_name)
{
    const std::string prefs = trainer_start::write(dir + "/prefs", 20.0f * 3600.0f, acf_path, acf_name);
    if (prefs.empty()) return false;
    const run_result r = run_sim_script(dir, script, prefs, {{"QUENMARK_AUTO_OK", "1"}});
    EXPECT_FALSE(r.killed) << r.err;
    EXPECT_EQ(r.status, 0) << r.err;
    return !r.killed && r.status == 0;
}

}  // namespace

TEST(PanelEcamRun, TrainerStopwatchRunsAfterItsRightButton)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const std::string dir = here("stopwatch run");
    fs::remove_all(dir);
    fs::create_directories(dir);
    // the stopwatch (type 345 at (970, 270)): its right button 15 right and
    // 25 below the centre, its digits from 15 left and 4 above it; shots
    // 2 s apart before the click and 2 s apart after it
    const std::string script = "30 shot " + dir + "/a.bmp\n130 shot " + dir + "/b.bmp\n131 click 985 245\n133 shot " +
                               dir + "/c.bmp\n233 shot " + dir + "/d.bmp\n235 quit\n";
    ASSERT_TRUE(fly(dir, script, trainer_start::k_acf_path, trainer_start::k_acf_name));
    shot_image a, b, c, d;
    ASSERT_TRUE(read_shot(dir + "/a.bmp", &a));
    ASSERT_TRUE(read_shot(dir + "/b.bmp", &b));
    ASSERT_TRUE(read_shot(dir + "/c.bmp", &c));
    ASSERT_TRUE(read_shot(dir + "/d.bmp", &d));
    EXPECT_EQ(shot_changes(a, b, 950, 270, 1000, 290), 0) << "stopped: 00:00 stays";
    EXPECT_GT(shot_changes(c, d, 950, 270, 1000, 290), 5) << "running: the seconds count";
}

TEST(PanelEcamRun, AirlinerFuelSelectorShowsTheFuelPage)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const std::string dir = here("ecam run");
    fs::remove_all(dir);
    fs::create_directories(dir);
    // the screen (type 198 at (786, 256)) and its FUEL selector (207 at
    // (384, 364))
    const std::string script = "30 shot " + dir + "/a.bmp\n31 click 384 364\n34 shot " + dir + "/b.bmp\n36 quit\n";
    ASSERT_TRUE(fly(dir, script, QUENMARK_PROGRAM_FOLDER "Aircraft/Heavy Metal/Quenmark Airliner/Airliner.acf",
                    "Airliner.acf"));
    shot_image a, b;
    ASSERT_TRUE(read_shot(dir + "/a.bmp", &a));
    ASSERT_TRUE(read_shot(dir + "/b.bmp", &b));
    // the page's rows of text fill the screen's upper left
    EXPECT_GT(shot_changes(a, b, 716, 240, 800, 310), 100);
}
