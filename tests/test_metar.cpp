// The real-weather reader: choosing the report and decoding its groups.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "KQ_BIG_FUN.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"

namespace {

// Feeds hand-written reports to get_METAR through a metar.rwx file in the working directory and
// checks the decoded fields. Each test writes the file, then calls read, which passes a fresh wx
// as the output arguments and keeps the returned airport index in apt. The starting values of wx
// are ones a report is not expected to give, so a field still holding its own was left untouched.
// The airport and runway tables are globals shared with the reader, and the fixture refills their
// first entries before each test.
struct wx {
    float z_time = -1;
    int32_t cld_type[2] = {7, 7};
    float cld_base[2] = {-1, -1}, cld_tops[2] = {-1, -1};
    float vis = -1;
    int32_t obs_vis = 7, obs_den = 7;
    float temp_SL = -99, dewp_SL = -99, wnd_dir = -1, wnd_spd = -1, wnd_gus = -1, baro = -1;
    int apt = -2;
};

class Metar : public testing::Test {
protected:
    void SetUp() override
    {
        init_shell_records();
        init_con_constants();
        char cwd[400];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        // The trailing slash lets a file name be appended directly. The folder must be the working
        // directory, because write opens metar.rwx by relative name.
        std::snprintf(app_path, sizeof app_path, "%s/", cwd);
        // A report file left by an earlier test would otherwise answer a read that expects none.
        std::remove("metar.rwx");
        // add_airport increments before it stores, so starting from -1 gives the first airport
        // index 0.
        apt_wrl_max = -1;
        add_airport("KSBD", 1, 34.1f, -117.2f, 350.0f);   // 0: in the region
        add_airport("KLAX", 1, 33.9f, -118.4f, 38.0f);    // 1: in the region
        add_airport("KSFO", 0, 37.6f, -122.4f, 4.0f);     // 2: outside
    }
    // The position goes into the runway table rather than the airport entry: airport a owns runway
    // record a * 10, so airport 2 is placed by record 20.
    void add_airport(const char* id, int inreg, float lat, float lon, float h)
    {
        const int a = ++apt_wrl_max;
        // Five bytes cover a four-letter identifier and its terminating zero; a shorter literal
        // would be read past its end.
        std::memcpy(apt_id[a], id, 5);
        apt_inreg[a] = char(inreg);
        apt_h[a] = h;
        apt_lo_ind[a] = a * 10;
        rwy_lat[a * 10] = lat;
        rwy_lon[a * 10] = lon;
    }
    void write(const char* text)
    {
        FILE* f = std::fopen("metar.rwx", "wb");
        ASSERT_NE(f, nullptr);
        std::fputs(text, f);
        std::fclose(f);
    }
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
    // 18:53 is 18 * 3600 + 53 * 60 = 67980 seconds; the day, 12, does not count.
    EXPECT_FLOAT_EQ(w.z_time, 67980.0f);
    EXPECT_FLOAT_EQ(w.wnd_dir, 270.0f);
    EXPECT_FLOAT_EQ(w.wnd_spd, 15.0f);
    // The gust is the excess over the steady wind: 25 - 15 = 10.
    EXPECT_FLOAT_EQ(w.wnd_gus, 10.0f);
    EXPECT_NEAR(w.vis, 10.0f * con.sm_to_nm * con.nmtomtrs, 0.5f);
    EXPECT_EQ(w.obs_vis, 1);
    EXPECT_EQ(w.obs_den, 3);
    EXPECT_EQ(w.cld_type[0], 3);
    EXPECT_EQ(w.cld_type[1], 4);
    // Cloud heights are reported in hundreds of feet above the field, while the result is in
    // metres above sea level: 015 is 1500 ft or 457.2 m, plus 350 m gives 807.2 m.
    EXPECT_NEAR(w.cld_base[0], 350.0f + 1500.0f * 0.3048f, 0.01f);
    EXPECT_NEAR(w.cld_base[1], 350.0f + 3000.0f * 0.3048f, 0.01f);
    // The top is not trimmed to the next layer, whose base is only 457.2 m higher.
    EXPECT_NEAR(w.cld_tops[0] - w.cld_base[0], 1000.0f, 0.01f);
    EXPECT_FLOAT_EQ(w.dewp_SL, 12.0f);
    // Temperature is brought down to sea level at 2 degrees per 1000 ft: 350 m is about 1148 ft,
    // which adds 2.3 to the reported 18. The dew point above gets no such correction.
    EXPECT_NEAR(w.temp_SL, 18.0f + 2.0f * 350.0f / 0.3048f / 1000.0f, 0.001f);
    EXPECT_FLOAT_EQ(w.baro, 29.92f) << "nothing after RMK is read";
}

TEST_F(Metar, GroupsOneByOne)
{
    // For "vis", want has three readings: 0 marks the 10 nautical mile case, a value below 1 is in
    // statute miles, and anything else is in metres. The gust rows expect a difference again, 45 -
    // 5 = 40 and 125 - 105 = 20.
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
        const std::string what = r.what;
        // This case must come before the next one, since 0 is also below 1 and would be taken as a
        // fraction of a mile.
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
    write("KLAX 121853Z 18005KT 5SM\r\n"
          "KSFO 121853Z 36040KT 1SM\r\n"
          "KSBD 121853Z 27015KT 10SM\r\n"
          "KSBD 1218\r\n"
          "KSBD 121900Z 09009KT 10SM\r\n");
    // KLAX stands first in the file but KSBD is nearer to this point, so distance decides and not
    // the order of lines.
    wx w = read(34.0f, -117.0f);
    EXPECT_EQ(w.apt, 0);
    EXPECT_FLOAT_EQ(w.wnd_dir, 270.0f) << "of several lines of one airport the first";
    w = read(33.9f, -118.3f);
    EXPECT_EQ(w.apt, 1);
    EXPECT_FLOAT_EQ(w.wnd_dir, 180.0f);
    // only an airport outside the region has a report
    write("KSFO 121853Z 36040KT 1SM\nKSBD 12185\n");
    w = read();
    EXPECT_EQ(w.apt, -1);
    EXPECT_FLOAT_EQ(w.wnd_dir, -1.0f) << "nothing changes";
    EXPECT_EQ(w.cld_type[0], 7);
    std::remove("metar.rwx");
    // A missing file gives the same -1 as a file with no usable report.
    EXPECT_EQ(read().apt, -1);
}

TEST_F(Metar, RegionAirportsWithoutARunwayRecordAreSkipped)
{
    // a nearer region airport whose runway index lies outside the table
    add_airport("KONT", 1, 34.0f, -117.0f, 200.0f);  // 3
    // KONT lies exactly at the queried point and its report comes first, so it would win if its
    // runway index were accepted.
    apt_lo_ind[3] = RWY_WRL_DIM;
    write("KONT 121853Z 36005KT 10SM\nKSBD 121853Z 27015KT 10SM\n");
    wx w = read(34.0f, -117.0f);
    EXPECT_EQ(w.apt, 0);
    EXPECT_FLOAT_EQ(w.wnd_dir, 270.0f);
    // with no usable region airport at all nothing changes
    apt_inreg[0] = apt_inreg[1] = 0;
    w = read(34.0f, -117.0f);
    EXPECT_EQ(w.apt, -1);
    EXPECT_FLOAT_EQ(w.wnd_dir, -1.0f);
    // Puts back the index add_airport gave, 3 * 10, because the table outlives this test.
    apt_lo_ind[3] = 30;
}

TEST_F(Metar, OnlyTheFirstFortyWordsAreDecoded)
{
    // The identifier counts as the first word: with 39 fillers the line has 40, and A3001 is the
    // 41st, so the pressure keeps its starting -1.
    std::string line = "KSBD";
    for (int k = 0; k < 39; ++k) line += " X";
    line += " A3001\n";
    write(line.c_str());
    wx w = read();
    EXPECT_EQ(w.apt, 0);
    EXPECT_FLOAT_EQ(w.baro, -1.0f);
}

TEST_F(Metar, MalformedGroupsNeverReadPastTheirWordOrDivideByZero)
{
    write("KSBD 1/0SM /SM SM KT GKT 1GKT WS/ WS0000/ G Z 12345Z A12 Q1 M/M -/-- //// 99/99/99 "
          "FEW BKN0 OVC0000 AXXXX 0/0SM\n");
    wx w = read();
    EXPECT_EQ(w.apt, 0);
    // Dividing by the zero in 1/0SM or 0/0SM would leave an infinity or a NaN, and both fail this
    // check.
    EXPECT_TRUE(std::isfinite(w.vis) || w.vis == -1.0f);
    EXPECT_FLOAT_EQ(w.baro, -1.0f);
    EXPECT_FLOAT_EQ(w.temp_SL, -99.0f);
    // The layer is set to 0 rather than left at 7, so none of the broken cloud groups counts as a
    // layer.
    EXPECT_EQ(w.cld_type[0], 0);
    // an overlong line is cut and still read
    std::string huge = "KSBD 121853Z 27015KT " + std::string(3000, 'Q');
    write((huge + "\n").c_str());
    w = read();
    EXPECT_EQ(w.apt, 0);
    // The wind group ends at the 20th character, well before the long filler word, so the cut does
    // not reach it.
    EXPECT_FLOAT_EQ(w.wnd_spd, 15.0f);
}
