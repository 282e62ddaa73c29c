// A typing error in the planet's airport list, met by the simulator at its
// start: the start ends with the scanning alert, which names the list's
// path, the line and the field that would not read, so that the designer
// can find the typo.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runkit.h"
#include "testkit.h"
#include "trainer_start.h"

namespace fs = std::filesystem;
using namespace testkit;

TEST(AptScanRun, ALetterInALatitudeIsNamedWithTheFileTheLineAndTheField)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    // the program folder: "Output" and the planet's lists its own
    const std::string root = fs::canonical(own_program_folder("apt_scan_run", "Avimber", {"Output", "Resources"})).string();
    for (const auto& e : fs::directory_iterator(QUENMARK_PROGRAM_FOLDER "Output"))
        if (e.is_directory()) fs::create_directories(root + "/Output/" + e.path().filename().string());
    const fs::path real = fs::path(QUENMARK_PROGRAM_FOLDER) / "Resources";
    for (const auto& e : fs::directory_iterator(real))
        if (e.path().filename() != "Earth nav data")
            fs::create_directory_symlink(e.path(), fs::path(root) / "Resources" / e.path().filename());
    const fs::path earth = fs::path(root) / "Resources" / "Earth nav data";
    fs::create_directories(earth);
    for (const auto& e : fs::directory_iterator(real / "Earth nav data")) {
        if (e.is_directory()) fs::create_directory_symlink(e.path(), earth / e.path().filename());
        else fs::copy_file(e.path(), earth / e.path().filename());
    }
    const std::string marker = "I\n1 version\n";
    write_file(root + "/prefs/Quenmark 6 EULA.prf", std::vector<unsigned char>(marker.begin(), marker.end()));
    trainer_start::write(root + "/prefs");

    // the first runway's latitude "34.0954018" typed "34.09x54018"
    const std::string path = (earth / "apt.dat").string();
    std::string list = get_file(path);
    const size_t runway = list.find("\n10 ");
    ASSERT_NE(runway, std::string::npos);
    int line = 2;  // the runway's, counted from 1
    for (size_t at = 0; at < runway; ++at) line += list[at] == '\n' ? 1 : 0;
    list.insert(list.find_first_not_of(' ', runway + 3) + 5, "x");
    write_file(path, std::vector<unsigned char>(list.begin(), list.end()));

    write_file(root + "/script.txt", std::vector<unsigned char>{'6', '0', ' ', 'q', 'u', 'i', 't', '\n'});
    const run_result r = run(root + "/Avimber", root,
                             {{"QUENMARK_SCRIPT", root + "/script.txt"},
                              {"QUENMARK_FIXED_STEP", "0.02"},
                              {"QUENMARK_PREFS", root + "/prefs"},
                              {"ASAN_OPTIONS", "detect_leaks=0"}},
                             300);
    ASSERT_FALSE(r.killed) << r.waited_on;
    EXPECT_EQ(r.status, 1) << "the start did not end with the alert\n" << r.err;
    const std::string log = get_file(root + "/Error.out");
    // the alert names the field the typo is in: the latitude
    const std::string alert =
        "File-scanning error!\nline " + std::to_string(line) + " of " + path + "\nfile:\nscan rwy rwy_lat\n";
    EXPECT_NE(log.find(alert), std::string::npos) << "wanted:\n" << alert << "in:\n" << log;
    if (!HasFailure()) fs::remove_all(root);
}
