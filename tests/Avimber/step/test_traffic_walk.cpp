// The other traffic's aircraft files: the walk down the aircraft folder on
// temporary trees (category folders preferred, two files keep the second,
// an empty tree ends the program after eleven restarts).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "INITPLN.h"
#include "KQ_FILE.h"
#include "KQ_SOUND.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "SIM_MAIN.h"
#include "testkit.h"

namespace fs = std::filesystem;
using testkit::here;

namespace {

const fs::path k_trainer = QUENMARK_PROGRAM_FOLDER "Aircraft/General Aviation/Quenmark Trainer/Trainer.acf";

// A fresh aircraft tree under the working folder; acf_path points at it.
fs::path fresh_tree(const std::string& name)
{
    const fs::path top = here(name);
    // Clears what an earlier run left: extra files would change the choice, and copy_file in
    // put_acf throws when its target already exists.
    fs::remove_all(top);
    fs::create_directories(top);
    std::snprintf(acf_path, sizeof acf_path, "%s/", top.c_str());
    return top;
}

// Each planted file is a copy of the same trainer, so tests tell the picks apart by file name and
// path alone.
void put_acf(const fs::path& file)
{
    fs::create_directories(file.parent_path());
    fs::copy_file(k_trainer, file);
}

class TrafficWalk : public ::testing::Test {
protected:
    // Runs before each test body, so the acf_path that fresh_tree writes there comes after this
    // set-up and is the one the walk sees.
    void SetUp() override
    {
        MACIBM_set_paths();
        MACIBM_open_streams();
        init_con_constants();
        C_to_C("Aircraft:General Aviation:Quenmark Trainer:Trainer.acf", set.dflt_plane_path);
        C_to_C("Trainer.acf", set.dflt_plane_name);
    }
};

TEST_F(TrafficWalk, TwoFilesKeepTheSecond)
{
    const fs::path top = fresh_tree("walk two");
    put_acf(top / "Only/First.acf");
    put_acf(top / "Only/Second.acf");
    sim_pick_other_plane(1);
    EXPECT_STREQ(set.plane_name[1], "Second.acf");
    EXPECT_EQ(std::string(set.plane_path[1]), (top / "Only/Second.acf").string());
    // The names could be set without a load; an engine count above zero shows that the design's
    // data reached slot 1 too.
    EXPECT_GT(pln[1].num_engines, 0);
}

TEST_F(TrafficWalk, CategoryFoldersArePreferred)
{
    const fs::path top = fresh_tree("walk categories");
    put_acf(top / "Aerobatic/Stunt/Stunt.acf");
    put_acf(top / "General Aviation small/Deep/Light.acf");
    put_acf(top / "Heavy Metal big/Jet.acf");
    put_acf(top / "Zeppelins/Ship.acf");
    // The category folders carry a suffix and Light.acf lies one level deeper than Jet.acf, so
    // neither an exact folder name nor a fixed depth would find both.
    for (int i : {2, 3, 4}) {
        sim_pick_other_plane(i);
        EXPECT_STREQ(set.plane_name[i], "Light.acf") << i;
    }
    for (int i : {5, 6, 7}) {
        sim_pick_other_plane(i);
        EXPECT_STREQ(set.plane_name[i], "Jet.acf") << i;
    }
    // slot 1 goes anywhere, but always to one of the four
    for (int run = 0; run < 8; ++run) {
        sim_pick_other_plane(1);
        const std::string n = set.plane_name[1];
        EXPECT_TRUE(n == "Stunt.acf" || n == "Light.acf" || n == "Jet.acf" || n == "Ship.acf") << n;
    }
}

TEST_F(TrafficWalk, AnEmptyTreeEndsTheProgramAfterElevenRestarts)
{
    const fs::path top = fresh_tree("walk empty");
    fs::create_directories(top / "Nothing here");
    std::error_code ec;
    // With the error code given, a missing log does not throw and reading starts at 0; with 120
    // bytes already there it starts at 120, past older messages.
    const auto size = fs::file_size("Error.out", ec);
    const std::streamoff from = ec ? 0 : std::streamoff(size);
    // The call runs in a child process, so its exit leaves the test alive to read the log the
    // child wrote.
    EXPECT_EXIT(sim_pick_other_plane(1), testing::ExitedWithCode(1), "");
    const std::string log = testkit::file_from("Error.out", from);
    // rfind from position 0 can match only at the start, so the message must come first but more
    // may follow.
    EXPECT_EQ(log.rfind("I Could not find planes to put in the sky with you!\n", 0), 0u) << log;
}

}  // namespace
