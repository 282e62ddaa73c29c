// The simulator itself flying the trainer start at local noon: the data kit's
// key of the chase-view command (Shift and the semicolon key, ':') pressed
// from the script at frame 20 turns the forward view into the chase view:
// the picture at frame 40 shows the trainer from behind in the middle, its
// fin standing in the sky and its fuselage over the runway, where the same
// rows left and right of it show sky and pavement.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "runkit.h"
#include "trainer_start.h"

namespace fs = std::filesystem;
using namespace testkit;

namespace {

constexpr int k_w = 1024, k_h = 768;

int colour_distance(const std::vector<int>& a, const std::vector<int>& b)
{
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// Rows (from the top) in which something other than the background of the
// row stands at the picture's middle column: a pixel within 8 of the centre
// that differs by more than 60 from both pixels 80 to each side.
int rows_with_object_in_middle(const shot_image& im, int top, int bottom)
{
    int rows = 0;
    for (int y = top; y <= bottom; y += 4) {
        const std::vector<int> left = im.at_top(k_w / 2 - 80, y), right = im.at_top(k_w / 2 + 80, y);
        bool found = false;
        for (int x = k_w / 2 - 8; x <= k_w / 2 + 8 && !found; ++x) {
            const std::vector<int> p = im.at_top(x, y);
            found = colour_distance(p, left) > 60 && colour_distance(p, right) > 60;
        }
        rows += found ? 1 : 0;
    }
    return rows;
}

// A sky pixel: blue above red by a margin.
bool sky(const std::vector<int>& p) { return p[2] > p[0] + 30; }

}  // namespace

TEST(KeysRun, TheChaseViewKeyShowsTheTrainerInTheMiddle)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const std::string dir = here("keys run chase");
    fs::remove_all(dir);
    fs::create_directories(dir);
    const float noon = std::fmod(12.0f + 117.3f / 15.0f, 24.0f) * 3600.0f;  // local noon at KSBD
    const std::string prefs = trainer_start::write(dir + "/prefs", noon);
    ASSERT_FALSE(prefs.empty());
    const std::string script = "15 shot " + dir + "/forward.bmp\n19 keydown SHIFT\n20 key OEM_1\n21 keyup SHIFT\n40 shot " +
                               dir + "/chase.bmp\n42 quit\n";
    write_file(dir + "/script.txt", std::vector<unsigned char>(script.begin(), script.end()));
    const run_result r = run(program("Avimber"), dir,
                             {{"QUENMARK_SCRIPT", dir + "/script.txt"}, {"QUENMARK_FIXED_STEP", "0.05"},
                              {"QUENMARK_PREFS", prefs}, {"QUENMARK_AUTO_OK", "1"}, {"ALSOFT_DRIVERS", "null"}},
                             300);
    ASSERT_FALSE(r.killed) << r.err;
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("QUENMARK_SCRIPT"), std::string::npos) << r.err;

    shot_image forward, chase;
    ASSERT_TRUE(read_shot(dir + "/forward.bmp", &forward));
    ASSERT_TRUE(read_shot(dir + "/chase.bmp", &chase));
    ASSERT_GE(chase.w, k_w);
    ASSERT_GE(chase.h, k_h);

    // sky across the top of the chase picture, pavement grey low down
    for (int x : {150, 400, 624, 870}) {
        EXPECT_TRUE(sky(chase.at_top(x, 120))) << x;
        const std::vector<int> ground = chase.at_top(x, 700);
        EXPECT_LT(std::abs(ground[0] - ground[2]), 20) << x;
    }
    // the fin in the sky, the fuselage and gear over the runway: the middle
    // column differs from its row's background through most of both bands
    // (the fin's tip stands near row 256, three quarters down the first)
    EXPECT_GE(rows_with_object_in_middle(chase, 240, 320), 15) << "fin";
    EXPECT_GE(rows_with_object_in_middle(chase, 372, 420), 10) << "fuselage";
    // and the key changed the picture: before it, the forward view
    long differing = 0;
    for (int y = 0; y < k_h; y += 4)
        for (int x = 0; x < k_w; x += 4)
            if (colour_distance(forward.at_top(x, y), chase.at_top(x, y)) > 30) ++differing;
    EXPECT_GT(differing, (k_w / 4) * (k_h / 4) / 3);
    EXPECT_LT(rows_with_object_in_middle(forward, 240, 320), 18) << "no fin in the forward view";
}
