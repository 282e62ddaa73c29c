// The simulator flying the trainer start: a scripted click on the audio
// panel's NAV1 button lights it in the next screenshot. The airliner's
// transponder keypad typed 7, 7, 0, 0 shows the digits of a run started
// with the code 7700.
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
    const run_result r = run_sim_script(dir, script, prefs);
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

namespace {

const char* const k_airliner = QUENMARK_PROGRAM_FOLDER "Aircraft/Heavy Metal/Quenmark Airliner/Airliner.acf";

// One airliner run from the trainer's start with the code squawk and the
// script's clicks; its screenshot at frame 40.
bool airliner_shot(const std::string& dir, int32_t squawk, const std::string& clicks, shot_image* im)
{
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string prefs =
        trainer_start::write(dir + "/prefs", 20.0f * 3600.0f, k_airliner, "Airliner.acf", 0, squawk);
    if (prefs.empty()) return false;
    const std::string script = clicks + "40 shot " + dir + "/a.bmp\n41 quit\n";
    const run_result r = run_sim_script(dir, script, prefs);
    EXPECT_FALSE(r.killed) << r.err;
    EXPECT_EQ(r.status, 0) << r.err;
    return read_shot(dir + "/a.bmp", im);
}

}  // namespace

TEST(RadioAudioRun, AirlinerKeypadTypesTheCode)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const std::string dir = here("radio xpndr run");
    shot_image typed, started, plain;
    ASSERT_TRUE(airliner_shot(dir + "/typed", 1200, "30 click 581 10\n31 click 581 10\n32 click 595 10\n33 click 595 10\n",
                              &typed));
    ASSERT_TRUE(airliner_shot(dir + "/started", 7700, "", &started));
    ASSERT_TRUE(airliner_shot(dir + "/plain", 1200, "", &plain));
    // the digits right of the keypad (keys 7 and 0 at -30 and -16, the
    // digits from 27 to 51 units right of the head's centre)
    const int x1 = 630, y1 = 30, x2 = 690, y2 = 50;
    EXPECT_GT(shot_changes(plain, started, x1, y1, x2, y2), 5) << "1200 and 7700 differ";
    EXPECT_EQ(shot_changes(typed, started, x1, y1, x2, y2), 0);
}
