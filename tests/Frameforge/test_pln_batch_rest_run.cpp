// The aircraft editor's batch re-save keeps its frames coming with no input
// at all. Run paced as a user's run is, the script clicks File > Re-save Old
// Aircraft and then has nothing more to send, so the main loop may wait at
// rest between frames for an input that never comes. The batch's 150 frames
// a design must not wait so: its end (the count of what it re-saved, in
// Error.out) comes within a bound that frames resting a quarter of a second
// each would miss, and each design is saved and reads back as it was. (The
// batch runs its frames inside the menu command, where the main loop's wait
// never comes; were they to come by the main loop, the batch's own job at
// rest would have to keep them from waiting.) The run ends by a termination
// signal, through the editor's own quit.
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "runkit.h"
#include "scriptkit.h"
#include "shellkit.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

using namespace testkit;

namespace {

namespace fs = std::filesystem;

const char* const k_designs[] = {"General Aviation/Quenmark Trainer", "General Aviation/Quenmark Twin"};
constexpr int k_frames_a_design = 150;  // the batch's frames for each design
constexpr double k_rest_most = 0.25;    // the longest wait at rest, s

// The bound on the batch, in the run's looks (one about every 20 ms, more
// apart on a loaded machine): 30 s of looks, where the batch's own paced
// frames take about 5 s and frames that rested would take 75 s of waits.
constexpr long k_looks_most = 1500;
static_assert(k_looks_most * 0.020 < 0.5 * k_rest_most * k_frames_a_design * std::size(k_designs),
              "the bound lies well inside the time resting frames would take");

}  // namespace

TEST(PlnBatchRestRun, TheBatchRunsItsFramesWithNoInputAtAll)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    menu_point title{}, item{};
    ASSERT_TRUE(program_menu_points(MNW_FRAMEFORGE, 520, &title, &item))
        << "no Re-save Old Aircraft in the menus " << window_failure();

    const std::string root = own_program_folder("pln_batch_rest_run", "Frameforge", {"Old Aircraft"});
    const fs::path kit = fs::path(QUENMARK_PROGRAM_FOLDER) / "Aircraft", old = fs::path(root) / "Old Aircraft";
    std::vector<fs::path> files;
    for (const char* d : k_designs) {
        const fs::path to = old / fs::path(d).filename();
        fs::create_directories(to);
        fs::copy(kit / d, to, fs::copy_options::recursive);
        for (const auto& e : fs::directory_iterator(to))
            if (e.path().extension() == ".acf") files.push_back(e.path());
    }
    ASSERT_EQ(files.size(), std::size(k_designs));
    for (const fs::path& f : files) fs::last_write_time(f, fs::file_time_type::clock::now() - std::chrono::hours(1));
    const auto before = fs::file_time_type::clock::now() - std::chrono::minutes(30);

    // the menu command, then a sync line in the batch's first frames that
    // tells the test the batch is under way; nothing after it
    const std::string began = root + "/began.txt";
    std::string script = "10 click " + std::to_string(title.x) + " " + std::to_string(title.y) + "\n";
    script += "12 click " + std::to_string(item.x) + " " + std::to_string(item.y) + "\n";
    script += "16 sync " + began + "\n";
    write_file(root + "/script.txt", std::vector<unsigned char>(script.begin(), script.end()));
    env_list env = editor_script_env(root);
    env.push_back({"QUENMARK_FIXED_STEP", ""});

    const std::string report = "I have re-saved " + std::to_string(files.size()) + " of the " +
                               std::to_string(files.size()) + " airplanes in 'Old Aircraft'.\n";
    long looks = -1;  // looks since the batch began
    bool ended = false, told = false;
    const run_result r = run(root + "/Frameforge", root, env, 200, [&](pid_t pid) {
        if (looks < 0 && fs::exists(began)) looks = 0;
        if (looks >= 0 && !ended) {
            ++looks;
            ended = get_file(root + "/Error.out").find(report) != std::string::npos;
        }
        // the batch over, or past its bound: the editor's own quit
        if (!told && (ended || looks > k_looks_most)) {
            told = true;
            kill(pid, SIGTERM);
        }
    });
    ASSERT_FALSE(r.killed) << r.waited_on;
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string log = get_file(root + "/Error.out");
    ASSERT_GE(looks, 0) << "the batch never began\n" << log;
    if (ended) std::printf("the batch of %zu designs ended %ld looks after it began\n", files.size(), looks);
    EXPECT_TRUE(ended) << "the batch had not ended " << looks << " looks after it began: its frames rested\n" << log;
    for (size_t k = 0; k < files.size(); ++k) {
        SCOPED_TRACE(files[k].string());
        EXPECT_GT(fs::last_write_time(files[k]), before) << "not saved";
        EXPECT_TRUE(read_file(files[k].string()) == read_file((kit / k_designs[k] / files[k].filename()).string()))
            << "saved other than it was";
    }
    if (!HasFailure()) fs::remove_all(root);
}
