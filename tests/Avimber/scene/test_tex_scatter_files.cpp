// Land-use texture scatter files read into spe: the records and their lists,
// the object and its alternative built from the generated objects' folder,
// rereading, road chains (closed by ret, and left open), the ratio and
// capacity alerts and refused object names. Fixtures are written here.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "INITNAV_scenery.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "SCN_CUS-SCATTER.h"
#include "scenery_fixture.h"
#include "testkit.h"

namespace {

constexpr int T = 7;  // the slot the tests fill

// The generated objects' folder of the working folder with a house and a barn.
void autogen_folder()
{
    const std::string dir = scenery::folder("autogen");
    C_to_C(dir.c_str(), aut_obj_path);
    C_to_C(dir.c_str(), aut_tex_path);
    app_path[0] = 0;
    bmp_path[0] = 0;  // no textures found: the objects read without them
    const std::string quad = "tex\n4 0 1 0 1\n5 0 -5\n5 0 5\n-5 0 5\n-5 0 -5\n99\n";
    scenery::write_obj(dir + "house.obj", quad);
    scenery::write_obj(dir + "barn.obj", quad);
    mnw.mas_max = mnw.obj_max = mnw.pol_max = -1;
    std::memset(obj_path, 0, sizeof obj_path);
}

// A scatter file of version `version` with these records; answers its path.
std::string scatter_file(const std::string& name, const std::string& records, int version = 1)
{
    const std::string path = testkit::here(name);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << "I\n" << version << " version\n" << records;
    return path;
}

void read(const std::string& path, int t = T)
{
    char p[500];
    std::snprintf(p, sizeof p, "%s", path.c_str());
    grab_tex_specs(p, t);
}

std::string log_line(size_t k)
{
    const auto log = testkit::read_lines("Error.out");
    return k < log.size() ? log[k] : std::string("<none>");
}

// Runs the read in a copy of the program that must stop in an alert; the
// log's lines are compared with l1 (first) and, when given, l2 and l4.
void expect_alert(const std::string& path, const char* l1, const char* l2 = nullptr, bool l4_path = false,
                  int t = T)
{
    scenery::fresh_log();
    EXPECT_EXIT(read(path, t), testing::ExitedWithCode(1), "") << path;
    EXPECT_EQ(log_line(0), l1) << path;
    if (l2) {
        EXPECT_EQ(log_line(1), l2) << path;
    }
    if (l4_path) {
        EXPECT_EQ(log_line(3), path) << path;
    }
}

std::string trees(int n)
{
    std::string s;
    for (int k = 0; k < n; ++k) s += "tre 0.5 0.5 0 1 1\n";
    return s;
}

}  // namespace

// ---------------------------------------------------------------- alerts (copies that stop)

TEST(TexScatterFiles, RatiosOutOfRangeStop)
{
    autogen_folder();
    expect_alert(scatter_file("x.txt", "tre 1.5 0.5 0 1 1\n"), "Out of range x/z ratio in custom texture spec file!",
                 "Ratio must be 0 to 1!", true);
    expect_alert(scatter_file("z.txt", "car 0.5 -0.1 0 1 0\n"), "Out of range x/z ratio in custom texture spec file!");
    expect_alert(scatter_file("d.txt", "lit 0.5 0.5 1.2 1 5 10 10 10\n"),
                 "Out of range ran disp  in custom texture spec file!");
    expect_alert(scatter_file("c.txt", "roa 0.5 0.5 0 1.0001\n"), "Out of range ran chanc in custom texture spec file!",
                 "Ratio must be 0 to 1!", true);
}

TEST(TexScatterFiles, FullListsStopBeforeStoring)
{
    autogen_folder();
    expect_alert(scatter_file("t151.txt", trees(151)), "Too many texture spec trees!",
                 "Call Corvane Research for increased RAM allocation!", true);
    std::string f;
    for (int k = 0; k < 11; ++k) f += "for 0.5 0.5 0 1 0\n";
    expect_alert(scatter_file("f11.txt", f), "Too many texture forests!");
    std::string l;
    for (int k = 0; k < 151; ++k) l += "lit 0.5 0.5 0 1 5 10 10 10\n";
    expect_alert(scatter_file("l151.txt", l), "", "Call Corvane Research for increased RAM allocation!");
    // 150 trees fit
    read(scatter_file("t150.txt", trees(150)));
    EXPECT_EQ(spe.tre_max[T], 150);
}

TEST(TexScatterFiles, BadIndexAndNamesStop)
{
    autogen_folder();
    const std::string ok = scatter_file("ok.txt", "tre 0.5 0.5 0 1 1\n");
    expect_alert(ok, "Too large a tex_index!", nullptr, false, 49);
    for (const char* name : {"../autogen/house", "sub/../../house", "/tmp/house"}) {
        autogen_folder();
        expect_alert(scatter_file("bad.txt", std::string("obj 0.5 0.5 0 1 0 ") + name + "\n"), "Auto-Gen object not found!");
        EXPECT_EQ(log_line(1), name);
    }
    autogen_folder();
    expect_alert(scatter_file("alt.txt", "obj 0.5 0.5 0 1 0 house\nran ../barn\n"), "Auto-Gen object not found!");
    autogen_folder();
    expect_alert(scatter_file("v2.txt", "tre 0.5 0.5 0 1 1\n", 2), "The following file is the wrong version for this version of Avimber:");
}

// ---------------------------------------------------------------- reading

TEST(TexScatterFiles, ObjectWithAlternativeAndNextRecord)
{
    autogen_folder();
    read(scatter_file("obj.txt", "obj 0.5 0.5 0 1 90 house\n"
                         "ran barn\n"
                         "tre 0.25 0.75 0 1 3\n"
                         "end\n"));
    ASSERT_EQ(spe.obj_max[T], 1);
    EXPECT_FLOAT_EQ(spe.obj_rat_x[T][0], 0.5f);
    EXPECT_FLOAT_EQ(spe.obj_rat_z[T][0], 0.5f);
    EXPECT_FLOAT_EQ(spe.obj_chance[T][0], 1.0f);
    EXPECT_FLOAT_EQ(spe.obj_psi[T][0], 90.0f);
    const int a = spe.obj_index1[T][0], b = spe.obj_index2[T][0];
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_EQ(std::string(obj_path[a]), std::string(aut_obj_path) + "house.obj");
    EXPECT_EQ(std::string(obj_path[b]), std::string(aut_obj_path) + "barn.obj");
    EXPECT_EQ(b, a + 1);
    // the line after ran is the next record
    ASSERT_EQ(spe.tre_max[T], 1);
    EXPECT_FLOAT_EQ(spe.tre_rat_x[T][0], 0.25f);
    EXPECT_FLOAT_EQ(spe.tre_rat_z[T][0], 0.75f);
    EXPECT_EQ(spe.tre_typ[T][0], 3);
    // a ran before any obj is ignored; the object alone takes both indices
    read(scatter_file("ran_first.txt", "ran barn\nobj 0.1 0.2 0 0.5 0 house\n"));
    ASSERT_EQ(spe.obj_max[T], 1);
    EXPECT_EQ(spe.obj_index1[T][0], a);
    EXPECT_EQ(spe.obj_index2[T][0], a);
}

TEST(TexScatterFiles, KeywordsListsAndRereading)
{
    autogen_folder();
    const std::string path = scatter_file("all.txt", "com a comment line: tre 0.1 0.1 0 1 1\n"
                                             "TRE 0.2 0.3 0 0 1 rest of the line\n"
                                             "Tre 0.4 0.5 0.1 1 2\n"
                                             "For 0.6 0.7 0.2 0.5 3\n"
                                             "stray\n"
                                             "lit 0.1 0.9 0 1 5 10 5 0\n"
                                             "car 0.3 0.3 0 0.25 45\n"
                                             "roa 0.1 0.1 0 1\n"
                                             "ret 0.9 0.9 0 1\n"
                                             "end\n"
                                             "tre 0.5 0.5 0 1 1\n");
    for (int pass = 0; pass < 2; ++pass) {
        read(path);
        EXPECT_EQ(spe.obj_max[T], 0);
        EXPECT_EQ(spe.tre_max[T], 2) << pass;
        EXPECT_EQ(spe.for_max[T], 1) << pass;
        EXPECT_EQ(spe.lit_max[T], 1) << pass;
        EXPECT_EQ(spe.car_max[T], 1) << pass;
        EXPECT_EQ(spe.roa_max[T], 2) << pass;
    }
    // disp 0 keeps the ratios; a chance of 0 is accepted
    EXPECT_FLOAT_EQ(spe.tre_rat_x[T][0], 0.2f);
    EXPECT_FLOAT_EQ(spe.tre_rat_z[T][0], 0.3f);
    EXPECT_FLOAT_EQ(spe.tre_chance[T][0], 0.0f);
    // a jittered tree stays within its disp
    EXPECT_NEAR(spe.tre_rat_x[T][1], 0.4f, 0.1f + 1e-6f);
    EXPECT_NEAR(spe.tre_rat_z[T][1], 0.5f, 0.1f + 1e-6f);
    // a forest keeps x and z as written, the third number as its offset
    EXPECT_FLOAT_EQ(spe.for_rat_x[T][0], 0.6f);
    EXPECT_FLOAT_EQ(spe.for_rat_z[T][0], 0.7f);
    EXPECT_FLOAT_EQ(spe.for_offset[T][0], 0.2f);
    EXPECT_FLOAT_EQ(spe.for_chance[T][0], 0.5f);
    EXPECT_EQ(spe.for_typ[T][0], 3);
    // light colours are tenths
    EXPECT_FLOAT_EQ(spe.lit_y[T][0], 5.0f);
    EXPECT_FLOAT_EQ(spe.lit_r[T][0], 1.0f);
    EXPECT_FLOAT_EQ(spe.lit_g[T][0], 0.5f);
    EXPECT_FLOAT_EQ(spe.lit_b[T][0], 0.0f);
    EXPECT_FLOAT_EQ(spe.car_psi[T][0], 45.0f);
    EXPECT_FLOAT_EQ(spe.car_chance[T][0], 0.25f);

    // a missing file empties the slot
    read(testkit::here("no such scatter file.txt"));
    EXPECT_EQ(spe.tre_max[T] + spe.for_max[T] + spe.lit_max[T] + spe.car_max[T] + spe.roa_max[T], 0);
}

TEST(TexScatterFiles, RoadChains)
{
    autogen_folder();
    read(scatter_file("roads.txt", "roa 0.1 0.1 0 1\nroa 0.9 0.1 0 1\nroa 0.9 0.9 0 1\nret 0.1 0.9 0 1\n"
                           "roa 0.2 0.2 0 1\nroa 0.3 0.3 0 1\nret 0.4 0.4 0 1\n"));
    ASSERT_EQ(spe.roa_max[T], 7);
    const int want[7] = {1, 2, 3, 0, 5, 6, 4};
    for (int n = 0; n < 7; ++n) {
        EXPECT_EQ(spe.roa_sp1[T][n], want[n]) << n;
        EXPECT_EQ(spe.act_road[T][n], n) << n;
        EXPECT_GE(spe.act_ratio[T][n], 0.1f) << n;
        EXPECT_LE(spe.act_ratio[T][n], 0.9f) << n;
    }

    // a chain left open closes back to its first point
    read(scatter_file("open.txt", "roa 0.1 0.1 0 1\nret 0.2 0.2 0 1\nroa 0.3 0.3 0 1\nroa 0.4 0.4 0 1\nroa 0.5 0.5 0 1\n"));
    ASSERT_EQ(spe.roa_max[T], 5);
    EXPECT_EQ(spe.roa_sp1[T][1], 0);
    EXPECT_EQ(spe.roa_sp1[T][3], 4);
    EXPECT_EQ(spe.roa_sp1[T][4], 2);

    // a full list of roa points: the last leads to the first
    std::string full;
    for (int k = 0; k < 150; ++k) full += "roa 0.5 0.5 0 1\n";
    read(scatter_file("full.txt", full));
    ASSERT_EQ(spe.roa_max[T], 150);
    EXPECT_EQ(spe.roa_sp1[T][148], 149);
    EXPECT_EQ(spe.roa_sp1[T][149], 0);
}
