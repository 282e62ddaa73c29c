// Start-up: the land-use list and its alerts, the check of the land
// textures' colour variants, the table sizes, and Avimber starting for real
// with its capability report in "Error.out".
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "KQ_STR_FUN.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "runkit.h"
#include "testkit.h"

using namespace testkit;

namespace {

// The text goes out in binary, so each "\n" stays one byte, and the stream closes on return: the
// file is complete before the code under test opens it.
void put_file(const std::string& path, const std::string& text)
{
    std::ofstream f(path, std::ios::binary);
    f << text;
}

// Gives the path with a trailing slash, so callers append file names directly. The result of mkdir
// is ignored, which lets a folder left by an earlier run be used again, with its old files still
// in it.
std::string cwd_dir(const std::string& name)
{
    char cwd[4096];
    std::string d = std::string(getcwd(cwd, sizeof cwd) ? cwd : ".") + "/" + name + "/";
    mkdir(d.c_str(), 0755);
    return d;
}

// One "use" line of the list. Several entries may carry the same name; they then stand for one
// texture.
struct entry { int code; std::string name; };

// A bitmap folder holding a land-use list of these 80 entries and, unless
// told otherwise, the four colour variants of every texture it names.
struct land_fixture {
    std::string dir;
    // Besides writing the files it points the global bmp_path at its folder, so the fixture made
    // last is the one the MACIBM calls read. `skip_variant` is compared as a whole string: it must
    // be spelled exactly as the path is built here, folder included.
    land_fixture(const char* name, const std::vector<entry>& entries, const std::string& skip_variant = "")
    {
        dir = cwd_dir(name);
        mkdir((dir + "terrain").c_str(), 0755);
        std::string text = "I\n3 version\nfirst\nsecond\nthird\nfourth\n\n";
        for (const entry& e : entries) {
            text += "use " + std::to_string(e.code) + "   " + e.name + "\n";
            for (int c = 1; c <= 4; ++c) {
                // For "grass" this gives terrain/grass0_000_C1.BMP to C4.BMP. A name used by many
                // entries just has its four files written again.
                const std::string variant = dir + "terrain/" + e.name + "0_000_C" + std::to_string(c) + ".BMP";
                if (variant != skip_variant) put_file(variant, "x");
            }
        }
        put_file(dir + "terrain/land_use.txt", text);
        C_to_C(dir.c_str(), bmp_path);
    }
};

// Codes 14 and 15 (water) first, then 78 others, each named by `name_of`.
template <class F>
std::vector<entry> entries_by(F name_of)
{
    // The result holds the codes 0 to 79 once each. Places 0 and 1 are codes 14 and 15, places 2
    // to 15 are codes 0 to 13, and from place 16 on the place equals the code. The tests below
    // that change an entry by its place rely on this.
    std::vector<entry> out = {{14, name_of(14)}, {15, name_of(15)}};
    for (int c = 0; c < 97 && out.size() < 80; ++c)
        if (c != 14 && c != 15) out.push_back({c, name_of(c)});
    return out;
}

// Four names in all. In the order of `entries_by` they first appear as lake, sea, grass, forest,
// which gives the texture numbers 0 to 3.
std::string kind_of(int code)
{
    if (code == 14) return "lake";
    if (code == 15) return "sea";
    return code < 40 ? "grass" : "forest";
}

}  // namespace

// Death tests first, while this process has no log of its own open.
TEST(StartupDeathTest, ABrokenLandUseListEndsWithItsAlert)
{
    struct broken {
        const char* name;
        std::vector<entry> entries;
        std::vector<std::string> alert;  // the first lines of the alert; the path follows
    };
    // Each non-water code has a name of its own, so the 80 entries name 80 textures.
    std::vector<entry> too_many = entries_by([](int c) { return c == 14 || c == 15 ? kind_of(c) : "land" + std::to_string(c); });
    // 49 names, then a 50th on the lines from code 49 on
    std::vector<entry> fifty = entries_by([](int c) {
        // Lake, sea and land0 to land48 without 14 and 15 (47 names) make 49; "rest" is the 50th.
        if (c == 14 || c == 15) return kind_of(c);
        return c < 49 ? "land" + std::to_string(c) : std::string("rest");
    });
    std::vector<entry> bad_high = entries_by(kind_of);
    // Place 10 held code 8, a non-water line, so only the range of the code is at fault.
    bad_high[10].code = 97;
    std::vector<entry> bad_low = entries_by(kind_of);
    bad_low[3].code = -1;
    std::vector<entry> late_water = entries_by(kind_of);
    // Swaps sea with the first grass entry: the list now runs lake, grass, sea.
    std::swap(late_water[1], late_water[2]);
    const std::vector<broken> cases = {
        {"too_many", too_many, {"Too many land-use textures!", "Maximum allowable is 50!"}},
        {"fifty", fifty, {"Too many land-use textures!", "Maximum allowable is 50!"}},
        {"code_97", bad_high, {"Invalid land-use!", "A 'land_use.txt' file is corrupted!", "Re-install it or revert to backup of it!"}},
        {"code_minus_1", bad_low, {"Invalid land-use!", "A 'land_use.txt' file is corrupted!", "Re-install it or revert to backup of it!"}},
        {"late_water", late_water,
         {"I found a water land-use type declared AFTER a NON water land-use type in the land-use file!", "This cannot be!",
          "You must have your water land-use types declared FIRST!"}},
    };
    for (const broken& b : cases) {
        land_fixture fx(b.name, b.entries);
        const std::string list = fx.dir + "terrain/land_use.txt";
        // The read runs in a child process, so its exit leaves this one running and the alert is
        // read back from the log on disk. The empty pattern accepts whatever the child prints to
        // stderr.
        EXPECT_EXIT(MACIBM_read_land_use(), testing::ExitedWithCode(1), "") << b.name;
        // Four lines hold the longest case, three alert lines and the path. After a two-line alert
        // the path is tail[2] and the fourth line is not compared.
        auto tail = log_tail(4, "Error.out");
        ASSERT_EQ(tail.size(), 4u) << b.name;
        for (size_t k = 0; k < b.alert.size(); ++k) EXPECT_EQ(tail[k], b.alert[k]) << b.name;
        EXPECT_EQ(tail[b.alert.size()], list) << b.name;
    }

    // no list at all
    const std::string empty = cwd_dir("no_list");
    C_to_C(empty.c_str(), bmp_path);
    EXPECT_EXIT(MACIBM_read_land_use(), testing::ExitedWithCode(1), "");
    EXPECT_EQ(log_tail(4, "Error.out"),
              (std::vector<std::string>{"Could not open the land_use file!", "You should re-install Avimber!", "Exact path is:",
                                        empty + "terrain/land_use.txt"}));
}

TEST(StartupDeathTest, AMissingColourVariantStopsThePreFlightCheck)
{
    const std::string dir = cwd_dir("no_variant");
    const std::string missing = dir + "terrain/forest0_000_C3.BMP";
    land_fixture fx("no_variant", entries_by(kind_of), missing);
    // Read in the test's own process, outside EXPECT_EXIT, so that the exit expected below can
    // come only from the texture check.
    MACIBM_read_land_use();
    ASSERT_EQ(con.num_land_texes, 4);
    EXPECT_EXIT(MACIBM_check_land_textures(), testing::ExitedWithCode(1), "");
    EXPECT_EQ(log_tail(4, "Error.out"),
              (std::vector<std::string>{"Pre-flight texture-check: Could not open land-use texture!", missing, "", ""}));
}

TEST(Startup, LinesNamingOneTextureShareIt)
{
    land_fixture fx("shared", entries_by(kind_of), "");
    // water textures have no variants to look for
    std::remove((fx.dir + "terrain/sea0_000_C1.BMP").c_str());
    MACIBM_read_land_use();
    ASSERT_EQ(con.num_land_texes, 4);
    EXPECT_STREQ(con.tex_path[0], "terrain:lake0_000");
    EXPECT_STREQ(con.tex_path[1], "terrain:sea0_000");
    EXPECT_STREQ(con.tex_path[2], "terrain:grass0_000");
    EXPECT_STREQ(con.tex_path[3], "terrain:forest0_000");
    EXPECT_EQ(con.tex_is_water[0], 1);
    EXPECT_EQ(con.tex_is_water[1], 1);
    EXPECT_EQ(con.tex_is_water[2], 0);
    // The table leads from a land-use code to a texture number. The codes tested are the water
    // pair and both sides of the change of name: 39 is the last grass, 40 the first forest.
    EXPECT_EQ(con.tex_of_use[14], 0);
    EXPECT_EQ(con.tex_of_use[15], 1);
    EXPECT_EQ(con.tex_of_use[0], 2);
    EXPECT_EQ(con.tex_of_use[39], 2);
    EXPECT_EQ(con.tex_of_use[40], 3);
    EXPECT_EQ(con.tex_of_use[79], 3);
    MACIBM_check_land_textures();  // every variant is there: it returns
    MACIBM_check_table_dims();     // the grid fits its tables: it returns
}

TEST(Startup, FortyNineTexturesAreTheMostAccepted)
{
    // One name fewer than the "fifty" case: lake, sea and 46 land names make 48, and "rest", from
    // code 48 on, is the 49th, at index 48.
    land_fixture fx("forty_nine", entries_by([](int c) {
                        if (c == 14 || c == 15) return kind_of(c);
                        return c < 48 ? "land" + std::to_string(c) : std::string("rest");
                    }));
    MACIBM_read_land_use();
    EXPECT_EQ(con.num_land_texes, 49);
    EXPECT_STREQ(con.tex_path[48], "terrain:rest0_000");
    EXPECT_EQ(con.tex_of_use[79], 48);
}

TEST(Startup, OpenGLOnePointTwoOrLaterIsReadFromTheVersionsNumbers)
{
    struct version_case {
        const char* version;
        int32_t at_least_1_2;
    };
    // Major and minor are compared as whole numbers, not as a decimal or as text: "1.10" passes
    // because 10 is above 2. A string without a minor number, or with text before the digits,
    // gives 0.
    const version_case cases[] = {
        {"1.2", 1},
        {"1.2.1 Mesa 3.4", 1},
        {"1.3", 1},
        {"1.10", 1},
        {"2.1 Mesa 23.2.1-1ubuntu3", 1},
        {"3.0", 1},
        {"4.6 (Compatibility Profile) Mesa 24.0.5", 1},
        {"10.0", 1},
        {"1.1", 0},
        {"1.1.0 Microsoft Corporation", 0},
        {"1.0", 0},
        {"0.12", 0},
        {"", 0},
        {"1", 0},
        {"1.", 0},
        {"OpenGL ES 3.2", 0},
        {"v2.1", 0},
    };
    for (const version_case& c : cases) EXPECT_EQ(gl_version_at_least(c.version, 1, 2), c.at_least_1_2) << c.version;
    // another version asked for
    EXPECT_EQ(gl_version_at_least("2.1 Mesa", 2, 1), 1);
    // The minor number decides only when the majors are equal: 2.0 falls short of 2.1, while 3.0
    // passes despite its lower minor.
    EXPECT_EQ(gl_version_at_least("2.0", 2, 1), 0);
    EXPECT_EQ(gl_version_at_least("3.0", 2, 1), 1);
}

TEST(Startup, AvimberStartsWithTheDataKitsFilesAndReportsTheDriver)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const std::string dir = cwd_dir("avimber_start");
    // The folder outlives a run, so an old log is removed first; what is read below then comes
    // from this start.
    std::remove((dir + "Error.out").c_str());
    put_file(dir + "script.txt", "2 quit\n");
    const run_result r = run(program("Avimber"), dir, {{"QUENMARK_SCRIPT", dir + "script.txt"}, {"QUENMARK_FIXED_STEP", "0.05"}});
    ASSERT_FALSE(r.killed);
    ASSERT_EQ(r.status, 0);
    const std::string log = get_file(dir + "Error.out");
    const size_t at = log.find("OpenGL Situation:\n");
    ASSERT_NE(at, std::string::npos) << log;
    const char* const labels[] = {"OpenGL Vendor    :", "OpenGL Render    :", "OpenGL Version   :", "OpenGL Extensions:",
                                  "found_opengl_12  :", "found_clamp_SGI  :", "found_clamp_ARB  :", "found_mul_tex    :",
                                  "found_env_add    :"};
    size_t pos = at;
    for (const char* label : labels) {
        const size_t next = log.find(std::string("\n") + label, pos);
        ASSERT_NE(next, std::string::npos) << label;
        // Moves past the line end just matched, so the labels must follow in this order, each at
        // the start of a line.
        pos = next + 1;
    }
    const size_t units = log.find("\n\n\n\nnum_tex_units    :", pos);
    ASSERT_NE(units, std::string::npos);
    // every record ends its line: the report's last one too, so the log's
    // next record (an alert) starts a line of its own
    size_t end = units + std::strlen("\n\n\n\nnum_tex_units    :");
    while (end < log.size() && std::isdigit(static_cast<unsigned char>(log[end]))) end++;
    // Guards the log[end] below, as the digits may run up to the end of the log.
    ASSERT_LT(end, log.size()) << "the number of texture units ends the log without a line end";
    EXPECT_EQ(log[end], '\n');
    EXPECT_EQ(log.back(), '\n');
    // the flags are 0 or 1
    for (const char* flag : {"found_opengl_12  :", "found_mul_tex    :"}) {
        // The value stands directly after the colon. Both labels were found above, so the search
        // cannot fail here.
        const char v = log[log.find(flag) + std::strlen(flag)];
        EXPECT_TRUE(v == '0' || v == '1') << flag;
    }
    // a driver of version 2 or later offers all of 1.2
    const size_t version_at = log.find("OpenGL Version   :", at) + std::strlen("OpenGL Version   :");
    // atoi stops at the first character that is no digit, so "2.1 Mesa" gives 2. A version that
    // starts with text gives 0 and passes over the check below.
    const int major = std::atoi(log.c_str() + version_at);
    if (major >= 2) {
        EXPECT_EQ(log[log.find("found_opengl_12  :", at) + std::strlen("found_opengl_12  :")], '1') << major;
    }
    // The first two texts are alerts that the death tests above provoke; a good start must log
    // neither.
    EXPECT_EQ(log.find("Could not open the land_use file!"), std::string::npos);
    EXPECT_EQ(log.find("Pre-flight texture-check"), std::string::npos);
    EXPECT_EQ(log.find("Array dim bad!"), std::string::npos);
}
