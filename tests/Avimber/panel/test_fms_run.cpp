// The simulator flying a copy of the airliner whose 200 x 200 display slot
// at (786, 256) carries the flight-plan head (type 374) instead: scripted
// clicks type an airport into entry 0, the save key opens the file browser,
// a typed name and Return write the plan file; the clear key changes the
// plan, the load key brings the saved one back (the head shows it again),
// and the plan saved once more is the same file byte for byte.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "KQ_FILE_acf.h"
#include "KQ_TYPES_acft.h"
#include "runkit.h"
#include "trainer_start.h"

namespace fs = std::filesystem;
using namespace testkit;

namespace {

// The head's centre on the panel and a key of it (instrument units of the
// full-size head, slot size 1).
constexpr int k_cx = 786, k_cy = 256;
std::string click_at(int frame, float x, float y)
{
    return std::to_string(frame) + " click " + std::to_string(k_cx + int(x)) + " " + std::to_string(k_cy + int(y)) +
           "\n";
}
// keypad column i, row j: x = 17 i - 55 - 5, y = -26 - 15 j
std::string pad(int frame, int i, int j) { return click_at(frame, 17.0f * i - 60.0f, -26.0f - 15.0f * j); }

// The browser's name field offers "Unitled.FMS": rubbed out, `name` typed, Return.
std::string type_name(int frame, const char* name)
{
    std::string s;
    for (int k = 0; k < 11; ++k) s += std::to_string(frame++) + " key BACK\n";
    for (const char* c = name; *c; ++c) s += std::to_string(frame++) + " char " + std::string(1, *c) + "\n";
    s += std::to_string(frame) + " key RETURN\n";
    return s;
}

std::vector<unsigned char> plan_file(const std::string& folder, const char* stem)
{
    for (const auto& e : fs::directory_iterator(folder)) {
        std::string n = e.path().filename().string();
        for (char& c : n) c = char(std::toupper(static_cast<unsigned char>(c)));
        if (n == std::string(stem) + ".FMS") return read_file(e.path().string());
    }
    return {};
}

}  // namespace

TEST(FmsRun, SaveKeyWritesThePlanAndLoadKeyBringsItBack)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const std::string dir = here("fms run");
    fs::remove_all(dir);
    fs::create_directories(dir);
    // the airliner's folder copied, its display slot turned into the head
    const std::string src = QUENMARK_PROGRAM_FOLDER "Aircraft/Heavy Metal/Quenmark Airliner";
    const std::string acf_dir = dir + "/Quenmark Airliner";
    fs::copy(src, acf_dir, fs::copy_options::recursive);
    char path[500];
    std::snprintf(path, sizeof path, "%s/Airliner.acf", acf_dir.c_str());
    ASSERT_EQ(read_acf_struct(0, path), 1);
    int slot = -1;
    for (int s = 0; s < ACF_INS_DIM; ++s)
        if (pln[0].ins_type[s] == 198 && int(pln[0].ins_x[s]) == k_cx && int(pln[0].ins_y[s]) == k_cy) slot = s;
    ASSERT_GE(slot, 0) << "the airliner's display slot";
    pln[0].ins_type[slot] = 374;
    ASSERT_EQ(write_acf_file(path), 1);

    const std::string plans = QUENMARK_PROGRAM_FOLDER "Output/FMS plans";
    fs::create_directories(plans);
    for (const auto& e : fs::directory_iterator(plans)) fs::remove(e.path());

    const std::string prefs = trainer_start::write(dir + "/prefs", 20.0f * 3600.0f, path, "Airliner.acf");
    ASSERT_FALSE(prefs.empty());
    std::string script;
    script += click_at(30, -56, -6);                                   // kind: airport
    script += pad(32, 3, 2) + pad(34, 6, 3) + pad(36, 4, 0) + pad(38, 6, 0);  // K S B D
    script += pad(50, 1, 4);                                           // save
    script += type_name(60, "h51a.fms");
    script += "85 shot " + dir + "/typed.bmp\n";
    script += click_at(90, -56, 12);                                   // clear the plan
    script += "95 shot " + dir + "/cleared.bmp\n";
    script += pad(100, 0, 4);                                          // load: the one file
    script += "110 key RETURN\n";
    script += "125 shot " + dir + "/loaded.bmp\n";
    script += pad(130, 1, 4);                                          // save again
    script += type_name(140, "h51b.fms");
    script += "170 quit\n";
    const run_result r = run_sim_script(dir, script, prefs);
    ASSERT_FALSE(r.killed) << r.err;
    EXPECT_EQ(r.status, 0) << r.err;

    const auto a = plan_file(plans, "H51A"), b = plan_file(plans, "H51B");
    ASSERT_EQ(a.size(), 5u + 17208u) << "the header and the 100 entries";
    EXPECT_EQ(a, b) << "the loaded plan saved again";
    // entry 0: kind 1 and "KSBD" (after fms_next, fms_disp and the 100 kinds)
    int32_t kind0 = 0;
    std::memcpy(&kind0, &a[5 + 8], 4);
    EXPECT_EQ(kind0, 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&a[5 + 8 + 400]), 4), "KSBD");
    // the head's screen: changed by the clear key, the same again once loaded
    shot_image typed, cleared, loaded;
    ASSERT_TRUE(read_shot(dir + "/typed.bmp", &typed));
    ASSERT_TRUE(read_shot(dir + "/cleared.bmp", &cleared));
    ASSERT_TRUE(read_shot(dir + "/loaded.bmp", &loaded));
    EXPECT_GT(shot_changes(typed, cleared, k_cx - 66, k_cy + 24, k_cx + 66, k_cy + 82), 20);
    EXPECT_LT(shot_changes(typed, loaded, k_cx - 66, k_cy + 24, k_cx + 66, k_cy + 82), 5);
    for (const auto& e : fs::directory_iterator(plans)) fs::remove(e.path());
}
