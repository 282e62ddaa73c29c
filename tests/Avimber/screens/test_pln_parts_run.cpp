// The aircraft editor as a program, on its body and wing screens: the
// trainer opened from a program folder of its own, a fuselage point dragged
// on the section editor, both modes of the body screen in screenshots, a
// wing lengthened, the aircraft saved; the file read back holds the moved
// point and the mirrored wing, and the simulator's load builds it without
// an alert.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../Frameforge/PLN_MAIN.h"
#include "Frameforge/editor_prefs.h"
#include "INITPLN.h"
#include "KQ_FILE_acf.h"
#include "KQ_MATH_FUN.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "runkit.h"
#include "shellkit.h"
#include "testkit.h"

using namespace testkit;

namespace {

namespace fs = std::filesystem;

using point = menu_point;

// A program folder of its own: the editor copied in, the build's data
// linked, the trainer copied into its own "Aircraft" folder so the save
// stays here; with extra_airfoil, an airfoil of that name beside the
// build's ones.
std::string make_program_folder(const std::string& name, const std::string& extra_airfoil = "")
{
    const fs::path root = fs::current_path() / name;
    fs::remove_all(root);
    fs::create_directories(root / "prefs");
    const fs::path real(QUENMARK_PROGRAM_FOLDER);
    fs::copy_file(real / "Frameforge", root / "Frameforge");
    for (const auto& e : fs::directory_iterator(real)) {
        const std::string leaf = e.path().filename().string();
        if (leaf == "Aircraft" || fs::exists(root / leaf) || !e.is_directory()) continue;
        if (leaf == "Airfoils" && !extra_airfoil.empty()) {
            // the build's airfoils and one more, a copy of the first
            fs::create_directories(root / leaf);
            for (const auto& f : fs::directory_iterator(e.path()))
                fs::create_symlink(f.path(), root / leaf / f.path().filename());
            fs::copy_file(fs::directory_iterator(e.path())->path(), root / leaf / extra_airfoil);
            continue;
        }
        fs::create_directory_symlink(e.path(), root / leaf);
    }
    fs::create_directories(root / "Aircraft" / "Trainer");
    fs::copy(real / "Aircraft" / "General Aviation" / "Quenmark Trainer", root / "Aircraft" / "Trainer");
    write_res_file((root / "prefs" / "Quenmark 6 Language & Res.prf").string());
    return root.string();
}

std::streamoff size_of(const std::string& file)
{
    std::error_code ec;
    const auto n = fs::file_size(file, ec);
    return ec ? 0 : std::streamoff(n);
}

}  // namespace

TEST(PlnPartsRun, DraggedBodyPointAndEditedWingAreSavedAndFly)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    mnw_program = MNW_FRAMEFORGE;
    ASSERT_TRUE(open_english_shell()) << window_failure();
    point bodies{}, fuselage{}, wings{}, wing9{}, file{}, save{};
    ASSERT_TRUE(bar_menu_points(220, &bodies, &fuselage));
    ASSERT_TRUE(bar_menu_points(210, &wings, &wing9));
    ASSERT_TRUE(bar_menu_points(102, &file, &save));
    mnw_program = MNW_AVIMBER;

    const std::string root = make_program_folder("pln_parts_run");
    const std::string acf = root + "/Aircraft/Trainer/Trainer.acf";
    write_editor_prefs(root + "/prefs", acf, "Trainer.acf");
    ASSERT_EQ(read_acf_struct(0, acf.c_str()), 1);
    const acft_struct before = pln[0];

    // the section editor of the fuselage, 1017 x 616 centred: station 5's
    // cell at 36 + 79 x 5, its top point pressed and dragged 8 units
    const float win_x = std::round((1024.0f - 1017.0f) / 2.0f), win_y = std::round((768.0f - 616.0f) / 2.0f);
    const float r = fltlim(before.body_r[36], 0.1f, 999.9f), k = 69.0f / r;
    const float y0 = fltlim(before.body_Y[36][5][0], -r, r);
    const int px = int(win_x + 36 + 79 * 5 + 5), py = int(std::lround(win_y + 240 - 2 + y0 * k));
    const int dy = y0 * k + 8.0f < 60.0f ? 8 : -8;
    const float expect_y = (float(py + dy) - win_y - 238.0f) / k;
    // the wing form of part 9, 633 x 617 centred: the semi-length's tens
    const int wx = int(std::round((1024.0f - 633.0f) / 2.0f)) + 120 + 15;
    const int wy = int(std::round((768.0f - 617.0f) / 2.0f)) + 520 + 6;

    std::string script;
    auto line = [&script](int frame, const std::string& what, point p) {
        script += std::to_string(frame) + " " + what + " " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
    };
    line(10, "click", bodies);
    line(12, "click", fuselage);
    line(20, "down", {px, py});
    line(22, "move", {px, py + dy / 2});
    line(24, "move", {px, py + dy});
    line(26, "up", {px, py + dy});
    script += "30 shot numeric.bmp\n";
    line(32, "click", {int(win_x) + 100, int(win_y) + 585});  // to the drawing editor
    script += "40 shot drawing.bmp\n";
    // the menus answer with no screen open: each window is closed by its
    // close box first (1020 x 762 and 633 x 617, centred)
    line(42, "click", {2 + 15, 3 + 762 - 10});
    line(44, "click", wings);
    line(46, "click", wing9);
    line(50, "click", {wx, wy});
    line(52, "click", {196 + 15, 76 + 617 - 10});
    line(56, "click", file);
    line(58, "click", save);
    script += "66 quit\n";
    write_file(root + "/script.txt", std::vector<unsigned char>(script.begin(), script.end()));

    const run_result run_ = run(root + "/Frameforge", root,
                                {{"QUENMARK_PREFS", root + "/prefs"},
                                 {"QUENMARK_SCRIPT", root + "/script.txt"},
                                 {"QUENMARK_AUTO_OK", "1"},
                                 {"QUENMARK_FIXED_STEP", "0.05"},
                                 {"ASAN_OPTIONS", "detect_leaks=0"}},
                                90);
    ASSERT_FALSE(run_.killed) << "still running: a question left open?\n" << run_.err;
    EXPECT_EQ(run_.status, 0) << run_.err;

    // both modes of the body screen drawn, and they differ
    shot_image numeric, drawing;
    ASSERT_TRUE(read_shot(root + "/numeric.bmp", &numeric)) << get_file(root + "/Error.out");
    ASSERT_TRUE(read_shot(root + "/drawing.bmp", &drawing));
    EXPECT_GT(shot_changes(numeric, drawing, 60, 100, 960, 700), 5000);

    // the saved file: the moved point, the wing and its mirror
    ASSERT_EQ(read_acf_struct(0, acf.c_str()), 1);
    const acft_struct& a = pln[0];
    EXPECT_NEAR(a.body_Y[36][5][0], expect_y, 2e-3f);
    EXPECT_EQ(a.body_Y[36][5][17], a.body_Y[36][5][0]);
    EXPECT_EQ(a.body_Y[36][4][0], fltlim(before.body_Y[36][4][0], -r, r));
    EXPECT_NEAR(a.semilen_SEG[9], before.semilen_SEG[9] + 10.0f, 1e-3f);
    EXPECT_EQ(a.semilen_SEG[8], a.semilen_SEG[9]);

    // the simulator builds it without an alert
    init_con_constants();
    mnw.yoff = 0;
    std::memset(flt, 0, sizeof flt);
    std::snprintf(app_path, sizeof app_path, "%s", QUENMARK_PROGRAM_FOLDER);
    std::snprintf(afl_path, sizeof afl_path, "%s", QUENMARK_PROGRAM_FOLDER "Airfoils/");
    std::snprintf(bmp_path, sizeof bmp_path, "%s", QUENMARK_PROGRAM_FOLDER "Resources:bitmaps:");
    fs::create_directories("Weapons");
    std::snprintf(wpn_path, sizeof wpn_path, "%s/", here("Weapons").c_str());
    C_to_C("Aircraft:Heavy Metal:Quenmark Airliner:Airliner.acf", set.dflt_plane_path);
    C_to_C("Airliner.acf", set.dflt_plane_name);
    MACIBM_open_streams();
    std::snprintf(set.plane_path[0], SET_PATH_LEN, "%s", acf.c_str());
    std::snprintf(set.plane_name[0], SET_PATH_LEN, "%s", "Trainer.acf");
    xer.flush();
    const std::streamoff log_from = size_of("Error.out");
    load_plane(0);
    xer.flush();
    EXPECT_EQ(size_of("Error.out"), log_from) << file_from("Error.out", log_from);
    EXPECT_STREQ(set.plane_path[0], acf.c_str()) << "no fall-back to the default aircraft";
    EXPECT_NEAR(pln[0].semilen_SEG[9], (before.semilen_SEG[9] + 10.0f) * 0.3048f, 1e-2f);
    fs::remove_all(root);
}

// An airfoil file whose name does not fit the aircraft file's 40-character
// field is refused with an alert, and the field keeps its name.
TEST(PlnPartsRun, AnAirfoilNameTooLongForTheFileIsRefused)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    mnw_program = MNW_FRAMEFORGE;
    ASSERT_TRUE(open_english_shell()) << window_failure();
    point wings{}, foils{}, file{}, save{};
    ASSERT_TRUE(bar_menu_points(301, &wings, &foils));
    ASSERT_TRUE(bar_menu_points(102, &file, &save));
    mnw_program = MNW_AVIMBER;

    // sorted between the build's NACA 0009 and 2412, the middle of five:
    // the entry the browser's Return picks
    const std::string long_name = "NACA 1200 thin section, a name far too long for the file.afl";
    ASSERT_GE(long_name.size(), size_t(ACF_NAME_LEN));
    const std::string root = make_program_folder("pln_airfoil_run", long_name);
    const std::string acf = root + "/Aircraft/Trainer/Trainer.acf";
    write_editor_prefs(root + "/prefs", acf, "Trainer.acf");
    ASSERT_EQ(read_acf_struct(0, acf.c_str()), 1);
    const std::string root_foil = pln[0].Rafl0[9];
    ASSERT_FALSE(root_foil.empty());

    // the airfoil screen, 984 x 592 centred: row 0 (part 9), its root picker
    const int ox = int(std::round((1024.0f - 984.0f) / 2.0f)), oy = int(std::round((768.0f - 592.0f) / 2.0f));
    std::string script;
    auto line = [&script](int frame, const std::string& what, point p) {
        script += std::to_string(frame) + " " + what + " " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
    };
    line(10, "click", wings);
    line(12, "click", foils);
    line(20, "click", {ox + 66 - 17, oy + 592 - 106 + 25 + 2});
    script += "26 key RETURN\n";
    line(40, "click", {ox + 15, oy + 592 - 10});
    line(44, "click", file);
    line(46, "click", save);
    script += "56 quit\n";
    write_file(root + "/script.txt", std::vector<unsigned char>(script.begin(), script.end()));
    const run_result r = run(root + "/Frameforge", root,
                             {{"QUENMARK_PREFS", root + "/prefs"},
                              {"QUENMARK_SCRIPT", root + "/script.txt"},
                              {"QUENMARK_AUTO_OK", "1"},
                              {"QUENMARK_FIXED_STEP", "0.05"},
                              {"ASAN_OPTIONS", "detect_leaks=0"}},
                             90);
    ASSERT_FALSE(r.killed) << "still running: a question left open?\n" << r.err;
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string log = get_file(root + "/Error.out");
    EXPECT_NE(log.find("too long for the aircraft file"), std::string::npos) << log;
    ASSERT_EQ(read_acf_struct(0, acf.c_str()), 1);
    EXPECT_EQ(std::string(pln[0].Rafl0[9]), root_foil);
    EXPECT_EQ(std::string(pln[0].Rafl0[8]), root_foil);
    fs::remove_all(root);
}
