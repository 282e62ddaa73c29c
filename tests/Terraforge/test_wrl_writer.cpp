// The world editor's scenery file writer: files written into a folder of the
// test's own, read back byte by byte and checked against the layout of the
// format (header, 10-byte nodes, objects closed by 99, six lists with their
// end markers, 150-byte texture names); the mesh clean-up; refusals that must
// leave an existing file as it was. Last, the data kit's squares around KSBD
// pass the same layout checks.
#include "KQ_FILE.h"
#include "KQ_FILE_nav.h"
#include "KQ_GEO.h"
#include "KQ_MAP_TEX.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "WRL_MAIN.h"
#include "WRL_PROCS.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using namespace testkit;
namespace fs = std::filesystem;

namespace {

wrl_set_struct& es = terraforge::set;

// A square is cut into 150 cells east and 200 north, and both border rows are nodes, hence the 151
// x 201 nodes counted below. i counts eastward and j northward everywhere in these tests.
constexpr int kI = 150, kJ = 200;                      // Earth square: nodes 0..150 by 0..200
constexpr size_t kNodes = size_t(kI + 1) * (kJ + 1);   // 30351
// Five header bytes are the letter 'i' and the int32 version. Each node then takes ten: int32
// position code, two elevation bytes, int32 state. For Earth that makes 5 + 303510 = 303515.
constexpr size_t kNodeBytes = 5 + kNodes * 10;         // header and nodes
// the object end and four coded list ends (int32 99 each), the taxi-line
// end (99.0, 99.0, 'g') and the river list end
constexpr size_t kEmptyBytes = kNodeBytes + 4 + 4 * 4 + 9 + 4;

// ---- reading a written file back
struct reader {
    // Reads a copy of the file in order. A read past the end gives 0 but still moves `at` on, so
    // `at` ends beyond the size and a later check of left() or of `at` against the size shows that
    // the file was short.
    std::vector<unsigned char> b;
    size_t at = 0;
    bool left(size_t n) const { return at + n <= b.size(); }
    int32_t i32()
    {
        int32_t v = 0;
        if (left(4)) std::memcpy(&v, &b[at], 4);
        at += 4;
        return v;
    }
    float f32()
    {
        float v = 0;
        if (left(4)) std::memcpy(&v, &b[at], 4);
        at += 4;
        return v;
    }
    unsigned char u8() { return left(1) ? b[at++] : (at++, 0); }
};

// Nodes are stored row by row from the south, with i running fastest: node (0, 1) follows the 151
// nodes of row 0 and starts at 5 + 1510 = 1515. The row length is Earth's, so offsets in a Mars
// file must be worked out separately.
size_t node_at(int i, int j) { return 5 + (size_t(j) * (kI + 1) + size_t(i)) * 10; }
// No bounds check here: a caller has to be sure that four bytes exist at `at`, usually by testing
// the file size first.
int32_t i32_at(const std::vector<unsigned char>& b, size_t at)
{
    int32_t v = 0;
    std::memcpy(&v, &b[at], 4);
    return v;
}

// ---- the editor's tables for one square
void clear_lists()
{
    std::memset(geo_roads, 0, sizeof geo_roads);
    std::memset(geo_trails, 0, sizeof geo_trails);
    std::memset(geo_railroads, 0, sizeof geo_railroads);
    std::memset(geo_powerlines, 0, sizeof geo_powerlines);
    std::memset(geo_taxilines, 0, sizeof geo_taxilines);
    std::memset(geo_rivers, 0, sizeof geo_rivers);
}

// A regular mesh of sea at elevation 0 with unturned whole-quad texture
// corners over the square at (lat0, lon0); no objects, lines or textures.
void sea_square(float lat0, float lon0)
{
    // The square's south-west corner. The writer takes the file name from it and measures the
    // position codes against it.
    es.map_lat_file = lat0;
    es.map_lon_file = lon0;
    // Set so that a test can tell a finished save, which clears it, from a refused one, which
    // leaves it at 1.
    es.map_dirty = 1;
    std::memset(es.texpath, 0, sizeof es.texpath);
    for (int i = 0; i <= kI; ++i)
        for (int j = 0; j <= kJ; ++j) {
            terraforge::planelat[i][j] = lat0 + float(j) / float(kJ);
            terraforge::planelon[i][j] = lon0 + float(i) / float(kI);
            planexyz[i][j][0] = planexyz[i][j][2] = 0;
            planexyz[i][j][1] = 0;
            // Corners in the order south-west, north-west, north-east, south-east as (s, t) pairs.
            // This placement is rotation 4 in the state code; the other three rotations start the
            // same cycle at another corner.
            const float st[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            std::memcpy(planest[i][j], st, sizeof st);
            landuse[i][j] = 15;
            ter_body_id[i][j] = 0;
            terraforge::i_in[i][j] = terraforge::j_in[i][j] = terraforge::tex_polys[i][j] = 0;
        }
    clear_lists();
    // Both values are the index of the last used entry, not a count, so -1 means that there are
    // none; 0 would already mean one.
    mnw.mas_max = -1;
    mnw.obj_max = -1;
}

// Columns 0 and 1 hold the position and column 8 the chain flag: 1 for a point that the chain goes
// on from, -999 for the last point of a chain.
void set_point(float (*list)[GEO_REC_LEN], int slot, float lat, float lon, float flag)
{
    list[slot][0] = lat;
    list[slot][1] = lon;
    list[slot][8] = flag;
}

// The editor's tables are globals shared by all the tests here, so each test starts from a freshly
// filled sea square and an empty planet folder, changes what it needs, writes, and compares the
// bytes.
class WrlWriter : public testing::Test {
protected:
    std::string earth;  // the planet folder, '/' separators

    void SetUp() override
    {
        MACIBM_open_streams();
        mnw.planet = 0;
        // An empty custom path sends the square to the planet's folder; a path left over from
        // another test would send it elsewhere.
        mnw.custom_scene_path[0] = 0;
        const fs::path root = fs::current_path() / "earth";
        fs::remove_all(root);
        // The writer does not make the ten-degree folder itself, so it has to exist before a save.
        // Its name is the corner rounded down to tens: 33 gives +30 and -119 gives -120.
        fs::create_directories(root / "+30-120");
        earth = root.string() + "/";
        C_to_C(earth.c_str(), ear_path);
        sea_square(33, -119);
    }
    std::string square_file() const { return earth + "+30-120/+33-119.env"; }
    std::vector<unsigned char> write_square()
    {
        write_anything(200);
        return read_file(square_file());
    }
};

}  // namespace

TEST_F(WrlWriter, AnEmptyEarthSquareHasItsFixedSizeAndEndMarkers)
{
    // The literal size checks the constant as well: 303515 for header and nodes, then 4 + 16 + 9 +
    // 4 = 33 bytes of end markers, gives 303548.
    const std::vector<unsigned char> b = write_square();
    ASSERT_EQ(b.size(), 303548u);
    ASSERT_EQ(b.size(), kEmptyBytes);
    EXPECT_EQ(b[0], 'i');
    EXPECT_EQ(i32_at(b, 1), 650);

    // codes of the corners and the centre; state: whole-quad texture
    // unturned (rotation 4) on sea (15)
    struct node_case { int i, j; int32_t code; };
    // A position code is the north part times 10000 plus the east part, each 0 to 9999 across the
    // square. The centre is 0.5 x 9999 = 4999.5 both ways, rounded to 5000, hence 50005000.
    const node_case nodes[] = {{0, 0, 0}, {kI, kJ, 99999999}, {kI, 0, 9999}, {0, kJ, 99990000}, {75, 100, 50005000}};
    for (const node_case& n : nodes) {
        EXPECT_EQ(i32_at(b, node_at(n.i, n.j)), n.code) << n.i << " " << n.j;
        // Elevation is stored as metres plus 10000, high byte first, so sea level is 39 and 16.
        EXPECT_EQ(b[node_at(n.i, n.j) + 4], 10000 / 256);
        EXPECT_EQ(b[node_at(n.i, n.j) + 5], 10000 % 256);
        EXPECT_EQ(i32_at(b, node_at(n.i, n.j) + 6), 400015);
    }

    // Starts right behind the nodes. Each read moves on by the size of its marker, so the order of
    // the checks below is the order of the sections in the file.
    reader r{b, kNodeBytes};
    EXPECT_EQ(r.i32(), 99);  // no objects
    for (int l = 0; l < 4; ++l) EXPECT_EQ(r.i32(), 99) << "list " << l;
    EXPECT_EQ(r.f32(), 99.0f);
    EXPECT_EQ(r.f32(), 99.0f);
    EXPECT_EQ(r.u8(), 'g');
    EXPECT_EQ(r.i32(), 99);
    // Nothing may follow the river list's end: no custom texture is used, so there are no names.
    EXPECT_EQ(r.at, b.size());
    EXPECT_EQ(es.map_dirty, 0);
}

TEST_F(WrlWriter, ElevationCodesAreLimitedToTheirTwoBytes)
{
    struct elev_case { float m; int hi, lo; };
    // The stored value is metres plus 10000, held between 0 and 65025. The top case is 55025 +
    // 10000 = 65025 = 254 x 256 + 1, and 70000 ends at the same two bytes instead of wrapping
    // round.
    const elev_case cases[] = {
        {-10000.0f, 0, 0}, {-25000.0f, 0, 0}, {55025.0f, 254, 1}, {70000.0f, 254, 1},
        {0.0f, 39, 16},          // 10000 = 39 x 256 + 16
        {353.3f, 40, 113},       // 10353, truncated
        {-0.5f, 39, 15},         // 9999.5 truncates to 9999
    };
    const int n = int(sizeof cases / sizeof cases[0]);
    // The cases lie side by side in row 7, one node each. Elevation plays no part in the mesh
    // order, so the clean-up has nothing to change.
    for (int k = 0; k < n; ++k) planexyz[k][7][1] = cases[k].m;
    const std::vector<unsigned char> b = write_square();
    ASSERT_EQ(b.size(), kEmptyBytes);
    for (int k = 0; k < n; ++k) {
        EXPECT_EQ(b[node_at(k, 7) + 4], cases[k].hi) << cases[k].m;
        EXPECT_EQ(b[node_at(k, 7) + 5], cases[k].lo) << cases[k].m;
    }
}

TEST_F(WrlWriter, StatePacksTheRotationBodyAndCustomPiece)
{
    // rotation from the corners' s values: the table's placements of a
    // whole texture for R = 3, 2, 1
    const float r3[4][2] = {{1, 0}, {0, 0}, {0, 1}, {1, 1}};
    const float r2[4][2] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    const float r1[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    std::memcpy(planest[10][20], r3, sizeof r3);
    std::memcpy(planest[11][20], r2, sizeof r2);
    std::memcpy(planest[12][20], r1, sizeof r1);
    // sea of body 512
    ter_body_id[13][20] = 512;
    // piece (1, 0) of custom texture 3 cut in 2 x 2, unturned
    const float piece[4][2] = {{0.5f, 0}, {0.5f, 0.5f}, {1, 0.5f}, {1, 0}};
    std::memcpy(planest[14][20], piece, sizeof piece);
    // A custom texture is stored as 1000 plus its slot in texpath, which is why the name below
    // goes into slot 3.
    landuse[14][20] = 1003;
    terraforge::i_in[14][20] = 1;
    // Holds the number of pieces each way less one, so 1 stands for the 2 x 2 cut.
    terraforge::tex_polys[14][20] = 1;
    std::snprintf(es.texpath[3], WRL_SET_TEXPATH_LEN, "rocks");

    const std::vector<unsigned char> b = write_square();
    EXPECT_EQ(i32_at(b, node_at(10, 20) + 6), 300015);
    EXPECT_EQ(i32_at(b, node_at(11, 20) + 6), 200015);
    EXPECT_EQ(i32_at(b, node_at(12, 20) + 6), 100015);
    EXPECT_EQ(i32_at(b, node_at(13, 20) + 6), 512400015);
    // Column 1 x 100000000, row 0 x 10000000, cut 1 x 1000000, rotation 4 x 100000 and use 1003
    // add up to 101401003.
    EXPECT_EQ(i32_at(b, node_at(14, 20) + 6), 101401003);

    // and the reader's unpacking gives the same fields back
    int use = 0, C = 0, A = 0, B = 0, body = -1;
    float st[4][2] = {};
    // The version is passed along with the code; 650 is the one the writer puts in the header. All
    // the outputs start at values that differ from the expected ones where it matters, such as
    // body at -1.
    code_to_state(&use, st, &C, &A, &B, &body, i32_at(b, node_at(14, 20) + 6), 650);
    EXPECT_EQ(use, 1003);
    EXPECT_EQ(A, 1);
    EXPECT_EQ(B, 0);
    EXPECT_EQ(C, 1);
    EXPECT_EQ(body, 0);
    for (int c = 0; c < 4; ++c) {
        EXPECT_FLOAT_EQ(st[c][0], piece[c][0]) << c;
        EXPECT_FLOAT_EQ(st[c][1], piece[c][1]) << c;
    }
}

TEST_F(WrlWriter, ABodyIdOnACustomPieceIsReportedAndWrittenAsItStands)
{
    landuse[30][30] = 1000;
    std::snprintf(es.texpath[0], WRL_SET_TEXPATH_LEN, "orchard");
    terraforge::j_in[30][30] = 2;
    terraforge::tex_polys[30][30] = 3;
    ter_body_id[30][30] = 7;
    const std::vector<unsigned char> b = write_square();
    ASSERT_EQ(b.size(), kEmptyBytes + 150);
    // The cut (3) and the body id (7) use the same digits and are simply added, giving 30401000.
    // The two can no longer be told apart in that number, which is what the alert below reports.
    EXPECT_EQ(i32_at(b, node_at(30, 30) + 6), 2 * 10000000 + 3 * 1000000 + 7 * 1000000 + 4 * 100000 + 1000);
    EXPECT_EQ(log_tail(4), (std::vector<std::string>{
                               "Have the leading 3 digits of the code set by both custom-application size AND "
                               "non-custom body ID!",
                               "This is not possible!", "These digits may be used for one purpose but not the other!", ""}));
    // The alert does not stop the save: the file is complete and the changes count as stored.
    EXPECT_EQ(es.map_dirty, 0);
}

TEST_F(WrlWriter, AMarsSquareHasSixtyFiveNodesEachWay)
{
    const fs::path mars = fs::current_path() / "mars";
    fs::remove_all(mars);
    fs::create_directories(mars / "-10+130");
    C_to_C((mars.string() + "/").c_str(), mar_path);
    mnw.planet = 1;
    // This fills the tables at Earth's spacing of 1/150 and 1/200 degree, so the loop below sets
    // nodes 0 to 64 again at 1/64 degree. Without it node 64 would not lie on the border.
    sea_square(-5, 137);
    for (int i = 0; i <= 64; ++i)
        for (int j = 0; j <= 64; ++j) {
            terraforge::planelat[i][j] = -5.0f + float(j) / 64.0f;
            terraforge::planelon[i][j] = 137.0f + float(i) / 64.0f;
        }
    write_anything(200);
    // Put back before the first ASSERT, which would leave the function early and let later tests
    // run on Mars.
    mnw.planet = 0;
    const std::vector<unsigned char> b = read_file((mars / "-10+130" / "-05+137.env").string());
    const size_t nodes = 65 * 65;
    ASSERT_EQ(b.size(), 5 + nodes * 10 + 4 + 4 * 4 + 9 + 4);
    EXPECT_EQ(i32_at(b, 5 + (nodes - 1) * 10), 99999999);  // north-east corner
    EXPECT_EQ(i32_at(b, 5 + 64 * 10), 9999);               // east end of the south row
    // Node (0, 1) comes 65 nodes after the first, since a Mars row is shorter. 9999 / 64 = 156.2
    // is rounded to 156, and the east part is 0.
    EXPECT_EQ(i32_at(b, 5 + 65 * 10), 10000 * 156);        // 1/64 degree north: 156.2 steps
    EXPECT_EQ(i32_at(b, 5 + nodes * 10), 99);
}

TEST_F(WrlWriter, TextureNamesGoUpToTheLastUsedSlot)
{
    // slot 0 named but unused, slot 3 used: four names, the first three
    // "Untitled"; slot 5 named but unused: not written
    std::snprintf(es.texpath[0], WRL_SET_TEXPATH_LEN, "old grass");
    std::snprintf(es.texpath[3], WRL_SET_TEXPATH_LEN, "lava field");
    std::snprintf(es.texpath[5], WRL_SET_TEXPATH_LEN, "dunes");
    landuse[40][40] = 1003;
    const std::vector<unsigned char> b = write_square();
    // The names are counted from slot 0 to the highest one in use, 3, as a land use finds its name
    // by its slot number. Leaving out the unused ones below it would shift the others.
    ASSERT_EQ(b.size(), kEmptyBytes + 4 * 150);
    const char* want[4] = {"Untitled", "Untitled", "Untitled", "lava field"};
    for (int k = 0; k < 4; ++k) {
        // With no objects and no line points, the names begin right where an empty file ends.
        const char* field = reinterpret_cast<const char*>(&b[kEmptyBytes + size_t(k) * 150]);
        EXPECT_EQ(std::string(field, strnlen(field, 150)), want[k]) << k;
        // A 0 must lie within the 150 bytes, so that the field can be read as a string.
        EXPECT_NE(std::memchr(field, 0, 150), nullptr);
    }
    EXPECT_STREQ(es.texpath[0], "Untitled");  // unused slots are renamed in memory too
    EXPECT_STREQ(es.texpath[5], "Untitled");
}

TEST_F(WrlWriter, ATwoPointTaxiLineEndsItsChainAndItsList)
{
    // The coordinates are quarters and halves, which a float holds exactly, so the values read
    // back can be compared for equality.
    set_point(geo_taxilines, 0, 33.25f, -118.75f, 1);
    set_point(geo_taxilines, 1, 33.5f, -118.5f, -999);
    const std::vector<unsigned char> b = write_square();
    // A taxi-line point takes nine bytes, two floats and a letter, so two points add 18.
    ASSERT_EQ(b.size(), kEmptyBytes + 18);
    reader r{b, kNodeBytes + 4 + 16};  // past the objects and lists 0..3
    EXPECT_EQ(r.f32(), 33.25f);
    EXPECT_EQ(r.f32(), -118.75f);
    // 'c' marks a point that the chain goes on from, 'e' the last of a chain, and 'g' the end of
    // the whole list, which the pair 99.0, 99.0 accompanies.
    EXPECT_EQ(r.u8(), 'c');
    EXPECT_EQ(r.f32(), 33.5f);
    EXPECT_EQ(r.f32(), -118.5f);
    EXPECT_EQ(r.u8(), 'e');
    EXPECT_EQ(r.f32(), 99.0f);
    EXPECT_EQ(r.f32(), 99.0f);
    EXPECT_EQ(r.u8(), 'g');
    EXPECT_EQ(r.i32(), 99);
    EXPECT_EQ(r.at, b.size());
}

TEST_F(WrlWriter, CodedListsNegateChainEndsAndNeverWriteAnEndMarkerByAccident)
{
    // a road of two chains; the second chain's first point sits where its
    // code would be 99 and the first chain ends on the corner (code 0)
    set_point(geo_roads, 0, 33.5f, -118.5f, 1);      // 50005000
    // In the coded lists a chain's last point is written as its negated code. Code 0 has no
    // negative, so the point is moved one step east to code 1 and written as -1.
    set_point(geo_roads, 1, 33.0f, -119.0f, -999);   // 0, cannot be negated
    // Code 99 would read as the end of the list, so this point is moved one step east as well, to
    // 100. Slots 2 to 6 stay unused between the two chains.
    set_point(geo_roads, 7, 33.0f, -119.0f + 99.0f / 9999.0f, 1);  // 99
    set_point(geo_roads, 8, 33.0001f, -118.0f, -999);              // 1 x 10000 + 9999
    set_point(geo_rivers, 3, 34.0f, -119.0f + 99.0f / 9999.0f, -999);  // chain end at 99 is -99: kept
    const std::vector<unsigned char> b = write_square();
    reader r{b, kNodeBytes + 4};
    EXPECT_EQ(r.i32(), 50005000);
    EXPECT_EQ(r.i32(), -1);
    EXPECT_EQ(r.i32(), 100);
    EXPECT_EQ(r.i32(), -19999);
    EXPECT_EQ(r.i32(), 99);  // end of roads
    for (int l = 1; l < 4; ++l) EXPECT_EQ(r.i32(), 99) << l;
    // Steps over the taxi-line list, which is empty here and consists of its nine-byte end marker
    // alone.
    r.at += 9;
    // Latitude 34 gives a north part of 9999, so the code is 99990099. Only its east part is 99,
    // and the whole number is no end marker.
    EXPECT_EQ(r.i32(), -99990099);
    EXPECT_EQ(r.i32(), 99);
    EXPECT_EQ(r.at, b.size());

    // the two moved points moved in memory too, each with one log line
    EXPECT_EQ(lat_lon_to_code(geo_roads[1][0], geo_roads[1][1], 33, -119), 1);
    EXPECT_EQ(lat_lon_to_code(geo_roads[7][0], geo_roads[7][1], 33, -119), 100);
    // Lines still held in the log's buffer would be missing from the file read next.
    xer.flush();
    const std::string log = get_file("Error.out");
    size_t moved = 0;
    for (size_t at = log.find("Moved linear-feature point"); at != std::string::npos;
         at = log.find("Moved linear-feature point", at + 1))
        ++moved;
    EXPECT_EQ(moved, 2u);
}

TEST_F(WrlWriter, ObjectsInTheWidenedSquareAreWrittenOthersLeftOutWithAnAlert)
{
    // The types are deliberately out of order, so a writer that stored the object's index instead
    // of its type would be noticed.
    const int32_t types[] = {2, 3, 5, 6, 7, 1, 4};
    for (int k = 0; k < 7; ++k) obj_typ[k] = types[k];
    mnw.obj_max = 6;
    struct master { int obj; float lon, lat, value; };
    // Objects count as belonging to the square up to 0.1 degree outside each border, here latitude
    // 32.9 to 34.1 and longitude -119.1 to -117.9.
    const master m[] = {
        {0, -118.5f, 34.05f, 120.0f},   // block at lat0 + 1.05: written
        {1, -118.5f, 34.2f, 500.0f},    // tower at lat0 + 1.2: left out
        {2, -119.1f, 32.9f, 300.0f},    // cooling tower on the widened corner: written
        {3, -118.0f, 33.5f, 250.0f},    // stacks on the east edge
        {4, -118.2f, 33.4f, 77.0f},     // type 7: carried through
        {5, -118.3f, 33.3f, 50.0f},     // type 1: not kept
        {6, -118.4f, 33.2f, 60.0f},     // type 4: written like 2 to 8
    };
    const int n = int(sizeof m / sizeof m[0]);
    for (int k = 0; k < n; ++k) {
        mas_obj[k] = m[k].obj;
        mas_xyzpsi[k][0] = m[k].lon;
        // This column is set but has no place in the file; a record holds type, latitude,
        // longitude and value.
        mas_xyzpsi[k][1] = 0;
        mas_xyzpsi[k][2] = m[k].lat;
        mas_xyzpsi[k][3] = m[k].value;
    }
    mnw.mas_max = n - 1;
    const std::vector<unsigned char> b = write_square();
    // Seven objects less the tower outside the area and the one of type 1 leave five, at 16 bytes
    // each.
    ASSERT_EQ(b.size(), kEmptyBytes + 5 * 16);
    reader r{b, kNodeBytes};
    // The kept objects follow in table order. The file has latitude before longitude, the other
    // way round from mas_xyzpsi.
    for (int k : {0, 2, 3, 4, 6}) {
        EXPECT_EQ(r.i32(), types[m[k].obj]);
        EXPECT_EQ(r.f32(), m[k].lat);
        EXPECT_EQ(r.f32(), m[k].lon);
        EXPECT_EQ(r.f32(), m[k].value);
    }
    EXPECT_EQ(r.i32(), 99);
    EXPECT_EQ(log_tail(4), (std::vector<std::string>{"Object latitude and longitude out of the scenery file area!", "", "", ""}));
    // Leaving an object out of the file does not take it off the table.
    EXPECT_EQ(mnw.mas_max, n - 1);  // the master stays in memory
}

TEST_F(WrlWriter, ACustomSquareGoesToItsFolderWithShortObjectNames)
{
    // the scenery came from a custom folder whose nav data folder is spelt
    // in lower case; the writer's "Earth Nav Data" reaches it
    const fs::path custom = fs::current_path() / "custom" / "My Valley";
    fs::remove_all(fs::current_path() / "custom");
    fs::create_directories(custom / "Earth nav data" / "+30-120");
    C_to_C((custom.string() + "/").c_str(), mnw.custom_scene_path);
    obj_typ[0] = 8;
    // The file stores the path below "custom objects/" without its ".obj", so a subfolder such as
    // "barns" stays part of the name.
    std::snprintf(obj_path[0], OBJ_PATH_LEN, "%s/custom objects/barns/red barn.obj", custom.string().c_str());
    mas_obj[0] = 0;
    mas_xyzpsi[0][0] = -118.4f;
    mas_xyzpsi[0][2] = 33.6f;
    mas_xyzpsi[0][3] = 45.0f;
    mnw.mas_max = 0;
    mnw.obj_max = 0;
    write_anything(200);
    // Cleared before any check can end the test, so that the custom folder does not stay in force.
    mnw.custom_scene_path[0] = 0;
    EXPECT_FALSE(fs::exists(square_file()));
    const std::vector<unsigned char> b = read_file((custom / "Earth nav data" / "+30-120" / "+33-119.env").string());
    // Type 8 is the one object type with a 150-byte name behind its 16 bytes. The other types
    // carry none.
    ASSERT_EQ(b.size(), kEmptyBytes + 16 + 150);
    reader r{b, kNodeBytes};
    EXPECT_EQ(r.i32(), 8);
    EXPECT_EQ(r.f32(), 33.6f);
    EXPECT_EQ(r.f32(), -118.4f);
    EXPECT_EQ(r.f32(), 45.0f);
    const char* name = reinterpret_cast<const char*>(&b[r.at]);
    EXPECT_EQ(std::string(name, strnlen(name, 150)), "barns/red barn");
    r.at += 150;
    EXPECT_EQ(r.i32(), 99);
}

TEST_F(WrlWriter, ADraggedNodeIsRepairedAndTheBorderPinned)
{
    // node (5, 100) dragged east past node 7; the east border slightly off
    terraforge::planelon[5][100] = -119.0f + 7.5f / 150.0f;
    // Off by 0.0003 degree, about three code steps, but still east of node 149. The order is
    // intact and only the pinning to the border applies.
    terraforge::planelon[kI][30] = -118.0003f;
    // This one lies south of the square; left there it would have no valid code, as the north part
    // cannot go below 0.
    terraforge::planelat[20][0] = 32.9995f;
    const std::vector<unsigned char> b = write_square();
    ASSERT_EQ(b.size(), kEmptyBytes);
    EXPECT_EQ(log_tail(4), (std::vector<std::string>{
                               "Bad file!", "",
                               "This file has nodes that are out of order! For example, a lower index has a higher "
                               "latitude or longitude!",
                               "See error.out for info!"}));
    // The clean-up changes the tables themselves and not just the written copy, so the order is
    // checked in memory first.
    for (int i = 0; i < kI; ++i)
        EXPECT_LT(terraforge::planelon[i][100], terraforge::planelon[i + 1][100]) << i;
    for (int j = 0; j <= kJ; ++j) {
        EXPECT_EQ(terraforge::planelon[0][j], -119.0f);
        EXPECT_EQ(terraforge::planelon[kI][j], -118.0f);
    }
    for (int i = 0; i <= kI; ++i) {
        EXPECT_EQ(terraforge::planelat[i][0], 33.0f);
        EXPECT_EQ(terraforge::planelat[i][kJ], 34.0f);
    }
    // the written row rises too
    for (int i = 0; i < kI; ++i)
        EXPECT_LT(i32_at(b, node_at(i, 100)) % 10000, i32_at(b, node_at(i + 1, 100)) % 10000) << i;
    EXPECT_EQ(i32_at(b, node_at(kI, 30)) % 10000, 9999);
    EXPECT_EQ(i32_at(b, node_at(20, 0)) / 10000, 0);
}

TEST_F(WrlWriter, AnOrderlyMeshWritesWithoutAlert)
{
    // Only the growth of the log matters, so text already in it does no harm.
    const auto before = get_file("Error.out").size();
    write_square();
    EXPECT_EQ(get_file("Error.out").size(), before);
}

TEST_F(WrlWriter, EveryNodeDecodesBackWithinOneCodeStep)
{
    // an uneven mesh: each node moved by up to a third of a cell, in order
    for (int i = 1; i < kI; ++i)
        for (int j = 1; j < kJ; ++j) {
            const float u = std::sin(float(i * 7 + j * 13)) * 0.33f, v = std::cos(float(i * 11 - j * 5)) * 0.33f;
            terraforge::planelat[i][j] = 33.0f + (float(j) + u) / float(kJ);
            terraforge::planelon[i][j] = -119.0f + (float(i) + v) / float(kI);
        }
    const std::vector<unsigned char> b = write_square();
    ASSERT_EQ(b.size(), kEmptyBytes);
    // Rounding to the nearest code costs half a step at most. The other half leaves room for the
    // limited precision of a float near 119.
    const float step = 1.0f / 9999.0f;
    for (int j = 0; j <= kJ; ++j)
        for (int i = 0; i <= kI; ++i) {
            float lat = 0, lon = 0;
            code_to_lat_lon(i32_at(b, node_at(i, j)), &lat, &lon, 33.0f, -119.0f);
            ASSERT_NEAR(lat, terraforge::planelat[i][j], step) << i << " " << j;
            ASSERT_NEAR(lon, terraforge::planelon[i][j], step) << i << " " << j;
        }
}

TEST_F(WrlWriter, APointOutsideTheSquareWritesNothingAndKeepsTheOldFile)
{
    const std::vector<unsigned char> old = {'o', 'l', 'd', ' ', 'f', 'i', 'l', 'e'};
    // Contents that no writer would produce, so any change to the file shows.
    write_file(square_file(), old);
    set_point(geo_railroads, 10, 33.5f, -118.5f, 1);
    // The point before it is valid, so the refusal comes after the writer has begun on this list
    // and must still leave the old file whole.
    set_point(geo_railroads, 11, 32.99f, -118.5f, -999);  // south of the square
    write_anything(200);  // an information alert: the program goes on
    EXPECT_EQ(read_file(square_file()), old);
    // A refused save leaves the changes marked as unsaved.
    EXPECT_EQ(es.map_dirty, 1);
    EXPECT_EQ(log_tail(4), (std::vector<std::string>{"Lat lon out of range for linear segment!", "", "", ""}));
    // The folder must hold the one old file and nothing else, such as a partly written copy under
    // another name.
    for (const auto& e : fs::directory_iterator(earth + "+30-120"))
        EXPECT_EQ(e.path().filename().string(), "+33-119.env");  // no file left behind

    // with no file there, none is made
    fs::remove(square_file());
    write_anything(200);
    EXPECT_FALSE(fs::exists(square_file()));
}

TEST_F(WrlWriter, AMissingTenDegreeFolderIsReportedAndKeepsTheSquareUnsaved)
{
    fs::remove_all(earth + "+30-120");
    write_anything(200);
    EXPECT_EQ(es.map_dirty, 1);
    const std::vector<std::string> tail = log_tail(4);
    EXPECT_EQ(tail[0], "Could not save the file!");
    // The alert names the full path on its third line, so that the user can see which folder to
    // make.
    EXPECT_EQ(tail[1], "Could you be missing the folder that this ENV file must sit inside?");
    EXPECT_EQ(tail[2], square_file());
    EXPECT_EQ(tail[3], "");
    // The folder must not be created as a side effect of the attempt.
    EXPECT_FALSE(fs::exists(earth + "+30-120"));
}

TEST(WrlCode, PositionCodesRoundHalfAwayFromZero)
{
    struct code_case { float lat, lon; int32_t code; };
    const code_case cases[] = {
        {33.0f, -119.0f, 0},
        {34.0f, -118.0f, 99999999},
        {33.0f + 1.0f / 9999.0f, -119.0f, 10000},  // one step north
        {33.0f, -119.0f + 1.0f / 9999.0f, 1},      // one step east
        {33.5f, -118.5f, 50005000},                // 4999.5 rounds up
    };
    for (const code_case& c : cases) EXPECT_EQ(lat_lon_to_code(c.lat, c.lon, 33.0f, -119.0f), c.code) << c.lat << " " << c.lon;
}

// ---- the data kit's squares

namespace {

// Counts for one square or, added up, for several. The list index follows the order in the file: 0
// for roads, 4 for taxi lines, 5 for rivers.
struct layout {
    int objects[9] = {};  // by type
    int points[6] = {};   // by list
    int chains[6] = {};
    size_t names = 0;
};

// Reads a whole square by the format's layout; false with a message when
// anything does not fit.
bool check_layout(const std::vector<unsigned char>& b, int lat0, int lon0, layout& out, std::string& why)
{
    // The size comes first because the node reads below have no bounds check of their own. In
    // these returns the comma stores the message in `why` and then yields false.
    if (b.size() < kNodeBytes || b[0] != 'i' || i32_at(b, 1) != 650) return why = "header", false;
    for (int j = 0; j <= kJ; ++j)
        for (int i = 0; i <= kI; ++i) {
            const int32_t code = i32_at(b, node_at(i, j));
            const int32_t h = code / 10000, l = code % 10000;
            if (code < 0 || h > 9999) return why = "node code", false;
            if ((i == 0 && l != 0) || (i == kI && l != 9999) || (j == 0 && h != 0) || (j == kJ && h != 9999))
                return why = "border node", false;
            // Equal codes are refused too: each node must lie at least one step east of its
            // neighbour in the row, and the next test asks the same northward.
            if (i > 0 && l <= i32_at(b, node_at(i - 1, j)) % 10000) return why = "row order", false;
            if (j > 0 && h <= i32_at(b, node_at(i, j - 1)) / 10000) return why = "column order", false;
            const int32_t state = i32_at(b, node_at(i, j) + 6);
            // Example: 400015 gives rotation 4 and land use 15. Uses run from 0 to 96 for the
            // built-in list and from 1000 for custom textures; a body id or piece above the
            // rotation does not disturb either.
            const int32_t rot = (state / 100000) % 10, use = state % 100000;
            if (rot < 1 || rot > 4 || use < 0 || (use > 96 && use < 1000)) return why = "node state", false;
        }
    reader r{b, kNodeBytes};
    for (;;) {
        // Asked before every record, since the reader gives 0 past the end. A record broken off in
        // the middle is caught by its place or by this test on the next round.
        if (!r.left(4)) return why = "objects cut short", false;
        const int32_t type = r.i32();
        if (type == 99) break;
        if (type < 2 || type > 8) return why = "object type", false;
        const float lat = r.f32(), lon = r.f32();
        r.f32();
        if (type == 8) r.at += 150;
        if (lat < float(lat0) - 0.1f || lat > float(lat0) + 1.1f || lon < float(lon0) - 0.1f || lon > float(lon0) + 1.1f)
            return why = "object place", false;
        ++out.objects[type];
    }
    for (int list = 0; list < 6; ++list) {
        // Remembers whether the last point read still expects another. An empty list never sets it
        // and passes.
        bool open_chain = false;
        for (;;) {
            if (list == 4) {
                if (!r.left(9)) return why = "taxi lines cut short", false;
                const float lat = r.f32(), lon = r.f32();
                const unsigned char c = r.u8();
                if (c == 'g') {
                    if (lat != 99.0f || lon != 99.0f) return why = "taxi end", false;
                    break;
                }
                // Line points must lie in the square itself; the 0.1 degree margin is for objects
                // alone.
                if ((c != 'c' && c != 'e') || lat < float(lat0) || lat > float(lat0 + 1) || lon < float(lon0) ||
                    lon > float(lon0 + 1))
                    return why = "taxi point", false;
                open_chain = c == 'c';
                if (!open_chain) ++out.chains[list];
            } else {
                if (!r.left(4)) return why = "list cut short", false;
                const int32_t code = r.i32();
                if (code == 99) break;
                const int32_t a = code < 0 ? -code : code;
                if (a / 10000 > 9999 || a % 10000 > 9999) return why = "list point", false;
                // A negative code closes the chain. The end marker 99 was sorted out above, before
                // the sign is looked at, so -99 would count as a point.
                open_chain = code > 0;
                if (!open_chain) ++out.chains[list];
            }
            ++out.points[list];
        }
        if (open_chain) return why = "a chain without its end in list " + std::to_string(list), false;
    }
    const size_t rest = b.size() - r.at;
    // Past the end the subtraction above would wrap to a huge number, so the position is tested
    // before the remainder. What is left must be whole 150-byte names, or nothing.
    if (r.at > b.size() || rest % 150 != 0) return why = "texture names", false;
    out.names = rest / 150;
    return true;
}

}  // namespace

TEST(DataKitScenery, TheTwentySquaresAroundKSBDFollowTheLayout)
{
    const std::string folder = std::string(QUENMARK_PROGRAM_FOLDER) + "Resources/Earth nav data/+30-120/";
    layout total;
    int squares = 0;
    for (int lat = 32; lat <= 35; ++lat)
        for (int lon = -120; lon <= -116; ++lon) {
            char name[str_dim];
            return_latlon_str_ENV(lat, lon, name);
            // The name comes with its ten-degree folder and a backslash in front. The part behind
            // it is enough, as all twenty squares lie in +30-120; were there no backslash, npos +
            // 1 is 0 and the whole name would be kept.
            const std::string file = folder + std::string(name).substr(std::string(name).find('\\') + 1);
            const std::vector<unsigned char> b = read_file(file);
            ASSERT_FALSE(b.empty()) << file;
            layout one;
            std::string why;
            ASSERT_TRUE(check_layout(b, lat, lon, one, why)) << file << ": " << why;
            // These squares use built-in land uses only, so no texture names follow the lists.
            EXPECT_EQ(one.names, 0u) << file;
            for (int t = 0; t < 9; ++t) total.objects[t] += one.objects[t];
            for (int l = 0; l < 6; ++l) {
                total.points[l] += one.points[l];
                total.chains[l] += one.chains[l];
            }
            ++squares;

            if (lat == 34 && lon == -118) {
                // the field: KSBD's taxi lines, and the valley floor at its
                // elevation (1159 ft) under the reference point
                EXPECT_GT(one.chains[4], 0);
                // Nearest node of a regular mesh: 0.7652 x 150 = 114.8 gives i = 115, and 0.0954 x
                // 200 = 19.1 gives j = 19.
                const int i = int(std::lround((-117.2348 - lon) * kI)), j = int(std::lround((34.0954 - lat) * kJ));
                const size_t at = node_at(i, j);
                // Undoes the stored form, high byte x 256 plus low byte less 10000. The field is
                // 1159 x 0.3048 = 353.3 m, and the file keeps whole metres, hence the tolerance of
                // 1.
                const double elev = b[at + 4] * 256 + b[at + 5] - 10000;
                EXPECT_NEAR(elev, 1159 * 0.3048, 1.0);
            }
        }
    EXPECT_EQ(squares, 20);
    // Checked on the totals, because a single square may well lack a type or a list.
    for (int t : {2, 3, 5, 6}) EXPECT_GT(total.objects[t], 0) << "object type " << t;
    for (int l : {0, 2, 3, 4, 5}) EXPECT_GT(total.chains[l], 0) << "list " << l;
}

TEST(DataKitLandUse, TheListHoldsTheUrbanVariantsAndAirportGround)
{
    // 80 entries after the header line and five skipped lines, codes
    // unique, water (14, 15) before any land
    const std::string bitmaps = std::string(QUENMARK_PROGRAM_FOLDER) + "Resources/bitmaps/";
    const std::vector<std::string> lines = read_lines(bitmaps + "terrain/land_use.txt");
    ASSERT_EQ(lines.size(), 2u + 5u + 80u);
    std::vector<int> codes;
    for (size_t k = 7; k < lines.size(); ++k) {
        int code = -1;
        // The first word of an entry is skipped and the number after it is the land-use code.
        ASSERT_EQ(std::sscanf(lines[k].c_str(), "%*s %d", &code), 1) << lines[k];
        for (int c : codes) EXPECT_NE(c, code) << lines[k];
        codes.push_back(code);
    }
    EXPECT_TRUE(landuse_is_water(codes[0]) && landuse_is_water(codes[1]));
    for (int code = 80; code <= 84; ++code)
        EXPECT_NE(std::find(codes.begin(), codes.end(), code), codes.end()) << code;

    // the start-up reader takes it, and 80 to 84 draw with the urban texture
    C_to_C(bitmaps.c_str(), bmp_path);
    MACIBM_read_land_use();
    MACIBM_check_land_textures();
    // Land use 56 serves as the reference. The check of its path matters, since the comparison
    // below would also hold if all the entries pointed to one wrong texture.
    const int urban = con.tex_of_use[56];
    EXPECT_NE(std::string(con.tex_path[urban]).find("urban"), std::string::npos);
    for (int code = 80; code <= 84; ++code) EXPECT_EQ(con.tex_of_use[code], urban) << code;
}
