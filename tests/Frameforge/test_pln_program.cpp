// The aircraft editor as a program: it starts in a program folder of its own
// with every instrument face and ends at a missing or doubly named face; its
// quit asks about the aircraft and then the weapon; and the batch re-save of
// "Old Aircraft" rewrites what it can read, logs what it cannot and follows
// no link.
#include "KQ_FILE.h"
#include "KQ_FILE_acf.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "PLN_MAIN.h"
#include "PLN_PROCS.h"
#include "Frameforge/editor_prefs.h"
#include "KQ_STR_FUN.h"
#include "platform.h"
#include "runkit.h"
#include "shellkit.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

using namespace testkit;

namespace {

namespace fs = std::filesystem;

// A program folder of its own: the editor copied in, every data file linked
// from the build's program folder in folders of its own (so that one can be
// taken away).
std::string make_program_folder(const std::string& name)
{
    const fs::path root = fs::current_path() / name;
    fs::remove_all(root);
    fs::create_directories(root);
    const fs::path real(QUENMARK_PROGRAM_FOLDER);
    fs::copy_file(real / "Frameforge", root / "Frameforge");
    for (const auto& e : fs::recursive_directory_iterator(real / "Resources")) {
        const fs::path to = root / fs::relative(e.path(), real);
        if (e.is_directory())
            fs::create_directories(to);
        else
            fs::create_symlink(e.path(), to);
    }
    fs::create_directories(root / "prefs");
    write_res_file((root / "prefs" / "Quenmark 6 Language & Res.prf").string());
    return root.string();
}

run_result start(const std::string& root, const char* script)
{
    {
        std::ofstream f(root + "/script.txt", std::ios::trunc);
        f << script;
    }
    return run(root + "/Frameforge", root,
               {{"QUENMARK_PREFS", root + "/prefs"}, {"QUENMARK_SCRIPT", root + "/script.txt"},
                {"QUENMARK_AUTO_OK", "1"}, {"ASAN_OPTIONS", "detect_leaks=0"}},
               60);
}

std::string trainer_path()
{
    return std::string(QUENMARK_PROGRAM_FOLDER) + "Aircraft/General Aviation/Quenmark Trainer/Trainer.acf";
}

}  // namespace

TEST(PlnProgram, StartsWithEveryFaceAndEndsWithoutOne)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const std::string root = make_program_folder("prog_faces");
    run_result r = start(root, "5 quit\n");
    EXPECT_TRUE(r.exited) << r.err;
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(get_file(root + "/Error.out").find("I could not find an instrument!"), std::string::npos);

    // the brake button's face taken away: the program ends with its name
    fs::remove(root + "/Resources/bitmaps/cockpit/buttons/but_brakes.BMP");
    r = start(root, "5 quit\n");
    EXPECT_TRUE(r.exited) << r.err;
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(get_file(root + "/Error.out")
                  .find("I could not find an instrument!\nI need this instrument:\ncockpit:buttons:but_brakes\n\n"),
              std::string::npos)
        << get_file(root + "/Error.out");
    fs::remove_all(root);
}

TEST(PlnProgramDeathTest, AnInstrumentNamedTwiceIsIntolerable)
{
    static char names[INS_TYPE_DIM][INS_PATH_LEN];
    std::memcpy(names, ins_path, sizeof names);
    frameforge::check_instrument_names(names, INS_TYPE_DIM);  // the program's own list is fine
    std::memcpy(names[300], names[12], INS_PATH_LEN);
    EXPECT_EXIT(frameforge::check_instrument_names(names, INS_TYPE_DIM), testing::ExitedWithCode(1),
                "Instrument used multipe times!");
}

// ---------------------------------------------------------------- quit

namespace {

// In a child: an aircraft and a weapon with changes, quit, and the clicks of
// the script on the two questions (save (442, 382), don't save (442, 347),
// cancel (582, 347)). Exit code: 1 the aircraft file was written, 2 the
// weapon file, 4 the program is ending, 8 the aircraft still unsaved.
[[noreturn]] void quit_with_script(const char* script)
{
    const std::string dir = testkit::here("pln_quit/");
    fs::remove_all(dir);
    fs::create_directories(dir + "Weapons");
    const std::string path = dir + "script.txt";
    if (FILE* f = std::fopen(path.c_str(), "w")) {
        std::fputs(script, f);
        std::fclose(f);
    }
    setenv("QUENMARK_SCRIPT", path.c_str(), 1);
    mnw_program = MNW_FRAMEFORGE;
    if (!open_english_shell()) {
        std::fprintf(stderr, "%s\n", testkit::window_failure().c_str());
        _exit(99);
    }
    MACIBM_setupforlang(0);
    MACIBM_frame_reset();
    init_con_constants();
    C_plus_C(QUENMARK_PROGRAM_FOLDER, "Airfoils:", afl_path);
    C_to_C((dir + "Weapons/").c_str(), wpn_path);
    C_to_C(dir.c_str(), gen_path);
    app_C(gen_path, "editor.prf");
    pln_set_struct& s = frameforge::set;
    setup_base_acf();
    C_to_C("plane", s.plane_name[0]);
    C_to_C((dir + "plane.acf").c_str(), s.plane_path[0]);
    C_to_C("bomb.wpn", s.weapn_name);
    s.acf_mod = s.wpn_mod = 1;
    gdone = 0;
    MACIBM_startwind(0, "test");
    APPLICATION_handlemenu(105);
    _exit((fs::exists(dir + "plane.acf") ? 1 : 0) + (fs::exists(dir + "Weapons/bomb.wpn") ? 2 : 0) +
          (gdone ? 4 : 0) + (s.acf_mod ? 8 : 0));
}

}  // namespace

TEST(PlnProgramDeathTest, QuitAsksAboutTheAircraftThenTheWeapon)
{
    if (!testkit::have_display()) GTEST_SKIP() << "no display";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // saved first, then cancelled: the aircraft was the first question, and
    // it is saved
    EXPECT_EXIT(quit_with_script("3 click 442 382\n60 click 582 347\n"), testing::ExitedWithCode(1), "");
    // neither saved: the program ends
    EXPECT_EXIT(quit_with_script("3 click 442 347\n60 click 442 347\n"), testing::ExitedWithCode(4 + 8), "");
    // cancelled at once: nothing more is asked, the program goes on
    EXPECT_EXIT(quit_with_script("3 click 582 347\n60 click 442 382\n"), testing::ExitedWithCode(8), "");
}

// ---------------------------------------------------------------- batch re-save

namespace {

std::vector<unsigned char> record_bytes(const acft_struct& a, size_t n)
{
    const auto* b = reinterpret_cast<const unsigned char*>(&a);
    return std::vector<unsigned char>(b, b + n);
}

void write_acf_image(const std::string& path, char letter, int32_t version, const std::vector<unsigned char>& body)
{
    std::vector<unsigned char> file(5);
    file[0] = (unsigned char)letter;
    std::memcpy(&file[1], &version, 4);
    if (letter == 'a') std::swap(file[1], file[4]), std::swap(file[2], file[3]);  // big-endian throughout
    file.insert(file.end(), body.begin(), body.end());
    write_file(path, file);
}

bool saved_anew(const std::string& path)
{
    const auto b = read_file(path);
    int32_t version = 0;
    if (b.size() >= 5) std::memcpy(&version, &b[1], 4);
    return b.size() == 454985u && b[0] == 'i' && version == 626;
}

}  // namespace

TEST(PlnProgram, TheBatchResavesOldAircraftInPlace)
{
    mnw_program = MNW_FRAMEFORGE;
    NEED_WINDOW(open_english_shell());
    MACIBM_frame_reset();
    init_con_constants();
    C_plus_C(QUENMARK_PROGRAM_FOLDER, "Airfoils:", afl_path);
    const fs::path root = fs::current_path() / "prog_batch";
    fs::remove_all(root);
    const fs::path old = root / "Old Aircraft";
    fs::create_directories(old / "Sub");
    C_to_C((root.string() + "/").c_str(), app_path);

    ASSERT_EQ(read_acf_struct(0, trainer_path().c_str()), 1);
    static acft_struct trainer;
    trainer = pln[0];
    write_acf_image((old / "Old600.acf").string(), 'i', 600, record_bytes(trainer, 433688));
    static acft_struct turned;
    turned = trainer;
    turned.is_APL = 1;
    acf_swap_record(&turned);
    write_acf_image((old / "Mac.acf").string(), 'a', 626, record_bytes(turned, 454980));
    write_acf_image((old / "Damaged.acf").string(), 'i', 626, std::vector<unsigned char>(100, 7));
    fs::copy_file(trainer_path(), old / "Sub" / "Deeper.acf");
    fs::create_directory_symlink("..", old / "Sub" / "Loop");

    MACIBM_open_streams();
    const size_t log_before = read_lines("Error.out").size();
    gdone = 0;
    MACIBM_startwind(0, "test");
    setenv("QUENMARK_AUTO_OK", "1", 1);  // the alert at the batch's end
    batch_update();
    unsetenv("QUENMARK_AUTO_OK");

    for (const char* name : {"Old600.acf", "Mac.acf", "Sub/Deeper.acf"})
        EXPECT_TRUE(saved_anew((old / name).string())) << name;
    EXPECT_EQ(fs::file_size(old / "Damaged.acf"), 105u) << "left as it was";
    // the big-endian file reads back as the trainer
    ASSERT_EQ(read_acf_struct(0, (old / "Mac.acf").c_str()), 1);
    EXPECT_STREQ(pln[0].tailnum, trainer.tailnum);
    EXPECT_EQ(pln[0].m_max, trainer.m_max);

    xer.flush();
    const auto all = read_lines("Error.out");
    const std::vector<std::string> log(all.begin() + long(log_before), all.end());
    auto logged = [&log](const std::string& line, const std::string& path) {
        for (size_t k = 0; k + 1 < log.size(); ++k)
            if (log[k] == line && log[k + 1].find(path) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(logged("I could not open this airplane, so I am leaving it as it is:", "Damaged.acf"));
    EXPECT_TRUE(logged("I do not follow linked files or folders:", "Loop"));
    int deeper = 0;
    for (const auto& line : log) deeper += line.find("Deeper.acf") != std::string::npos ? 1 : 0;
    EXPECT_LE(deeper, 1) << "the loop was not walked";
    fs::remove_all(root);
}

TEST(PlnProgram, TheBatchWithNoOldAircraftFolderSaysSo)
{
    mnw_program = MNW_FRAMEFORGE;
    NEED_WINDOW(open_english_shell());
    MACIBM_frame_reset();
    const fs::path root = fs::current_path() / "prog_batch_none";
    fs::remove_all(root);
    fs::create_directories(root);
    C_to_C((root.string() + "/").c_str(), app_path);

    MACIBM_open_streams();
    const size_t log_before = read_lines("Error.out").size();
    gdone = 0;
    MACIBM_startwind(0, "test");
    setenv("QUENMARK_AUTO_OK", "1", 1);
    batch_update();
    unsetenv("QUENMARK_AUTO_OK");
    xer.flush();
    const auto all = read_lines("Error.out");
    bool told = false;
    for (size_t k = log_before; k < all.size(); ++k)
        told = told || all[k].find("could not find a directory called 'Old Aircraft'") != std::string::npos;
    EXPECT_TRUE(told) << "the alert names the missing folder";
    EXPECT_EQ(mnw.top_win, 0) << "the alert returns to the design";
    EXPECT_EQ(gdone, 0);
    EXPECT_FALSE(fs::exists(root / "Old Aircraft")) << "nothing made on the user's behalf";
    fs::remove_all(root);
}

// ---------------------------------------------------------------- main view

TEST(PlnProgram, MainViewShowsTheTrainerAndSpaceTurnsToWireFrame)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const std::string root = make_program_folder("prog_main_view");
    // the preference file names the trainer as the aircraft under edit
    write_editor_prefs(root + "/prefs", trainer_path(), "Trainer.acf");
    const run_result r = start(root, "10 shot paint.bmp\n11 key SPACE\n14 shot wire.bmp\n15 quit\n");
    EXPECT_TRUE(r.exited) << r.err;
    shot_image paint, wire;
    ASSERT_TRUE(read_shot(root + "/paint.bmp", &paint)) << get_file(root + "/Error.out");
    ASSERT_TRUE(read_shot(root + "/wire.bmp", &wire));
    // the status bar (the bottom 34 units) is drawn, and the aircraft covers
    // the centre differently from the background at the view's corner
    auto differs = [](const std::vector<int>& a, const std::vector<int>& b) {
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 30;
    };
    const std::vector<int> corner = paint.at(paint.w - 40, paint.h - 60);
    int centre = 0;
    for (int y = paint.h / 2 - 30; y < paint.h / 2 + 30; y += 3)
        for (int x = paint.w / 2 - 30; x < paint.w / 2 + 30; x += 3)
            if (differs(paint.at(x, y), corner)) ++centre;
    EXPECT_GT(centre, 50);
    EXPECT_TRUE(differs(paint.at(paint.w / 2, 8), corner)) << "status bar";
    EXPECT_NE(paint.bytes, wire.bytes);
    fs::remove_all(root);
}
