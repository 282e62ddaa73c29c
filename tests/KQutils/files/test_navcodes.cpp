// The packed codes of the world files (node position, node state in both
// layouts, runway code, land use to texture) and the airport and navaid
// line routines, written to a real file and read back.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "KQ_FILE.h"
#include "KQ_FILE_nav.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_shell.h"
#include "testkit.h"

using namespace testkit;

namespace {

// ------------------------------------------------------------ position codes

TEST(NavCodes, PositionCodesCountNorthThenEast)
{
    // A code is north steps times 10000 plus east steps, both counted from the south-west corner
    // passed in, and 9999 steps span one degree. So 50004999 is 5000 steps north and 4999 east:
    // from 34, -118 it gives about 34.50005 and -117.50005.
    const float step = float(1.0 / 9999.0);
    struct { int code; float dlat, dlon; } cases[] = {
        {0, 0.0f, 0.0f},                // the south-west corner
        {10000, step, 0.0f},            // one step north, not east
        {1, 0.0f, step},                // one step east
        {99999999, 1.0f, 1.0f},         // the north-east corner
        {50004999, 5000.0f / 9999.0f, 4999.0f / 9999.0f},
    };
    for (const auto& c : cases) {
        // No case can give -1 for either output, so one that is left unwritten fails the check.
        float lat = -1.0f, lon = -1.0f;
        code_to_lat_lon(c.code, &lat, &lon, 34.0f, -118.0f);
        // Floats near 34 lie about 3.8e-6 apart and those near 118 about 7.6e-6, so the two
        // tolerances allow two to three roundings. One code step is about 1e-4, so a result one
        // step off, or with north and east swapped, still fails.
        EXPECT_NEAR(lat, 34.0f + c.dlat, 1e-5f) << c.code;
        EXPECT_NEAR(lon, -118.0f + c.dlon, 1.5e-5f) << c.code;
    }
}

// ------------------------------------------------------------ node states

struct state_case {
    // The version picks the digit layout: the cases use 650 for the new one and 6 for the old one.
    // The other numbers are the outputs expected from code_to_state.
    int state, version;
    int use, body, A, B, C;
    bool turned;        // corners set
    float st[4][2];     // expected corners when turned
};

TEST(NavCodes, NodeStatesUnpackLandUseBodyAndTextureCorners)
{
    // In the 650 layout 101401003 splits into 1003 (use), 4 (R, the hundred-thousands digit) and
    // 101 (A 1, B 0, C 1). C + 1 tiles lie along a side, so tile (1, 0) covers s 0.5 to 1 and t 0
    // to 0.5. R turns the whole sheet about its centre, so the tile lands in another quarter: a
    // corner (s, t) of R 4 becomes (1-t, s) for R 3, (1-s, 1-t) for R 2 and (t, 1-s) for R 1.
    const state_case cases[] = {
        // sea with no body, corners untouched
        {15, 650, 15, 0, 0, 0, 0, false, {}},
        // sea of body 512: the digits name the body, their outputs are 0
        {512000015, 650, 15, 512, 0, 0, 0, false, {}},
        // custom texture entry 3, tile (1, 0) of 2 x 2, turned by R 4
        {101401003, 650, 1003, 0, 1, 0, 1, true, {{0.5f, 0.0f}, {0.5f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.0f}}},
        // the same tile turned by R 3, 2, 1
        {101301003, 650, 1003, 0, 1, 0, 1, true, {{1.0f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1.0f}, {1.0f, 1.0f}}},
        {101201003, 650, 1003, 0, 1, 0, 1, true, {{0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.5f}, {0.0f, 1.0f}}},
        {101101003, 650, 1003, 0, 1, 0, 1, true, {{0.0f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.0f}, {0.0f, 0.0f}}},
        // version 6: R at the ten-thousands, old classes mapped
        {40005, 6, 1, 0, 0, 0, 0, true, {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}}},
        {12, 6, 7, 0, 0, 0, 0, false, {}},
        {2500, 6, 1500, 0, 0, 0, 0, false, {}},
        {6, 6, 19, 0, 0, 0, 0, false, {}},
        {2, 6, 15, 0, 0, 0, 0, false, {}},
        // version 6: the hundred-thousands are dropped (200000 and 100000)
        {320005, 6, 1, 0, 0, 0, 0, true, {{1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 1.0f}}},
        // version 6 keeps the body digits of a land use
        {203000009, 6, 3, 203, 0, 0, 0, false, {}},
    };
    for (const auto& c : cases) {
        int use = -1, A = -1, B = -1, C = -1, body = -1;
        float st[4][2];
        // Texture coordinates here lie between 0 and 1, so -7 marks a corner that was not written.
        for (auto& corner : st) corner[0] = corner[1] = -7.0f;
        // C comes before A and B in the argument list. All of these are int pointers, so the
        // compiler would not notice a swap.
        code_to_state(&use, st, &C, &A, &B, &body, c.state, c.version);
        EXPECT_EQ(use, c.use) << c.state;
        EXPECT_EQ(body, c.body) << c.state;
        EXPECT_EQ(A, c.A) << c.state;
        EXPECT_EQ(B, c.B) << c.state;
        EXPECT_EQ(C, c.C) << c.state;
        for (int k = 0; k < 4; ++k) {
            // With an R digit of 0 the corners must keep the -7 put in before the call: the
            // caller's texture corners are left as they were.
            const float s = c.turned ? c.st[k][0] : -7.0f, t = c.turned ? c.st[k][1] : -7.0f;
            EXPECT_FLOAT_EQ(st[k][0], s) << c.state << " corner " << k;
            EXPECT_FLOAT_EQ(st[k][1], t) << c.state << " corner " << k;
        }
    }
}

// State 16 has no mapping among the old classes. EXPECT_EXIT runs the call in a child process,
// matches the message on its error output and lets this process go on.
TEST(NavCodesDeathTest, AnOldStateOfNoKnownClassEndsTheProgram)
{
    int use, A, B, C, body;
    float st[4][2] = {};
    EXPECT_EXIT(code_to_state(&use, st, &C, &A, &B, &body, 16, 6), testing::ExitedWithCode(1),
                "Bad land-use type!");
    // The child's memory is gone by now, but the log it wrote is a file, so the entry can be read
    // here. The fourth line of the tail is fetched but not compared.
    const auto l = log_tail(4);
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0], "Bad land-use type!");
    EXPECT_EQ(l[1], "I have found an old ENV file with a bad land-use type in it!");
    EXPECT_EQ(l[2], "Stop using old ENV files!");
}

// ------------------------------------------------------------ runway codes

TEST(NavCodes, RunwayCodesDecodeWithKindOneForMissingDigits)
{
    // The last six digits are slope lights, edge lights and approach lights of end 0, then the
    // same three of end 1; what stands before them is the surface. A digit d means kind d - 1, and
    // a digit 0 means kind 1. In 2344321 the surface is 2 (texture 113), end 0 has 3 4 4, so kinds
    // 2 3 3, and end 1 has 3 2 1, so kinds 2 1 0. Surfaces from 10 on take two digits, as in 10
    // 111166.
    struct { int code; int tex; int vasi[2], lights[2], appr[2]; } cases[] = {
        {0, 112, {1, 1}, {1, 1}, {1, 1}},
        {1000000, 112, {1, 1}, {1, 1}, {1, 1}},
        {1111111, 112, {0, 0}, {0, 0}, {0, 0}},
        // concrete; end 0: PAPI, RCLS, ALSF1; end 1: PAPI, REIL, none
        {2344321, 113, {2, 2}, {3, 1}, {3, 0}},
        // taxiway surfaces and the last surface; taxiway lights, rabbit
        {10111166, 108, {0, 0}, {0, 5}, {0, 5}},
        {11111111, 109, {0, 0}, {0, 0}, {0, 0}},
        {12411111, 121, {3, 0}, {0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        // Kind 0 is a valid result, so the outputs start at -1 to tell a decoded 0 from a value
        // that was not written.
        int tex = -1, vasi[2] = {-1, -1}, lights[2] = {-1, -1}, appr[2] = {-1, -1};
        code_to_lgts(&tex, vasi, lights, appr, c.code);
        EXPECT_EQ(tex, c.tex) << c.code;
        for (int e = 0; e < 2; ++e) {
            EXPECT_EQ(vasi[e], c.vasi[e]) << c.code << " end " << e;
            EXPECT_EQ(lights[e], c.lights[e]) << c.code << " end " << e;
            EXPECT_EQ(appr[e], c.appr[e]) << c.code << " end " << e;
        }
    }
}

// Encoding adds 1 to a kind to get its digit, so kind 0 at both ends gives 111111 behind the
// surface number. A texture without a surface number leaves that part 0, which shortens the code
// to six digits.
TEST(NavCodes, RunwayCodesEncodeSurfaceAndBothEnds)
{
    int zero[2] = {0, 0};
    EXPECT_EQ(lgts_to_code(112, zero, zero, zero), 1111111);
    EXPECT_EQ(lgts_to_code(108, zero, zero, zero), 10111111);
    EXPECT_EQ(lgts_to_code(121, zero, zero, zero), 12111111);
    EXPECT_EQ(lgts_to_code(130, zero, zero, zero), 111111);  // no surface of its own
    // These are the kinds decoded from 2344321 in the test above, so the two routines are checked
    // as inverses on a code whose ends differ.
    int vasi[2] = {2, 2}, lights[2] = {3, 1}, appr[2] = {3, 0};
    EXPECT_EQ(lgts_to_code(113, vasi, lights, appr), 2344321);
}

// ------------------------------------------------------------ land use to texture

TEST(NavCodes, LandUseToTextureLooksUpOnlyTheListsCodes)
{
    // Entry 14 is set to 0 to show that a 0 in the table is returned as it stands and not taken as
    // a missing entry. Code 96 is looked up while 97 and 1007 come back unchanged. The table is
    // global, so both entries outlast this test until something clears them.
    con.tex_of_use[14] = 0;
    con.tex_of_use[96] = 33;
    EXPECT_EQ(landuse_to_tex(14), 0);
    EXPECT_EQ(landuse_to_tex(96), 33);
    EXPECT_EQ(landuse_to_tex(1007), 1007);
    EXPECT_EQ(landuse_to_tex(97), 97);
    EXPECT_EQ(landuse_to_tex(-1), -1);  // never an index before the table
}

// ------------------------------------------------------------ line routines

// A path in a writable buffer, as the file layer converts paths in place.
struct path_buf {
    // The copy is needed because c_str() may not be written to. The buffer is cleared first and
    // the last byte is left out of the copy, so a path that is too long is cut but still ends in a
    // zero.
    char s[str_dim];
    explicit path_buf(const std::string& p)
    {
        std::memset(s, 0, sizeof s);
        std::strncpy(s, p.c_str(), sizeof s - 1);
    }
};

// The stream closes when the function returns, which puts the text on disk before a caller opens
// the file for reading.
void put_text(const std::string& path, const std::string& text)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
}

// Opens a list written by hand (header added) for reading.
void open_list_text(const std::string& name, const std::string& body)
{
    put_text(here(name), "I\n600 test list\n" + body);
    path_buf p(here(name));
    inf_use = 0;
    // ASSERT needs a function that returns void, and a failure leaves only this helper: the
    // calling test runs on with its next line.
    ASSERT_EQ(inf_open(p.s, 21, 600, 1), 1);
}

// The tests fill these records by position, so the order of the members matters. An identifier has
// four characters and its terminator.
struct apt_rec { float h; int twr, bld; char id[5], name[40]; };
struct rwy_rec { float lat, lon; char num[4]; float hdng, len, disp, blast, width; int code; };
struct nav_rec { int type; float lat, lon, h; int frq; float hdng; char id[5], name[40]; };

TEST(NavLines, WrittenByteForByteAndReadBackFieldByField)
{
    // Some values are chosen to lose something on the way: height 1159.4 is written as 1159, tower
    // 7 as 1, and length 5000.4 as 5000. The coordinates are exact binary fractions, so they come
    // back equal without a tolerance.
    apt_rec a{1159.4f, 7, 0, "KSBD", "Quenmark Valley Regional"};
    rwy_rec r{34.5f, -117.25f, "06x", 5.0f, 5000.4f, 500.03f, 0.0f, 150.0f, 1344321};
    float twr_lat = 34.5f, twr_lon = -117.25f, twr_dy = 32.0f;
    float sta_lat = 34.25f, sta_lon = -117.125f, sta_psi = 148.25f;
    nav_rec n{6, 34.5f, -117.25f, 1159.0f, 10970, 300270.0f, "IQSB", "KSBD 06 GS"};
    nav_rec v{3, -33.75f, 151.5f, 21.0f, 11420, 13.0f, "QMV ", "QUENMARK VALLEY"};

    std::snprintf(copyright_apt, sizeof copyright_apt, "%s", "test airports");
    path_buf w(here("lines.dat"));
    ASSERT_EQ(ouf_open(w.s, 21, 600), 1);
    // The last argument of the line routines is 0 to write and 1 to read; the same call with the
    // same field order serves both directions.
    fio_apt_line(&a.h, &a.twr, &a.bld, a.id, a.name, 0);
    fio_rwy_line(&r.lat, &r.lon, r.num, &r.hdng, &r.len, &r.disp, &r.blast, &r.width, &r.code, 0);
    fio_tower_line(&twr_lat, &twr_lon, &twr_dy, 0);
    fio_start_line(&sta_lat, &sta_lon, &sta_psi, 0);
    fio_nav_line(&n.type, &n.lat, &n.lon, &n.h, &n.frq, &n.hdng, n.id, n.name, 0);
    fio_nav_line(&v.type, &v.lat, &v.lon, &v.h, &v.frq, &v.hdng, v.id, v.name, 0);
    // The line routines write one record each, so the closing 99 has to be added by hand.
    ouf << "99\n";
    ASSERT_EQ(ouf_close(), 1);

    // The columns are compared blank for blank. "QMV " keeps its own trailing blank, which is why
    // two blanks stand before the navaid's name.
    EXPECT_EQ(get_file(here("lines.dat")),
              "I\n600 test airports\n"
              "1   1159 1 0 KSBD Quenmark Valley Regional\n"
              "10  34.5000000 -117.2500000 06x   5.00  5000  500.0300    0.0000  150 1344321\n"
              "14  34.5000000 -117.2500000  32.00 Tower Viewpoint Location\n"
              "15  34.2500000 -117.1250000 148.25 Custom Starting Location\n"
              "6  34.5000000 -117.2500000   1159.0    10970 300270.00 IQSB KSBD 06 GS\n"
              "3 -33.7500000  151.5000000     21.0    11420   13.00 QMV  QUENMARK VALLEY\n"
              "99\n");

    // read back: every field as written (elevation and length to the foot)
    path_buf p(here("lines.dat"));
    inf_use = 0;
    ASSERT_EQ(inf_open(p.s, 21, 600, 1), 1);
    EXPECT_STREQ(copyright_apt, "test airports");
    apt_rec a2{};
    rwy_rec r2{};
    nav_rec n2{}, v2{};
    float t_lat, t_lon, t_dy, s_lat, s_lon, s_psi;
    // The number that opens a line is taken by intscan, and the line routine goes on from the
    // field behind it. Each read therefore needs its intscan first, in the order of the file. The
    // string passed is not the name of the open file, which is lines.dat.
    ASSERT_EQ(intscan("apt.dat"), 1);
    fio_apt_line(&a2.h, &a2.twr, &a2.bld, a2.id, a2.name, 1);
    ASSERT_EQ(intscan("apt.dat"), 10);
    fio_rwy_line(&r2.lat, &r2.lon, r2.num, &r2.hdng, &r2.len, &r2.disp, &r2.blast, &r2.width, &r2.code, 1);
    ASSERT_EQ(intscan("apt.dat"), 14);
    fio_tower_line(&t_lat, &t_lon, &t_dy, 1);
    ASSERT_EQ(intscan("apt.dat"), 15);
    fio_start_line(&s_lat, &s_lon, &s_psi, 1);
    n2.type = intscan("nav.dat");
    ASSERT_EQ(n2.type, 6);
    fio_nav_line(&n2.type, &n2.lat, &n2.lon, &n2.h, &n2.frq, &n2.hdng, n2.id, n2.name, 1);
    v2.type = intscan("nav.dat");
    ASSERT_EQ(v2.type, 3);
    fio_nav_line(&v2.type, &v2.lat, &v2.lon, &v2.h, &v2.frq, &v2.hdng, v2.id, v2.name, 1);
    EXPECT_EQ(intscan("apt.dat"), 99);
    inf_close();

    EXPECT_EQ(a2.h, 1159.0f);
    EXPECT_EQ(a2.twr, 1);
    EXPECT_EQ(a2.bld, 0);
    EXPECT_STREQ(a2.id, "KSBD");
    EXPECT_STREQ(a2.name, "Quenmark Valley Regional");
    EXPECT_EQ(r2.lat, r.lat);
    EXPECT_EQ(r2.lon, r.lon);
    EXPECT_STREQ(r2.num, "06x");
    EXPECT_EQ(r2.hdng, 5.0f);
    EXPECT_EQ(r2.len, 5000.0f);
    EXPECT_EQ(r2.disp, 500.03f);
    EXPECT_EQ(r2.blast, 0.0f);
    EXPECT_EQ(r2.width, 150.0f);
    EXPECT_EQ(r2.code, 1344321);
    EXPECT_EQ(t_lat, twr_lat);
    EXPECT_EQ(t_lon, twr_lon);
    EXPECT_EQ(t_dy, twr_dy);
    EXPECT_EQ(s_lat, sta_lat);
    EXPECT_EQ(s_lon, sta_lon);
    EXPECT_EQ(s_psi, sta_psi);
    for (const auto* pair : {&n2, &v2}) {
        const nav_rec& got = *pair;
        // The wanted record is picked by address: the one read into n2 is compared with n, the
        // other with v.
        const nav_rec& want = pair == &n2 ? n : v;
        EXPECT_EQ(got.lat, want.lat);
        EXPECT_EQ(got.lon, want.lon);
        EXPECT_EQ(got.h, want.h);
        EXPECT_EQ(got.frq, want.frq);
        EXPECT_EQ(got.hdng, want.hdng);
        EXPECT_STREQ(got.id, want.id);
        EXPECT_STREQ(got.name, want.name);
    }
}

TEST(NavLines, ReadingWrapsHeadingsAndBoundsIdentifiersAndNames)
{
    const std::string name50 = "Fifty Characters Long Airport Name Is Cut At Forty";
    ASSERT_EQ(name50.size(), 50u);
    open_list_text("read.dat",
                   "1 100 0 0 LAX  Los Angeles\n"
                   "1 200 1 1 ABCD " + name50 + "\n"
                   "10 1.0 2.0 3 6 R -10 3000 0 0 100 1111111\n"
                   "10 1.0 2.0 x x x 370 3000 0 0 100 1111111\n"
                   "14 1.5 2.5 20.25 any text after the numbers\n"
                   "15 1.25 2.25 -90 more text\n"
                   "3 1.0 2.0 100 11420 -10 VOR1 SOME VOR\n"
                   "6 1.0 2.0 100 10970 300270 GS01 A GLIDE SLOPE\n"
                   "3 1.0 2.0 100 11420 370 VOR2 OTHER VOR\n");
    float h;
    int twr, bld;
    char id[5], name[40];
    ASSERT_EQ(intscan("apt.dat"), 1);
    fio_apt_line(&h, &twr, &bld, id, name, 1);
    EXPECT_STREQ(id, "LAX ");  // the trailing blank belongs to the identifier
    EXPECT_STREQ(name, "Los Angeles");
    ASSERT_EQ(intscan("apt.dat"), 1);
    fio_apt_line(&h, &twr, &bld, id, name, 1);
    EXPECT_STREQ(id, "ABCD");
    // The name field holds 40 bytes but takes 38 characters, so the text ends after "Is ", its
    // blank included. The next intscan finds the 10 of the following line, so the rest of the long
    // name was skipped.
    EXPECT_EQ(std::string(name), name50.substr(0, 38));

    float lat, lon, hdng, len, disp, blast, width;
    char num[4];
    int code;
    ASSERT_EQ(intscan("apt.dat"), 10);
    fio_rwy_line(&lat, &lon, num, &hdng, &len, &disp, &blast, &width, &code, 1);
    EXPECT_STREQ(num, "36R");  // three characters, blanks before each skipped
    // A heading is brought into one turn on reading: -10 + 360 = 350, and the 370 of the next line
    // becomes 10.
    EXPECT_EQ(hdng, 350.0f);
    ASSERT_EQ(intscan("apt.dat"), 10);
    fio_rwy_line(&lat, &lon, num, &hdng, &len, &disp, &blast, &width, &code, 1);
    EXPECT_STREQ(num, "xxx");
    EXPECT_EQ(hdng, 10.0f);

    float dy;
    ASSERT_EQ(intscan("apt.dat"), 14);
    fio_tower_line(&lat, &lon, &dy, 1);
    EXPECT_EQ(dy, 20.25f);
    ASSERT_EQ(intscan("apt.dat"), 15);  // the tower line's text was skipped
    fio_start_line(&lat, &lon, &hdng, 1);
    EXPECT_EQ(hdng, 270.0f);

    int type, frq;
    // The three lines have types 3, 6 and 3. Type 6 keeps 300270 as it stands, while the headings
    // -10 and 370 on either side of it are wrapped.
    for (float want : {350.0f, 300270.0f, 10.0f}) {
        type = intscan("nav.dat");  // the ramp line's text was skipped before the first
        fio_nav_line(&type, &lat, &lon, &h, &frq, &hdng, id, name, 1);
        EXPECT_EQ(hdng, want) << type;
    }
    EXPECT_STREQ(name, "OTHER VOR");
    inf_close();
}

TEST(NavLinesDeathTest, AFieldThatCannotBeReadNamesItsLabel)
{
    open_list_text("bad_tower.dat", "14 1.5 2.5 tall\n");
    ASSERT_EQ(intscan("apt.dat"), 14);
    float lat, lon, dy;
    EXPECT_EXIT(fio_tower_line(&lat, &lon, &dy, 1), testing::ExitedWithCode(1), "File-scanning error!");
    const auto l = log_tail(1);
    ASSERT_EQ(l.size(), 1u);
    // The log names the routine and the field, with a trailing blank that belongs to the label.
    EXPECT_EQ(l[0], "fio_tower_line dy ");
    // The exit took place in the child process, so the list is still open in this one.
    inf_close();
}

}  // namespace
