// Situation and replay files written and read back through the menu
// commands' routines: the aircraft named relative to the program folder,
// refused aircraft paths, a loaded replay stopped in replay mode.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "MENUS.h"
#include "platform.h"
#include "ksbd_trainer.h"

using namespace world_fixture;

namespace {

// Puts ':' and '\\' to '/', so paths that differ only in their separators compare equal:
// "Aircraft:General Aviation" and "Aircraft\General Aviation" both become "Aircraft/General
// Aviation".
std::string slashes(std::string s)
{
    for (char& c : s)
        if (c == ':' || c == '\\') c = '/';
    return s;
}

// Fixture that points the global app_path at the test program folder for one test and puts the old
// bytes back afterwards, since app_path, set and msc are shared by the whole process.
class SituationFiles : public ksbd_trainer {
protected:
    std::filesystem::path dir;
    char keep_app[MNW_PATH_LEN] = {};
    void SetUp() override
    {
        // ksbd indexes apt_lo_ind below; a negative value ends SetUp here and gtest then skips the
        // test body.
        ASSERT_GE(ksbd, 0);
        quiet_world();
        flying_state();
        msc.loc_apt_wrl = ksbd;
        msc.loc_rwy_wrl = apt_lo_ind[ksbd];
        set.replay_mode = 0;
        // The whole buffer is saved before the next line overwrites it; TearDown copies the same
        // number of bytes back.
        std::memcpy(keep_app, app_path, sizeof keep_app);
        std::snprintf(app_path, sizeof app_path, "%s", QUENMARK_PROGRAM_FOLDER);
        dir = std::filesystem::current_path() / "situations";
        // The folder is emptied for each test, so a load can only find a file that the same test
        // wrote.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::snprintf(set.plane_path[0], SET_PATH_LEN, "%s", k_trainer);
    }
    void TearDown() override
    {
        std::memcpy(app_path, keep_app, sizeof keep_app);
        set.replay_mode = 0;
    }
    std::string file(const char* name) const { return (dir / name).string(); }
};

TEST_F(SituationFiles, SituationRoundTripRestoresTheAircraftPath)
{
    char path[MNW_PATH_LEN];
    std::snprintf(path, sizeof path, "%s", file("trip.sit").c_str());
    ASSERT_EQ(menus_write_situation(4, path), 1);
    // the path in memory is whole again after the write
    EXPECT_STREQ(set.plane_path[0], k_trainer);

    // the file holds the path below the program folder
    std::snprintf(set.plane_path[0], SET_PATH_LEN, "%s", "somewhere else");
    char again[MNW_PATH_LEN];
    std::snprintf(again, sizeof again, "%s", file("trip.sit").c_str());
    // Read through handle_prefs directly, the path comes back as stored, relative to the program
    // folder; menus_load_situation below yields the full path from the same file.
    ASSERT_EQ(handle_prefs(4, 7, again), 1);
    EXPECT_EQ(slashes(set.plane_path[0]), "Aircraft/General Aviation/Quenmark Trainer/Trainer.acf");

    // A dummy value again, so the comparison passes only if the load itself replaces the path.
    std::snprintf(set.plane_path[0], SET_PATH_LEN, "%s", "somewhere else");
    std::snprintf(again, sizeof again, "%s", file("trip.sit").c_str());
    ASSERT_EQ(menus_load_situation(4, "trip.sit", again), 1);
    EXPECT_EQ(slashes(set.plane_path[0]), slashes(k_trainer));
    EXPECT_EQ(set.replay_mode, 0);
}

TEST_F(SituationFiles, LoadedReplayStaysStoppedInReplayMode)
{
    char path[MNW_PATH_LEN];
    std::snprintf(path, sizeof path, "%s", file("trip.mov").c_str());
    ASSERT_EQ(menus_write_situation(5, path), 1);
    std::snprintf(path, sizeof path, "%s", file("trip.mov").c_str());
    ASSERT_EQ(menus_load_situation(5, "trip.mov", path), 1);
    // SetUp left 0 here, so the 5 comes from the calls above.
    EXPECT_EQ(set.replay_mode, 5);
}

TEST_F(SituationFiles, AircraftPathsThatLeaveTheProgramFolderAreRefused)
{
    const char* const paths[] = {
        "Aircraft/../../../etc/Trainer.acf",  // climbs out
        "/tmp/elsewhere/Trainer.acf",         // outside the program folder: stored whole, absolute
    };
    for (const char* p : paths) {
        SCOPED_TRACE(p);
        std::snprintf(set.plane_path[0], SET_PATH_LEN, "%s", p);
        char path[MNW_PATH_LEN];
        std::snprintf(path, sizeof path, "%s", file("bad.sit").c_str());
        // Writing a bad path succeeds; the refusal is expected only on loading.
        ASSERT_EQ(menus_write_situation(4, path), 1);

        // The good path goes back in first, otherwise a load that wrongly took p could not be told
        // from one that kept the old path.
        std::snprintf(set.plane_path[0], SET_PATH_LEN, "%s", k_trainer);
        // Marks the log's end before the load, so only lines added after it are examined.
        const std::streamoff from = log_size();
        std::snprintf(path, sizeof path, "%s", file("bad.sit").c_str());
        EXPECT_EQ(menus_load_situation(4, "bad.sit", path), 0);
        EXPECT_STREQ(set.plane_path[0], k_trainer) << "the aircraft path is kept";
        const auto lines = log_lines_from(from);
        // size() is unsigned: with 3 lines, size() - 4 would wrap to a huge index.
        ASSERT_GE(lines.size(), 4u);
        // Counted from the end, so earlier log lines do not matter: with 6 lines these checks read
        // indexes 2 and 4.
        EXPECT_EQ(lines[lines.size() - 4],
                  "This movie or situation is the wrong file format for this version of Avimber!");
        EXPECT_EQ(lines[lines.size() - 2], "I cannot open this movie or situation.");
    }
}

TEST_F(SituationFiles, FileOfAnotherFormatGivesTheNotice)
{
    const std::string bad = file("short.sit");
    {
        std::FILE* f = std::fopen(bad.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("i\n6500\nnot a situation", f);
        // Closing flushes the buffered text, so the load below sees the full contents.
        std::fclose(f);
    }
    const std::streamoff from = log_size();
    char path[MNW_PATH_LEN];
    std::snprintf(path, sizeof path, "%s", bad.c_str());
    EXPECT_EQ(menus_load_situation(4, "short.sit", path), 0);
    const auto lines = log_lines_from(from);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[lines.size() - 4], "This movie or situation is the wrong file format for this version of Avimber!");
    EXPECT_STREQ(set.plane_path[0], k_trainer);
}

}  // namespace
