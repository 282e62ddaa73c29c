// The batch re-save of "Old Aircraft" with a design that never stands
// still: it is re-saved all the same, with a line in the log that says so,
// while one that settles is re-saved without it. The linker sends the
// program's derivation of the design here.
//
// Link-time wrap: _Z18update_plane_specsv
#include "KQ_FILE_acf.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "PLN_PROCS.h"
#include "platform.h"
#include "shellkit.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool g_never_still = false;  // each derivation step changes a byte of the design
long g_steps = 0;            // derivation steps taken

}  // namespace

extern "C" void __real__Z18update_plane_specsv();
extern "C" void __wrap__Z18update_plane_specsv()
{
    __real__Z18update_plane_specsv();
    ++g_steps;
    // the last byte of the description, past its text, flips each step
    if (g_never_still) pln[0].descrip[sizeof pln[0].descrip - 1] = char(g_steps & 1);
}

namespace {

std::string trainer_path()
{
    return std::string(QUENMARK_PROGRAM_FOLDER) + "Aircraft/General Aviation/Quenmark Trainer/Trainer.acf";
}

// An editor with an "Old Aircraft" folder of one aircraft, the stock
// trainer, in a folder of the test's own.
class PlnBatchSettle : public testing::Test {
protected:
    void SetUp() override
    {
        mnw_program = MNW_FRAMEFORGE;
        NEED_WINDOW(testkit::open_english_shell());
        MACIBM_frame_reset();
        init_con_constants();
        C_plus_C(QUENMARK_PROGRAM_FOLDER, "Airfoils:", afl_path);
        root = fs::current_path() / "batch_settle";
        fs::remove_all(root);
        fs::create_directories(root / "Old Aircraft");
        put_old_trainer();
        C_to_C((root.string() + "/").c_str(), app_path);
        MACIBM_open_streams();
        log_before = testkit::read_lines("Error.out").size();
        gdone = 0;
        MACIBM_startwind(0, "test");
        g_never_still = false;
        g_steps = 0;
    }
    void TearDown() override
    {
        g_never_still = false;
        fs::remove_all(root);
    }
    // The stock trainer as the folder's one aircraft, its file dated long ago.
    void put_old_trainer() const
    {
        const fs::path to = root / "Old Aircraft" / "Trainer.acf";
        fs::remove(to);
        fs::copy_file(trainer_path(), to);
        fs::last_write_time(to, fs::file_time_type::clock::now() - std::chrono::hours(24 * 365));
    }
    // Runs the batch, its closing alert answered.
    static void run_batch()
    {
        setenv("QUENMARK_AUTO_OK", "1", 1);
        batch_update();
        unsetenv("QUENMARK_AUTO_OK");
        xer.flush();
    }
    // The log's lines written since the test began.
    std::vector<std::string> new_log() const
    {
        const auto all = testkit::read_lines("Error.out");
        return std::vector<std::string>(all.begin() + long(log_before), all.end());
    }
    // Written again in the newest format (dated within the last day).
    bool saved_anew() const
    {
        const fs::path at = root / "Old Aircraft" / "Trainer.acf";
        const auto b = testkit::read_file(at.string());
        int32_t version = 0;
        if (b.size() >= 5) std::memcpy(&version, &b[1], 4);
        const bool fresh = fs::last_write_time(at) > fs::file_time_type::clock::now() - std::chrono::hours(24);
        return fresh && b.size() == 454985u && b[0] == 'i' && version == 626;
    }
    fs::path root;
    size_t   log_before = 0;
};

const char k_unsettled[] = "This airplane did not settle within 1000 steps, so I am saving it as it stands:";

}  // namespace

TEST_F(PlnBatchSettle, ADesignThatNeverStandsStillIsSavedAndLogged)
{
    // the stock trainer comes to rest: saved, and nothing said about it
    run_batch();
    EXPECT_TRUE(saved_anew());
    for (const std::string& line : new_log()) EXPECT_NE(line, k_unsettled) << "the trainer stands still";

    // a design that changes at every step: the thousand steps, then saved
    // all the same, with the line and the file's path after it in the log
    g_never_still = true;
    g_steps = 0;
    log_before = testkit::read_lines("Error.out").size();
    put_old_trainer();
    run_batch();
    EXPECT_GE(g_steps, 1000);
    EXPECT_TRUE(saved_anew()) << "an unsettled design is saved as it stands";
    const auto log = new_log();
    bool told = false;
    for (size_t k = 0; k + 1 < log.size(); ++k)
        told = told || (log[k] == k_unsettled && log[k + 1].find("Trainer.acf") != std::string::npos);
    EXPECT_TRUE(told) << "no line said the design did not settle";
}
