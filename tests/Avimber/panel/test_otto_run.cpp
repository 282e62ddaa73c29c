// The simulator flying the airliner from the trainer start: a scripted click
// on the autopilot's HDG button (the panel slot at (529, 380)) engages
// heading hold through the key handler and lights the button in the frame
// of the click; a second click turns it off and the button goes dark again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runkit.h"
#include "scriptkit.h"
#include "trainer_start.h"

namespace fs = std::filesystem;
using namespace testkit;

TEST(OttoRun, HeadingButtonClickLightsAndSecondClickDarkens)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const std::string dir = here("otto run");
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string prefs = trainer_start::write(
        dir + "/prefs", 20.0f * 3600.0f,
        QUENMARK_PROGRAM_FOLDER "Aircraft/Heavy Metal/Quenmark Airliner/Airliner.acf", "Airliner.acf");
    ASSERT_FALSE(prefs.empty());
    const std::string script = "30 shot " + dir + "/a.bmp\n31 click 529 380\n31 shot " + dir + "/b.bmp\n33 shot " +
                               dir + "/c.bmp\n34 click 529 380\n36 shot " + dir + "/d.bmp\n37 quit\n";
    std::vector<shot_image> s;
    ASSERT_TRUE(run_sim_shots(dir, script, prefs, 4, &s));
    const shot_image &a = s[0], &b = s[1], &c = s[2], &d = s[3];
    // the button (a 30 x 30 lit square about the slot) lights in the click's frame and stays lit
    EXPECT_GT(shot_changes(a, b, 512, 363, 546, 397), 100);
    EXPECT_LT(shot_changes(b, c, 512, 363, 546, 397), 20);
    // off again: dark as before the first click
    EXPECT_GT(shot_changes(c, d, 512, 363, 546, 397), 100);
    EXPECT_LT(shot_changes(a, d, 512, 363, 546, 397), 20);
    // the neighbouring buttons (GPS at 589, nav at 559) stay dark
    EXPECT_LT(shot_changes(a, c, 574, 363, 604, 397), 20);
}
