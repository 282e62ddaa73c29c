// The real-weather reader: choosing the report and decoding its groups;
// thousands of mutated and random reports decoded within the field ranges.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "KQ_FILE_metar.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"

namespace {

// Holds the in/out arguments of one get_METAR() call. The defaults lie outside what the tests
// expect from a decoded group, so a field that still has its default shows that nothing was
// written to it. Keep apt as the last member: the mutation test compares the bytes before it with
// memcmp, and a field added after it would escape that check.
struct wx {
    float z_time = -1;
    int32_t cld_type[2] = {7, 7};
    float cld_base[2] = {-1, -1}, cld_tops[2] = {-1, -1};
    float vis = -1;
    int32_t obs_vis = 7, obs_den = 7;
    float temp_SL = -99, dewp_SL = -99, wnd_dir = -1, wnd_spd = -1, wnd_gus = -1, baro = -1;
    // -2 differs from the reader's own "no report" answer of -1, so a result that was never
    // assigned can't pass for one.
    int apt = -2;
};

class Metar : public testing::Test {
protected:
    // Rebuilds the global airport tables before each test. The three airports get the indexes 0, 1
    // and 2 in the order they are added, and the tests compare get_METAR()'s result with these
    // numbers.
    void SetUp() override
    {
        init_shell_records();
        init_con_constants();
        char cwd[400];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        // The working directory goes into app_path with a trailing slash, because write() creates
        // metar.rwx relative to that directory and the reader has to find the same file.
        std::snprintf(app_path, sizeof app_path, "%s/", cwd);
        // A report file left by an earlier test or run would otherwise be read by a test that
        // writes none.
        std::remove("metar.rwx");
        // -1 means an empty table: add_airport() increments first, so the first airport lands at
        // index 0.
        apt_wrl_max = -1;
        add_airport("KSBD", 1, 34.1f, -117.2f, 350.0f);   // 0: in the region
        add_airport("KLAX", 1, 33.9f, -118.4f, 38.0f);    // 1: in the region
        add_airport("KSFO", 0, 37.6f, -122.4f, 4.0f);     // 2: outside
    }
    // Appends an airport and gives it one runway record at ten times its index, so airport 3 uses
    // record 30. Latitude and longitude are stored with the runway, not the airport, which is why
    // an airport without a valid runway index has no position to measure from.
    void add_airport(const char* id, int inreg, float lat, float lon, float h)
    {
        const int a = ++apt_wrl_max;
        // Five bytes are four letters and the terminating zero, so id must have at least four
        // characters.
        std::memcpy(apt_id[a], id, 5);
        apt_inreg[a] = char(inreg);
        apt_h[a] = h;
        apt_lo_ind[a] = a * 10;
        rwy_lat[a * 10] = lat;
        rwy_lon[a * 10] = lon;
    }
    // Replaces the report file. Binary mode keeps "\r\n" and "\n" exactly as the test spells them.
    // A failed ASSERT here leaves only this helper, not the calling test, and fputs stops at a
    // zero byte, so text with embedded zeros needs fwrite.
    void write(const char* text)
    {
        FILE* f = std::fopen("metar.rwx", "wb");
        ASSERT_NE(f, nullptr);
        std::fputs(text, f);
        std::fclose(f);
    }
    // Starts from a fresh wx on each call, so no value from an earlier report can hide a group
    // that was not decoded. The default position is close to KSBD, index 0.
    wx read(float lat = 34.0f, float lon = -117.0f)
    {
        wx w;
        w.apt = get_METAR(lat, lon, &w.z_time, w.cld_type, w.cld_base, w.cld_tops, &w.vis, &w.obs_vis, &w.obs_den,
                          &w.temp_SL, &w.dewp_SL, &w.wnd_dir, &w.wnd_spd, &w.wnd_gus, &w.baro);
        return w;
    }
};

}  // namespace

TEST_F(Metar, AFullReportDecodesEveryGroupUpToTheRemarks)
{
    write("METAR KSBD 121853Z 27015G25KT 10SM -RA BKN015 OVC030 18/12 A2992 RMK AO2 Q0999\n");
    wx w = read();
    ASSERT_EQ(w.apt, 0);
    // 18:53 as seconds of the day: 18 * 3600 + 53 * 60 = 67980. The leading 12 is the day and does
    // not count.
    EXPECT_FLOAT_EQ(w.z_time, 67980.0f);
    EXPECT_FLOAT_EQ(w.wnd_dir, 270.0f);
    EXPECT_FLOAT_EQ(w.wnd_spd, 15.0f);
    // The gust is kept as the increment over the steady wind: 25 - 15 = 10.
    EXPECT_FLOAT_EQ(w.wnd_gus, 10.0f);
    EXPECT_NEAR(w.vis, 10.0f * con.sm_to_nm * con.nmtomtrs, 0.5f);
    EXPECT_EQ(w.obs_vis, 1);
    EXPECT_EQ(w.obs_den, 3);
    EXPECT_EQ(w.cld_type[0], 3);
    EXPECT_EQ(w.cld_type[1], 4);
    // Bases are heights above sea level in metres: the field's 350 m plus 1500 ft * 0.3048 = 457.2
    // m gives 807.2 m.
    EXPECT_NEAR(w.cld_base[0], 350.0f + 1500.0f * 0.3048f, 0.01f);
    EXPECT_NEAR(w.cld_base[1], 350.0f + 3000.0f * 0.3048f, 0.01f);
    EXPECT_NEAR(w.cld_tops[0] - w.cld_base[0], 1000.0f, 0.01f);
    EXPECT_FLOAT_EQ(w.dewp_SL, 12.0f);
    // The temperature is brought down to sea level at 2 degrees per 1000 ft: 350 m is about 1148
    // ft, so 18 becomes about 20.3. The dew point above is expected without this correction.
    EXPECT_NEAR(w.temp_SL, 18.0f + 2.0f * 350.0f / 0.3048f / 1000.0f, 0.001f);
    EXPECT_FLOAT_EQ(w.baro, 29.92f) << "nothing after RMK is read";
}

TEST_F(Metar, GroupsOneByOne)
{
    // The unit of want depends on its size for "vis": 0 is a marker for 10 nautical miles, a value
    // below 1 is in statute miles, and a larger one is in metres. Gust rows hold increments, so
    // WS020/27045KT over a 5 knot wind wants 45 - 5 = 40.
    struct row { const char* report; const char* what; float want; };
    // each report's field is read through the accessor named in `what`
    const row rows[] = {
        {"KSBD 121853Z 27015KT 9999 SKC 10/05 A3001", "vis", 9999.0f},
        {"KSBD 121853Z 27015KT 240V300 9999 SKC 10/05 A3001", "vis", 0.0f /* 10 nm, below */},
        {"KSBD 121853Z 27015KT 0800 FG SKC", "vis", 800.0f},
        {"KSBD 121853Z 27015KT 1/2SM FG", "vis", 0.5f},
        {"KSBD 121853Z 27015KT 10SM -SHRA BR", "den", 3.0f},
        {"KSBD 121853Z 27015KT 10SM TSRA", "kind", 2.0f},
        {"KSBD 121853Z 27015KT 10SM FEW020CB SCT250 BKN300 OVC010", "type0", 1.0f},
        {"KSBD 121853Z 27015KT 10SM SCT250 BKN300 OVC010", "type1", 3.0f},
        {"KSBD 121853Z 27015KT 10SM Q1013", "baro", 1013.0f * 29.92f * 0.0009869232667160128f},
        {"KSBD 121853Z 27015KT 10SM M05/M10", "dew", -10.0f},
        {"KSBD 121853Z VRB03KT 10SM 05/M02", "spd", 3.0f},
        {"KSBD 121853Z 09005KT WS020/27045KT 10SM", "gust", 40.0f},
        {"KSBD 121853Z 090105G125KT 10SM", "gust", 20.0f},
    };
    for (const row& r : rows) {
        write((std::string(r.report) + "\n").c_str());
        wx w = read();
        ASSERT_EQ(w.apt, 0) << r.report;
        // Made a std::string so that == below compares text and not pointers. A new name in the
        // table needs its own branch, since the chain has no final else.
        const std::string what = r.what;
        // The marker 0 must be tested first, because it would also satisfy the < 1 branch below
        // and be taken for zero statute miles.
        if (what == "vis" && r.want == 0.0f) { EXPECT_NEAR(w.vis, 10.0f * con.nmtomtrs, 0.5f) << r.report; }
        else if (what == "vis" && r.want < 1.0f) { EXPECT_NEAR(w.vis, r.want * con.sm_to_nm * con.nmtomtrs, 0.5f) << r.report; }
        else if (what == "vis") { EXPECT_FLOAT_EQ(w.vis, r.want) << r.report; }
        else if (what == "den") { EXPECT_EQ(w.obs_den, int(r.want)) << r.report; }
        else if (what == "kind") { EXPECT_EQ(w.obs_vis, int(r.want)) << r.report; }
        else if (what == "type0") { EXPECT_EQ(w.cld_type[0], int(r.want)) << r.report; }
        else if (what == "type1") { EXPECT_EQ(w.cld_type[1], int(r.want)) << r.report; }
        else if (what == "baro") { EXPECT_NEAR(w.baro, r.want, 1e-4f) << r.report; }
        else if (what == "dew") { EXPECT_FLOAT_EQ(w.dewp_SL, r.want) << r.report; }
        else if (what == "spd") { EXPECT_FLOAT_EQ(w.wnd_spd, r.want) << r.report; }
        else if (what == "gust") { EXPECT_FLOAT_EQ(w.wnd_gus, r.want) << r.report; }
    }
    // the temperature of M05/M10 is -5 before the elevation correction
    write("KSBD 121853Z 27015KT 10SM M05/M10\n");
    wx w = read();
    EXPECT_NEAR(w.temp_SL, -5.0f + 2.0f * 350.0f / 0.3048f / 1000.0f, 0.001f);
    EXPECT_GE(w.cld_type[0], 0);
}

TEST_F(Metar, TheNearestRegionAirportWinsAndOtherLinesAreSkipped)
{
    // KLAX stands first in the file, yet KSBD has to win from the first position, so distance
    // decides and not file order. The later KSBD line has wind 090, which would show up if a
    // repeated airport replaced its earlier report.
    write("KLAX 121853Z 18005KT 5SM\r\n"
          "KSFO 121853Z 36040KT 1SM\r\n"
          "KSBD 121853Z 27015KT 10SM\r\n"
          "KSBD 1218\r\n"
          "KSBD 121900Z 09009KT 10SM\r\n");
    wx w = read(34.0f, -117.0f);
    EXPECT_EQ(w.apt, 0);
    EXPECT_FLOAT_EQ(w.wnd_dir, 270.0f) << "of several lines of one airport the first";
    // This position is 0.1 degrees from KLAX and over a degree from KSBD, so the same file now
    // gives the other airport.
    w = read(33.9f, -118.3f);
    EXPECT_EQ(w.apt, 1);
    EXPECT_FLOAT_EQ(w.wnd_dir, 180.0f);
    // only an airport outside the region has a report
    write("KSFO 121853Z 36040KT 1SM\nKSBD 12185\n");
    // KSBD is in the region, but its line breaks off within the time group and does not count as a
    // report.
    w = read();
    EXPECT_EQ(w.apt, -1);
    EXPECT_FLOAT_EQ(w.wnd_dir, -1.0f) << "nothing changes";
    EXPECT_EQ(w.cld_type[0], 7);
    std::remove("metar.rwx");
    EXPECT_EQ(read().apt, -1);
}

TEST_F(Metar, RegionAirportsWithoutARunwayRecordAreSkipped)
{
    // a nearer region airport whose runway index lies outside the table
    add_airport("KONT", 1, 34.0f, -117.0f, 200.0f);  // 3
    // The new airport sits exactly at the position asked for, so it would win at distance 0 if its
    // index were accepted. RWY_WRL_DIM is the first value past the valid indexes.
    apt_lo_ind[3] = RWY_WRL_DIM;
    write("KONT 121853Z 36005KT 10SM\nKSBD 121853Z 27015KT 10SM\n");
    wx w = read(34.0f, -117.0f);
    EXPECT_EQ(w.apt, 0);
    EXPECT_FLOAT_EQ(w.wnd_dir, 270.0f);
    // with no usable region airport at all nothing changes
    apt_inreg[0] = apt_inreg[1] = 0;
    // Only airport 3 is still in the region, and its runway index is the unusable one.
    w = read(34.0f, -117.0f);
    EXPECT_EQ(w.apt, -1);
    EXPECT_FLOAT_EQ(w.wnd_dir, -1.0f);
    // The tables are globals that outlive this test, so the index add_airport() gave (3 * 10) is
    // put back.
    apt_lo_ind[3] = 30;
}

TEST_F(Metar, OnlyTheFirstFortyWordsAreDecoded)
{
    std::string line = "KSBD";
    // The identifier and 39 fillers make exactly 40 words, so A3001 is word 41 and the pressure
    // must stay at -1.
    for (int k = 0; k < 39; ++k) line += " X";
    line += " A3001\n";
    write(line.c_str());
    wx w = read();
    EXPECT_EQ(w.apt, 0);
    EXPECT_FLOAT_EQ(w.baro, -1.0f);
}

TEST_F(Metar, MalformedGroupsNeverReadPastTheirWordOrDivideByZero)
{
    // Nearly every word has the letters or slash of a real group but lacks digits, has too few of
    // them or has a zero denominator, as in 1/0SM. None may yield a pressure or temperature, and
    // the broken cloud groups must leave layer 0 clear.
    write("KSBD 1/0SM /SM SM KT GKT 1GKT WS/ WS0000/ G Z 12345Z A12 Q1 M/M -/-- //// 99/99/99 "
          "FEW BKN0 OVC0000 AXXXX 0/0SM\n");
    wx w = read();
    EXPECT_EQ(w.apt, 0);
    EXPECT_TRUE(std::isfinite(w.vis) || w.vis == -1.0f);
    EXPECT_FLOAT_EQ(w.baro, -1.0f);
    EXPECT_FLOAT_EQ(w.temp_SL, -99.0f);
    EXPECT_EQ(w.cld_type[0], 0);
    // an overlong line is cut and still read
    std::string huge = "KSBD 121853Z 27015KT " + std::string(3000, 'Q');
    // The wind group stands before the 3000 filler letters, so it survives the cut and still reads
    // 15.
    write((huge + "\n").c_str());
    w = read();
    EXPECT_EQ(w.apt, 0);
    EXPECT_FLOAT_EQ(w.wnd_spd, 15.0f);
}

// Groups whose numbers fall outside their field are no readings (the caller's
// value stays, shown here as -1); signs count as no digit, like every other
// non-digit character.
TEST_F(Metar, GroupsOutsideTheirFieldAreNotReadings)
{
    // Computed inside the test body because con is set up in SetUp(), which runs before it.
    const float sm = con.sm_to_nm * con.nmtomtrs;
    // A member pointer lets one loop check any float field of wx. Examples of the sign rule: in
    // 12-853Z the hour reads as 08, giving 31980 s, and 270-5KT reads as 05 knots. 36115KT is
    // dropped whole, so its speed is lost along with its direction.
    struct row { const char* report; float wx::*field; float want; };
    const row rows[] = {
        {"KSBD 129960Z 27015KT", &wx::z_time, -1.0f},             // 99:60
        {"KSBD 122400Z 27015KT", &wx::z_time, -1.0f},             // 24:00
        {"KSBD 122359Z 27015KT", &wx::z_time, 86340.0f},
        {"KSBD 12-853Z 27015KT", &wx::z_time, 8 * 3600.0f + 53 * 60.0f},
        {"KSBD 121853Z 36115KT", &wx::wnd_dir, -1.0f},
        {"KSBD 121853Z 36115KT", &wx::wnd_spd, -1.0f},
        {"KSBD 121853Z 36015KT", &wx::wnd_dir, 360.0f},
        {"KSBD 121853Z 270-5KT", &wx::wnd_spd, 5.0f},
        {"KSBD 121853Z 27025G15KT", &wx::wnd_gus, 0.0f},          // a gust below the wind
        {"KSBD 121853Z 27045G50KT WS020/27030KT", &wx::wnd_gus, 0.0f},
        {"KSBD 121853Z 27015KT -999", &wx::vis, -1.0f},           // no metres with a sign
        {"KSBD 121853Z 27015KT 0000", &wx::vis, 0.0f},
        {"KSBD 121853Z 27015KT -1SM", &wx::vis, 1.0f * sm},
        {"KSBD 121853Z 27015KT 10SM A0000", &wx::baro, -1.0f},
        {"KSBD 121853Z 27015KT 10SM A3501", &wx::baro, -1.0f},
        {"KSBD 121853Z 27015KT 10SM A3500", &wx::baro, 35.0f},
        {"KSBD 121853Z 27015KT 10SM A2500", &wx::baro, 25.0f},
        {"KSBD 121853Z 27015KT 10SM Q0500", &wx::baro, -1.0f},
    };
    for (const row& r : rows) {
        write((std::string(r.report) + "\n").c_str());
        const wx w = read();
        ASSERT_EQ(w.apt, 0) << r.report;
        EXPECT_NEAR(w.*r.field, r.want, 0.01f) << r.report;
    }
    write("KSBD 121853Z 27015KT 10SM BKN-10\n");
    const wx w = read();
    // -10 reads as 010, so 1000 ft or 304.8 m over the 350 m field: 654.8 m.
    EXPECT_NEAR(w.cld_base[0], 350.0f + 1000.0f * 0.3048f, 0.01f) << "the sign counts as a 0";
}

// ------------------------------------------------------------ robustness
namespace {

// A deterministic stream of numbers for the mutations (the raw output of
// mt19937 is the same on every standard library).
struct fuzz_rng {
    // The fixed seed makes a run repeatable, so a failing file number can be reached again.
    std::mt19937 g{20261214u};
    // Returns 0 to n - 1. n must be above 0, since the modulo would divide by zero; callers
    // therefore add 1 to a length or check for an empty string first.
    int below(int n) { return int(g() % uint32_t(n)); }
    bool chance(int percent) { return below(100) < percent; }
};

const char* const k_reports[] = {
    "METAR KSBD 121853Z 27015G25KT 10SM -RA BKN015 OVC030 18/12 A2992 RMK AO2",
    "KSBD 121853Z 27015KT 9999 SKC 10/05 A3001",
    "KLAX 121853Z VRB03KT 1/2SM FG OVC002 M05/M10 Q1013",
    "SPECI KLAX 121900Z 09005KT WS020/27045KT 0800 +TSRAGR FEW020CB SCT250 BKN300 05/M02 A2992",
    "KSBD 121853Z 090105G125KT 240V300 9999 -SHRA BR SCT100 OVC200 M12/M15 Q0998",
    "KSFO 121853Z 36040KT 1SM SN OVC001 M01/M02 A2890",
};
// The array's size includes the terminating zero, so picks use sizeof - 1. The blank in the set
// means that random text can break into several words.
const char k_metar_chars[] = "0123456789/GKTSMZAQRWVBNOCEFLXPDH -+";

// Splits at any run of whitespace, so no word is empty and tabs or doubled blanks are lost once
// join() rebuilds the line.
std::vector<std::string> words_of(const std::string& line)
{
    std::vector<std::string> w;
    std::istringstream in(line);
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

std::string join(const std::vector<std::string>& w)
{
    std::string s;
    for (const std::string& x : w) s += (s.empty() ? "" : " ") + x;
    return s;
}

// One mutation of a report line.
void mutate(fuzz_rng& r, std::string& s)
{
    // 0 to 7 select the numbered cases and 8 falls to the default. Cases that index into the text
    // guard against an empty string, which an earlier mutation may have left.
    switch (r.below(9)) {
    case 0:  // cut short
        s.resize(size_t(r.below(int(s.size()) + 1)));
        break;
    case 1:  // flipped bytes, any value
        // The new byte can be a zero or a line break, so one report may become two lines or hold
        // an embedded zero.
        for (int n = 1 + r.below(4); n > 0 && !s.empty(); --n) s[size_t(r.below(int(s.size())))] = char(r.below(256));
        break;
    case 2: {  // a group repeated
        std::vector<std::string> w = words_of(s);
        if (w.empty()) break;
        const size_t k = size_t(r.below(int(w.size())));
        // Up to 60 extra copies can push the line past the reader's 40-word limit.
        w.insert(w.begin() + long(k), size_t(1 + r.below(60)), w[k]);
        s = join(w);
        break;
    }
    case 3: {  // a very long token
        std::string tok(size_t(60 + r.below(3000)), k_metar_chars[r.below(int(sizeof k_metar_chars) - 1)]);
        // Ending in KT makes the token look like a wind group far too long for its field. It has
        // at least 60 characters, so size() - 2 is valid.
        if (r.chance(50)) tok.back() = 'T', tok[tok.size() - 2] = 'K';
        s.insert(size_t(r.below(int(s.size()) + 1)), " " + tok + " ");
        break;
    }
    case 4:  // non-ASCII bytes
        // Where plain char is signed these bytes are negative, which tests any character
        // classification or table lookup in the reader.
        for (int n = 1 + r.below(6); n > 0; --n) s.insert(size_t(r.below(int(s.size()) + 1)), 1, char(0x80 + r.below(128)));
        break;
    case 5: {  // a character of a group changed to another group character
        if (s.empty()) break;
        s[size_t(r.below(int(s.size())))] = k_metar_chars[r.below(int(sizeof k_metar_chars) - 1)];
        break;
    }
    case 6: {  // groups of other reports spliced in, order shuffled
        std::vector<std::string> w = words_of(s), o = words_of(k_reports[r.below(int(std::size(k_reports)))]);
        for (int n = r.below(8); n > 0 && !o.empty(); --n) w.push_back(o[size_t(r.below(int(o.size())))]);
        // The first two words stay in place, as the airport identifier is one of them in an
        // unmutated report; shuffling it away would mostly produce files with no usable report.
        if (w.size() > 2) std::shuffle(w.begin() + 2, w.end(), r.g);
        s = join(w);
        break;
    }
    case 7: {  // a random group
        std::string tok;
        for (int n = 1 + r.below(12); n > 0; --n) tok += k_metar_chars[r.below(int(sizeof k_metar_chars) - 1)];
        s.insert(size_t(r.below(int(s.size()) + 1)), " " + tok + " ");
        break;
    }
    default: {  // blanks and tabs doubled or removed
        if (s.empty()) break;
        const size_t at = size_t(r.below(int(s.size())));
        // Removing a blank fuses two groups into one word, while inserting whitespace inside a
        // word splits it.
        if (s[at] == ' ') s.erase(at, 1);
        else s.insert(at, r.chance(50) ? "  " : "\t");
        break;
    }
    }
}

}  // namespace

// Thousands of mutated and random report files: the reader answers a region
// airport or -1, never changes anything with -1, and every value it gives is
// within its field's range.
TEST_F(Metar, MutatedAndRandomReportsStayWithinTheFieldRanges)
{
    fuzz_rng r;
    const float no_base = 99999.0f * con.fttomtrs;
    const float max_vis = 99.0f * con.sm_to_nm * con.nmtomtrs;  // 99SM, the largest group
    int used = 0;
    for (int it = 0; it < 4000; ++it) {
        std::string file;
        for (int n = 1 + r.below(3); n > 0; --n) {
            std::string line;
            if (r.chance(10)) {  // an airport's identifier and noise
                line = r.chance(50) ? "KSBD " : "METAR KLAX ";
                for (int k = r.below(120); k > 0; --k) line += k_metar_chars[r.below(int(sizeof k_metar_chars) - 1)];
            } else {
                line = k_reports[r.below(int(std::size(k_reports)))];
                for (int m = 1 + r.below(3); m > 0; --m) mutate(r, line);
            }
            file += line;
            // A line followed by another gets a terminator, but the last one goes without in about
            // 30% of the files, so the reader also meets a line ended by the end of the file.
            if (n > 1 || r.chance(70)) file += r.chance(20) ? "\r\n" : (r.chance(50) ? "\n" : "\r");
        }
        // a new file each time (a truncated one would be flushed to the disk)
        std::remove("metar.rwx");
        FILE* f = std::fopen("metar.rwx", "wb");
        ASSERT_NE(f, nullptr);
        // Written by length, unlike write(), because mutated lines may contain zero bytes.
        std::fwrite(file.data(), 1, file.size(), f);
        std::fclose(f);

        // the caller's values, all within range, kept where no group says otherwise
        wx w;
        // Cloud types and weather codes are deliberately not preset: they keep 7, outside the
        // ranges checked below, so the reader must set them whenever it returns an airport.
        w.z_time = 3600.0f;
        w.vis = 5000.0f;
        w.temp_SL = 15.0f;
        w.dewp_SL = 5.0f;
        w.wnd_dir = 90.0f;
        w.wnd_spd = 5.0f;
        w.wnd_gus = 0.0f;
        w.baro = 29.92f;
        const wx before = w;
        w.apt = get_METAR(34.0f, -117.0f, &w.z_time, w.cld_type, w.cld_base, w.cld_tops, &w.vis, &w.obs_vis,
                          &w.obs_den, &w.temp_SL, &w.dewp_SL, &w.wnd_dir, &w.wnd_spd, &w.wnd_gus, &w.baro);
        SCOPED_TRACE("report file #" + std::to_string(it) + ": " + file);
        ASSERT_TRUE(w.apt == -1 || w.apt == 0 || w.apt == 1) << w.apt;
        if (w.apt == -1) {
            // Stops before apt, which has just been overwritten with the result and would differ
            // from the saved -2.
            ASSERT_EQ(std::memcmp(&w, &before, offsetof(wx, apt)), 0) << "nothing changes without a report";
            continue;
        }
        ++used;
        const float elev = apt_h[w.apt];
        ASSERT_GE(w.z_time, 0.0f);
        ASSERT_LT(w.z_time, 86400.0f) << "a time of day";
        for (int l = 0; l < 2; ++l) {
            ASSERT_GE(w.cld_type[l], 0);
            ASSERT_LE(w.cld_type[l], 4);
            if (w.cld_type[l] == 0) {
                // A clear layer is marked by a base of 99999 ft in metres and tops of 0, so the
                // rule of tops 1000 m above the base holds only for real layers.
                ASSERT_EQ(w.cld_base[l], no_base);
                ASSERT_EQ(w.cld_tops[l], 0.0f);
            } else {
                ASSERT_GE(w.cld_base[l], elev);
                ASSERT_LE(w.cld_base[l], no_base);
                ASSERT_NEAR(w.cld_tops[l] - w.cld_base[l], 1000.0f, 0.5f);
                // Type 1 belongs to high layers only. With FEW020CB SCT250 over KSBD, the 1
                // expected for layer 0 can't come from the first group, at 350 + 609.6 = 959.6 m;
                // SCT250 lies at 7970 m.
                if (w.cld_type[l] == 1) { ASSERT_GT(w.cld_base[l], 3000.0f); }
            }
        }
        ASSERT_TRUE(std::isfinite(w.vis));
        ASSERT_GE(w.vis, 0.0f);
        ASSERT_LE(w.vis, max_vis + 0.5f);
        ASSERT_GE(w.obs_vis, 0);
        ASSERT_LE(w.obs_vis, 2);
        ASSERT_GE(w.obs_den, 0);
        ASSERT_LE(w.obs_den, 3);
        // The sea-level correction for this airport, about 2.3 degrees at 350 m and 0.25 at 38 m.
        // It shifts the two-digit limits of ±99, and the preset 15 stays inside them if no
        // temperature group is read.
        const float corr = 2.0f * elev * con.mtrstoft / 1000.0f;
        ASSERT_GE(w.temp_SL, -99.0f + corr - 1e-3f);
        ASSERT_LE(w.temp_SL, 99.0f + corr + 1e-3f);
        ASSERT_GE(w.dewp_SL, -99.0f);
        ASSERT_LE(w.dewp_SL, 99.0f);
        ASSERT_GE(w.wnd_dir, 0.0f);
        ASSERT_LE(w.wnd_dir, 360.0f) << "degrees of the compass";
        ASSERT_GE(w.wnd_spd, 0.0f);
        ASSERT_LE(w.wnd_spd, 999.0f);
        ASSERT_GE(w.wnd_gus, 0.0f) << "an increment above the wind speed";
        ASSERT_LE(w.wnd_gus, 999.0f);
        ASSERT_GE(w.baro, 25.0f) << "an altimeter setting";
        ASSERT_LE(w.baro, 35.0f) << "an altimeter setting";
    }
    // Guards against an empty success: if mutations ruined nearly all files, the loop would mostly
    // take the -1 path and check no ranges. The bound is a quarter of the 4000 files.
    EXPECT_GT(used, 1000) << "most files hold a usable report";
}
