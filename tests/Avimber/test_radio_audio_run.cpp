// The simulator flying the trainer start: a scripted click on the audio
// panel's NAV1 button lights it in the next screenshot.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runkit.h"
#include "trainer_start.h"

namespace fs = std::filesystem;
using namespace testkit;

TEST(RadioAudioRun, Nav1ButtonLightsAfterItsClick)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const std::string dir = here("radio audio run");
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string prefs = trainer_start::write(dir + "/prefs", 20.0f * 3600.0f);
    ASSERT_FALSE(prefs.empty());
    const std::string script =
        "27 shot " + dir + "/z.bmp\n30 shot " + dir + "/a.bmp\n31 click 750 370\n33 shot " + dir + "/b.bmp\n34 quit\n";
    write_file(dir + "/script.txt", std::vector<unsigned char>(script.begin(), script.end()));
    const run_result r = run(program("Avimber"), dir,
                             {{"QUENMARK_SCRIPT", dir + "/script.txt"}, {"QUENMARK_FIXED_STEP", "0.02"},
                              {"QUENMARK_PREFS", prefs}},
                             300);
    ASSERT_FALSE(r.killed) << r.err;
    EXPECT_EQ(r.status, 0) << r.err;
    shot_image z, a, b;
    ASSERT_TRUE(read_shot(dir + "/z.bmp", &z));
    ASSERT_TRUE(read_shot(dir + "/a.bmp", &a));
    ASSERT_TRUE(read_shot(dir + "/b.bmp", &b));
    // the button (half-size 8 around the click) lights; untouched, it stays
    EXPECT_EQ(shot_changes(z, a, 742, 362, 758, 378), 0);
    EXPECT_GT(shot_changes(a, b, 742, 362, 758, 378), 5);
}
