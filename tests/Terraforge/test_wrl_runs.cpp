// The world editor on the test display: its screens and check marks in this
// process, the save questions of the planet and quit commands in children
// driven by scripts of clicks, and the program itself run from a temporary
// program folder: the notice on a square that cannot be edited, the Objects
// mark in the Edit menu, the VRAM line of the rendering options screen, and
// the preference file written at quit.
#include "KQ_FILE.h"
#include "KQ_MAP_PLOT.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "WRL_MAIN.h"
#include "WRL_PROCS.h"
#include "runkit.h"
#include "shellkit.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace testkit;
namespace fs = std::filesystem;

namespace {

wrl_set_struct& es = terraforge::set;

// Planet folders of the test's own with small lists, no squares.
void planet_folders(const std::string& root)
{
    for (const char* planet : {"earth", "mars"}) {
        const std::string dir = root + "/" + planet + "/";
        fs::create_directories(dir + "+30-120");
        std::ofstream(dir + "apt.dat") << "I\n600 h\n1 10 1 0 TEST Test Field\n"
                                          "10 33.5 -118.5 09x 90.00 5000 0.0 0.0 100 1111111\n99\n";
        std::ofstream(dir + "nav.dat") << "I\n600 h\n3 33.5 -118.5 1000.0 11420 0.0 TST  Test VOR\n99\n";
    }
    C_to_C((root + "/earth/").c_str(), ear_path);
    C_to_C((root + "/mars/").c_str(), mar_path);
    C_to_C((root + "/Custom Scenery/").c_str(), cus_path);
}

bool open_world_editor()
{
    mnw_program = MNW_TERRAFORGE;
    terraforge::set_one_square_region();
    if (!open_english_shell()) return false;
    MACIBM_setupforlang(0);
    mnw_menu_check = terraforge::menu_check;
    terraforge::set_start_values();
    return true;
}

// The save question's buttons in the design space.
const char* const k_save = "click 442 382";
const char* const k_dont_save = "click 442 347";
const char* const k_cancel = "click 582 347";

// Runs `command` in this child with the script and every file changed; ends
// with the planet x 100 + gdone x 10 + the terrain flag.
[[noreturn]] void command_with_script(int32_t command, const std::string& script, bool remove_square_folder)
{
    const std::string path = testkit::here("wrl_script.txt");
    if (FILE* f = std::fopen(path.c_str(), "w")) {
        std::fputs(script.c_str(), f);
        std::fclose(f);
    }
    setenv("QUENMARK_SCRIPT", path.c_str(), 1);
    setenv("QUENMARK_AUTO_OK", "1", 1);
    const std::string root = (fs::current_path() / "cmd").string();
    fs::remove_all(root);
    planet_folders(root);
    if (!open_world_editor()) {
        std::fprintf(stderr, "%s\n", testkit::window_failure().c_str());
        _exit(99);
    }
    C_to_C((root + "/prefs.prf").c_str(), gen_path);
    init_planet();
    MACIBM_frame_reset();
    APPLICATION_handlemenu(200);
    if (remove_square_folder) fs::remove_all(root + "/earth/+30-120");
    es.map_dirty = es.apt_dirty = es.nav_dirty = 1;
    APPLICATION_handlemenu(command);
    _exit(mnw.planet * 100 + (gdone ? 10 : 0) + (es.map_dirty ? 1 : 0));
}

}  // namespace

TEST(WrlScreens, TheOptionsScreenIsCentredAndTheMenuMarksFollowTheState)
{
    if (!testkit::have_display()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(open_world_editor()) << testkit::window_failure();
    APPLICATION_handlemenu(300);
    EXPECT_EQ(mnw.top_win, 1);
    EXPECT_EQ(mnw.win_x, 212.0f);
    EXPECT_EQ(mnw.win_y, 228.0f);
    EXPECT_EQ(mnw.win_dx, 600.0f);
    EXPECT_EQ(mnw.win_dy, 312.0f);
    EXPECT_STREQ(mnw.wind_name, "Rendering Options");
    MACIBM_event_proc();  // one frame of it

    APPLICATION_handlemenu(205);
    EXPECT_EQ(mnw.top_win, 0);
    EXPECT_EQ(mnw.map_bound_x1, 382.0f);
    EXPECT_EQ(mnw.map_bound_y1, 52.0f);
    APPLICATION_handlemenu(204);
    EXPECT_EQ(mnw.map_bound_y1, 253.0f);
    APPLICATION_handlemenu(201);
    EXPECT_EQ(mnw.map_bound_x1, 285.0f);
    EXPECT_EQ(mnw.map_bound_x2, 982.0f);
    EXPECT_EQ(mnw.map_bound_y2, 697.0f);

    struct mark { int32_t code; int32_t state; };
    for (mark m : {mark{201, 1}, {200, 0}, {202, 0}, {207, 1}, {208, 0}, {416, 1}, {425, 1}, {426, 0}, {300, -1},
                   {104, -1}}) {
        EXPECT_EQ(terraforge::menu_check(m.code), m.state) << m.code;
    }
    APPLICATION_handlemenu(417);
    APPLICATION_handlemenu(426);
    EXPECT_EQ(terraforge::menu_check(417), 0);
    EXPECT_EQ(terraforge::menu_check(426), 1);
}

TEST(WrlScreens, KeysRunTheirCommandsAndAirportModeKeepsOnlyTheMapKeys)
{
    terraforge::set_start_values();
    mnw_program = MNW_TERRAFORGE;
    es.edit_mode = 200;
    es.map_mode = 6;
    APPLICATION_handlekey(0, 'e');  // the next tool, wrapping to 1
    EXPECT_EQ(es.map_mode, 1);
    APPLICATION_handlekey(0, 'T');
    EXPECT_EQ(es.drawtex, 0);
    es.edit_mode = 204;
    APPLICATION_handlekey(0, 't');
    APPLICATION_handlekey(0, 'p');
    APPLICATION_handlekey(0, 'e');
    EXPECT_EQ(es.drawtex, 0);
    EXPECT_EQ(es.polynum, 1);
    EXPECT_EQ(es.map_mode, 1);
    mnw_program = MNW_AVIMBER;
}

TEST(WrlScreens, TheTexturePickTakesTheQuadUnderTheMouse)
{
    terraforge::set_start_values();
    mnw.planet = 0;
    // a grid of 2 x 2 pixel quads; the mouse over quad (140, 199), the
    // northernmost row
    for (int i = 0; i <= 150; ++i)
        for (int j = 0; j <= 200; ++j) {
            ::plotxyz[i][j][0] = float(2 * i);
            ::plotxyz[i][j][1] = float(2 * j);
            landuse[i][j] = 7;
        }
    landuse[140][199] = 1003;
    mnw.mx = 281;
    mnw.my = 399;
    pick_texture_under_mouse();
    EXPECT_EQ(es.map_tex_app, 3);
    EXPECT_EQ(es.tex_list_os, 3);
    landuse[140][199] = 20;  // a land use: rows below 0
    pick_texture_under_mouse();
    EXPECT_EQ(es.map_tex_app, 20 - 97);
}

TEST(WrlSaveDeathTest, APlanetSwitchAsksAboutEachChangedFile)
{
    if (!testkit::have_display()) GTEST_SKIP() << "no display";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string twice = std::string("3 ") + k_dont_save + "\n8 " + k_dont_save + "\n";
    // two answers and a cancel: the third question stops the switch
    EXPECT_EXIT(command_with_script(208, twice + "13 " + k_cancel + "\n", false), testing::ExitedWithCode(1), "");
    // three answers: Mars, its square read afresh
    EXPECT_EXIT(command_with_script(208, twice + "13 " + k_dont_save + "\n", false), testing::ExitedWithCode(100),
                "");
    // quit likewise, and then the program ends
    EXPECT_EXIT(command_with_script(104, twice + "13 " + k_dont_save + "\n", false), testing::ExitedWithCode(11), "");
}

TEST(WrlSaveDeathTest, ASaveThatFailsKeepsTheProgramAndTheChanges)
{
    if (!testkit::have_display()) GTEST_SKIP() << "no display";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // the square's folder is gone: "Save" fails, quit stops at the square
    EXPECT_EXIT(command_with_script(104, std::string("3 ") + k_save + "\n", true), testing::ExitedWithCode(1), "");
}

// ---------------------------------------------------------------- the program

namespace {

struct program_folder {
    std::string dir, prog, prefs;
};

program_folder make_folder(const std::string& name)
{
    program_folder f;
    f.dir = (fs::current_path() / name).string();
    fs::remove_all(f.dir);
    f.prog = f.dir + "/prog";
    f.prefs = f.dir + "/prefs";
    fs::create_directories(f.prefs);
    fs::create_directories(f.prog);
    const std::string build = QUENMARK_PROGRAM_FOLDER;
    fs::copy_file(build + "Terraforge", f.prog + "/Terraforge");
    fs::create_directory_symlink(build + "Resources", f.prog + "/Resources");
    fs::create_directory_symlink(build + "Custom Scenery", f.prog + "/Custom Scenery");
    write_res_file(f.prefs + "/Quenmark 6 Language & Res.prf");  // English stored: no language picker
    return f;
}

run_result run_editor(const program_folder& f, const std::string& script)
{
    std::ofstream(f.dir + "/script.txt", std::ios::trunc) << script;
    return testkit::run(f.prog + "/Terraforge", f.prog,
                        {{"QUENMARK_SCRIPT", f.dir + "/script.txt"},
                         {"QUENMARK_PREFS", f.prefs},
                         {"QUENMARK_FIXED_STEP", "0.05"},
                         {"QUENMARK_AUTO_OK", "1"}});
}

// Pixels of the design-space box x0..x1, y0..y1 (inclusive) that differ
// from the colour at (bx, by); those of the notice's area (x 40 to 259,
// y 400 to 599) that differ from the panel behind it at (30, 300).
int pixels_unlike(const shot_image& im, int x0, int y0, int x1, int y1, int bx, int by)
{
    const std::vector<int> back = im.at(bx, by);
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) n += im.at(x, y) != back ? 1 : 0;
    return n;
}

int notice_pixels(const shot_image& im) { return pixels_unlike(im, 40, 400, 259, 599, 30, 300); }
// The band of the notice's second paragraph (y 514 to 532) that the object
// panel's tools leave free between its select and move buttons.
int notice_band_pixels(const shot_image& im) { return pixels_unlike(im, 40, 514, 259, 532, 30, 300); }

// The check box of the Edit menu's item in row `row` (0 Terrain, 1
// Objects), its left part without the item's text.
std::vector<int> box_of(const shot_image& im, int row)
{
    std::vector<int> px;
    const int yc = 744 - 12 * row;
    for (int y = yc - 5; y <= yc + 4; ++y)
        for (int x = 54; x <= 66; ++x)
            for (int c : im.at(x, y)) px.push_back(c);
    return px;
}

}  // namespace

TEST(WrlRuns, TheNoticeTheObjectsMarkAndThePreferenceFile)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const program_folder f = make_folder("run_default");
    const std::string s = f.dir + "/";
    const std::string script = "23 shot " + s + "screen.bmp\n"
                               "24 click 65 759\n26 shot " + s + "terrain_menu.bmp\n"
                               "27 click 94 732\n"  // Edit > Objects
                               "29 click 65 759\n31 shot " + s + "objects_menu.bmp\n"
                               "32 click 65 759\n34 quit\n";
    const run_result r = run_editor(f, script);
    ASSERT_FALSE(r.killed);
    EXPECT_EQ(r.status, 0) << r.err;

    shot_image screen, terrain_menu, objects_menu;
    ASSERT_TRUE(read_shot(s + "screen.bmp", &screen));
    ASSERT_TRUE(read_shot(s + "terrain_menu.bmp", &terrain_menu));
    ASSERT_TRUE(read_shot(s + "objects_menu.bmp", &objects_menu));
    // the default square has no custom folder: the notice is drawn
    EXPECT_GT(notice_pixels(screen), 500);
    EXPECT_GT(notice_band_pixels(screen), 50);
    // the tick moves from Terrain to Objects
    EXPECT_NE(box_of(terrain_menu, 0), box_of(terrain_menu, 1));
    EXPECT_EQ(box_of(objects_menu, 1), box_of(terrain_menu, 0));
    EXPECT_EQ(box_of(objects_menu, 0), box_of(terrain_menu, 1));

    const std::vector<unsigned char> prf = read_file(f.prefs + "/Quenmark 6 Terraforge.prf");
    ASSERT_EQ(prf.size(), 57u);
    int32_t version = 0, mode = 0;
    float lat = 0, lon = 0;
    std::memcpy(&version, &prf[1], 4);
    std::memcpy(&mode, &prf[13], 4);
    std::memcpy(&lat, &prf[17], 4);
    std::memcpy(&lon, &prf[21], 4);
    EXPECT_EQ(version, 64);
    EXPECT_EQ(mode, 201);
    EXPECT_EQ(lat, 33.0f);
    EXPECT_EQ(lon, -119.0f);
}

namespace {

// The preference file that puts the editor on the sample square, 34 N 118 W,
// with the object panel.
void prefs_on_sample_square(const program_folder& f)
{
    std::vector<unsigned char> b(57, 0);
    b[0] = 'i';
    auto put_i = [&](size_t off, int32_t v) { std::memcpy(&b[off], &v, 4); };
    auto put_f = [&](size_t off, float v) { std::memcpy(&b[off], &v, 4); };
    put_i(1, 64);
    put_f(9, 0.05f);
    put_i(13, 201);  // the object panel
    put_f(17, 34.0f);
    put_f(21, -118.0f);
    put_i(25, 425);
    put_i(29, 1);
    put_i(33, 1);
    put_i(37, 1);
    put_i(41, 1);
    put_i(53, 3);
    write_file(f.prefs + "/Quenmark 6 Terraforge.prf", b);
}

}  // namespace

TEST(WrlRuns, TheSampleSquareOpensForEditingWithoutTheNotice)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const program_folder f = make_folder("run_sample");
    prefs_on_sample_square(f);
    const run_result r = run_editor(f, "23 shot " + f.dir + "/screen.bmp\n25 quit\n");
    ASSERT_FALSE(r.killed);
    EXPECT_EQ(r.status, 0) << r.err;
    shot_image screen;
    ASSERT_TRUE(read_shot(f.dir + "/screen.bmp", &screen));
    EXPECT_EQ(notice_band_pixels(screen), 0);
    EXPECT_GT(notice_pixels(screen), 0);  // the panel's tools instead
}

// Custom scenery folders whose square under the editor is empty, random
// bytes or of another version are passed over, each with its one line in
// "Error.out"; the next folder's square, the sample's, opens for editing,
// with its object whose file is random bytes left out with its line.
TEST(WrlRuns, UnreadableCustomSquaresArePassedOverWithALineEach)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const program_folder f = make_folder("run_damaged_custom");
    prefs_on_sample_square(f);
    fs::remove(f.prog + "/Custom Scenery");
    const std::string cus = f.prog + "/Custom Scenery/";
    fs::create_directories(cus);
    const std::string sq = "Earth nav data/+30-120/+34-118.env";
    fs::copy(QUENMARK_PROGRAM_FOLDER "Custom Scenery/San Bernardino Example", cus + "C sample",
             fs::copy_options::recursive);
    std::vector<unsigned char> noise(5000);
    for (size_t k = 0; k < noise.size(); ++k) noise[k] = uint8_t(0x80 + (k * 53) % 127);  // no header letter
    write_file(cus + "C sample/custom objects/ksbd_hangar.obj", noise);
    fs::create_directories(cus + "A empty/Earth nav data/+30-120");
    write_file(cus + "A empty/" + sq, {});
    fs::create_directories(cus + "B random/Earth nav data/+30-120");
    write_file(cus + "B random/" + sq, noise);
    std::vector<unsigned char> old = read_file(cus + "C sample/" + sq);
    old[1] = 0x7b, old[2] = 0x02, old[3] = old[4] = 0;  // version 635
    fs::create_directories(cus + "B random old/Earth nav data/+30-120");
    write_file(cus + "B random old/" + sq, old);

    const run_result r = run_editor(f, "23 shot " + f.dir + "/screen.bmp\n25 quit\n");
    ASSERT_FALSE(r.killed);
    EXPECT_EQ(r.status, 0) << r.err;
    shot_image screen;
    ASSERT_TRUE(read_shot(f.dir + "/screen.bmp", &screen));
    EXPECT_EQ(notice_band_pixels(screen), 0) << "the sample square is open for editing";
    EXPECT_EQ(alerts_in(get_file(f.prog + "/Error.out")),
              "Skipped the custom scenery square " + cus + "A empty/" + sq + ": The file is empty.\n"
              "Skipped the custom scenery square " + cus + "B random/" + sq +
                  ": The file does not begin with the header of its kind.\n"
              "Skipped the custom scenery square " + cus + "B random old/" + sq +
                  ": The file is of version 635, which is not read here.\n"
              "Skipped the custom object " + cus + "C sample/custom objects/ksbd_hangar.obj: "
              "The file does not begin with the header of its kind.\n");
}

// View > Rendering Options: the 600 x 312 screen centred in the 1024 x 768
// design space has its lower-left corner at (212, 228); the VRAM line is
// written 50, 155 into it, 6 pixels a character and 11 high: the label
// "VRAM required at current settings :" over x 262 .. 471, "meg" over
// 514 .. 531, rows 383 .. 393.
TEST(WrlRuns, TheRenderingOptionsScreenShowsTheVramLine)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const program_folder f = make_folder("run_options");
    const std::string s = f.dir + "/";
    // the View menu is the fourth title (x 146 .. 174), its first item 300
    const std::string script = "23 shot " + s + "before.bmp\n"
                               "24 click 160 759\n26 click 188 744\n29 shot " + s + "options.bmp\n31 quit\n";
    const run_result r = run_editor(f, script);
    ASSERT_FALSE(r.killed);
    EXPECT_EQ(r.status, 0) << r.err;
    shot_image before, options;
    ASSERT_TRUE(read_shot(s + "before.bmp", &before));
    ASSERT_TRUE(read_shot(s + "options.bmp", &options));

    // the panel behind the line, right of everything written on it
    const int bx = 700, by = 388;
    struct span { const char* what; int x0, x1; };
    for (span t : {span{"VRAM", 262, 285}, span{"settings :", 412, 471}, span{"meg", 514, 531}}) {
        SCOPED_TRACE(t.what);
        const int here = pixels_unlike(options, t.x0, 383, t.x1, 393, bx, by);
        EXPECT_GT(here, 20);
        // before the screen opened the editing screen showed something else
        EXPECT_NE(pixels_unlike(before, t.x0, 383, t.x1, 393, bx, by), here);
    }
    // nothing written left of the label, nor right of "meg", on that line
    EXPECT_EQ(pixels_unlike(options, 252, 383, 260, 393, bx, by), 0);
    EXPECT_EQ(pixels_unlike(options, 534, 383, 680, 393, bx, by), 0);
}

// The sample square of the custom folder cut short opens for viewing only:
// the object panel says so where the notice about the custom scenery folder
// stands on a planet's square, since the square is there. Two starts side
// by side, the default square's notice beside the damaged square's words.
TEST(WrlRuns, ADamagedCustomSquareSaysItIsDamagedNotThatNoneIsThere)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const program_folder planet = make_folder("run_notice_planet");
    const program_folder damaged = make_folder("run_notice_damaged");
    prefs_on_sample_square(damaged);
    fs::remove(damaged.prog + "/Custom Scenery");
    const std::string sample = damaged.prog + "/Custom Scenery/San Bernardino Example";
    fs::create_directories(sample);
    fs::copy(QUENMARK_PROGRAM_FOLDER "Custom Scenery/San Bernardino Example", sample, fs::copy_options::recursive);
    const std::string sq = sample + "/Earth nav data/+30-120/+34-118.env";
    std::vector<unsigned char> bytes = read_file(sq);
    ASSERT_GT(bytes.size(), 1000u);
    bytes.resize(bytes.size() / 2);
    write_file(sq, bytes);

    std::vector<pid_t> pids;
    for (const program_folder* f : {&planet, &damaged}) {
        std::ofstream(f->dir + "/script.txt", std::ios::trunc) << "23 shot " + f->dir + "/screen.bmp\n25 quit\n";
        pids.push_back(start(f->prog + "/Terraforge", f->prog,
                             {{"QUENMARK_SCRIPT", f->dir + "/script.txt"},
                              {"QUENMARK_PREFS", f->prefs},
                              {"QUENMARK_FIXED_STEP", "0.05"},
                              {"QUENMARK_AUTO_OK", "1"}}));
    }
    const std::vector<run_result> r = wait_for(pids, {planet.prog, damaged.prog}, 120);
    for (const run_result& one : r) {
        ASSERT_FALSE(one.killed) << one.waited_on;
        EXPECT_EQ(one.status, 0) << one.err;
    }
    EXPECT_NE(get_file(damaged.prog + "/Error.out").find("This scenery file is damaged, so it opens for viewing only."),
              std::string::npos);
    shot_image notice, said;
    ASSERT_TRUE(read_shot(planet.dir + "/screen.bmp", &notice));
    ASSERT_TRUE(read_shot(damaged.dir + "/screen.bmp", &said));
    // words where the notice stands, and other words than the notice's
    EXPECT_GT(notice_pixels(said), 300);
    int differing = 0;
    for (int y = 400; y <= 599; ++y)
        for (int x = 40; x <= 259; ++x) differing += notice.at(x, y) != said.at(x, y) ? 1 : 0;
    EXPECT_GT(differing, 300) << "the damaged square shows the notice about the custom scenery folder";
    if (!HasFailure()) {
        fs::remove_all(planet.dir);
        fs::remove_all(damaged.dir);
    }
}
