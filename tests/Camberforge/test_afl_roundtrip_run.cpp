// Every airfoil of the data kit opened and saved by the airfoil editor with
// no change comes back byte for byte: one start re-saves the folder through
// File > Re-save, which opens and saves each file in turn.
#include "runkit.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace testkit;
namespace fs = std::filesystem;

TEST(AflRoundTripRun, EveryDataKitAirfoilSavedUnchangedIsTheSameFile)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const std::string dir = (fs::current_path() / "afl_roundtrip").string();
    fs::remove_all(dir);
    const std::string prog = dir + "/prog", prefs = dir + "/prefs";
    fs::create_directories(prog + "/Airfoils");
    fs::create_directories(prefs);
    const std::string build = QUENMARK_PROGRAM_FOLDER;
    fs::copy_file(build + "Camberforge", prog + "/Camberforge");
    fs::create_directory_symlink(build + "Resources", prog + "/Resources");
    write_res_file(prefs + "/Quenmark 6 Language & Res.prf");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(build + "Airfoils")) {
        if (e.path().extension() != ".afl") continue;
        names.push_back(e.path().filename().string());
        fs::copy_file(e.path(), prog + "/Airfoils/" + names.back());
        // an older stamp: a re-save shows as a newer one
        fs::last_write_time(prog + "/Airfoils/" + names.back(), fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
    ASSERT_GE(names.size(), 1u);
    const auto before = fs::file_time_type::clock::now() - std::chrono::minutes(30);

    // File, then Re-save (the menu's second item below Save)
    std::ofstream(dir + "/script.txt") << "3 click 20 760\n6 click 30 680\n20 quit\n";
    const run_result r = run(prog + "/Camberforge", prog,
                             {{"QUENMARK_SCRIPT", dir + "/script.txt"},
                              {"QUENMARK_PREFS", prefs},
                              {"QUENMARK_FIXED_STEP", "0.05"},
                              {"QUENMARK_AUTO_OK", "1"}},
                             120);
    ASSERT_FALSE(r.killed) << r.waited_on;
    EXPECT_EQ(r.status, 0) << r.err;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_GT(fs::last_write_time(prog + "/Airfoils/" + name), before) << "not saved";
        EXPECT_EQ(read_file(prog + "/Airfoils/" + name), read_file(build + "Airfoils/" + name));
    }
    if (!HasFailure()) fs::remove_all(dir);
}
