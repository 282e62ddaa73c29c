// Folder listing: which entries a file use takes, the sorted tables of a
// real folder written in the working folder, the entry limit, names and
// paths that do not fit, and the serious-problem alert for a folder path
// without its separator.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "KQ_FILE.h"
#include "Kq_MNW.h"
#include "testkit.h"

using namespace testkit;

namespace fs = std::filesystem;

namespace {

// A fresh folder under the working folder holding the given entries; a
// name ending in '/' is a folder. Answers its path, ending in '/'.
std::string make_folder(const std::string& name, const std::vector<std::string>& entries)
{
    // Leftovers of an earlier run are wiped first, because the tests compare whole listings and
    // one stale entry would change both names and counts.
    fs::path dir = fs::current_path() / "dirs" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const std::string& e : entries) {
        // The trailing '/' is only a marker and is cut off before the folder is made, so "Zeta/"
        // makes a folder "Zeta". Other entries become one-byte files.
        if (!e.empty() && e.back() == '/') fs::create_directories(dir / e.substr(0, e.size() - 1));
        else std::ofstream(dir / e) << "x";
    }
    return dir.string() + "/";
}

// ASSERT_LT returns from this helper alone: with a path that does not fit, the test is marked
// failed but its caller goes on with the old wrk_path. The copy takes size() + 1 bytes to bring
// the terminator along.
void set_wrk(const std::string& path)
{
    ASSERT_LT(path.size(), sizeof wrk_path);
    std::memcpy(wrk_path, path.c_str(), path.size() + 1);
}

// Only the first n entries of g_file belong to the latest listing; they are copied out as strings
// so they outlive the next GetDirItems call.
std::vector<std::string> listed(int32_t use)
{
    const int32_t n = GetDirItems(use);
    std::vector<std::string> names;
    for (int32_t k = 0; k < n; ++k) names.push_back(g_file[k]);
    return names;
}

}  // namespace

// Death tests first, while this process has not opened the log yet.
TEST(DirItemsDeathTest, AFolderPathWithoutItsSeparatorIsASeriousProblem)
{
    const std::string dir = make_folder("nosep", {"a.acf"});
    set_wrk(dir.substr(0, dir.size() - 1));
    // EXPECT_EXIT runs the call in a child process, so the exit does not end the test program.
    // What the child logged is then read back through log_tail.
    EXPECT_EXIT(GetDirItems(3), testing::ExitedWithCode(1), "Working path does not appear to be a directory!");
    EXPECT_EQ(log_tail(4), (std::vector<std::string>{"Working path does not appear to be a directory!",
                                                     "This is not consistent with my labelling practices!",
                                                     "I need to end all paths with the directory indicator!",
                                                     "See the instrument-check in Frameforge for example."}));
}

TEST(DirItemsDeathTest, AnUnterminatedFolderPathIsTooLong)
{
    std::memset(wrk_path, 'a', sizeof wrk_path);
    EXPECT_EXIT(GetDirItems(0), testing::ExitedWithCode(1), "String too long!");
    EXPECT_EQ(log_tail(4).at(0), "String too long!");
    // The fill was done in this process, not in the child, so the buffer is given a terminator
    // again before other tests use it.
    wrk_path[0] = 0;
}

TEST(DirItems, EachFileUseTakesItsOwnFilesAndEveryFolder)
{
    // The last three characters decide, in either case and with no dot needed: "acf" and "XACF"
    // pass for use 3, while "cf" is too short and "jet.acfx" ends in "cfx". Uses 0, 4, 5 and 6
    // take a plain "a.txt", and 17 and 99 refuse "jet.acf". Folders pass whatever the use, but a
    // leading dot or an empty name is refused first.
    struct { const char* name; int32_t use, is_folder, taken; } cases[] = {
        {"wing.afl", 1, 0, 1},  {"WING.AFL", 1, 0, 1}, {"wing.afl", 2, 0, 0},  {"gun.wpn", 2, 0, 1},
        {"jet.acf", 3, 0, 1},   {"XACF", 3, 0, 1},     {"acf", 3, 0, 1},       {"cf", 3, 0, 0},
        {"jet.acfx", 3, 0, 0},  {"plan.fms", 7, 0, 1}, {"hut.obj", 13, 0, 1},  {"grass.bmp", 14, 0, 1},
        {"grass.bmp", 16, 0, 1}, {"beep.wav", 15, 0, 1}, {"beep.wav", 14, 0, 0}, {"jet.acf", 17, 0, 0},
        {"jet.acf", 99, 0, 0},  {"folder", 17, 1, 1},  {"folder", 3, 1, 1},    {"a.txt", 0, 0, 1},
        {"a.txt", 4, 0, 1},     {"a.txt", 5, 0, 1},    {"a.txt", 6, 0, 1},     {".hid.acf", 3, 0, 0},
        {".hidden", 0, 1, 0},   {".", 0, 1, 0},        {"..", 0, 1, 0},        {"", 0, 0, 0},
    };
    for (auto& c : cases)
        EXPECT_EQ(takeit(c.name, c.use, c.is_folder), c.taken)
            << "\"" << c.name << "\" use " << c.use << " folder " << c.is_folder;
}

TEST(DirItems, AFolderIsListedByNameInByteOrderWithFoldersAndFilesMixed)
{
    // Byte order puts capitals before small letters, so "Zeta" (90) comes ahead of "a.txt" (97),
    // and "a.txt" ahead of "ab" because '.' is 46 and 'b' is 98.
    const std::string dir =
        make_folder("mixed", {"b.acf", "A.acf", "a.txt", "Zeta/", "XACF", ".hid", ".hidfolder/", "ab"});
    struct { int32_t use; std::vector<std::string> names; } cases[] = {
        {3, {"A.acf", "XACF", "Zeta", "b.acf"}},
        {0, {"A.acf", "XACF", "Zeta", "a.txt", "ab", "b.acf"}},
        {20, {"Zeta"}},
        {13, {"Zeta"}},
    };
    for (auto& c : cases) {
        set_wrk(dir);
        EXPECT_EQ(listed(c.use), c.names) << "use " << c.use;
    }
}

TEST(DirItems, PathsFlagsAndIdentifiersFollowTheName)
{
    // written with the program's ':' separators: converted in place
    std::string dir = make_folder("paths", {"b.acf", "Zeta/"});
    // Only the last separator is swapped for ':', which makes it serve as the closing separator
    // the listing demands.
    std::string colon = dir.substr(0, dir.size() - 1) + ":";
    set_wrk(colon);
    ASSERT_EQ(GetDirItems(3), 2);
    EXPECT_STREQ(wrk_path, dir.c_str());
    EXPECT_STREQ(g_file[0], "Zeta");
    // A folder's path gets a closing '/', a file's does not. That lets a folder entry be used as
    // the next wrk_path unchanged.
    EXPECT_STREQ(g_path[0], (dir + "Zeta/").c_str());
    EXPECT_NE(g_is_folder[0], 0);
    EXPECT_STREQ(g_id[0], "fold");
    EXPECT_STREQ(g_file[1], "b.acf");
    EXPECT_STREQ(g_path[1], (dir + "b.acf").c_str());
    EXPECT_EQ(g_is_folder[1], 0);
    EXPECT_STREQ(g_id[1], "file");

    // a folder's path, extended by the next listing, lists that folder
    std::ofstream(dir + "Zeta/inner.acf") << "x";
    set_wrk(g_path[0]);
    EXPECT_EQ(listed(3), std::vector<std::string>{"inner.acf"});
    EXPECT_STREQ(g_path[0], (dir + "Zeta/inner.acf").c_str());
}

TEST(DirItems, AMissingFolderListsNothingAndLeavesTheTable)
{
    set_wrk(make_folder("kept", {"kept.acf"}));
    ASSERT_EQ(GetDirItems(3), 1);
    // The count alone tells the caller that nothing was found; the table still holds the entry of
    // the listing before.
    set_wrk((fs::current_path() / "dirs" / "no such folder").string() + "/");
    EXPECT_EQ(GetDirItems(3), 0);
    EXPECT_STREQ(g_file[0], "kept.acf") << "entries past the count keep their contents";
}

TEST(DirItems, TheListingStopsAtAThousandEntriesStillSorted)
{
    std::vector<std::string> names;
    for (int k = 0; k < 1200; ++k) {
        char n[20];
        // 7919 and 1200 share no factor, so each number from 0 to 1199 comes up once, in scattered
        // order: 0, 719, 238 and so on. The files are thus not created in the order the listing
        // must return.
        snprintf(n, sizeof n, "f%04d.acf", (k * 7919) % 1200);
        names.push_back(n);
    }
    names.push_back("sub/");
    set_wrk(make_folder("many", names));
    const std::vector<std::string> got = listed(3);
    ASSERT_EQ(got.size(), size_t(FILE_DIR_DIM));
    const std::set<std::string> made(names.begin(), names.end());
    // Which entries fall within the limit depends on the order the system hands them out, so the
    // test checks only that each name was made and that the names strictly rise, which also rules
    // out duplicates.
    for (size_t k = 0; k < got.size(); ++k) {
        EXPECT_TRUE(made.count(got[k]) || got[k] == "sub") << got[k];
        if (k > 0) {
            EXPECT_LT(got[k - 1], got[k]) << "at " << k;
        }
    }
}

TEST(DirItems, LongNamesAreCutAndPathsThatDoNotFitAreLeftOut)
{
    // a name too long for its field is shown cut, its path whole; the
    // order is the whole names'
    const std::string n39 = std::string(35, 'n') + ".acf", n40 = std::string(36, 'n') + ".acf";
    const std::string n60a = std::string(56, 'n') + ".acf", n60b = std::string(55, 'n') + "o.acf";
    const std::string folder = make_folder("long names", {n60b, n40, n39, n60a});
    set_wrk(folder);
    ASSERT_EQ(GetDirItems(3), 4);
    const std::string cut = std::string(39, 'n');
    EXPECT_EQ(std::string(g_file[0]), n39);
    EXPECT_EQ(std::string(g_file[1]), n40.substr(0, 39));
    EXPECT_EQ(std::string(g_path[1]), folder + n40);
    // Both 60-character names are cut to the same 39 letters, so only their paths tell entries 2
    // and 3 apart.
    EXPECT_EQ(std::string(g_file[2]), cut);
    EXPECT_EQ(std::string(g_path[2]), folder + n60a);
    EXPECT_EQ(std::string(g_path[3]), folder + n60b);

    // a folder of 470 characters: a file name of 29 characters still fits
    // its 500-byte path, a folder name (with its separator) of 28
    const std::string root = (fs::current_path() / "dirs" / "deep").string() + "/";
    const std::string first = std::string(200, 'd') + "/";
    if (root.size() + first.size() + 10 >= 470) GTEST_SKIP() << "working folder too deep";
    // The filler folder takes up what is left: with a root of 100 characters it is 470 - 100 - 201
    // - 1 = 168 letters, and the closing '/' makes 470.
    const std::string base = root + first + std::string(470 - root.size() - first.size() - 1, 'e') + "/";
    ASSERT_EQ(base.size(), 470u);
    fs::remove_all(root);
    fs::create_directories(base);
    const std::string f29 = std::string(25, 'f') + ".acf", f30 = std::string(26, 'f') + ".acf";
    const std::string d28 = std::string(28, 'g'), d29 = std::string(29, 'h');
    std::ofstream(base + f29) << "x";
    std::ofstream(base + f30) << "x";
    fs::create_directories(base + d28);
    fs::create_directories(base + d29);
    set_wrk(base);
    // 470 + 29 and 470 + 28 + 1 both give 499, leaving one byte for the terminator. The names f30
    // and d29 would need 500 characters and are dropped, not cut.
    EXPECT_EQ(listed(3), (std::vector<std::string>{f29, d28}));
    EXPECT_EQ(std::strlen(g_path[0]), 499u);
    EXPECT_EQ(std::strlen(g_path[1]), 499u);
}
