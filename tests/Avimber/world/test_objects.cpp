// Objects: the key rule that shares one object between placements, the
// built-in shapes with their walls, roofs, lights and texture rectangles,
// object files read element by element with their vertex and texture
// layout, the refusals of bad elements, missing files, the texture ring and
// the overflow alerts of the three tables.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "INITNAV_scenery.h"
#include "KQ_TYPES_world.h"
#include "scenery_fixture.h"
#include "shellkit.h"
#include "testkit.h"

using testkit::here;

namespace {

// A region around 34 N 118 W with the custom scenery folder "custom" of the
// working folder in use.
void region()
{
    scenery::flat_region(33, -119);
    C_to_C(scenery::folder("custom").c_str(), mnw.custom_scene_path);
    app_path[0] = 0;
    bmp_path[0] = 0;
}

// The tables emptied with no terrain loaded (the ground is at 0): enough for
// the tests whose fresh copies of the program stop in an alert.
void no_terrain()
{
    mnw.lox = mnw.hix = mnw.loz = mnw.hiz = 0;
    mnw.mas_max = mnw.obj_max = mnw.pol_max = -1;
    std::memset(obj_path, 0, sizeof obj_path);
    C_to_C(scenery::folder("custom").c_str(), mnw.custom_scene_path);
}

void expect_xyz(const float* v, float x, float y, float z, const char* what)
{
    EXPECT_NEAR(v[0], x, 1e-4f) << what;
    EXPECT_NEAR(v[1], y, 1e-4f) << what;
    EXPECT_NEAR(v[2], z, 1e-4f) << what;
}

void expect_st(const float* v, float s, float t, const char* what)
{
    EXPECT_FLOAT_EQ(v[0], s) << what;
    EXPECT_FLOAT_EQ(v[1], t) << what;
}

// Line k of "Error.out", "<none>" past its end.
std::string log_line(size_t k)
{
    const auto log = testkit::read_lines("Error.out");
    return k < log.size() ? log[k] : std::string("<none>");
}

std::string obj_file(const std::string& name) { return std::string(mnw.custom_scene_path) + "custom objects/" + name + ".obj"; }

// The texture line and the elements, closed by 99.
std::string obj_body(const std::string& elements) { return "mytex   the rest is skipped\n" + elements + "99\n"; }

}  // namespace

TEST(Objects, BlocksShareAnObjectByTensOfMetres)
{
    region();
    const int a = build_obs(100, 200, 0, 45, "block", 2, 0, 0);
    const int b = build_obs(-300, 50, 0, 49, "block", 2, 0, 0);
    const int c = build_obs(0, 0, 0, 50, "block", 2, 0, 0);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_STREQ(obj_path[a], "block4");
    EXPECT_STREQ(obj_path[c], "block5");
    EXPECT_EQ(mnw.obj_max, 1);
    EXPECT_EQ(mnw.mas_max, 2);
    EXPECT_EQ(mas_obj[0], a);
    EXPECT_EQ(mas_obj[1], a);
    EXPECT_EQ(mas_obj[2], c);
    // the master stands on the ground where it was put
    EXPECT_FLOAT_EQ(mas_xyzpsi[1][0], -300);
    EXPECT_FLOAT_EQ(mas_xyzpsi[1][2], 50);
    EXPECT_NEAR(mas_xyzpsi[1][1], 0.0f, 0.5f);
    // an unnamed height keeps the bare name
    const int t = build_obs(0, 0, 0, 0, "control tower", 1, 0, 0);
    EXPECT_STREQ(obj_path[t], "control tower");
}

TEST(Objects, BlockIsABoxWithRoof)
{
    region();
    const int o = build_obs(0, 0, 0, 45, "block", 2, 0, 0);
    EXPECT_EQ(obj_typ[o], 2);
    EXPECT_EQ(obj_tex1[o], 125);
    EXPECT_EQ(obj_tex2[o], 126);
    ASSERT_EQ(obj_lo_ind[o], 0);
    ASSERT_EQ(obj_hi_ind[o], 1);
    EXPECT_TRUE(obj_has_strip[o] && obj_has_poly[o]);
    EXPECT_FALSE(obj_has_point[o] || obj_has_line[o]);
    // walls: half size 0.3 x 45 = 13.5, 45 high, south-west first, round to it again
    EXPECT_EQ(pol_typ[0], -5);
    expect_xyz(pol_xyz[0][0][0], -13.5f, 0, 13.5f, "sw bottom");
    expect_xyz(pol_xyz[0][0][1], -13.5f, 45, 13.5f, "sw top");
    expect_xyz(pol_xyz[0][1][0], 13.5f, 0, 13.5f, "se bottom");
    expect_xyz(pol_xyz[0][2][1], 13.5f, 45, -13.5f, "ne top");
    expect_xyz(pol_xyz[0][4][0], -13.5f, 0, 13.5f, "closing pair");
    // s alternates between the block rectangle's edges, t bottom to top
    expect_st(pol_st[0][0][0], 0.875f, 0.0f, "pair 0 bottom");
    expect_st(pol_st[0][0][1], 0.875f, 0.5f, "pair 0 top");
    expect_st(pol_st[0][1][1], 1.0f, 0.5f, "pair 1 top");
    // roof under 100 m: kind 4, north-east, south-east, south-west, north-west
    EXPECT_EQ(pol_typ[1], 4);
    expect_xyz(pol_xyz[1][0][0], 13.5f, 45, -13.5f, "roof ne");
    expect_xyz(pol_xyz[1][0][1], 13.5f, 45, 13.5f, "roof se");
    expect_xyz(pol_xyz[1][1][1], -13.5f, 45, 13.5f, "roof sw");
    expect_xyz(pol_xyz[1][1][0], -13.5f, 45, -13.5f, "roof nw");
    expect_xyz(pol_nrm_rgb[1][0], 0, 1, 0, "roof normal");
    expect_st(pol_st[1][0][0], 1.0f, 1.0f, "roof ne st");
    expect_st(pol_st[1][1][1], 0.5f, 0.5f, "roof sw st");
}

TEST(Objects, TallBlocksByHeight)
{
    struct tall {
        int kind;
        float h;
        int typ, roof_kind;
        float wall_s1, wall_s2, roof_s1;
    };
    const tall cases[] = {
        {90, 300, 3, 5, 0.5f, 0.625f, 0.0f},     // above 250 m: landable roof, typ 3, s 0..0.5
        {91, 200, 2, 5, 0.625f, 0.75f, 0.5f},    // 100 m and up: kind 5
        {92, 99, 2, 4, 0.75f, 0.875f, 0.5f},
        {93, 251, 3, 5, 0.25f, 0.5f, 0.0f},
    };
    for (const tall& c : cases) {
        region();
        const int o = build_obs(0, 0, 0, c.h, "block", c.kind, 0, 0);
        const std::string what = std::to_string(c.kind);
        EXPECT_EQ(obj_typ[o], c.typ) << what;
        ASSERT_EQ(obj_hi_ind[o] - obj_lo_ind[o], 5) << what;  // walls, roof, four lights
        EXPECT_FLOAT_EQ(pol_st[0][0][0][0], c.wall_s1) << what;
        EXPECT_FLOAT_EQ(pol_st[0][1][0][0], c.wall_s2) << what;
        EXPECT_EQ(pol_typ[1], c.roof_kind) << what;
        EXPECT_FLOAT_EQ(pol_st[1][1][1][0], c.roof_s1) << what;
        const float b = 0.15f * c.h;
        EXPECT_NEAR(pol_xyz[0][0][0][0], -b, 1e-3f) << what;
        // strobes 1 m outside the roof corners
        for (int p = 2; p <= 5; ++p) {
            EXPECT_EQ(pol_typ[p], 1) << what;
            EXPECT_NEAR(std::fabs(pol_xyz[p][0][0][0]), b + 1, 1e-3f) << what;
            EXPECT_NEAR(std::fabs(pol_xyz[p][0][0][2]), b + 1, 1e-3f) << what;
            EXPECT_FLOAT_EQ(pol_xyz[p][0][0][1], c.h) << what;
            EXPECT_FLOAT_EQ(pol_nrm_rgb[p][0][0], 9.8f) << what;
        }
    }
}

TEST(Objects, WallTextureRectangles)
{
    struct rect {
        int kind, sub;
        float s1, s2, t1, t2;
    };
    const rect cases[] = {
        {1, 0, 0, 0.25f, 0, 0.39f},    {1, 1, 0, 0.25f, 0.39f, 0.48f}, {1, 2, 0, 0.25f, 0.48f, 0.5f},
        {2, 0, 0.875f, 1, 0, 0.5f},    {90, 0, 0.5f, 0.625f, 0, 0.5f}, {91, 0, 0.625f, 0.75f, 0, 0.5f},
        {92, 0, 0.75f, 0.875f, 0, 0.5f}, {93, 0, 0.25f, 0.5f, 0, 0.5f}, {94, 0, 0, 0.25f, 0.5f, 1},
        {9, 0, 0, 0.25f, 0, 0.5f},     {13, 0, 0, 0.25f, 0, 0.5f},
    };
    for (const rect& c : cases) {
        region();
        mnw.obj_max = 0;
        build_obs_cube(1, 0, 1, 1, 2, 1, 0, c.kind, c.sub, 1, &mnw.pol_max);
        const std::string what = std::to_string(c.kind) + "/" + std::to_string(c.sub);
        ASSERT_EQ(mnw.pol_max, 1) << what;
        for (int k = 0; k < 5; ++k) {
            const float s = (k % 2) ? c.s2 : c.s1;
            expect_st(pol_st[0][k][0], s, c.t1, what.c_str());
            expect_st(pol_st[0][k][1], s, c.t2, what.c_str());
        }
        // roofs of towers and blocks use the roof quarter, the others their wall rectangle
        const bool roof_quarter = c.kind == 1 || c.kind == 2 || (c.kind >= 90 && c.kind <= 93);
        expect_st(pol_st[1][1][1], roof_quarter ? 0.5f : c.s1, roof_quarter ? 0.5f : c.t1, what.c_str());
        EXPECT_EQ(obj_has_strip[0], 1) << what;
    }
}

TEST(Objects, BuiltInShapes)
{
    struct shape {
        const char* name;
        int kind;
        float h;
        int polys, points, lines, typ, tex1;
    };
    const shape cases[] = {
        {"control tower", 1, 0, 4, 0, 0, 1, 125},
        {"radio tower", 3, 100, 11, 10, 1, 2, 0},    // nine red lights and a strobe on top
        {"radio tower", 3, 200, 11, 10, 1, 2, 0},    // ten strobes
        {"cooling tower", 5, 100, 6, 0, 0, 2, 128},  // five bands and the smoke
        {"stacks", 6, 100, 6, 4, 0, 2, 128},
        {"NAVAID: NDB", 9, 0, 20, 0, 18, 1, 128},
        {"NAVAID: VOR", 10, 0, 5, 0, 0, 1, 128},
        {"NAVAID: ILS", 11, 0, 28, 0, 14, 1, 128},
        {"hangar", 94, 0, 4, 0, 0, 1, 128},
    };
    for (const shape& c : cases) {
        region();
        const int o = build_obs(0, 0, 0, c.h, c.name, c.kind, 0, 0);
        int points = 0, lines = 0;
        for (int p = obj_lo_ind[o]; p <= obj_hi_ind[o]; ++p) {
            points += pol_typ[p] == 1;
            lines += pol_typ[p] == 2;
        }
        EXPECT_EQ(obj_hi_ind[o] - obj_lo_ind[o] + 1, c.polys) << c.name << c.h;
        EXPECT_EQ(points, c.points) << c.name << c.h;
        EXPECT_EQ(lines, c.lines) << c.name << c.h;
        EXPECT_EQ(obj_typ[o], c.typ) << c.name;
        EXPECT_EQ(obj_tex1[o], c.tex1) << c.name;
    }
    // the radio tower's lights: red at tenths below 150 m with a strobe on top
    region();
    int o = build_obs(0, 0, 0, 100, "radio tower", 3, 0, 0);
    EXPECT_FLOAT_EQ(pol_xyz[obj_lo_ind[o]][0][1][1], 100.0f);  // the mast line
    EXPECT_FLOAT_EQ(pol_nrm_rgb[obj_lo_ind[o]][0][0], 0.5f);
    for (int k = 1; k <= 9; ++k) {
        EXPECT_FLOAT_EQ(pol_xyz[obj_lo_ind[o] + k][0][0][1], 10.0f * k);
        EXPECT_FLOAT_EQ(pol_nrm_rgb[obj_lo_ind[o] + k][0][0], 9.9f);
    }
    EXPECT_FLOAT_EQ(pol_nrm_rgb[obj_hi_ind[o]][0][0], 9.8f);
    region();
    o = build_obs(0, 0, 0, 200, "radio tower", 3, 0, 0);
    for (int k = 1; k <= 10; ++k) {
        EXPECT_FLOAT_EQ(pol_xyz[obj_lo_ind[o] + k][0][0][1], 20.0f * k);
        EXPECT_FLOAT_EQ(pol_nrm_rgb[obj_lo_ind[o] + k][0][0], 9.8f);
    }
    // the control tower's roof stands at 25 m, 3 m each way
    region();
    o = build_obs(0, 0, 0, 0, "control tower", 1, 0, 0);
    EXPECT_EQ(pol_typ[obj_hi_ind[o]], 4);
    expect_xyz(pol_xyz[obj_hi_ind[o]][0][0], 3, 25, -3, "tower roof");
    expect_xyz(pol_xyz[obj_lo_ind[o] + 1][0][1], -5, 24, 5, "flared cab");
    // the hangar's roof keeps the hangar's own rectangle
    region();
    o = build_obs(0, 0, 0, 0, "hangar", 94, 0, 0);
    expect_xyz(pol_xyz[obj_hi_ind[o]][1][1], -1, 6.5f, 20, "hangar roof");
    expect_st(pol_st[obj_hi_ind[o]][1][1], 0.0f, 0.5f, "hangar roof st");
}

TEST(Objects, OverflowAlerts)
{
    struct table {
        int32_t* counter;
        int32_t full;
        const char* lines[3];
    };
    const table cases[] = {
        {&mnw.mas_max, MAS_WRL_DIM - 1,
         {"Master overflow!  We are losing masters! ", "Call Corvane Research at once!",
          "We need to allocate more RAM for objects! "}},
        {&mnw.obj_max, OBJ_WRL_DIM - 1,
         {"Object overflow!  We are losing objects! ", "Call Corvane Research at once!",
          "We need to allocate more RAM for objects! "}},
        {&mnw.pol_max, POL_WRL_DIM - 1,
         {"Polygon overflow! We are losing polygons!", "Call Corvane Research at once!",
          "We need to allocate more RAM for polygons!"}},
    };
    for (const table& t : cases) {
        no_terrain();
        scenery::fresh_log();
        *t.counter = t.full;
        EXPECT_EXIT(build_obs(float(mnw.mas_max), 0, 0, 45, "block", 2, 0, 0), testing::ExitedWithCode(1), "")
            << t.lines[0];
        EXPECT_EQ(log_line(0), t.lines[0]);
        EXPECT_EQ(log_line(1), t.lines[1]);
        EXPECT_EQ(log_line(2), t.lines[2]);
        EXPECT_EQ(log_line(3), "");
    }
}

// Refused elements of a custom object: the object comes from the custom
// scenery, so it is left out like a missing file (nothing placed, nothing
// drawn) with one line in "Error.out" naming the check and the file, and the
// flight goes on. A second placement of the same file adds no second line.
TEST(Objects, DamagedCustomObjectIsSkipped)
{
    struct bad {
        std::string element;
        const char* check;
    };
    std::string strip11 = "-11\n";
    for (int k = 0; k < 11; ++k) strip11 += "0 0 0 0 1 0 0 0 0 1\n";
    const bad refused[] = {
        {strip11, "Strips must be at most 10 elements long!"},
        {"1 100 0 0\n0 0 0\n", "You have a custom object with a point color out of range!"},
        {"1 0 -20 0\n0 0 0\n", "You have a custom object with a point color out of range!"},
        {"1 1e33 0 0\n0 0 0\n", "You have a custom object with a point color out of range!"},
        {"2 20 0 0\n0 0 0\n1 1 1\n", "You have a custom object with a line color out of range!"},
        {"2 0 0 -10\n0 0 0\n1 1 1\n", "You have a custom object with a line color out of range!"},
        {"2 nan 0 0\n0 0 0\n1 1 1\n", "File-scanning error!"},
        {"0\n", "Must have 1, 2, 3, or 4 vertices in each element of the object!"},
        {"9 0 1 0 1\n", "Must have 1, 2, 3, or 4 vertices in each element of the object!"},
        {"1 1 1\n", "File-scanning error!"},  // the file ends inside the element
        {"3 0 1 0 1\n0 0 0\n1 0 0\n", "File-scanning error!"},  // a good element, then a cut one
    };
    for (const bad& b : refused) {
        no_terrain();
        build_obs_reset_for_tests();
        scenery::fresh_log();
        scenery::write_obj(obj_file("bad"), obj_body(b.element));
        const int32_t pol_before = mnw.pol_max;
        EXPECT_EQ(build_obs(0, 0, 0, 0, obj_file("bad").c_str(), 8, 0, 0), -1) << b.element;
        EXPECT_EQ(mnw.pol_max, pol_before) << b.element;
        EXPECT_EQ(mnw.obj_max, -1) << b.element;
        EXPECT_EQ(mnw.mas_max, -1) << b.element;
        EXPECT_EQ(build_obs(100, 0, 100, 0, obj_file("bad").c_str(), 8, 0, 0), -1) << b.element;
        const auto log = testkit::read_lines("Error.out");
        ASSERT_EQ(log.size(), 1u) << b.element;
        EXPECT_EQ(log[0].rfind("Skipped the custom object ", 0), 0u) << log[0];
        EXPECT_NE(log[0].find(b.check), std::string::npos) << log[0];
        EXPECT_NE(log[0].find("bad.obj"), std::string::npos) << log[0];
        // a good object after it is read as usual
        scenery::write_obj(obj_file("shed"), obj_body("1 1 1 1\n0 0 0\n"));
        const int good = build_obs(0, 0, 0, 0, obj_file("shed").c_str(), 8, 0, 0);
        ASSERT_GE(good, 0);
        EXPECT_EQ(obj_has_point[good], 1);
        EXPECT_EQ(obj_hi_ind[good], obj_lo_ind[good]);
    }
}

// A custom object file that is there but is no object file of its version
// (empty, another kind, another version, its header cut short) is left out
// like a missing one, with one line naming the file and the reason; its
// further placements add none, also when the scenery names the file with
// the program's ':' separator. A file that is not there at all is passed
// over without a line.
TEST(Objects, UnreadableCustomObjectFilesAreSkippedOnceWithTheReason)
{
    struct bad {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    const bad cases[] = {
        {"empty", "", "The file is empty."},
        {"another kind", "\x8f\x11\x93 not an object file\n", "The file does not begin with the header of its kind."},
        {"version 3", "I\n3 version\nmytex\n99\n", "The file is of version 3, which is not read here."},
        {"header cut short", "I\n", "The file ends or is garbled within its header."},
    };
    for (const bad& b : cases) {
        no_terrain();
        build_obs_reset_for_tests();
        scenery::fresh_log();
        const std::string path = obj_file("unread");
        testkit::write_file(path, std::vector<unsigned char>(b.bytes.begin(), b.bytes.end()));
        std::string colons = path;
        colons.replace(colons.rfind('/'), 1, ":");  // "custom objects:unread.obj"
        EXPECT_EQ(build_obs(0, 0, 0, 0, path.c_str(), 8, 0, 0), -1) << b.what;
        EXPECT_EQ(build_obs(100, 0, 100, 0, colons.c_str(), 8, 0, 0), -1) << b.what;
        EXPECT_EQ(build_obs(200, 0, 200, 0, obj_file("absent").c_str(), 8, 0, 0), -1) << b.what;
        EXPECT_EQ(mnw.obj_max, -1) << b.what;
        EXPECT_EQ(mnw.mas_max, -1) << b.what;
        const auto log = testkit::read_lines("Error.out");
        ASSERT_EQ(log.size(), 1u) << b.what;
        EXPECT_EQ(log[0], "Skipped the custom object " + path + ": " + b.reason);
    }
}

TEST(Objects, GeneratedAndUnknownKindsAreFatal)
{
    no_terrain();
    scenery::fresh_log();
    EXPECT_EXIT(build_obs(0, 0, 0, 0, here("no such auto object.obj").c_str(), 8, 0, 1),
                testing::ExitedWithCode(1), "");
    EXPECT_EQ(log_line(0), "Auto-Gen object not found!");
    scenery::fresh_log();
    EXPECT_EXIT(build_obs(0, 0, 0, 0, "thing", 4, 0, 0), testing::ExitedWithCode(1), "");
    EXPECT_EQ(log_line(0), "Invalid object type!");
    EXPECT_EQ(log_line(1), "path:");
    EXPECT_EQ(log_line(2), "thing");
    // a generated object takes no master
    no_terrain();
    build_obs(0, 0, 0, 45, "block", 2, 0, 1);
    EXPECT_EQ(mnw.mas_max, -1);
    EXPECT_EQ(mnw.obj_max, 0);
}

// The tests below open the test window; they come after every test whose
// program copy stops in an alert (a copy shares the window it was forked with).
TEST(Objects, CustomObjectFileLayout)
{
    NEED_WINDOW(testkit::open_english_shell());
    region();
    build_obs_reset_for_tests();
    std::memset(obj_tex_name, 0, sizeof obj_tex_name);
    scenery::write_obj(obj_file("house"), obj_body("1 97 97 97 rest\n"
                                                   "0 5 0\n"
                                                   "2 15 0 0\n"
                                                   "0 0 0\n"
                                                   "1 2 3\n"
                                                   "3 0 1 0 1\n"
                                                   "0 0 0\n1 0 0\n1 1 0\n"
                                                   "4 0.25 0.75 0.1 0.9\n"
                                                   "1 0 0\n1 1 0\n0 1 0\n0 0 0\n"
                                                   "-2\n"
                                                   "0 0 0 0 1 0 0.1 0.2 0.3 0.4\n"
                                                   "1 0 0 1 1 0 0.5 0.6 0.7 0.8\n"));
    const std::string path = obj_file("house");
    const int o = build_obs(10, 20, 33, 0, path.c_str(), 8, 0, 0);
    ASSERT_EQ(o, 0);
    EXPECT_EQ(obj_typ[o], 2);
    EXPECT_STREQ(obj_path[o], path.c_str());
    EXPECT_EQ(obj_lo_ind[o], 0);
    ASSERT_EQ(obj_hi_ind[o], 4);
    EXPECT_TRUE(obj_has_point[o] && obj_has_line[o] && obj_has_poly[o] && obj_has_strip[o]);
    EXPECT_FLOAT_EQ(mas_xyzpsi[0][3], 33.0f);
    // day and night textures in the ring, named after the custom folder
    EXPECT_EQ(obj_tex1[o], 350);
    EXPECT_EQ(obj_tex2[o], 351);
    EXPECT_EQ(std::string(obj_tex_name[0]), std::string(mnw.custom_scene_path) + "custom object textures:mytex");
    EXPECT_EQ(std::string(obj_tex_name[1]), std::string(obj_tex_name[0]) + "LIT");
    // a traffic-light point
    EXPECT_EQ(pol_typ[0], 1);
    expect_xyz(pol_xyz[0][0][0], 0, 5, 0, "point");
    expect_xyz(pol_nrm_rgb[0][0], 9.7f, 9.7f, 9.7f, "point colour");
    // a line from vertex 1 to vertex 2
    EXPECT_EQ(pol_typ[1], 2);
    expect_xyz(pol_nrm_rgb[1][0], 1.5f, 0, 0, "line colour");
    expect_xyz(pol_xyz[1][0][0], 0, 0, 0, "line 1");
    expect_xyz(pol_xyz[1][0][1], 1, 2, 3, "line 2");
    // a triangle: (s1, t1), (s2, t2), (s2, t1)
    EXPECT_EQ(pol_typ[2], 3);
    expect_xyz(pol_xyz[2][0][0], 0, 0, 0, "tri 1");
    expect_xyz(pol_xyz[2][0][1], 1, 0, 0, "tri 2");
    expect_xyz(pol_xyz[2][1][1], 1, 1, 0, "tri 3");
    expect_st(pol_st[2][0][0], 0, 0, "tri 1 st");
    expect_st(pol_st[2][0][1], 1, 1, "tri 2 st");
    expect_st(pol_st[2][1][1], 1, 0, "tri 3 st");
    // a quad: top right, bottom right, bottom left, top left
    EXPECT_EQ(pol_typ[3], 4);
    expect_xyz(pol_xyz[3][0][0], 1, 0, 0, "quad 1");
    expect_xyz(pol_xyz[3][0][1], 1, 1, 0, "quad 2");
    expect_xyz(pol_xyz[3][1][1], 0, 1, 0, "quad 3");
    expect_xyz(pol_xyz[3][1][0], 0, 0, 0, "quad 4");
    expect_st(pol_st[3][0][0], 0.75f, 0.9f, "quad 1 st");
    expect_st(pol_st[3][0][1], 0.75f, 0.1f, "quad 2 st");
    expect_st(pol_st[3][1][1], 0.25f, 0.1f, "quad 3 st");
    expect_st(pol_st[3][1][0], 0.25f, 0.9f, "quad 4 st");
    // a strip row: member 0 with (s1, t1), member 1 with (s2, t2)
    EXPECT_EQ(pol_typ[4], -2);
    expect_xyz(pol_xyz[4][1][0], 1, 0, 0, "strip 1 m0");
    expect_xyz(pol_xyz[4][1][1], 1, 1, 0, "strip 1 m1");
    expect_st(pol_st[4][0][0], 0.1f, 0.3f, "strip 0 m0 st");
    expect_st(pol_st[4][0][1], 0.2f, 0.4f, "strip 0 m1 st");
    expect_st(pol_st[4][1][1], 0.6f, 0.8f, "strip 1 m1 st");

    // placed 1000 times, built once; the texture is found in the ring again
    for (int k = 0; k < 999; ++k) EXPECT_EQ(build_obs(float(k), 0, 0, 0, path.c_str(), 8, 0, 0), 0);
    EXPECT_EQ(mnw.obj_max, 0);
    EXPECT_EQ(mnw.mas_max, 999);
    EXPECT_EQ(mnw.pol_max, 4);
    EXPECT_EQ(mas_obj[999], 0);
    // another object with the same texture shares its ring slots
    scenery::write_obj(obj_file("shed"), obj_body("1 1 1 1\n0 0 0\n"));
    const int shed = build_obs(0, 0, 0, 0, obj_file("shed").c_str(), 8, 0, 0);
    EXPECT_EQ(obj_tex1[shed], 350);
    EXPECT_EQ(obj_tex2[shed], 351);
}

TEST(Objects, MissingPlacedObjectLeavesNothing)
{
    region();
    build_obs(0, 0, 0, 45, "block", 2, 0, 0);
    const int32_t mas = mnw.mas_max, obj = mnw.obj_max, pol = mnw.pol_max;
    EXPECT_EQ(build_obs(0, 0, 0, 0, obj_file("nowhere").c_str(), 8, 0, 0), -1);
    // an object file of another version counts as missing
    scenery::write_obj(obj_file("old"), obj_body("1 1 1 1\n0 0 0\n"), 1);
    EXPECT_EQ(build_obs(0, 0, 0, 0, obj_file("old").c_str(), 8, 0, 0), -1);
    EXPECT_EQ(mnw.mas_max, mas);
    EXPECT_EQ(mnw.obj_max, obj);
    EXPECT_EQ(mnw.pol_max, pol);
    EXPECT_STREQ(obj_path[obj + 1], "");
}

TEST(Objects, ElementLimits)
{
    NEED_WINDOW(testkit::open_english_shell());
    // accepted at the edges of their ranges
    std::string strip10 = "-10\n";
    for (int k = 0; k < 10; ++k) strip10 += "0 0 0 0 1 0 0 0 0 1\n";
    const std::string ok[] = {strip10, "1 97 97 97\n0 0 0\n", "1 -19 99 0\n0 0 0\n", "2 15 15 19\n0 0 0\n1 1 1\n",
                              "2 -9 0 0\n0 0 0\n1 1 1\n", "-1\n0 0 0 0 1 0 0 0 0 1\n",
                              "5 0 1 0 1\n0 0 0\n1 0 0\n1 0 1\n0 0 1\n",
                              "8 0 1 0 1\n0 0 0\n1 0 0\n1 0 1\n0 0 1\n"};
    for (const std::string& e : ok) {
        region();
        scenery::write_obj(obj_file("ok"), obj_body(e));
        const int o = build_obs(0, 0, 0, 0, obj_file("ok").c_str(), 8, 0, 0);
        EXPECT_EQ(o, 0) << e;
        EXPECT_EQ(obj_hi_ind[o], 0) << e;
    }
}

TEST(Objects, TextureRingWraps)
{
    NEED_WINDOW(testkit::open_english_shell());
    region();
    build_obs_reset_for_tests();
    std::memset(obj_tex_name, 0, sizeof obj_tex_name);
    // each object loads a day and a night name: 325 objects fill the 650 slots
    for (int k = 0; k < 326; ++k) {
        std::string name("o"), body("t");
        name += std::to_string(k);
        body += std::to_string(k);
        body += "\n1 1 1 1\n0 0 0\n99\n";
        scenery::write_obj(obj_file(name), body);
        const int o = build_obs(0, 0, 0, 0, obj_file(name).c_str(), 8, 0, 0);
        ASSERT_EQ(o, k);
        if (k < 325) {
            EXPECT_EQ(obj_tex1[o], 350 + 2 * k);
            EXPECT_EQ(obj_tex2[o], 351 + 2 * k);
        }
    }
    // the 651st name takes slot 0: the first object now shows the new texture
    EXPECT_EQ(obj_tex1[325], 350);
    EXPECT_EQ(obj_tex2[325], 351);
    EXPECT_EQ(obj_tex1[0], 350);
    EXPECT_EQ(std::string(obj_tex_name[0]), std::string(mnw.custom_scene_path) + "custom object textures:t325");
}

