// The aircraft editor's state record around its files: what New clears, what
// a read or a save does to the change flags, and the open that fails.
#include "KQ_FILE_acf.h"
#include "KQ_TYPES_acft.h"
#include "Kq_MNW.h"
#include "PLN_MAIN.h"
#include "PLN_PROCS.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace testkit;

namespace {

namespace fs = std::filesystem;
pln_set_struct& es = frameforge::set;

void put(char* field, const std::string& text) { std::snprintf(field, 500, "%s", text.c_str()); }

// Every field of the editor's record holds something.
void busy_state()
{
    std::memset(&es, 0, sizeof es);
    for (int s = 0; s < PLN_SET_SLOTS; ++s) {
        put(es.plane_name[s], "old" + std::to_string(s) + ".acf");
        put(es.plane_path[s], here("old" + std::to_string(s) + ".acf"));
    }
    put(es.weapn_name, "bomb.wpn");
    es.acf_mod = 1;
    es.wpn_mod = 1;
    es.fuse_zoom = 7;
    es.edit_CAD[36] = 1;
    es.dx_use[350] = 64;
}

class PlnState : public testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(here("Weapons"));
        put(wpn_path, here("Weapons") + "/");
        busy_state();
    }
};

TEST_F(PlnState, NewAircraftForgetsItsFilesAndChanges)
{
    setup_base_acf();
    EXPECT_EQ(es.acf_mod, 0);
    EXPECT_EQ(es.wpn_mod, 0);
    for (int s = 0; s < PLN_SET_SLOTS; ++s) {
        EXPECT_EQ(es.plane_name[s][0], 0) << s;
        EXPECT_EQ(es.plane_path[s][0], 0) << s;
        EXPECT_EQ(es.plane_path[s][499], 0) << s;
    }
    EXPECT_EQ(es.weapn_name[0], 0) << "the default weapon under edit has no file either";
    // the rest of the editor's state is the user's and stays
    EXPECT_EQ(es.fuse_zoom, 7.0f);
    EXPECT_EQ(es.edit_CAD[36], 1);
    EXPECT_EQ(es.dx_use[350], 64.0f);
}

TEST_F(PlnState, OnlyTheWeaponUnderEditLosesItsName)
{
    for (int slot : {0, 12, 23}) {
        setup_base_wpn(slot);
        EXPECT_STREQ(es.weapn_name, "bomb.wpn") << slot;
    }
    setup_base_wpn(24);
    EXPECT_EQ(es.weapn_name[0], 0);
    EXPECT_EQ(es.wpn_mod, 1) << "New Weapon drops changes without touching the flag";
}

TEST_F(PlnState, WeaponChangeFlagFollowsWholeReadsAndWrites)
{
    setup_base_wpn(24);
    es.wpn_mod = 1;
    ASSERT_EQ(read_write_wpn(0, 24, "tube.wpn", 999), 1);
    EXPECT_EQ(es.wpn_mod, 0);

    es.wpn_mod = 1;
    EXPECT_EQ(read_write_wpn(0, 24, "missing.wpn", 998), 0);
    EXPECT_EQ(es.wpn_mod, 1) << "a file that does not open changes nothing";
    ASSERT_EQ(read_write_wpn(0, 24, "tube.wpn", 998), 1);
    EXPECT_EQ(es.wpn_mod, 0);

    // a weapon that cannot be written stays unsaved
    es.wpn_mod = 1;
    put(wpn_path, here("no such folder") + "/");
    EXPECT_EQ(read_write_wpn(0, 24, "tube.wpn", 999), 0);
    EXPECT_EQ(es.wpn_mod, 1);
}

TEST_F(PlnState, SaveWritesThePathOfTheAircraftUnderEdit)
{
    setup_base_acf();
    put(es.plane_name[0], "glider");
    put(es.plane_path[0], here("glider"));
    es.acf_mod = 1;
    pln[0].is_APL = 1;
    EXPECT_EQ(write_acf(0), 1);
    EXPECT_EQ(std::string(es.plane_path[0]), here("glider.acf"));
    ASSERT_TRUE(fs::exists(here("glider.acf")));
    EXPECT_EQ(fs::file_size(here("glider.acf")), 454985u);
    EXPECT_EQ(pln[0].is_APL, 0);

    // a file that cannot be created is not a save: the caller keeps its flag
    put(es.plane_path[0], here("no such folder/glider.acf"));
    EXPECT_EQ(write_acf(0), 0);
}

TEST_F(PlnState, OpeningReadsTheAircraftAndClearsItsFlag)
{
    setup_base_acf();
    std::snprintf(pln[0].tailnum, sizeof pln[0].tailnum, "%s", "N123AB");
    put(es.plane_path[0], here("opened.acf"));
    ASSERT_EQ(write_acf_file(es.plane_path[0]), 1);
    setup_base_acf();
    put(es.plane_path[0], here("opened.acf"));
    es.acf_mod = 1;
    read_acf(1);
    EXPECT_STREQ(pln[0].tailnum, "N123AB");
    EXPECT_EQ(es.acf_mod, 0);

    // at start-up a missing aircraft leaves the one under edit, quietly,
    // flag as it was
    if (xer.is_open()) xer.close();
    std::remove("Error.out");
    MACIBM_open_streams();
    es.acf_mod = 1;
    put(es.plane_path[0], here("missing.acf"));
    read_acf(0);
    EXPECT_STREQ(pln[0].tailnum, "N123AB");
    EXPECT_EQ(es.acf_mod, 1);
    EXPECT_TRUE(read_lines("Error.out").empty());
}

TEST_F(PlnState, TheWeaponUnderEditOutlivesOpeningAnAircraft)
{
    // an aircraft on file whose weapon slots and part 32 hold something else
    setup_base_acf();
    wpn[0][24].type = 3;
    pln[0].body_X[32][3][4] = -7.0f;
    put(es.plane_path[0], here("other.acf"));
    ASSERT_EQ(write_acf_file(es.plane_path[0]), 1);

    // a missile under edit, changed and not saved
    setup_base_acf();
    setup_base_wpn(24);
    wpn[0][24].type = 8;
    pln[0].body_X[32][3][4] = 9.5f;
    pln[0].body_r[32] = 3.0f;
    put(es.weapn_name, "missile.wpn");
    es.wpn_mod = 1;
    wpn[0][5].type = 4;  // a hard point's weapon: the aircraft's, cleared
    put(es.plane_path[0], here("other.acf"));
    read_acf(1);
    EXPECT_EQ(wpn[0][24].type, 8);
    EXPECT_EQ(pln[0].body_X[32][3][4], 9.5f);
    EXPECT_EQ(pln[0].body_r[32], 3.0f);
    EXPECT_STREQ(es.weapn_name, "missile.wpn");
    EXPECT_EQ(es.wpn_mod, 1) << "its changes are still unsaved";
    EXPECT_EQ(wpn[0][5].type, 0);

    // and a quiet failed open keeps it too
    put(es.plane_path[0], here("missing.acf"));
    read_acf(0);
    EXPECT_EQ(wpn[0][24].type, 8);
    EXPECT_EQ(pln[0].body_X[32][3][4], 9.5f);
}

TEST_F(PlnState, AnUnreadableFileKeepsTheAircraftUnderEdit)
{
    setup_base_acf();
    std::snprintf(pln[0].tailnum, sizeof pln[0].tailnum, "%s", "N77KP");
    wpn[0][3].type = 2;
    es.acf_mod = 1;
    // a damaged file: the header of an aircraft file and too few bytes
    const std::string damaged = here("damaged.acf");
    {
        std::ofstream f(damaged, std::ios::binary | std::ios::trunc);
        const int32_t version = 626;
        f.put('i');
        f.write(reinterpret_cast<const char*>(&version), 4);
        f << "short";
    }
    for (const std::string& path : {here("missing.acf"), damaged}) {
        if (xer.is_open()) xer.close();
        std::remove("Error.out");
        MACIBM_open_streams();
        put(es.plane_path[0], path);
        read_acf(1);  // information: the editor goes on
        EXPECT_STREQ(pln[0].tailnum, "N77KP") << path;
        EXPECT_EQ(wpn[0][3].type, 2) << path;
        EXPECT_EQ(es.acf_mod, 1) << path;
        auto log = read_lines("Error.out");
        ASSERT_GE(log.size(), 4u) << path;
        const size_t at = log.size() - 4;
        EXPECT_EQ(log[at], "I could not open this airplane!");
        EXPECT_EQ(log[at + 1], "Perhaps it is an old version?");
        EXPECT_EQ(log[at + 2], path);
        EXPECT_EQ(log[at + 3], "");
    }
}

}  // namespace
