// The user's aircraft named by the preference file and not read, met by the
// simulator as a user meets it at its start: the default aircraft flies
// instead. A file that is there and does not read (an airfoil in its place,
// a design cut short) is named in an information alert with the reason, as
// a design whose airfoil does not read is; a file that is not there at all
// is not named.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "runkit.h"
#include "testkit.h"
#include "trainer_start.h"

namespace fs = std::filesystem;
using namespace testkit;

namespace {

// A program folder of the test's own (its "Output" its own, the first-run
// notice seen) whose preference folder has the user fly acf, named
// "Trainer.acf", from KSBD.
std::string sim_folder(const std::string& name, const std::string& acf)
{
    const std::string root = own_program_folder(name, "Avimber", {"Output"});
    for (const auto& e : fs::directory_iterator(QUENMARK_PROGRAM_FOLDER "Output"))
        if (e.is_directory()) fs::create_directories(root + "/Output/" + e.path().filename().string());
    const std::string marker = "I\n1 version\n";
    write_file(root + "/prefs/Quenmark 6 EULA.prf", std::vector<unsigned char>(marker.begin(), marker.end()));
    trainer_start::write(root + "/prefs", -1.0f, acf.c_str(), trainer_start::k_acf_name);
    const std::string script = "60 quit\n";
    write_file(root + "/script.txt", std::vector<unsigned char>(script.begin(), script.end()));
    return root;
}

}  // namespace

TEST(UserAcfUnreadRun, TheDefaultFliesAndAFileThatIsThereIsNamedWithItsReason)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const std::vector<unsigned char> trainer = read_file(trainer_start::k_acf_path);
    ASSERT_EQ(trainer.size(), 454985u);
    std::string foil;
    for (const auto& e : fs::directory_iterator(QUENMARK_PROGRAM_FOLDER "Airfoils"))
        if (e.path().extension() == ".afl") foil = std::max(foil, e.path().string());
    ASSERT_FALSE(foil.empty());

    struct row {
        const char* what;
        std::vector<unsigned char> bytes;  // none: no file
        std::string reason;                // empty: no alert
    };
    const std::vector<row> table = {
        {"an airfoil in its place", read_file(foil), "The file does not begin with the header of its kind."},
        {"cut to 200,000 bytes", std::vector<unsigned char>(trainer.begin(), trainer.begin() + 200000),
         "The file is shorter than an aircraft's record (200000 of its 454985 bytes)."},
        {"not there", {}, ""},
    };
    std::vector<std::string> roots, acfs;
    std::vector<pid_t> pids;
    for (size_t k = 0; k < table.size(); ++k) {
        // (the folder's "Aircraft" is the build's: the design lies beside it)
        const std::string name = "user_acf_" + std::to_string(k);
        const std::string acf = (fs::current_path() / name / "Mine" / "Trainer.acf").string();
        const std::string root = sim_folder(name, acf);
        fs::create_directories(root + "/Mine");
        if (!table[k].bytes.empty()) write_file(acf, table[k].bytes);
        roots.push_back(root);
        acfs.push_back(acf);
        pids.push_back(start(root + "/Avimber", root,
                             {{"QUENMARK_SCRIPT", root + "/script.txt"},
                              {"QUENMARK_FIXED_STEP", "0.02"},
                              {"QUENMARK_PREFS", root + "/prefs"},
                              {"ASAN_OPTIONS", "detect_leaks=0"}}));
    }
    const std::vector<run_result> r = wait_for(pids, roots, 300);
    for (size_t k = 0; k < table.size(); ++k) {
        SCOPED_TRACE(table[k].what);
        ASSERT_FALSE(r[k].killed) << r[k].waited_on;
        EXPECT_EQ(r[k].status, 0) << r[k].err;
        // the airliner flies: the build-up report names it
        const std::string report = get_file(roots[k] + "/Avimber.out");
        EXPECT_NE(report.find("Simulating Aircraft/Heavy Metal/Quenmark Airliner/Airliner.acf\n"), std::string::npos)
            << report.substr(0, 400);
        const std::string log = alerts_in(get_file(roots[k] + "/Error.out"));
        const std::string said = "This aircraft file could not be read:\n" + acfs[k] + "\n";
        if (table[k].reason.empty()) {
            EXPECT_EQ(log.find(said), std::string::npos) << log;
            continue;
        }
        EXPECT_NE(log.find(said + table[k].reason +
                           "\nI will try the default plane now to see if I can get you flying instead.\n"),
                  std::string::npos)
            << log;
    }
    if (!HasFailure())
        for (const std::string& root : roots) fs::remove_all(root);
}
