// The aircraft editor as a program: File > New, then File > Save As with a
// name typed in the file dialog writes a whole current aircraft file into
// the program's "Aircraft" folder, which reads back as the new design. Save
// As offers the name of the file opened whole, however long (saved over
// it when asked, with "Save"); and a save the
// system refuses (here for a file size limit) says the system's reason and
// leaves the file on disk as it was.
#include "KQ_FILE_acf.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "editor_prefs.h"
#include "runkit.h"
#include "scriptkit.h"
#include "shellkit.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

using namespace testkit;

namespace fs = std::filesystem;
using point = menu_point;

TEST(PlnSaveRun, NewThenSaveAsWithATypedNameWritesTheDesign)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    point file_title{}, new_item{}, save_title{}, save_as_item{};
    ASSERT_TRUE(program_menu_points(MNW_FRAMEFORGE, 100, &file_title, &new_item))
        << "no New in the menus " << window_failure();
    ASSERT_TRUE(program_menu_points(MNW_FRAMEFORGE, 103, &save_title, &save_as_item))
        << "no Save As in the menus";

    const std::string root = own_program_folder("pln_save_run", "Frameforge", {"Aircraft"});
    std::string script;
    auto line = [&script](const std::string& s) { script += s + "\n"; };
    auto click = [&line](int frame, point p) {
        line(std::to_string(frame) + " click " + std::to_string(p.x) + " " + std::to_string(p.y));
    };
    click(10, file_title);
    click(12, new_item);
    click(20, save_title);
    click(22, save_as_item);
    for (const char* k : {"F", "R", "E", "S", "H"}) line(std::string("30 key ") + k);
    line("32 key RETURN");
    line("50 quit");

    const run_result r = run_editor_script(root, script, 60);
    ASSERT_FALSE(r.killed) << "still running: a question left open?\n" << r.err;
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.status, 0) << r.err;

    // one file under the typed name, in the current format: 'i', version
    // 626, the whole record
    const std::string path = root + "/Aircraft/fresh.acf";
    ASSERT_TRUE(fs::exists(path)) << get_file(root + "/Error.out");
    const auto bytes = read_file(path);
    ASSERT_EQ(bytes.size(), 454985u);
    int32_t version = 0;
    std::memcpy(&version, &bytes[1], 4);
    EXPECT_EQ(bytes[0], 'i');
    EXPECT_EQ(version, 626);

    // it reads back as a new design: a tail number of N, three digits and
    // two capitals, one engine, the round fuselage and the tricycle gear
    ASSERT_EQ(read_acf_struct(0, path.c_str()), 1);
    const acft_struct& a = pln[0];
    ASSERT_EQ(std::strlen(a.tailnum), 6u) << a.tailnum;
    EXPECT_EQ(a.tailnum[0], 'N');
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(a.tailnum[k] >= '0' && a.tailnum[k] <= '9') << a.tailnum;
    for (int k = 4; k <= 5; ++k) EXPECT_TRUE(a.tailnum[k] >= 'A' && a.tailnum[k] <= 'Z') << a.tailnum;
    EXPECT_EQ(a.num_engines, 1);
    EXPECT_EQ(a.part_eq[36], 1);
    for (int g = 52; g <= 54; ++g) EXPECT_EQ(a.gear_type[g], 2) << g;
    EXPECT_EQ(a.gear_type[55], 0);
    EXPECT_EQ(a.els[8], 6);
    EXPECT_EQ(a.body_r[36], 2.0f);
    // nothing else was written beside it
    int files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(root + "/Aircraft")) ++files;
    EXPECT_EQ(files, 1);
    fs::remove_all(root);
}

namespace {

const std::string k_trainer =
    std::string(QUENMARK_PROGRAM_FOLDER) + "Aircraft/General Aviation/Quenmark Trainer/Trainer.acf";

std::set<std::string> names_in(const std::string& dir)
{
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
    return out;
}

}  // namespace

// Save As of a design whose file name is 40 characters long offers that name
// whole: Return saves over the file opened, and no file under a name cut to
// the field's 30 characters appears.
TEST(PlnSaveRun, SaveAsOffersALongNameWhole)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    point save_title{}, save_as_item{};
    ASSERT_TRUE(program_menu_points(MNW_FRAMEFORGE, 103, &save_title, &save_as_item))
        << "no Save As in the menus " << window_failure();

    const std::string root = own_program_folder("pln_save_long_name_run", "Frameforge", {"Aircraft"});
    const std::string name = "Quenmark Trainer with a long name 40.acf";
    ASSERT_EQ(name.size(), 40u);
    const std::string path = root + "/Aircraft/" + name;
    fs::copy_file(k_trainer, path);
    write_editor_prefs(root + "/prefs", path, name);
    const std::string script = "10 click " + std::to_string(save_title.x) + " " + std::to_string(save_title.y) +
                               "\n12 click " + std::to_string(save_as_item.x) + " " + std::to_string(save_as_item.y) +
                               "\n20 key RETURN\n25 click 442 382\n40 quit\n50 click 442 347\n";
    write_file(root + "/script.txt", std::vector<unsigned char>(script.begin(), script.end()));

    const run_result r = run(root + "/Frameforge", root, editor_script_env(root), 60);
    ASSERT_FALSE(r.killed) << "still running: a question left open?\n" << r.err;
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(names_in(root + "/Aircraft"), std::set<std::string>{name}) << get_file(root + "/Error.out");
    const std::vector<unsigned char> saved = read_file(path);
    ASSERT_EQ(saved.size(), 454985u);
    int32_t version = 0;
    std::memcpy(&version, &saved[1], 4);
    EXPECT_EQ(version, 626);
    fs::remove_all(root);
}

// File > Save of the design under edit while the system refuses files past
// 200,000 bytes (the file is 454,985; the log and the preference file stay
// below): the alert gives the system's reason, not the read-only guesses,
// and the file on disk and its folder are as they were.
TEST(PlnSaveRun, ASaveTheSystemRefusesSaysWhyAndChangesNothing)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    point file_title{}, save_item{};
    ASSERT_TRUE(program_menu_points(MNW_FRAMEFORGE, 102, &file_title, &save_item))
        << "no Save in the menus " << window_failure();

    const std::string root = own_program_folder("pln_save_refused_run", "Frameforge", {"Aircraft"});
    const std::string path = root + "/Aircraft/Trainer.acf";
    fs::copy_file(k_trainer, path);
    const std::vector<unsigned char> before = read_file(path);
    write_editor_prefs(root + "/prefs", path, "Trainer.acf");
    const std::string script = "10 click " + std::to_string(file_title.x) + " " + std::to_string(file_title.y) +
                               "\n12 click " + std::to_string(save_item.x) + " " + std::to_string(save_item.y) +
                               "\n30 quit\n40 click 442 347\n";
    write_file(root + "/script.txt", std::vector<unsigned char>(script.begin(), script.end()));
    // a write past the limit then fails with "File too large" (EFBIG)
    const pid_t pid = start_size_limited(root + "/Frameforge", root, editor_script_env(root), 200000);
    ASSERT_GT(pid, 0) << std::strerror(errno);
    const run_result r = wait_for({pid}, {root}, 60)[0];
    ASSERT_FALSE(r.killed) << "still running: a question left open?\n" << r.err;
    EXPECT_EQ(r.status, 0) << r.err;

    EXPECT_TRUE(read_file(path) == before) << "the file on disk changed";
    EXPECT_EQ(names_in(root + "/Aircraft"), std::set<std::string>{"Trainer.acf"}) << "a temporary file stayed";
    const std::string log = get_file(root + "/Error.out");
    const std::string alert = std::string("I could not save the file! The system says: ") + std::strerror(EFBIG) + ".\n";
    const size_t at = log.find(alert);
    ASSERT_NE(at, std::string::npos) << log;
    EXPECT_NE(log.find("Trainer.acf\nThe file on disk was left as it was.\n", at), std::string::npos) << log;
    EXPECT_EQ(log.find("READ-ONLY"), std::string::npos) << log;
    fs::remove_all(root);
}

// The design and the weapon of the last run, both cut short: the editor
// names each at its start and starts without their names, so File > Save
// opens the save dialog (cancelled here) and the weapon screen has no Save
// Weapon button: neither file is written over (they were, with an empty
// design and an empty weapon).
TEST(PlnSaveRun, ADesignAndAWeaponThatDoNotReadAreNeverSavedOver)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    point file_title{}, save_item{}, weapons_title{}, weapon_item{};
    ASSERT_TRUE(program_menu_points(MNW_FRAMEFORGE, 102, &file_title, &save_item))
        << "no Save in the menus " << window_failure();
    ASSERT_TRUE(program_menu_points(MNW_FRAMEFORGE, 600, &weapons_title, &weapon_item))
        << "no weapon screen in the menus";

    const std::string root = own_program_folder("pln_save_unread_run", "Frameforge", {"Aircraft", "Weapons"});
    const std::string acf = root + "/Aircraft/Trainer.acf", wpn = root + "/Weapons/Pod.wpn";
    std::vector<unsigned char> design = read_file(k_trainer);
    ASSERT_GT(design.size(), 1000u);
    design.resize(design.size() / 2);
    write_file(acf, design);
    std::vector<unsigned char> weapon = {'i', WPN_VERSION, 0, 0, 0};
    weapon.resize(200, 0x11);
    write_file(wpn, weapon);
    write_editor_prefs(root + "/prefs", acf, "Trainer.acf", "Pod.wpn");

    std::string script;
    auto click = [&script](int frame, int x, int y) {
        script += std::to_string(frame) + " click " + std::to_string(x) + " " + std::to_string(y) + "\n";
    };
    click(10, file_title.x, file_title.y);
    click(12, save_item.x, save_item.y);
    click(20, 336 + 163, 156 + 52);  // the save dialog's Cancel
    click(30, weapons_title.x, weapons_title.y);
    click(32, weapon_item.x, weapon_item.y);
    click(40, 100, 605);  // where Save Weapon stands when a weapon is named
    script += "50 quit\n";
    // the changes not saved, the design's and then the weapon screen's
    click(60, 442, 347);
    click(70, 442, 347);
    write_file(root + "/script.txt", std::vector<unsigned char>(script.begin(), script.end()));

    const run_result r = run(root + "/Frameforge", root, editor_script_env(root), 60);
    ASSERT_FALSE(r.killed) << "still running: a question left open?\n" << r.err;
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(read_file(acf) == design) << "the design was written over";
    EXPECT_TRUE(read_file(wpn) == weapon) << "the weapon was written over";
    const std::string log = get_file(root + "/Error.out");
    EXPECT_NE(log.find("I could not open this airplane!\nPerhaps it is an old version?\n" + acf + "\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("I could not open this weapon!\n" + wpn + "\nIt is left as it is.\n"), std::string::npos)
        << log;
    if (!HasFailure()) fs::remove_all(root);
}

// A name typed beyond plain ASCII keeps the bytes typed, and a character the
// fonts do not hold shows as one question mark, never as nothing. Two runs
// in the same program folder, one after the other: one types "Fr", "é", "d"
// as the save name of a new design, its "Aircraft" folder holding "Zé.acf";
// the other types "Fr?d" beside "Z?.acf". Each saves, and opens the open
// dialog: the save field while typed and the list of the open dialog are the
// same pictures in both, and the files are named with the bytes typed.
TEST(PlnSaveRun, ANameBeyondAsciiKeepsItsBytesAndShowsAQuestionMark)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    point file_title{}, new_item{}, save_as_item{}, open_item{};
    ASSERT_TRUE(program_menu_points(MNW_FRAMEFORGE, 100, &file_title, &new_item))
        << "no New in the menus " << window_failure();
    ASSERT_TRUE(program_menu_points(MNW_FRAMEFORGE, 103, &file_title, &save_as_item)) << "no Save As";
    ASSERT_TRUE(program_menu_points(MNW_FRAMEFORGE, 101, &file_title, &open_item)) << "no Open";
    auto click = [](int frame, point p) {
        return std::to_string(frame) + " click " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
    };
    const std::string e_acute = "\xc3\xa9";
    struct run_of {
        std::string letter;  // typed third
        shot_image typed, listed;
        std::set<std::string> names;
    } runs[2] = {{e_acute, {}, {}, {}}, {"?", {}, {}, {}}};
    for (run_of& one : runs) {
        const std::string root = own_program_folder("pln_save_beyond_ascii", "Frameforge", {"Aircraft"});
        fs::copy_file(k_trainer, root + "/Aircraft/Z" + one.letter + ".acf");
        const std::string script = click(10, file_title) + click(12, new_item) + click(20, file_title) +
                                   click(22, save_as_item) + "30 char F\n30 char r\n30 char " + one.letter +
                                   "\n30 char d\n32 shot typed.bmp\n34 key RETURN\n" + click(40, file_title) +
                                   click(42, open_item) + "50 shot listed.bmp\n" +
                                   "52 click 500 208\n60 quit\n";  // the open dialog's Cancel
        write_file(root + "/script.txt", std::vector<unsigned char>(script.begin(), script.end()));
        env_list env = editor_script_env(root);
        env.push_back({"QUENMARK_FIXED_STEP", "0.05"});
        const run_result r = run(root + "/Frameforge", root, env, 60);
        ASSERT_FALSE(r.killed) << "still running: a question left open?\n" << r.err;
        EXPECT_EQ(r.status, 0) << r.err;
        ASSERT_TRUE(read_shot(root + "/typed.bmp", &one.typed));
        ASSERT_TRUE(read_shot(root + "/listed.bmp", &one.listed));
        one.names = names_in(root + "/Aircraft");
    }
    EXPECT_EQ(runs[0].names, (std::set<std::string>{"Fr" + e_acute + "d.acf", "Z" + e_acute + ".acf"}));
    EXPECT_EQ(runs[1].names, (std::set<std::string>{"Fr?d.acf", "Z?.acf"}));
    EXPECT_TRUE(runs[0].typed.bytes == runs[1].typed.bytes) << "the typed name is not shown as Fr?d";
    EXPECT_TRUE(runs[0].listed.bytes == runs[1].listed.bytes) << "the names are not listed as Fr?d.acf and Z?.acf";
    if (!HasFailure()) fs::remove_all(fs::current_path() / "pln_save_beyond_ascii");
}
