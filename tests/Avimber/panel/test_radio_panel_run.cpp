// The simulator flying the trainer start: scripted clicks on the nav/com 1
// head's nested knob (inner knob, then outer ring) change its digits from
// one screenshot to the next, and a click on the VOR 1 course knob turns
// its card. Started from either end of the runway, the directional gyro
// shows the heading. The helicopter's flip-flop heads keep their digits in
// their own faces' windows and leave its weather radar's glass clear, and
// its autopilot buttons stand apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "KQ_FILE_acf.h"
#include "KQ_TYPES_acft.h"
#include "runkit.h"
#include "scriptkit.h"
#include "stock_panel.h"
#include "trainer_start.h"

namespace fs = std::filesystem;
using namespace testkit;

TEST(RadioPanelRun, KnobClicksRetuneAndTurnTheCourseCard)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const std::string dir = here("radio panel run");
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string prefs = trainer_start::write(dir + "/prefs", 20.0f * 3600.0f);
    ASSERT_FALSE(prefs.empty());
    const std::string script = "30 shot " + dir + "/a.bmp\n31 click 794 307\n34 shot " + dir +
                               "/b.bmp\n35 click 801 314\n38 shot " + dir + "/c.bmp\n39 click 542 218\n42 shot " +
                               dir + "/d.bmp\n44 quit\n";
    std::vector<shot_image> s;
    ASSERT_TRUE(run_sim_shots(dir, script, prefs, 4, &s));
    const shot_image &a = s[0], &b = s[1], &c = s[2], &d = s[3];
    // the nav digits of the head (above and left of its knob) change with each click
    EXPECT_GT(shot_changes(a, b, 740, 310, 830, 340), 5);
    EXPECT_GT(shot_changes(b, c, 740, 310, 830, 340), 5);
    // the VOR 1 card turns by a degree
    EXPECT_GT(shot_changes(c, d, 490, 215, 600, 330), 5);
}

namespace {

const char* const k_heli_acf = QUENMARK_PROGRAM_FOLDER "Aircraft/Helicopters/Quenmark Helicopter/Helicopter.acf";

// One run of the simulator flying the helicopter at noon serves the two
// helicopter checks: the nav 1 flip-flop head sits at (780, 221): its inner
// knob (15, -22) first tunes the standby 5 hundredths up (frame 26), a
// picture at frame 30, then the button 9 right and 42 up of the knob swaps
// (frame 31), with pictures of the click's frame and the next.
class HelicopterRun : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!have_display()) return;
        dir_ = here("radio panel run heli");
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        const std::string prefs = trainer_start::write(dir_ + "/prefs", 20.0f * 3600.0f, k_heli_acf, "Helicopter.acf");
        if (prefs.empty()) return;
        const std::string script = "26 click 798 202\n30 shot " + dir_ + "/a.bmp\n31 click 804 241\n31 shot " + dir_ +
                                   "/b.bmp\n32 shot " + dir_ + "/c.bmp\n34 quit\n";
        run_ = run_sim_script(dir_, script, prefs);
        ran_ = true;
    }
    void SetUp() override
    {
        if (!have_display()) GTEST_SKIP() << "no display";
        ASSERT_TRUE(ran_) << "the helicopter start could not be written";
        ASSERT_FALSE(run_.killed) << run_.err;
        EXPECT_EQ(run_.status, 0) << run_.err;
    }
    static inline std::string dir_;
    static inline run_result run_;
    static inline bool ran_ = false;
};

}  // namespace

TEST_F(HelicopterRun, FlipFlopSwapShowsNextFrame)
{
    const std::string& dir = dir_;
    shot_image a, b, c;
    ASSERT_TRUE(read_shot(dir + "/a.bmp", &a));
    ASSERT_TRUE(read_shot(dir + "/b.bmp", &b));
    ASSERT_TRUE(read_shot(dir + "/c.bmp", &c));
    // the head's digits (active and standby, above the knob): the click frame
    // still shows the old pair, the next frame the swapped one
    EXPECT_EQ(shot_changes(a, b, 740, 225, 820, 260), 0);
    EXPECT_GT(shot_changes(b, c, 740, 225, 820, 260), 5);
}

// The trainer started on each end of KSBD's first runway, facing opposite
// ways: the directional gyro's card (lower left of the six-pack, centred near
// (290, 122)) shows a different heading, while the airspeed indicator (upper
// left, the aircraft at rest on the runway either way) stays the same. Night
// time: the panel is lit by its own lights, not by the sun, whose side would
// change with the heading.
TEST(RadioPanelRun, DirectionalGyroFollowsTheHeading)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const std::string dir = here("radio panel run dg");
    fs::remove_all(dir);
    shot_image pic[2];
    for (int32_t end = 0; end < 2; ++end) {
        const std::string sub = dir + "/end" + std::to_string(end);
        fs::create_directories(sub);
        const std::string prefs = trainer_start::write(sub + "/prefs", 8.0f * 3600.0f, trainer_start::k_acf_path,
                                                       trainer_start::k_acf_name, end);
        ASSERT_FALSE(prefs.empty());
        const std::string script = "30 shot " + sub + "/a.bmp\n31 quit\n";
        write_file(sub + "/script.txt", std::vector<unsigned char>(script.begin(), script.end()));
        const run_result r = run(program("Avimber"), sub,
                                 {{"QUENMARK_SCRIPT", sub + "/script.txt"}, {"QUENMARK_FIXED_STEP", "0.02"},
                                  {"QUENMARK_PREFS", prefs}},
                                 300);
        ASSERT_FALSE(r.killed) << r.err;
        EXPECT_EQ(r.status, 0) << r.err;
        ASSERT_TRUE(read_shot(sub + "/a.bmp", &pic[end]));
    }
    // half a turn moves every letter, number and tick of the card (the box
    // holds about 14600 pixels)
    EXPECT_GT(shot_changes(pic[0], pic[1], 230, 62, 350, 182), 1000);
    // the airspeed needle may stir by a pixel or so as the engine runs
    EXPECT_LT(shot_changes(pic[0], pic[1], 70, 202, 200, 332), 50);
}

namespace {

double lum(const std::vector<int>& p) { return (p[0] + p[1] + p[2]) / 3.0; }

}  // namespace

// The helicopter's radios are flip-flop heads, one receiver each, in two
// columns either side of its weather radar. Every head shows its active
// digits 23 units above its centre and the standby ones 10 lower, in the
// dark windows of its own face: in the box of those digit cells (5 cells 10
// apart from 31 left of the centre for nav and com, 3 from 15 left for the
// ADFs; 11 high from 2 under each text origin) every pixel is either a lit
// digit segment or the window, none the grey of a face's plate or rim or of
// the panel. And the radar's glass (-43..43, -45..44 about its centre) shows
// whole: the range rings it carries (radii 25, 50 and 75 about the
// own-aircraft point, 0.15 of the glass's height above its bottom) are not
// covered by a neighbour's face; nor are the autopilot buttons beside it,
// nor the starter keys under the engine gauges.
// (the picture of frame 30, the standby digits of nav 1 tuned)
TEST_F(HelicopterRun, HeadsKeepToTheirFacesBesideTheRadar)
{
    shot_image im;
    ASSERT_TRUE(read_shot(dir_ + "/a.bmp", &im));
    ASSERT_EQ(read_acf_struct(1, k_heli_acf), 1);
    const acft_struct& a = pln[1];

    int heads = 0, radar = -1;
    for (int s = 0; s < ACF_INS_DIM; ++s) {
        const int t = a.ins_type[s];
        if (t == 333) radar = s;
        const bool navcom = t == 216 || t == 218 || t == 220 || t == 222, adf = t == 228 || t == 230;
        if (!navcom && !adf) continue;
        ASSERT_EQ(a.ins_size[s], 1.0f);
        ++heads;
        const int x = int(std::lround(a.ins_x[s])), y = int(std::lround(a.ins_y[s]));
        const int x1 = x + (navcom ? -31 : -15), x2 = x1 + (navcom ? 46 : 26);
        int grey = 0, lit = 0;
        for (int j = y + 11; j <= y + 31; ++j)
            for (int i = x1; i < x2; ++i) {
                const double l = lum(im.at(i, j));
                grey += l > 20 && l < 120;
                lit += l >= 120;
            }
        EXPECT_LE(grey, 3) << "type " << t << " at (" << x << ", " << y << "): its digits off its windows";
        EXPECT_GT(lit, 40) << "type " << t << " at (" << x << ", " << y << "): no digits";
    }
    EXPECT_EQ(heads, 6);

    ASSERT_GE(radar, 0) << "the helicopter has no weather radar";
    ASSERT_EQ(a.ins_size[radar], 1.0f);
    const double cx = a.ins_x[radar], cy = a.ins_y[radar] - 45 + 0.15 * 89;
    int seen = 0, shown = 0;
    for (double rr : {25.0, 50.0, 75.0})
        for (double deg = 0; deg < 360; deg += 1) {
            const double q = deg * 3.14159265358979 / 180;
            const double px = cx + rr * std::sin(q), py = cy + rr * std::cos(q);
            if (px < a.ins_x[radar] - 41 || px > a.ins_x[radar] + 41 || py < a.ins_y[radar] - 43 ||
                py > a.ins_y[radar] + 42)
                continue;
            ++seen;
            bool green = false;
            for (int i = -1; i <= 1 && !green; ++i)
                for (int j = -1; j <= 1 && !green; ++j) {
                    const std::vector<int> p = im.at(int(std::floor(px)) + i, int(std::floor(py)) + j);
                    green = p[1] - std::max(p[0], p[2]) >= 12;
                }
            shown += green;
        }
    ASSERT_GT(seen, 100);
    EXPECT_GE(shown, seen * 9 / 10) << "the radar's range rings show at " << shown << " of " << seen << " places";

    // the autopilot's engage buttons beside the radar show their faces'
    // edges whole, none pasted over another
    int buttons = 0;
    for (int s = 0; s < ACF_INS_DIM; ++s) {
        if (a.ins_type[s] < 242 || a.ins_type[s] > 271) continue;
        ++buttons;
        EXPECT_GE(stock_panel::outline_shown(im, a, s), 0.95)
            << "autopilot button " << a.ins_type[s] << " at (" << a.ins_x[s] << ", " << a.ins_y[s]
            << "): its edge is covered";
    }
    EXPECT_EQ(buttons, 7);

    // the two starter keys stand apart too
    int keys = 0;
    for (int s = 0; s < ACF_INS_DIM; ++s) {
        if (a.ins_type[s] != 34) continue;
        ++keys;
        EXPECT_GE(stock_panel::outline_shown(im, a, s), 0.95)
            << "starter key at (" << a.ins_x[s] << ", " << a.ins_y[s] << "): its edge is covered";
    }
    EXPECT_EQ(keys, 2);
}
