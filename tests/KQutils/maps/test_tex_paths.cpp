// The variant folder of a land-use texture for a point, chosen among the
// folders of a temporary "terrain" tree: the smallest box holding the point,
// of equal boxes the first by name, edges inside; folder names without a
// well-formed box are passed over; without a match the five outputs keep
// what the caller put there. The start-up check looks for the masks of the
// folder the same choice gives at (0, 0).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "KQ_FILE.h"
#include "KQ_MAP_TEX.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "testkit.h"

namespace {

std::string cwd_dir(const std::string& name)
{
    char cwd[4096];
    std::string d = std::string(getcwd(cwd, sizeof cwd) ? cwd : ".") + "/" + name + "/";
    mkdir(d.c_str(), 0755);
    return d;
}

struct paths {
    char p[5][500];
    explicit paths(const char* fill = "keep")
    {
        for (auto& s : p) std::snprintf(s, sizeof s, "%s", fill);
    }
    void get(int t, float lat, float lon) { get_tex_paths(t, p[0], p[1], p[2], p[3], p[4], lat, lon); }
};

class TexPaths : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override
    {
        dir = cwd_dir("tex_paths");
        std::filesystem::remove_all(dir + "terrain");
        mkdir((dir + "terrain").c_str(), 0755);
        const std::vector<std::string> folders = {
            "grass -90+90 -180+180", "grass +30+40 -120-110", "grass +33+35 -118-116", "grass +34+36 -118-116",
            "grass +35+36 -118-116",
            // not a box: short, a letter where the blank belongs, a digit short
            "grass +3", "grass +34+35x-118-117", "grass +34+35 -117-11", "grass +3a+35 -118-117",
            // another set whose box would fit
            "forest +34+35 -118-117",
        };
        for (const std::string& f : folders) mkdir((dir + "terrain/" + f).c_str(), 0755);
        // a file is no folder
        testkit::write_file(dir + "terrain/grass +34+35 -118-117", {'x'});
        std::snprintf(bmp_path, sizeof bmp_path, "%s", dir.c_str());
        std::memset(con.tex_path, 0, sizeof con.tex_path);
        std::snprintf(con.tex_path[2], sizeof con.tex_path[2], "terrain:grass -90+90 -180+180:grass0_000");
        std::snprintf(con.tex_path[3], sizeof con.tex_path[3], "terrain:nothing -90+90 -180+180:none0_000");
    }
};

std::string variant(const char* box) { return std::string("terrain:grass ") + box + ":grass0_000"; }

}  // namespace

TEST_F(TexPaths, TheSmallestBoxHoldingThePointWins)
{
    struct row { float lat, lon; const char* box; };
    const row rows[] = {
        // inside two boxes of 4 square degrees: the first by name
        {34.1f, -117.2f, "+33+35 -118-116"},
        // on the edge shared by the boxes of 4 and 2: the smaller
        {35.0f, -117.0f, "+35+36 -118-116"},
        // on the outer corner of the small box
        {36.0f, -116.0f, "+35+36 -118-116"},
        // only the ten-degree box
        {31.0f, -111.0f, "+30+40 -120-110"},
        // only the whole world
        {0.0f, 0.0f, "-90+90 -180+180"},
        {-90.0f, 180.0f, "-90+90 -180+180"},
    };
    for (const row& r : rows) {
        paths p;
        p.get(2, r.lat, r.lon);
        const std::string want = variant(r.box);
        EXPECT_EQ(std::string(p.p[0]), want) << r.lat << " " << r.lon;
        for (int c = 1; c <= 4; ++c) EXPECT_EQ(std::string(p.p[c]), want + "_C" + std::to_string(c)) << r.lat;
    }
}

TEST_F(TexPaths, NoFolderLeavesTheOutputsUntouched)
{
    paths p;
    p.get(3, 34.1f, -117.2f);  // a set without folders
    for (auto& s : p.p) EXPECT_STREQ(s, "keep");
    paths q;
    std::snprintf(con.tex_path[2], sizeof con.tex_path[2], "terrain:grass -90+90 -180+180:grass0_000");
    q.get(2, 95.0f, 0.0f);  // outside every box
    for (auto& s : q.p) EXPECT_STREQ(s, "keep");
}

TEST_F(TexPaths, StartUpCheckLooksInTheChosenFolder)
{
    // the masks of texture 2 lie only in a folder whose box holds (0, 0)
    // and is smaller than the whole world's: the check finds them there
    mkdir((dir + "terrain/grass -10+10 -010+010").c_str(), 0755);
    con.num_land_texes = 3;
    con.tex_is_water[0] = con.tex_is_water[1] = 1;
    con.tex_is_water[2] = 0;
    for (int c = 1; c <= 4; ++c)
        testkit::write_file(dir + "terrain/grass -10+10 -010+010/grass0_000_C" + std::to_string(c) + ".BMP", {'x'});
    MACIBM_check_land_textures();  // returns: every mask opens
    paths p;
    p.get(2, 0.0f, 0.0f);
    EXPECT_EQ(std::string(p.p[4]), variant("-10+10 -010+010") + "_C4");
}
