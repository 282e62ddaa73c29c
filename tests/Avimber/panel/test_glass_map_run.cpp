// The simulator run under the test display with the data kit's aircraft at
// KSBD: the airliner's moving map (type 187 at (411, 155), its overlay
// selector at (413, 385)) shows the region's symbols, and a scripted click on
// the selector's APT button takes the airport symbols off the map while the
// rest stays; the helicopter's weather radar (type 333 at (879, 291)) shows
// the radar picture when the preference file starts it in rain and storm,
// and nothing of it in dry air.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "KQ_FILE.h"
#include "KQ_TYPES_sim.h"
#include "runkit.h"
#include "trainer_start.h"

namespace fs = std::filesystem;
using namespace testkit;

namespace {

const char* const k_airliner = QUENMARK_PROGRAM_FOLDER "Aircraft/Heavy Metal/Quenmark Airliner/Airliner.acf";
const char* const k_helicopter = QUENMARK_PROGRAM_FOLDER "Aircraft/Helicopters/Quenmark Helicopter/Helicopter.acf";

// Runs the simulator from the trainer's start with aircraft acf, rain and
// storm amounts wet, and the script; false when the start could not be
// written.
bool fly(const std::string& dir, const char* acf, const char* name, float wet, const std::string& script)
{
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string prefs = trainer_start::write(dir + "/prefs", 20.0f * 3600.0f, acf, name);
    if (prefs.empty()) return false;
    {
        // the weather of the preference file
        trainer_start::keep<atmospherestruct> k_atm(atm);
        trainer_start::keep<settingstruct> k_set(set);
        trainer_start::keep<miscstruct> k_msc(msc);
        trainer_start::keep<navstruct> k_nav(nav);
        char general[MNW_PATH_LEN];
        std::snprintf(general, sizeof general, "%s/%s", prefs.c_str(), trainer_start::k_general);
        if (handle_prefs(0, FILE_OPR_READ, general) != 1) return false;
        atm.rain = atm.tstm = wet;
        std::snprintf(general, sizeof general, "%s/%s", prefs.c_str(), trainer_start::k_general);
        if (handle_prefs(0, FILE_OPR_WRITE, general) != 1) return false;
    }
    const run_result r = run_sim_script(dir, script, prefs);
    EXPECT_FALSE(r.killed) << r.err;
    EXPECT_EQ(r.status, 0) << r.err;
    return true;
}

// Pixels of the box within 40 of one of the radar's level colours 1 to 4.
int radar_pixels(const shot_image& im, int x1, int y1, int x2, int y2)
{
    static const int k_level[4][3] = {{0, 229, 0}, {0, 127, 0}, {255, 255, 0}, {255, 0, 0}};
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) {
            const std::vector<int> p = im.at(x, y);
            for (const auto& c : k_level)
                if (std::abs(p[0] - c[0]) + std::abs(p[1] - c[1]) + std::abs(p[2] - c[2]) < 40) {
                    ++n;
                    break;
                }
        }
    return n;
}

}  // namespace

TEST(GlassMapRun, AirlinerMapLosesItsAirportsWithTheAptButton)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const std::string dir = here("glass map run");
    ASSERT_TRUE(fly(dir, k_airliner, "Airliner.acf", 0.0f,
                    "30 shot " + dir + "/a.bmp\n32 shot " + dir + "/b.bmp\n33 click 402 383\n36 shot " + dir +
                        "/c.bmp\n37 quit\n"));
    shot_image a, b, c;
    ASSERT_TRUE(read_shot(dir + "/a.bmp", &a));
    ASSERT_TRUE(read_shot(dir + "/b.bmp", &b));
    ASSERT_TRUE(read_shot(dir + "/c.bmp", &c));
    // the map's rectangle: (411, 155) + (-95 .. 95, -135 .. 95)
    const int x1 = 316, y1 = 20, x2 = 506, y2 = 250;
    // the map is drawn (its lubber line up from the centre at (411, 54.5))
    const std::vector<int> lubber = b.at(411, 150);
    EXPECT_GT(lubber[0] + lubber[1] + lubber[2], 600) << "white lubber line";
    // KSBD's symbol lies under the own symbol at the centre, the others
    // around it: the click takes some symbols off, the centre included
    const int steady = shot_changes(a, b, x1, y1, x2, y2);
    const int gone = shot_changes(b, c, x1, y1, x2, y2);
    EXPECT_GT(gone, steady + 20);
    EXPECT_GT(shot_changes(b, c, 396, 40, 426, 70), 5) << "KSBD at the map's centre";
    // the lit APT button goes dark
    EXPECT_GT(shot_changes(b, c, 397, 378, 407, 388), 5);
}

TEST(GlassMapRun, HelicopterRadarShowsTheRain)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const std::string dir = here("glass radar run");
    ASSERT_TRUE(fly(dir + "/wet", k_helicopter, "Helicopter.acf", 1.0f, "40 shot " + dir + "/wet/a.bmp\n41 quit\n"));
    ASSERT_TRUE(fly(dir + "/dry", k_helicopter, "Helicopter.acf", 0.0f, "40 shot " + dir + "/dry/a.bmp\n41 quit\n"));
    shot_image wet, dry;
    ASSERT_TRUE(read_shot(dir + "/wet/a.bmp", &wet));
    ASSERT_TRUE(read_shot(dir + "/dry/a.bmp", &dry));
    // the radar's rectangle: (879, 291) + (-43 .. 43, -45 .. 44)
    const int x1 = 836, y1 = 246, x2 = 922, y2 = 335;
    EXPECT_GT(radar_pixels(wet, x1, y1, x2, y2), radar_pixels(dry, x1, y1, x2, y2) + 50);
}
