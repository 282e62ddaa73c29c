// The simulator flying the trainer start: scripted clicks on the landing
// light, the battery switch and the lower-left half of the starter key (one
// magneto position down) change what the panel shows at each of them, from
// one screenshot to the next.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "runkit.h"
#include "trainer_start.h"

namespace fs = std::filesystem;
using namespace testkit;

namespace {

// Pixels within r of (x, y) that differ between the two pictures.
int changed_near(const shot_image& a, const shot_image& b, int x, int y, int r)
{
    return shot_changes(a, b, x - r, y - r, x + r, y + r);
}

}  // namespace

TEST(CockpitRun, ClicksOnTheTrainersSwitchesChangeTheirSprites)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const std::string dir = here("cockpit run");
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string prefs = trainer_start::write(dir + "/prefs", 20.0f * 3600.0f);
    ASSERT_FALSE(prefs.empty());
    const std::string script = "30 shot " + dir + "/a.bmp\n31 click 438 25\n34 shot " + dir +
                               "/b.bmp\n35 click 364 25\n38 shot " + dir + "/c.bmp\n39 click 33 34\n42 shot " + dir +
                               "/d.bmp\n44 quit\n";
    const run_result r = run_sim_script(dir, script, prefs);
    ASSERT_FALSE(r.killed) << r.err;
    EXPECT_EQ(r.status, 0) << r.err;
    shot_image a, b, c, d;
    ASSERT_TRUE(read_shot(dir + "/a.bmp", &a));
    ASSERT_TRUE(read_shot(dir + "/b.bmp", &b));
    ASSERT_TRUE(read_shot(dir + "/c.bmp", &c));
    ASSERT_TRUE(read_shot(dir + "/d.bmp", &d));
    // landing light (438, 25) lit; battery (364, 25) out; starter key (39, 40) turned
    EXPECT_GT(changed_near(a, b, 438, 25, 14), 40);
    EXPECT_EQ(changed_near(a, b, 364, 25, 14), 0);
    EXPECT_GT(changed_near(b, c, 364, 25, 14), 40);
    EXPECT_EQ(changed_near(b, c, 39, 40, 7), 0);
    EXPECT_GT(changed_near(c, d, 39, 40, 7), 4);
    EXPECT_EQ(changed_near(c, d, 438, 25, 14), 0);
}
