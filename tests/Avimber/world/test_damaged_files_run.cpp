// Damaged files from outside the program's own data, met by the simulator
// as a user meets them: each one that is there but cannot be read is
// refused with one entry in "Error.out" naming the file and the reason, and
// the program goes on (custom scenery squares and objects, the aircraft's
// own sounds, a general preference file of the right size with random
// contents); a situation holding a heading any distance from one turn
// starts within a small budget of CPU time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "KQ_FILE.h"
#include "KQ_TYPES_sim.h"
#include "runkit.h"
#include "scenery_fixture.h"
#include "shellkit.h"
#include "trainer_start.h"

namespace fs = std::filesystem;
using namespace testkit;

namespace {

// The data kit's trainer, as the start and the situations name it.
constexpr const char* k_trainer_rel = "Aircraft:General Aviation:Quenmark Trainer:Trainer.acf";
constexpr const char* k_trainer_dir = QUENMARK_PROGRAM_FOLDER "Aircraft/General Aviation/Quenmark Trainer";

// A program folder of the test's own with empty "Custom Scenery" and
// "Output" folders of its own (the latter with the build's sub-folders),
// the first-run notice already seen.
std::string sim_folder(const std::string& name)
{
    const std::string root = own_program_folder(name, "Avimber", {"Custom Scenery", "Output"});
    for (const auto& e : fs::directory_iterator(QUENMARK_PROGRAM_FOLDER "Output"))
        if (e.is_directory()) fs::create_directories(root + "/Output/" + e.path().filename().string());
    const std::string marker = "I\n1 version\n";
    write_file(root + "/prefs/Quenmark 6 EULA.prf", std::vector<unsigned char>(marker.begin(), marker.end()));
    return root;
}

run_result run_sim(const std::string& root, const std::string& script, double cpu_limit = 120)
{
    write_file(root + "/script.txt", std::vector<unsigned char>(script.begin(), script.end()));
    return run(root + "/Avimber", root,
               {{"QUENMARK_SCRIPT", root + "/script.txt"},
                {"QUENMARK_FIXED_STEP", "0.02"},
                {"QUENMARK_PREFS", root + "/prefs"}},
               cpu_limit);
}

std::vector<unsigned char> text_bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Bytes of no file kind: no header letter of any.
std::vector<unsigned char> noise(size_t n, uint32_t seed)
{
    std::vector<unsigned char> b(n);
    for (unsigned char& c : b) {
        seed ^= seed << 13, seed ^= seed >> 17, seed ^= seed << 5;
        c = uint8_t(0x80 | (seed & 0x7f));
    }
    return b;
}

// The lines of an "Error.out" after its display report, sorted.
std::vector<std::string> sorted_lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        const size_t nl = text.find('\n', at);
        const std::string l = text.substr(at, nl == std::string::npos ? std::string::npos : nl - at);
        if (!l.empty()) lines.push_back(l);
        if (nl == std::string::npos) break;
        at = nl + 1;
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

}  // namespace

// The trainer at KSBD with custom scenery whose square under the field is
// empty in one folder, random bytes in the next and of an old version in a
// third; the fourth folder's square is read, and it places an object whose
// file is random bytes (twice), one of an older version and one that is not
// there. The trainer flies from a folder of its own whose own engine sound
// is not a RIFF file and whose own stall warning is cut short. Each refused
// file has its one line, the missing object none, and the flight goes on to
// its last frame and quits.
TEST(DamagedFilesRun, CustomSceneryAndTheAircraftsOwnSoundsAreSkippedWithALineEach)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const std::string root = sim_folder("damaged scenery run");
    const std::string cus = root + "/Custom Scenery/";
    const std::string sq = "Earth nav data/+30-120/+34-118.env";
    auto put = [](const std::string& path, const std::vector<unsigned char>& b) {
        fs::create_directories(fs::path(path).parent_path());
        write_file(path, b);
    };
    put(cus + "A empty/" + sq, {});
    put(cus + "B random/" + sq, noise(20000, 7u));
    std::vector<unsigned char> old = {'i', 0x7a, 0x02, 0, 0};  // version 634
    old.resize(20000, 0);
    put(cus + "C old/" + sq, old);
    scenery::env_file square;
    square.node = [](int, int, float* e, int32_t* s) {
        *e = 350;
        *s = 5;
    };
    square.objects = {{8, 34.10f, -117.30f, 0, "random shed"},
                      {8, 34.12f, -117.32f, 90, "random shed"},
                      {8, 34.14f, -117.34f, 0, "old shed"},
                      {8, 34.16f, -117.36f, 0, "absent shed"}};
    square.build().save(cus + "D objects/" + sq);
    put(cus + "D objects/custom objects/random shed.obj", noise(3000, 11u));
    put(cus + "D objects/custom objects/old shed.obj", text_bytes("I\n1 version\nshed\n99\n"));

    // the trainer's files beside an own "sounds" folder
    const std::string hangar = root + "/Hangar";
    fs::create_directories(hangar + "/sounds");
    for (const char* f : {"Trainer.acf", "Trainer_paint.BMP", "Trainer_paint_LIT.BMP"})
        fs::create_symlink(std::string(k_trainer_dir) + "/" + f, hangar + "/" + f);
    put(hangar + "/sounds/Trainer engn1.wav", text_bytes("This is no sound at all, only a text.\n"));
    // a 22050 Hz 16-bit mono WAV declaring 4410 bytes of samples, 1000 there
    std::vector<unsigned char> cut = {'R', 'I', 'F', 'F', 0x5e, 0x11, 0, 0, 'W', 'A', 'V', 'E',
                                      'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1, 0,
                                      0x22, 0x56, 0, 0, 0x44, 0xac, 0, 0, 2, 0, 16, 0,
                                      'd', 'a', 't', 'a', 0x3a, 0x11, 0, 0};
    cut.resize(cut.size() + 1000, 0);
    put(hangar + "/sounds/Trainer stal.wav", cut);
    const std::string acf = hangar + "/Trainer.acf";
    ASSERT_FALSE(trainer_start::write(root + "/prefs", -1.0f, acf.c_str()).empty());

    const run_result r = run_sim(root, "20 shot " + root + "/flying.bmp\n21 quit\n");
    ASSERT_FALSE(r.killed) << r.waited_on;
    EXPECT_EQ(r.status, 0) << r.err;
    shot_image im;
    EXPECT_TRUE(read_shot(root + "/flying.bmp", &im)) << "the flight's frame 20";

    const std::string objects = cus + "D objects/custom objects/";
    std::vector<std::string> want = {
        "Skipped the custom scenery square " + cus + "A empty/" + sq + ": The file is empty.",
        "Skipped the custom scenery square " + cus + "B random/" + sq +
            ": The file does not begin with the header of its kind.",
        "Skipped the custom scenery square " + cus + "C old/" + sq +
            ": The file is of version 634, which is not read here.",
        "Skipped the custom object " + objects + "random shed.obj: The file does not begin with the header of its kind.",
        "Skipped the custom object " + objects + "old shed.obj: The file is of version 1, which is not read here.",
        "Skipped the aircraft's own sound " + hangar + "/sounds/Trainer engn1.wav: This is not a RIFF file.",
        "Skipped the aircraft's own sound " + hangar + "/sounds/Trainer stal.wav: Failed to read data chunk opening sound.",
    };
    std::sort(want.begin(), want.end());
    EXPECT_EQ(sorted_lines(alerts_in(get_file(root + "/Error.out"))), want);
}

// A general preference file of its right size whose bytes are random is
// named with the reason and the start goes on with the defaults (the
// quick-flight screen) to its first frames.
TEST(DamagedFilesRun, ARandomGeneralFileIsNamedAndTheDefaultsStart)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const std::string root = sim_folder("random general run");
    const std::string general = root + "/prefs/Quenmark 6 Avimber.prf";
    write_file(general, noise(size_t(PREFS_GEN_FILE_SIZE), 5u));
    const run_result r = run_sim(root, "5 shot " + root + "/start.bmp\n6 quit\n");
    ASSERT_FALSE(r.killed) << r.waited_on;
    EXPECT_EQ(r.status, 0) << r.err;
    shot_image im;
    EXPECT_TRUE(read_shot(root + "/start.bmp", &im));
    EXPECT_EQ(alerts_in(get_file(root + "/Error.out")),
              "This file is not in the program's format:\n" + general +
                  "\nThe file does not begin with the header of its kind.\n");
}

// A situation whose stored heading lies billions of degrees away (its
// header and the rest of its fields intact), opened from the File menu in
// flight: the aircraft starts from it facing a heading of one turn and the
// flight goes on, well within a budget of CPU time that a start stepping
// through every turn would never meet.
TEST(DamagedFilesRun, ASituationWithAFarOutHeadingStartsAtOnce)
{
    NEED_WINDOW(open_english_shell());
    menu_point file{}, load{};
    ASSERT_TRUE(bar_menu_points(103, &file, &load));
    const std::string root = sim_folder("far heading run");
    ASSERT_FALSE(trainer_start::write(root + "/prefs").empty());
    // the situation: the trainer 350 m above KSBD at 50 m/s, heading 1e10
    const std::string sit_src = trainer_start::write(root + "/situation", -1.0f, k_trainer_rel, "Trainer.acf", 0,
                                                     1200, [] {
                                                         flt[0].lat = 34.10f;
                                                         flt[0].lon = -117.25f;
                                                         flt[0].y = 700.0f;
                                                         flt[0].psi = 1e10f;
                                                         flt[0].v = 50.0f;
                                                     });
    ASSERT_FALSE(sit_src.empty());
    fs::copy_file(sit_src + "/Quenmark 6 Avimber.prf", root + "/Output/situations/far.sit");

    // the menu, its Load Situation item, Return on the browser's one file
    const std::string script = "10 click " + std::to_string(file.x) + " " + std::to_string(file.y) + "\n" +
                               "12 click " + std::to_string(load.x) + " " + std::to_string(load.y) + "\n" +
                               "15 key RETURN\n60 shot " + root + "/after.bmp\n61 quit\n";
    const run_result r = run_sim(root, script, 40);
    ASSERT_FALSE(r.killed) << r.waited_on;
    EXPECT_EQ(r.status, 0) << r.err;
    shot_image im;
    EXPECT_TRUE(read_shot(root + "/after.bmp", &im));
    // the reader holds the heading to one turn and names what it replaced
    EXPECT_EQ(alerts_in(get_file(root + "/Error.out")),
              "A bad value was replaced in this file:\n" + root + "/Output/situations/far.sit\nstart_psi\n");
}
