// What the aircraft editor saves, the simulator flies: the data kit's
// trainer opened, derived for some frames and saved anew by the editor is
// the user's aircraft of a simulator start that shows no serious alert.
#include "Avimber/trainer_start.h"
#include "KQ_FILE_acf.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "PLN_MAIN.h"
#include "PLN_PROCS.h"
#include "runkit.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

using namespace testkit;

namespace {

namespace fs = std::filesystem;

std::string trainer_path()
{
    return std::string(QUENMARK_PROGRAM_FOLDER) + "Aircraft/General Aviation/Quenmark Trainer/Trainer.acf";
}

}  // namespace

TEST(PlnResave, TheTrainerSavedAnewFliesInTheSimulator)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const fs::path dir = fs::current_path() / "resaved";
    fs::remove_all(dir);
    const fs::path folder = dir / "Quenmark Trainer";
    fs::create_directories(folder);
    fs::copy(fs::path(trainer_path()).parent_path(), folder, fs::copy_options::recursive);
    const std::string copy = (folder / "Trainer.acf").string();

    // opened, derived for some frames and saved by the editor
    mnw_program = MNW_FRAMEFORGE;
    init_con_constants();
    mnw.prd = 0.05f;
    mnw.cntr = 1;
    C_plus_C(QUENMARK_PROGRAM_FOLDER, "Airfoils:", afl_path);
    pln_set_struct& s = frameforge::set;
    std::memset(static_cast<void*>(&s), 0, sizeof s);
    C_to_C(copy.c_str(), s.plane_path[0]);
    C_to_C("Trainer.acf", s.plane_name[0]);
    ASSERT_EQ(read_acf_file(), 1);
    static acft_struct before;
    before = pln[0];
    for (int k = 0; k < 150; ++k) update_plane_specs();
    ASSERT_EQ(write_acf(0), 1);
    ASSERT_EQ(fs::file_size(copy), 454985u);

    // the simulator's start with it as the user's aircraft: no serious alert
    mnw_program = MNW_AVIMBER;
    const std::string prefs = trainer_start::write((dir / "prefs").string());
    ASSERT_FALSE(prefs.empty());
    // the general file names the data kit's trainer: this copy instead
    const std::string general = prefs + "/" + trainer_start::k_general;
    auto bytes = read_file(general);
    const std::string from(trainer_start::k_acf_path);
    auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    ASSERT_TRUE(at != bytes.end());
    std::fill(at, at + long(from.size()), 0);
    std::copy(copy.begin(), copy.end(), at);
    write_file(general, bytes);
    {
        std::ofstream f((dir / "script.txt").string(), std::ios::trunc);
        f << "60 quit\n";
    }
    const run_result r = run(program("Avimber"), dir.string(),
                             {{"QUENMARK_SCRIPT", (dir / "script.txt").string()},
                              {"QUENMARK_FIXED_STEP", "0.02"},
                              {"QUENMARK_PREFS", prefs},
                              {"ASAN_OPTIONS", "detect_leaks=0"}},
                             300);
    ASSERT_FALSE(r.killed) << r.err;
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string log = get_file((dir / "Error.out").string());
    EXPECT_EQ(log.find("Fix this problem in Frameforge"), std::string::npos) << log;
    EXPECT_EQ(log.find("An airfoil file could not be found"), std::string::npos) << log;
    fs::remove_all(dir);
}
