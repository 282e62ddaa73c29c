// Camberforge run as a user runs it, from a temporary program folder under
// the test display, driven by a script: the first screen's curves, an edit
// that changes the lift curve, the save-changes question on quit (cancel,
// then save under a typed name), the preference file and the reopened
// airfoil, the folder re-save with a foreign file in it, and a save into a
// folder that was removed.
#include "AFL_MAIN.h"
#include "KQ_FOILS.h"
#include "KQ_GRAPH.h"
#include "KQ_TYPES_acft.h"
#include "Kq_MNW.h"
#include "runkit.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace testkit;
namespace fs = std::filesystem;

namespace {

// A program folder of its own: a copy of the executable, the build's
// Resources linked, and an "Airfoils" folder of the test's.
struct program_folder {
    std::string dir, prog, prefs, airfoils;
};

program_folder make_folder(const std::string& name)
{
    program_folder f;
    f.dir = (fs::current_path() / name).string();
    fs::remove_all(f.dir);
    f.prog = f.dir + "/prog";
    f.prefs = f.dir + "/prefs";
    f.airfoils = f.prog + "/Airfoils";
    fs::create_directories(f.prefs);
    fs::create_directories(f.airfoils);
    const std::string build = QUENMARK_PROGRAM_FOLDER;
    fs::copy_file(build + "Camberforge", f.prog + "/Camberforge");
    fs::create_directory_symlink(build + "Resources", f.prog + "/Resources");
    // English stored: no language picker ('i', version 3, 1024 x 768 x 32, setres 0, language 0)
    std::vector<unsigned char> b(25, 0);
    b[0] = 'i';
    const int32_t version = 3;
    const float w = 1024, h = 768, depth = 32;
    std::memcpy(&b[1], &version, 4);
    std::memcpy(&b[5], &w, 4);
    std::memcpy(&b[9], &h, 4);
    std::memcpy(&b[13], &depth, 4);
    write_file(f.prefs + "/Quenmark 6 Language & Res.prf", b);
    return f;
}

// Runs the copied program in its folder with the script; watch is called
// while it runs.
run_result run(const program_folder& f, const std::string& script, const std::function<void()>& watch = {})
{
    {
        std::ofstream s(f.dir + "/script.txt", std::ios::trunc);
        s << script;
    }
    return testkit::run(f.prog + "/Camberforge", f.prog,
                        {{"QUENMARK_SCRIPT", f.dir + "/script.txt"},
                         {"QUENMARK_PREFS", f.prefs},
                         {"QUENMARK_FIXED_STEP", "0.05"},
                         {"QUENMARK_AUTO_OK", "1"}},
                        120, [&](pid_t) {
                            if (watch) watch();
                        });
}

// Pixels of palette colour col inside the plot area (422, 62 to 973, 686).
int plot_pixels(const shot_image& im, int col)
{
    OGL_init_palette();
    const int want[3] = {int(std::lround(col_rgb[col][0] * 255.0f)), int(std::lround(col_rgb[col][1] * 255.0f)),
                         int(std::lround(col_rgb[col][2] * 255.0f))};
    int n = 0;
    for (int y = 63; y < 686; ++y)
        for (int x = 423; x < 973; ++x) {
            const std::vector<int> p = im.at(x, y);
            if (std::abs(p[0] - want[0]) <= 2 && std::abs(p[1] - want[1]) <= 2 && std::abs(p[2] - want[2]) <= 2) ++n;
        }
    return n;
}

// Pixels that differ between two shots in the rectangle x0..x1, y0..y1.
int differing(const shot_image& a, const shot_image& b, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += a.at(x, y) != b.at(x, y) ? 1 : 0;
    return n;
}

std::string line_of(const std::string& path, int n)
{
    const std::vector<std::string> lines = read_lines(path);
    return n < int(lines.size()) ? lines[size_t(n)] : std::string("<none>");
}

// The editor record stored in the preference file after its header (a
// letter and the version).
afl_set_struct stored_record(const program_folder& f)
{
    afl_set_struct r{};
    const std::vector<unsigned char> b = read_file(f.prefs + "/Quenmark 6 Camberforge.prf");
    if (b.size() == 1021) std::memcpy(&r, &b[5], sizeof r);
    return r;
}

// The save-changes question is 300 x 125 at (362, 322): "save first" at
// (80, 60) of it, "don't save" at (80, 25), cancel at (220, 25).
const char* const k_save_first = "click 442 382";
const char* const k_dont_save = "click 442 347";
const char* const k_cancel = "click 582 347";
// The File menu on the bar and its items (12 high from 750, separators 2).
const char* const k_file_menu = "click 20 760";
const char* const k_item_save = "click 30 706";
const char* const k_item_resave = "click 30 680";
// The upper half of the second digit of Lstall (298, 528): +0.1.
const char* const k_lstall_up = "click 313 534";

std::string typed(int frame, const std::string& text)
{
    std::string s;
    for (char c : text) s += std::to_string(frame++) + " char " + c + "\n";
    return s;
}

std::string keys(int frame, int count, const char* key)
{
    std::string s;
    for (int k = 0; k < count; ++k) s += std::to_string(frame + k) + " key " + key + "\n";
    return s;
}

}  // namespace

TEST(AflRuns, EditCancelSaveUnderATypedNameAndReopen)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const program_folder f = make_folder("afl_edit");
    std::string script = "3 shot " + f.dir + "/s1.bmp\n4 " + k_lstall_up + "\n7 shot " + f.dir + "/s2.bmp\n";
    script += "9 quit\n12 " + std::string(k_cancel) + "\n15 shot " + f.dir + "/s3.bmp\n";
    script += "17 quit\n20 " + std::string(k_save_first) + "\n";
    script += keys(23, 12, "BACK") + typed(36, "mywing.afl") + "48 key RETURN\n";
    run_result r = run(f, script);
    ASSERT_FALSE(r.killed);
    EXPECT_EQ(r.status, 0) << r.err;

    shot_image s1, s2, s3;
    ASSERT_TRUE(read_shot(f.dir + "/s1.bmp", &s1));
    ASSERT_TRUE(read_shot(f.dir + "/s2.bmp", &s2));
    ASSERT_TRUE(read_shot(f.dir + "/s3.bmp", &s3)) << "the cancel button keeps the program running";
    for (int col : {66, 72, 85}) EXPECT_GT(plot_pixels(s1, col), 100) << "curve colour " << col;
    EXPECT_GT(differing(s1, s2, 423, 63, 973, 686), 50) << "the lift curve moved";

    const std::string saved = f.airfoils + "/mywing.afl";
    ASSERT_TRUE(fs::exists(saved));
    EXPECT_EQ(read_lines(saved).size(), 726u);
    EXPECT_EQ(line_of(saved, 1), "650 version");
    std::istringstream params(line_of(saved, 3));
    float v[29] = {};
    for (float& x : v) params >> x;
    EXPECT_NEAR(v[6], 1.7f, 1e-6f) << "Lstall raised by one click of 0.1";

    // the prefs: 1,021 bytes, naming the saved airfoil
    EXPECT_EQ(fs::file_size(f.prefs + "/Quenmark 6 Camberforge.prf"), 1021u);
    const afl_set_struct rec = stored_record(f);
    EXPECT_STREQ(rec.C_file, "mywing.afl");
    EXPECT_EQ(rec.have_name, 1);
    EXPECT_EQ(rec.airfoil_mod, 0);

    // the simulator reads the same tables as the editor's own curves for these parameters
    MACIBM_open_streams();
    reset_to_default();
    afl[0].Lstall = 1.7f;
    generate_cl_cd_cm(0, 0, 0, 0);
    std::snprintf(afl_path, sizeof afl_path, "%s/", f.airfoils.c_str());
    load_foil_for_part("mywing.afl", 1, 0, 0, 0, nullptr);
    float worst = 0;
    for (int n = 0; n < AFL_ALPHA_DIM; ++n) {
        worst = std::fmax(worst, std::fabs(afl[1].cl[0][0][0][n] - afl[0].cl[0][0][0][n]));
        worst = std::fmax(worst, std::fabs(afl[1].cd[0][0][0][n] - afl[0].cd[0][0][0][n]));
        worst = std::fmax(worst, std::fabs(afl[1].cm[0][0][0][n] - afl[0].cm[0][0][0][n]));
    }
    EXPECT_LE(worst, 1e-5f);

    // the next start reopens it: the same lift curve as before the save, its name in the read-out
    r = run(f, "2 move 313 534\n3 shot " + f.dir + "/s4.bmp\n5 quit\n");  // the mouse where s2 had it
    ASSERT_FALSE(r.killed);
    EXPECT_EQ(r.status, 0) << r.err;
    shot_image s4;
    ASSERT_TRUE(read_shot(f.dir + "/s4.bmp", &s4));
    // the file's five decimals may move a drag pixel (scale 50) by one row
    const int moved = differing(s1, s2, 423, 63, 973, 686), reopened = differing(s2, s4, 423, 63, 973, 686);
    EXPECT_LT(reopened * 5, moved) << "the reopened airfoil's curves are the edited ones";
    EXPECT_GT(differing(s1, s4, 50, 86, 240, 98), 0) << "the name above the read-outs";
    EXPECT_STREQ(stored_record(f).C_file, "mywing.afl");
}

TEST(AflRuns, ReSaveTheFolderSkippingAForeignFile)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const program_folder f = make_folder("afl_batch");

    // a version-641 file (one more number after mach_div) made from a 650 one
    MACIBM_open_streams();
    reset_to_default();
    afl[0].Lstall = 1.3f;
    generate_cl_cd_cm(0, 0, 0, 0);
    char p650[500];
    std::snprintf(p650, sizeof p650, "%s/b641.afl", f.airfoils.c_str());
    ASSERT_EQ(write_out_foil(p650, 0, 0, 0, 0), 1);
    std::vector<std::string> lines = read_lines(p650);
    ASSERT_EQ(lines.size(), 726u);
    lines[1] = "641 version";
    {
        std::istringstream in(lines[3]);
        std::string a, b, c, rest;
        in >> a >> b >> c;
        std::getline(in, rest);
        lines[3] = a + " " + b + " " + c + " 0.5" + rest;
    }
    {
        std::ofstream out(p650, std::ios::trunc);
        for (auto& l : lines) out << l << "\n";
    }
    // a version-363 file: a word, then 25 parameters in the old order
    std::ofstream(f.airfoils + "/a363.afl")
        << "I\n363 version\n1234 device type code\nfoil 0.12 4.5 -15 15 0.25 0.102 1.4 1.5 0.1 0.8 1.4 0.2 0.0065 "
           "0.0114 2.3 -10 16 0.05 -0.05 -0.025 -0.075 0 0 2 0\n";
    const std::string foreign = "I\n650 version\n999 not an airfoil\n";
    std::ofstream(f.airfoils + "/c_bad.afl") << foreign;

    // with unsaved changes the re-save asks first; cancel stops it
    std::string script = std::string("3 ") + k_lstall_up + "\n6 " + k_file_menu + "\n9 " + k_item_resave + "\n";
    script += "12 shot " + f.dir + "/asked.bmp\n14 " + k_cancel + "\n";
    script += "17 quit\n20 " + std::string(k_dont_save) + "\n";
    run_result r = run(f, script);
    ASSERT_FALSE(r.killed);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(line_of(f.airfoils + "/a363.afl", 1), "363 version") << "the cancelled re-save wrote nothing";

    // without changes it runs: two re-saved, the foreign one untouched and logged
    script = std::string("3 ") + k_file_menu + "\n6 " + k_item_resave + "\n20 shot " + f.dir + "/after.bmp\n25 quit\n";
    r = run(f, script);
    ASSERT_FALSE(r.killed);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(f.dir + "/after.bmp")) << "the program keeps running after the re-save";
    for (const char* name : {"a363.afl", "b641.afl"}) {
        EXPECT_EQ(line_of(f.airfoils + "/" + name, 1), "650 version") << name;
        EXPECT_EQ(read_lines(f.airfoils + "/" + name).size(), 726u) << name;
    }
    EXPECT_EQ(get_file(f.airfoils + "/c_bad.afl"), foreign);
    EXPECT_NE(get_file(f.prog + "/Error.out").find("c_bad.afl"), std::string::npos);
    const afl_set_struct rec = stored_record(f);
    EXPECT_STREQ(rec.C_file, "b641.afl");
    EXPECT_EQ(rec.have_name, 1);
    EXPECT_EQ(rec.airfoil_mod, 0);

    // the re-saved 363 file holds its parameters in the new order
    std::istringstream params(line_of(f.airfoils + "/a363.afl", 3));
    float v[29] = {};
    for (float& x : v) params >> x;
    EXPECT_NEAR(v[0], 4.5f, 1e-6f);
    EXPECT_NEAR(v[1], 0.12f, 1e-6f);
    EXPECT_NEAR(v[6], 1.5f, 1e-6f);
}

TEST(AflRuns, ASaveIntoARemovedFolderKeepsTheChangesAndQuitAsksAgain)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const program_folder f = make_folder("afl_removed");
    // an edit saved under a typed name (Save without a name opens the save
    // browser); the test removes the folder once that file is there
    std::string script = std::string("3 ") + k_lstall_up + "\n6 " + k_file_menu + "\n9 " + k_item_save + "\n";
    script += keys(12, 12, "BACK") + typed(25, "gone.afl") + "35 key RETURN\n";
    // long after: another edit and Save, which fails; quit asks again
    script += std::string("300 ") + k_lstall_up + "\n303 " + k_file_menu + "\n306 " + k_item_save + "\n";
    script += "310 quit\n314 shot " + f.dir + "/asked.bmp\n317 " + k_dont_save + "\n";
    bool removed = false;
    run_result r = run(f, script, [&] {
        if (!removed && fs::exists(f.airfoils + "/gone.afl")) {
            fs::remove_all(f.airfoils);
            removed = true;
        }
    });
    ASSERT_FALSE(r.killed);
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(removed) << "the first save wrote its file";
    EXPECT_NE(get_file(f.prog + "/Error.out").find("I could not save the file!"), std::string::npos);
    EXPECT_TRUE(fs::exists(f.dir + "/asked.bmp")) << "quit asked again instead of ending";
    EXPECT_FALSE(fs::exists(f.airfoils)) << "nothing recreated the folder";
    const afl_set_struct rec = stored_record(f);
    EXPECT_EQ(rec.airfoil_mod, 1) << "the changes were never saved";
    EXPECT_EQ(rec.have_name, 1);
}
