// Loading the airport, navaid and fix tables from lists written into the
// test's own working folder (the planet folder and the custom scenery folder
// pointed there), and from the data kit's lists of the program folder.
#include <algorithm>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>

#include "INITNAV.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "testkit.h"

using namespace testkit;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps every byte as given, which matters for the lists with a bare carriage return
// or an '&' in the header. An existing file is replaced whole, and absent parent folders are made
// first.
void put_text(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
}

// The body must end in a line feed, or the "99" end marker would run into its last record. An
// empty body gives a valid list with no records.
std::string list(const std::string& body) { return "I\n600 test list\n" + body + "99\n"; }

// Taking the array by reference keeps its size in the type, so sizeof gives MNW_PATH_LEN and not
// the size of a pointer. A longer folder is cut and still ends in a zero. The callers supply the
// closing slash.
void set_path(char (&to)[MNW_PATH_LEN], const std::string& folder)
{
    std::snprintf(to, sizeof to, "%s", folder.c_str());
}

// A world of lists under the working folder: earth/ holds the planet's
// lists, custom/ the custom scenery folders.
struct world {
    fs::path base;
    // Every list is written empty first, so a test fills in just the ones it is about. The Mars
    // path leads to the same folder as the Earth path, so one set of lists serves a load for
    // either planet. The path globals stay set after the object is gone.
    explicit world(const std::string& name) : base(fs::path(here("navload")) / name)
    {
        // Takes away what an earlier run, or an earlier pass of a loop using the same name, left
        // behind; a leftover custom folder would otherwise be loaded too.
        fs::remove_all(base);
        fs::create_directories(base / "earth");
        fs::create_directories(base / "custom");
        apt("");
        nav("");
        fix("");
        set_path(ear_path, (base / "earth").string() + "/");
        set_path(mar_path, (base / "earth").string() + "/");
        set_path(cus_path, (base / "custom").string() + "/");
    }
    void apt(const std::string& body) const { put_text(base / "earth" / "apt.dat", list(body)); }
    void nav(const std::string& body) const { put_text(base / "earth" / "nav.dat", list(body)); }
    void fix(const std::string& body) const { put_text(base / "earth" / "fix.dat", list(body)); }
    // Each custom folder carries its list at a fixed place below it, "Earth nav data/apt.dat"; the
    // folder's name decides the order of reading.
    void custom(const std::string& folder, const std::string& body) const
    {
        put_text(base / "custom" / folder / "Earth nav data" / "apt.dat", list(body));
    }
};

bool log_has(const std::string& text) { return get_file("Error.out").find(text) != std::string::npos; }

// The tables, paths and the planet number are globals shared by all tests. The suite sets up
// constants and log streams once; SetUp returns to planet 0 so that a test which stopped early
// while on Mars does not affect the next.
class NavLoad : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        init_con_constants();
        MACIBM_open_streams();
    }
    void SetUp() override { mnw.planet = 0; }
};

// Returns the lowest matching index, or -1. The comparison is case-sensitive, and apt_wrl_max is
// the last index in use, not a count, hence the "<=".
int find_apt(const char* id)
{
    for (int a = 0; a <= apt_wrl_max; ++a)
        if (std::strcmp(apt_id[a], id) == 0) return a;
    return -1;
}

// ------------------------------------------------------------ generated records

TEST_F(NavLoad, ALongPavedRunwayGetsFiveRecordsAndTowerAndRampOnTheApron)
{
    world w("generated");
    // 3000 m by 45 m, heading 090, asphalt; end 0: PAPI, MIRL, ALSF1; end 1: nothing
    w.apt("1 1000 0 0 QGEN Generated\n"
          "10 34.0 -117.0 09x 90 9842.5197 0 0 147.6378 1324111\n");
    read_aptnavfix_dat();

    // Both limits are last indices: 0 means one airport, and 5 means the file's runway at 0 plus
    // five generated records at 1 to 5.
    ASSERT_EQ(apt_wrl_max, 0);
    ASSERT_EQ(rwy_wrl_max, 5);
    EXPECT_EQ(apt_lo_ind[0], 0);
    EXPECT_EQ(apt_hi_ind[0], 5);
    // The list gives feet and the tables hold metres: 1000 ft is 304.8 m, 9842.5197 ft is 3000 m
    // and 147.6378 ft is 45 m.
    EXPECT_NEAR(apt_h[0], 304.8f, 1e-3f);
    EXPECT_NEAR(rwy_len[0], 3000.0f, 1e-2f);
    EXPECT_NEAR(rwy_width[0], 45.0f, 1e-3f);

    // along the heading (east) d, to its right (south) e; taxiway lights at
    // end 0 (it has runway lights), none at end 1; slope and approach kinds kept
    const double m_per_deg = double(con.planet_rad[0]) * std::numbers::pi / 180.0;
    const double cos_lat = std::cos(34.0 * std::numbers::pi / 180.0);
    // Offsets are metres from the runway's centre. The taxiway spans 90 to 112.5 m south (101.25
    // less and plus 11.25). The connectors span 20 to 92.5 m, so they overlap the runway edge at
    // 22.5 m and the taxiway by 2.5 m each. The outer connectors end level with the runway:
    // 1466.25 + 33.75 = 1500. The apron starts at 110 m, again 2.5 m inside the taxiway's edge.
    struct { double d, e; float len, width; int code; } rec[5] = {
        {0.0, 101.25, 3000.0f, 22.5f, 1364111},
        {-1466.25, 56.25, 67.5f, 72.5f, 10364111},
        {0.0, 56.25, 67.5f, 72.5f, 10364111},
        {1466.25, 56.25, 67.5f, 72.5f, 10364111},
        {-750.0, 157.5, 900.0f, 95.0f, 1364111},
    };
    for (int k = 0; k < 5; ++k) {
        // Record 0 is the runway from the file, so the generated ones start at 1.
        const int r = k + 1;
        EXPECT_EQ(rwy_numstr[r][0], 'x') << r;
        EXPECT_EQ(rwy_numstr[r][1], 0) << r;
        EXPECT_EQ(rwy_hdng[r], 90.0f) << r;
        EXPECT_NEAR(rwy_len[r], rec[k].len, 0.02f) << r;
        EXPECT_NEAR(rwy_width[r], rec[k].width, 0.01f) << r;
        EXPECT_EQ(rwy_code[r], rec[k].code) << r;
        // South lowers the latitude: 101.25 m is about 0.0009 degrees. The tolerance of 2e-5
        // degrees, some 2 m, leaves room for float storage, whose step near 117 is about 7.6e-6.
        // Longitude also needs the cosine, since a degree of it is shorter away from the equator.
        EXPECT_NEAR(rwy_lat[r], 34.0 - rec[k].e / m_per_deg, 2e-5) << r;
        EXPECT_NEAR(rwy_lon[r], -117.0 + rec[k].d / (m_per_deg * cos_lat), 2e-5) << r;
    }
    // scores: runway 0.45, taxiway 22.5, connector 72.5, apron 95
    EXPECT_EQ(apt_sta_lat[0], rwy_lat[5]);
    EXPECT_EQ(apt_sta_lon[0], rwy_lon[5]);
    EXPECT_EQ(apt_twr_lat[0], rwy_lat[5]);
    EXPECT_EQ(apt_twr_lon[0], rwy_lon[5]);
    EXPECT_EQ(apt_twr_dy[0], 0.0f);
}

TEST_F(NavLoad, ShortGrassOrTaxiwayOwningAirportsGetNoRecords)
{
    world w("no_generated");
    // One reason for each airport: QSHT's runway is too short at 1900 ft, QGRS is grass, QOWN
    // brings its own "xxx" taxiway, and QNON has no runway at all.
    w.apt("1 100 0 0 QSHT -Short strip\n"
          "10 34.0 -117.0 09x 90 1900 0 0 60 1111111\n"
          "1 100 0 0 QGRS Grass\n"
          "10 34.1 -117.1 09x 90 5000 0 0 100 3111111\n"
          "1 100 0 0 QOWN Own taxiway\n"
          "10 34.2 -117.2 09x 90 5000 0 0 100 1111111\n"
          "10 34.21 -117.2 xxx 90 5000 0 0 50 10111111\n"
          "15 34.25 -117.25 270 Custom Starting Location\n"
          "1 100 0 0 QNON Nothing\n");
    read_aptnavfix_dat();
    ASSERT_EQ(apt_wrl_max, 3);
    EXPECT_EQ(rwy_wrl_max, 3);
    // QNON has no records, so its range is empty with the high index one below the low one (4 and
    // 3); a loop from low to high then runs zero times. QOWN holds two, 2 and 3.
    const int lo[4] = {0, 1, 2, 4}, hi[4] = {0, 1, 3, 3};
    for (int a = 0; a < 4; ++a) {
        EXPECT_EQ(apt_lo_ind[a], lo[a]) << apt_id[a];
        EXPECT_EQ(apt_hi_ind[a], hi[a]) << apt_id[a];
    }
    // The leading '-' of the name comes out as a space and is not dropped.
    EXPECT_STREQ(apt_name[0], " Short strip");
    // defaults on the widest-scoring record; a ramp start of the file stays
    EXPECT_EQ(apt_sta_lat[0], 34.0f);
    EXPECT_EQ(apt_twr_lon[0], -117.0f);
    // QOWN's start comes from its "15" record, while its tower has no record in the list and is
    // placed by score.
    EXPECT_EQ(apt_sta_lat[2], 34.25f);
    EXPECT_EQ(apt_sta_psi[2], 270.0f);
    EXPECT_EQ(apt_twr_lat[2], 34.21f);  // the taxiway (50 ft) beats the runway's 100 ft / 100
    // With neither runway nor ramp start there is nothing to place them on, so both stay at zero.
    EXPECT_EQ(apt_sta_lat[3], 0.0f);
    EXPECT_EQ(apt_twr_lat[3], 0.0f);
}

// ------------------------------------------------------------ custom airports

TEST_F(NavLoad, TheFirstCustomFolderByNameReplacesTheOthers)
{
    // Folders are read in reverse order of name and a later airport blanks an earlier one with the
    // same identifier, so A wins over B and B over the default. "qq01" against "QQ01" shows that
    // case is ignored in this match.
    world w("custom");
    w.apt("1 100 0 0 QQ01 Default one\n"
          "10 34.0 -117.0 09x 90 1900 0 0 60 1111111\n"
          "1 100 0 0 KEEP Kept\n"
          "10 34.1 -117.1 09x 90 1900 0 0 60 1111111\n");
    w.custom("A", "1 200 1 1 qq01 From A\n10 35.0 -118.0 18x 180 1900 0 0 70 1111111\n");
    w.custom("B", "1 300 0 0 QQ01 From B\n10 36.0 -119.0 27x 270 1900 0 0 80 1111111\n");
    // A folder whose name starts with a dot is passed over, so KEEP must survive with its own
    // runway. The folder "Empty", which has no list, must not stop the load.
    w.custom(".hidden", "1 400 0 0 KEEP Hidden\n10 37.0 -120.0 36x 360 1900 0 0 90 1111111\n");
    fs::create_directories(w.base / "custom" / "Empty");
    read_aptnavfix_dat();

    ASSERT_EQ(apt_wrl_max, 3);  // default 0 and 1, B 2, A 3 (B is read first)
    EXPECT_STREQ(apt_id[1], "KEEP");
    // Blanking leaves holes and moves nothing: the runways stay at 0 (default), 1 (KEEP), 2 (B)
    // and 3 (A).
    EXPECT_EQ(apt_lo_ind[1], 1);
    EXPECT_EQ(apt_hi_ind[1], 1);
    EXPECT_STREQ(apt_id[3], "qq01");
    EXPECT_STREQ(apt_name[3], "From A");
    EXPECT_EQ(rwy_lat[apt_lo_ind[3]], 35.0f);
    for (int a : {0, 2}) {
        EXPECT_STREQ(apt_id[a], "") << a;
        EXPECT_STREQ(apt_name[a], "") << a;
        EXPECT_EQ(apt_lo_ind[a], 0) << a;
        EXPECT_EQ(apt_hi_ind[a], -1) << a;  // empty: runway record 0 is not its
        EXPECT_EQ(apt_h[a], 0.0f) << a;
        EXPECT_EQ(apt_twr[a], 0) << a;
        // The runway must be named by its number here, because the blanked airport's range no
        // longer leads to it.
        const int r = a == 0 ? 0 : 2;  // its former runway
        EXPECT_EQ(rwy_lat[r], 0.0f) << a;
        EXPECT_EQ(rwy_numstr[r][0], 0) << a;
        EXPECT_EQ(rwy_len[r], 0.0f) << a;
        EXPECT_EQ(rwy_width[r], 0.0f) << a;
        EXPECT_EQ(rwy_code[r], 0) << a;
    }
    // tower and ramp of a blanked airport stay
    EXPECT_EQ(apt_sta_lat[0], 34.0f);
    EXPECT_EQ(apt_sta_lat[2], 36.0f);
}

// ------------------------------------------------------------ bad input

TEST_F(NavLoad, RecordsBeforeAFilesFirstAirportAreLeftOutWithALogLine)
{
    world w("before_first");
    w.apt("10 34.0 -117.0 09x 90 1900 0 0 60 1111111\n"
          "14 34.0 -117.0 20 Tower Viewpoint Location\n"
          "15 34.0 -117.0 90 Custom Starting Location\n"
          "1 100 0 0 QFST First\n");
    // a custom list that begins with a runway: not the default list's last airport's
    w.custom("C", "10 33.0 -116.0 04x 40 1900 0 0 60 1111111\n"
                  "14 33.0 -116.0 30 Tower Viewpoint Location\n"
                  "1 100 0 0 QCUS Custom\n"
                  "10 35.0 -118.0 18x 180 1900 0 0 70 1111111\n");
    // The log's size before the load, so that the checks below see just the lines this load adds.
    const std::streamoff from = std::streamoff(get_file("Error.out").size());
    read_aptnavfix_dat();

    ASSERT_EQ(apt_wrl_max, 1);
    EXPECT_EQ(rwy_wrl_max, 0);
    // QFST stays without a runway even though C's first records are read right after it. The one
    // stored runway is QCUS's, at index 0.
    EXPECT_EQ(apt_lo_ind[0], 0);
    EXPECT_EQ(apt_hi_ind[0], -1);
    EXPECT_EQ(apt_twr_lat[0], 0.0f);
    EXPECT_EQ(apt_sta_lat[0], 0.0f);
    EXPECT_EQ(apt_lo_ind[1], 0);
    EXPECT_EQ(apt_hi_ind[1], 0);
    EXPECT_EQ(rwy_lat[0], 35.0f);
    const std::string log = file_from("Error.out", from);
    EXPECT_NE(log.find("A runway record before the first airport record is left out:\n"), std::string::npos);
    EXPECT_NE(log.find("A tower record before the first airport record is left out:\n"), std::string::npos);
    EXPECT_NE(log.find("A ramp start record before the first airport record is left out:\n"), std::string::npos);
    EXPECT_NE(log.find("custom/C/Earth nav data/apt.dat"), std::string::npos);
}

TEST_F(NavLoad, ACustomRunwayUnderOneFootIsLeftOutAndTheLoadGoesOn)
{
    world w("custom_narrow");
    // The 0.5 ft runway is dropped and the next takes index 0, while the airport itself stays. In
    // the program's own list the same fault ends the program, as the death test below shows.
    w.custom("D", "1 100 0 0 QNAR Narrow\n"
                  "10 35.0 -118.0 18x 180 1900 0 0 0.5 1111111\n"
                  "10 35.1 -118.1 36x 360 1900 0 0 60 1111111\n");
    read_aptnavfix_dat();
    ASSERT_EQ(apt_wrl_max, 0);
    EXPECT_EQ(rwy_wrl_max, 0);
    EXPECT_EQ(rwy_lat[0], 35.1f);
    EXPECT_TRUE(log_has("The apt data file has a runway width  of less than 1 foot!\nNOT ACCEPTABLE!\n"
                        "Fix this airport!\nNarrow\n"));
}

// A damaged custom airport list (a field that does not parse, a list cut
// short, a list that overfills the airport table, a header line that runs on
// over the lines after it) is left out whole with one line in "Error.out"; the program's own
// list and the other custom lists are read and the flight goes on.
TEST_F(NavLoad, ADamagedCustomListIsLeftOutWithOneLogLine)
{
    struct bad {
        const char* what;
        std::string body;  // of the list in folder "B" (put in a list with its end)
        bool cut;          // the end marker taken away
        const char* header = nullptr;  // the list's own header in place of the usual one
    };
    const bad cases[] = {
        {"a height that does not parse", "1 high 0 0 QBAD Bad\n10 36.0 -119.0 27x 270 1900 0 0 80 1111111\n", false},
        {"a runway that does not parse", "1 300 0 0 QBAD Bad\n10 36.0 x 27x 270 1900 0 0 80 1111111\n", false},
        {"cut short", "1 300 0 0 QBAD Bad\n10 36.0 -119.0 27x 270 1900 0 0 80 1111111\n", true},
        {"more airports than the table holds", [] {
             std::string body;
             for (int a = 0; a < APT_WRL_DIM; ++a) body += "1 300 0 0 Q" + std::to_string(a) + " Many\n";
             return body;
         }(), false},
        // its line end '&', the header line ends only at the carriage return
        // before the end marker
        {"a header line running on over a line feed",
         "1 300 0 0 QBAD Bad\n10 36.0 -119.0 27x 270 1900 0 0 80 1111111\r99\n", true, "I&\n600 version\n"},
    };
    for (const bad& b : cases) {
        world w("custom_damaged");
        w.apt("1 100 1 1 KOWN Own\n10 34.0 -117.0 09x 90 1900 0 0 70 1111111\n");
        // B is read before A, so QGDA loads properly just if everything the damaged list had
        // stored was taken back first.
        w.custom("A", "1 200 1 1 QGDA Good\n10 35.0 -118.0 18x 180 1900 0 0 70 1111111\n");
        w.custom("B", b.body);
        // Writes the list again without the "99" line that custom() added, and with the case's own
        // header where it has one.
        if (b.cut)
            put_text(w.base / "custom" / "B" / "Earth nav data" / "apt.dat",
                     std::string(b.header ? b.header : "I\n600 version\n") + b.body);
        // Each case gets a fresh log, which lets the checks below demand that it holds exactly one
        // line. The stream must be closed and reopened, or messages would still go to the old
        // file.
        std::remove("Error.out");
        if (xer.is_open()) xer.close();
        MACIBM_open_streams();

        read_aptnavfix_dat();  // returns: the flight goes on

        EXPECT_GE(find_apt("KOWN"), 0) << b.what;
        EXPECT_GE(find_apt("QGDA"), 0) << b.what;
        EXPECT_EQ(find_apt("QBAD"), -1) << b.what;
        EXPECT_EQ(apt_wrl_max, 1) << b.what;
        // The last runway in use must be QGDA's, so no runway of the damaged list is left behind.
        // The fallback to 0 keeps a failed search from indexing with -1.
        EXPECT_EQ(rwy_wrl_max, apt_hi_ind[find_apt("QGDA") < 0 ? 0 : find_apt("QGDA")]) << b.what;
        const std::string log = get_file("Error.out");
        // A match of rfind at position 0 means the log begins with this text.
        EXPECT_EQ(log.rfind("Skipped the custom airport list ", 0), 0u) << log;
        EXPECT_NE(log.find("custom/B/Earth nav data/apt.dat"), std::string::npos) << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    }
}

TEST_F(NavLoad, GpsSelectionsAreKeptWithinTheirTables)
{
    world w("gps");
    w.apt("1 100 0 0 QA01 One\n1 100 0 0 QA02 Two\n");
    w.nav("2 34.0 -117.0 100 338 0 NDB1 NDB\n3 34.0 -117.0 100 11420 0 VOR1 VOR\n");
    w.fix("34.0 -117.0 FIXA\n");
    // The type picks the table that limits the index. The last airport is 1, so 12345 becomes 1;
    // the last navaid is 5, so 99999 becomes 5; the last fix is 0, so 50 becomes 0. A negative
    // index becomes 0, a valid one stays, and type 13 is left as it is.
    struct { int type, index, want; } dest[] = {
        {1, 12345, 1}, {2, 99999, 5}, {3, -4, 0}, {11, 50, 0}, {1, 1, 1}, {13, 77, 77},
    };
    for (const auto& d : dest) {
        // Set again on each pass, because the load before has already brought them into range.
        nav.gps_apt_index = 500;
        nav.gps_vor_index = -5;
        nav.gps_ndb_index = 99999;
        nav.gps_fix_index = 7;
        nav.gps_dest_type = d.type;
        nav.gps_dest_index = d.index;
        read_aptnavfix_dat();
        EXPECT_EQ(nav.gps_apt_index, 1);
        EXPECT_EQ(nav.gps_vor_index, 0);
        EXPECT_EQ(nav.gps_ndb_index, 5);
        EXPECT_EQ(nav.gps_fix_index, 0);
        EXPECT_EQ(nav.gps_dest_index, d.want) << d.type << " " << d.index;
    }
}

TEST_F(NavLoad, NavaidsFollowTheShipsOnEarthAndStartAtZeroOnMars)
{
    world w("navaids");
    w.nav("2 34.0 -117.0 1000 338 0 NDB1 AN NDB\n6 34.0 -117.0 0 10970 300270 GS01 A GS\n");
    read_aptnavfix_dat();
    // On Earth, slots 0 to 3 belong to the ships, so the two navaids of the list land at 4 and 5.
    ASSERT_EQ(nav_wrl_max, 5);
    EXPECT_EQ(nav_type[4], 2);
    EXPECT_NEAR(nav_h[4], 304.8f, 1e-3f);
    EXPECT_STREQ(nav_id[4], "NDB1");
    EXPECT_STREQ(nav_name[4], "AN NDB");
    EXPECT_EQ(nav_type[5], 6);
    // For type 6 the field is kept as the list gives it, 300000 plus the heading of 270, and is
    // not split.
    EXPECT_EQ(nav_hdng[5], 300270.0f);

    mnw.planet = 1;
    // The same list is read through the Mars path. Without ships its navaids take slots 0 and 1.
    read_aptnavfix_dat();
    EXPECT_EQ(nav_wrl_max, 1);
    EXPECT_EQ(nav_type[0], 2);
    mnw.planet = 0;
}

TEST_F(NavLoad, TheFixListEndsAtALatitudeThatRoundsTo99)
{
    world w("fixes");
    // 98.4 rounds to 98 and is kept as a fix; 98.6 rounds to 99 and ends the list, so AFTER is
    // never stored. The seven-letter name is cut to five.
    w.fix("34.1 -117.2 ABCDEFG\n98.4 10.0 HIGH\n98.6 0 END\n33.0 -117.0 AFTER\n");
    read_aptnavfix_dat();
    ASSERT_EQ(fix_wrl_max, 1);
    EXPECT_STREQ(fix_name[0], "ABCDE");
    EXPECT_EQ(fix_lon[0], -117.2f);
    EXPECT_EQ(fix_lat[1], 98.4f);
    EXPECT_STREQ(fix_name[1], "HIGH");
}

// The identifiers run from V100 to V999 and then repeat, so they keep four characters however long
// the list is; repeated identifiers are stored as separate navaids.
std::string navaids(int count)
{
    std::string s;
    for (int k = 0; k < count; ++k) s += "3 34.0 -117.0 100 11420 0 V" + std::to_string(k % 900 + 100) + " A\n";
    return s;
}

TEST_F(NavLoad, EarthHolds24996NavaidsFromTheFile)
{
    world w("navaids_full");
    // 4 ship slots and 24996 navaids fill the table to its last place; one more is fatal, as the
    // death test checks.
    w.nav(navaids(24996));
    read_aptnavfix_dat();
    EXPECT_EQ(nav_wrl_max, NAV_WRL_DIM - 1);
    EXPECT_EQ(nav_type[NAV_WRL_DIM - 1], 3);
}

using NavLoadDeathTest = NavLoad;

// EXPECT_EXIT runs each load in a child process, so neither the exit nor the half-filled tables
// reach this one. The log file is shared on disk, which is why the parent can read the lines the
// child wrote.
TEST_F(NavLoadDeathTest, LimitsAndBrokenListsEndTheProgramWithTheirAlert)
{
    {
        world w("navaids_over");
        w.nav(navaids(24997));
        EXPECT_EXIT(read_aptnavfix_dat(), testing::ExitedWithCode(1), "Too many navaids in world database!");
    }
    {
        world w("narrow");
        w.apt("1 100 0 0 QNAR Narrow\n10 35.0 -118.0 18x 180 1900 0 0 0.9 1111111\n");
        EXPECT_EXIT(read_aptnavfix_dat(), testing::ExitedWithCode(1),
                    "The apt data file has a runway width  of less than 1 foot!");
        // The alert takes four lines, the last being the airport's name. The size is asserted
        // before indexing, since a shorter log would put l[3] out of range.
        const auto l = log_tail(4);
        ASSERT_EQ(l.size(), 4u);
        EXPECT_EQ(l[1], "NOT ACCEPTABLE!");
        EXPECT_EQ(l[3], "Narrow");
    }
    {
        world w("short");
        w.apt("1 100 0 0 QSHO Short\n10 35.0 -118.0 18x 180 0.5 0 0 60 1111111\n");
        EXPECT_EXIT(read_aptnavfix_dat(), testing::ExitedWithCode(1),
                    "The apt data file has a runway length of less than 1 foot!");
    }
    {
        world w("missing");
        // The constructor wrote all three lists, so one has to be taken away again; the third line
        // of the alert names the path that failed.
        fs::remove(w.base / "earth" / "nav.dat");
        EXPECT_EXIT(read_aptnavfix_dat(), testing::ExitedWithCode(1),
                    "I am unable to access a nav, airport, or fix data file!");
        const auto l = log_tail(4);
        ASSERT_EQ(l.size(), 4u);
        EXPECT_NE(l[2].find("earth/nav.dat"), std::string::npos);
    }
}

// ------------------------------------------------------------ the data kit's lists

TEST_F(NavLoad, TheDataKitsListsHoldKsbdWithItsRunwayTaxiwaysAndIls)
{
    world w("datakit");  // its empty custom folder
    // Must follow the constructor, which points this path at the working folder. The custom path
    // stays there, so no custom airport can replace KSBD.
    set_path(ear_path, QUENMARK_PROGRAM_FOLDER "Resources/Earth nav data/");
    read_aptnavfix_dat();

    const int a = find_apt("KSBD");
    ASSERT_GE(a, 0);
    EXPECT_NEAR(apt_h[a], 1159.0f * 0.3048f, 0.01f);
    const int r = apt_lo_ind[a];
    EXPECT_STREQ(rwy_numstr[r], "06x");
    EXPECT_NEAR(rwy_lat[r], 34.0954f, 1e-5f);
    EXPECT_NEAR(rwy_lon[r], -117.2348f, 1e-5f);
    EXPECT_NEAR(rwy_len[r], 3048.0f, 0.01f);
    EXPECT_NEAR(rwy_width[r], 61.0f, 0.1f);
    // A long paved runway with no taxiway of its own in the list, so it gets the same five records
    // as the generated airport above.
    ASSERT_EQ(apt_hi_ind[a], r + 5);  // its five generated records
    for (int k = r + 1; k <= r + 5; ++k) EXPECT_EQ(rwy_numstr[k][0], 'x');
    EXPECT_GT(std::fabs(apt_twr_lat[a]), 1.0f);  // tower and ramp from the list
    EXPECT_EQ(apt_sta_psi[a], 148.0f);

    bool loc = false, gs = false;
    // Starts at 4 to pass the ships' slots. The localizer (type 4) must carry the runway's heading
    // exactly, and the glideslope (type 6) that heading plus 300000.
    for (int n = 4; n <= nav_wrl_max; ++n) {
        if (std::strcmp(nav_id[n], "IQSB") != 0) continue;
        if (nav_type[n] == 4) loc = nav_hdng[n] == rwy_hdng[r];
        if (nav_type[n] == 6) gs = nav_hdng[n] == 300000.0f + rwy_hdng[r];
    }
    EXPECT_TRUE(loc);
    EXPECT_TRUE(gs);
    EXPECT_GE(fix_wrl_max, 0);

    // The planet number makes the next load use mar_path. It is set back before the checks, so a
    // failing one cannot leave it on Mars.
    mnw.planet = 1;
    set_path(mar_path, QUENMARK_PROGRAM_FOLDER "Resources/Mars nav data/");
    read_aptnavfix_dat();
    mnw.planet = 0;
    EXPECT_EQ(apt_wrl_max, 0);
    EXPECT_STREQ(apt_id[0], "MAR1");
}

}  // namespace
