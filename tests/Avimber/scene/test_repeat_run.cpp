// Two runs of the simulator at a fixed step draw the same pictures byte for
// byte: the trainer start at local noon at KSBD, each run from a preference
// folder of its own written in this process one after the other (as a
// measurement writes one for each program it compares), the forward view
// with its panel at frame 10, then the chase-view key and the chase view
// at frame 40. The two folders' general files are the same too: the
// defaults' random weather does not follow what this process drew before.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "runkit.h"
#include "trainer_start.h"

namespace fs = std::filesystem;
using namespace testkit;

namespace {

// The folder of run `name`, its preference folder written and its script
// ready; "" when the preferences could not be written.
std::string prepare(const std::string& name)
{
    const std::string dir = here(name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const float noon = std::fmod(12.0f + 117.3f / 15.0f, 24.0f) * 3600.0f;  // local noon at KSBD
    if (trainer_start::write(dir + "/prefs", noon).empty()) return "";
    const std::string script = "10 shot " + dir + "/forward.bmp\n12 char :\n40 shot " + dir + "/chase.bmp\n42 quit\n";
    write_file(dir + "/script.txt", std::vector<unsigned char>(script.begin(), script.end()));
    return dir;
}

env_list run_env(const std::string& dir)
{
    return {{"QUENMARK_SCRIPT", dir + "/script.txt"}, {"QUENMARK_FIXED_STEP", "0.05"}, {"QUENMARK_PREFS", dir + "/prefs"},
            {"QUENMARK_AUTO_OK", "1"}, {"ALSOFT_DRIVERS", "null"}};
}

}  // namespace

TEST(RepeatRun, TwoRunsAtAFixedStepDrawTheSamePictures)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const std::string a = prepare("repeat run a"), b = prepare("repeat run b");
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    const std::string general = std::string("/prefs/") + trainer_start::k_general;
    EXPECT_TRUE(read_file(a + general) == read_file(b + general)) << "the two general files differ";

    // both at once: the machine's load differs between them
    const std::vector<run_result> r =
        wait_for({start(program("Avimber"), a, run_env(a)), start(program("Avimber"), b, run_env(b))}, {a, b}, 300);
    for (const run_result& x : r) {
        ASSERT_FALSE(x.killed) << x.err << x.waited_on;
        EXPECT_EQ(x.status, 0) << x.err;
        EXPECT_EQ(x.err.find("QUENMARK_SCRIPT"), std::string::npos) << x.err;
    }

    // the key took effect: the chase view is not the forward view
    shot_image forward, chase;
    ASSERT_TRUE(read_shot(a + "/forward.bmp", &forward));
    ASSERT_TRUE(read_shot(a + "/chase.bmp", &chase));
    EXPECT_GT(shot_changes(forward, chase, 0, 0, forward.w - 1, forward.h - 1), 50000);

    for (const char* shot : {"/forward.bmp", "/chase.bmp"}) {
        shot_image pa, pb;
        ASSERT_TRUE(read_shot(a + shot, &pa)) << shot;
        ASSERT_TRUE(read_shot(b + shot, &pb)) << shot;
        ASSERT_EQ(pa.w, pb.w);
        ASSERT_EQ(pa.h, pb.h);
        long differing = 0;
        for (int y = 0; y < pa.h; ++y)
            for (int x = 0; x < pa.w; ++x)
                if (pa.at(x, y) != pb.at(x, y)) ++differing;
        EXPECT_EQ(differing, 0L) << shot << ": pixels that differ between the two runs";
        EXPECT_TRUE(pa.bytes == pb.bytes) << shot;
    }
}
