// Every aircraft of the data kit opened and saved by the aircraft editor with
// no change comes back byte for byte, and passes the design check of the
// save: one start re-saves them all through File > Re-save Old Aircraft,
// which opens each file, derives what the editor derives, and saves it. The
// run is paced as a user's, with no input during the batch: its frames keep
// their picture on show and derive nothing, which the batch does not count
// on. A difference is told by the design record's field names and both
// values.
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "Frameforge/acf_diff.h"
#include "runkit.h"
#include "shellkit.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using namespace testkit;
namespace fs = std::filesystem;

TEST(PlnRoundTripRun, EveryDataKitAircraftSavedUnchangedIsTheSameFile)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    ASSERT_FALSE(acf_fields().empty()) << "the record's declaration does not add up to its size";
    menu_point title{}, item{};
    ASSERT_TRUE(program_menu_points(MNW_FRAMEFORGE, 520, &title, &item))
        << "no Re-save Old Aircraft in the menus " << window_failure();

    const std::string root = own_program_folder("pln_roundtrip", "Frameforge", {"Old Aircraft"});
    const fs::path kit = fs::path(QUENMARK_PROGRAM_FOLDER) / "Aircraft";
    const fs::path old = fs::path(root) / "Old Aircraft";
    std::vector<fs::path> designs;  // below the aircraft folder
    for (const auto& e : fs::recursive_directory_iterator(kit))
        if (e.path().extension() == ".acf") designs.push_back(fs::relative(e.path(), kit));
    ASSERT_GE(designs.size(), 9u);
    // each design with the files beside it (paint, panel)
    for (const fs::path& d : designs) {
        const fs::path to = old / d.parent_path();
        if (fs::exists(to)) continue;
        fs::create_directories(to);
        fs::copy(kit / d.parent_path(), to, fs::copy_options::recursive);
    }
    for (const fs::path& d : designs)
        fs::last_write_time(old / d, fs::file_time_type::clock::now() - std::chrono::hours(1));
    const auto before = fs::file_time_type::clock::now() - std::chrono::minutes(30);

    // File > Re-save Old Aircraft; each design takes 150 frames of the batch,
    // paced to the display (no fixed step): from a second and a half after
    // the click on, the frames keep their picture on show
    std::ostringstream script;
    script << "10 click " << title.x << " " << title.y << "\n";
    script << "12 click " << item.x << " " << item.y << "\n";
    script << 40 + 160 * designs.size() << " quit\n";
    std::ofstream(root + "/script.txt") << script.str();
    const run_result r = run(root + "/Frameforge", root,
                             {{"QUENMARK_PREFS", root + "/prefs"},
                              {"QUENMARK_SCRIPT", root + "/script.txt"},
                              {"QUENMARK_FIXED_STEP", ""},
                              {"QUENMARK_AUTO_OK", "1"},
                              {"ASAN_OPTIONS", "detect_leaks=0"}},
                             600);
    ASSERT_FALSE(r.killed) << r.waited_on;
    EXPECT_EQ(r.status, 0) << r.err;
    // the design check before each save found nothing to report
    const std::string log = get_file(root + "/Error.out");
    EXPECT_EQ(log.find("you must fix this before you can fly"), std::string::npos) << log;
    for (const fs::path& d : designs) {
        SCOPED_TRACE(d.string());
        EXPECT_GT(fs::last_write_time(old / d), before) << "not saved\n" << get_file(root + "/Error.out");
        const auto was = read_file((kit / d).string()), now = read_file((old / d).string());
        EXPECT_TRUE(was == now) << field_differences(was, now);
    }
    if (!HasFailure()) fs::remove_all(root);
}
