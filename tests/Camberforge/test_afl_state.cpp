// The airfoil editor's state record around its file: a new airfoil, a read
// and a save, and the failures that must leave the flags alone.
#include "AFL_MAIN.h"
#include "KQ_FOILS.h"
#include "KQ_TYPES_acft.h"
#include "Kq_MNW.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

using namespace testkit;

namespace {

namespace fs = std::filesystem;
// es refers to the editor's one shared record, so what a test leaves in it carries over to the
// next. Each test therefore starts with busy_state() or reset_to_default().
afl_set_struct& es = camberforge::set;

// Gives the flags and names values a new airfoil must not keep, so a field the reset forgets shows
// up. full_range is the exception: its 1 has to survive.
void busy_state()
{
    es.have_name = 1;
    es.airfoil_mod = 1;
    es.full_range = 1;
    std::snprintf(es.C_file, sizeof es.C_file, "%s", "wing.afl");
    std::snprintf(es.C_path, sizeof es.C_path, "%s", here("wing.afl").c_str());
}

TEST(AflState, NewAirfoilIsUntitledAndUnchanged)
{
    busy_state();
    afl[0].Lpow = 9;
    reset_to_default();
    EXPECT_EQ(es.have_name, 0);
    EXPECT_EQ(es.airfoil_mod, 0);
    EXPECT_STREQ(es.C_file, "Untitled.afl");
    EXPECT_EQ(es.full_range, 1) << "the plot range is the user's";
    EXPECT_EQ(afl[0].Lpow, 1.4f);
    EXPECT_NE(afl[0].cl[0][0][0][440], 0.0f) << "the tables were generated";
}

TEST(AflState, SavingClearsTheChangeFlagOnlyWhenWritten)
{
    MACIBM_open_streams();
    reset_to_default();
    es.airfoil_mod = 1;
    char path[500];
    std::snprintf(path, sizeof path, "%s", here("saved.afl").c_str());
    ASSERT_EQ(write_out_foil(path, 0, 0, 0, 0), 1);
    EXPECT_EQ(es.airfoil_mod, 0);

    // The good save just cleared the flag, so it is set again before a save into a folder that
    // does not exist.
    es.airfoil_mod = 1;
    std::snprintf(path, sizeof path, "%s", here("no such folder/saved.afl").c_str());
    EXPECT_EQ(write_out_foil(path, 0, 0, 0, 0), 0);
    EXPECT_EQ(es.airfoil_mod, 1) << "an airfoil that was not written is still unsaved";
}

TEST(AflState, ReadingNamesTheAirfoil)
{
    MACIBM_open_streams();
    reset_to_default();
    char path[500];
    std::snprintf(path, sizeof path, "%s", here("read.afl").c_str());
    ASSERT_EQ(write_out_foil(path, 0, 0, 0, 0), 1);

    // This second reset puts have_name back to 0, so the 1 expected below can only come from the
    // read.
    reset_to_default();
    es.airfoil_mod = 1;
    ASSERT_EQ(read_in_foil(path, 0, 0, 0, 0, nullptr), 1);
    EXPECT_EQ(es.have_name, 1);
    EXPECT_EQ(es.airfoil_mod, 0);

    // a read that fails leaves the airfoil under edit as it was
    reset_to_default();
    // With have_name 0 and airfoil_mod 1, both flags are the opposite of what a good read leaves,
    // so a failed read that touches either one is caught.
    es.airfoil_mod = 1;
    std::ofstream(here("broken.afl")) << "I\n650 version\n1234 device type code\n0.1 0.2 nonsense\n";
    EXPECT_EQ(read_in_foil(here("broken.afl").c_str(), 0, 0, 0, 0, nullptr), 0);
    EXPECT_EQ(read_in_foil(here("missing.afl").c_str(), 0, 0, 0, 0, nullptr), 0);
    EXPECT_EQ(es.have_name, 0);
    EXPECT_EQ(es.airfoil_mod, 1);
}

}  // namespace
