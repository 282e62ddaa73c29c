// Data output with the trainer: received records applied through the item
// table, records, "Data.out" lines and headers, the graph history and the
// labels cut from the interface texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "INITPLN.h"
#include "KQ_DATAOUT.h"
#include "KQ_NET.h"
#include "world_fixture.h"

using namespace world_fixture;

namespace {

data_struct record(int32_t item, std::vector<float> v)
{
    data_struct r{};
    r.index = item;
    for (int k = 0; k < 8; ++k) r.data[k] = k < int(v.size()) ? v[k] : -999.0f;
    return r;
}

// The record item `item` sends now.
data_struct sent(int item)
{
    in_out_dat(1, item, 0);
    return net_data_snd[0];
}

std::streamoff dat_size()
{
    dat.flush();
    return std::streamoff(testkit::get_file("Data.out").size());
}

std::string dat_from(std::streamoff from)
{
    dat.flush();
    return testkit::file_from("Data.out", from);
}

class DataOut : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        quiet_world();
        MACIBM_setupforlang(0);
        load_trainer();
    }
    void SetUp() override
    {
        quiet_world();
        net = inet_struct{};
        mnw.prd = 0.05f;
        mnw.track_net = 0;
        pln[0].num_engines = pln[0].num_thrustpoints = 1;
    }
};

}  // namespace

TEST_F(DataOut, IntegerAndFactorPositions)
{
    // item 13, position 1: the gear handle, an integer
    data_apply(record(13, {2.7f}));
    EXPECT_EQ(set.gear_handle, 2);
    EXPECT_FLOAT_EQ(sent(13).data[0], 2.0f);
    data_apply(record(13, {-2.7f}));
    EXPECT_EQ(set.gear_handle, -2);
    EXPECT_FLOAT_EQ(sent(13).data[0], -2.0f);
    // beyond the int32 range the value is limited, not overflowed
    data_apply(record(13, {3.0e9f}));
    EXPECT_EQ(set.gear_handle, INT32_MAX);
    data_apply(record(13, {-3.0e9f}));
    EXPECT_EQ(set.gear_handle, INT32_MIN);
    set.gear_handle = 0;

    // item 2, position 1: true airspeed in knots over metres per second
    data_apply(record(2, {100.0f}));
    EXPECT_NEAR(flt[0].av, 100.0f / 1.943844f, 0.01f);
    EXPECT_NEAR(flt[0].av, 51.44f, 0.01f);
    EXPECT_NEAR(sent(2).data[0], 100.0f, 1e-3f);

    // -999 leaves the variable, -998.9 is applied
    flt[0].elv_trim = 0.25f;
    data_apply(record(12, {-999.0f}));
    EXPECT_FLOAT_EQ(flt[0].elv_trim, 0.25f);
    data_apply(record(12, {-998.9f}));
    EXPECT_FLOAT_EQ(flt[0].elv_trim, -998.9f);
    flt[0].elv_trim = 0.0f;

    // item 0, position 1 is a constant: steps per second, never changed
    data_apply(record(0, {5.0f, 1.5f}));
    EXPECT_FLOAT_EQ(sent(0).data[0], 20.0f);
    EXPECT_FLOAT_EQ(mnw.rtrat, 1.5f);

    // item 98, position 6 pauses directly
    mnw.paused = 0;
    data_apply(record(98, {-999, -999, -999, -999, -999, 1.0f}));
    EXPECT_EQ(mnw.paused, 1);
    mnw.paused = 0;
}

TEST_F(DataOut, BadReceivedValuesChangeNothing)
{
    const std::streamoff log0 = log_size();
    flt[0].elv_trim = 0.5f;
    data_apply(record(12, {std::nanf(""), -999, -999}));
    data_apply(record(12, {INFINITY}));
    EXPECT_FLOAT_EQ(flt[0].elv_trim, 0.5f);
    xer.flush();
    EXPECT_EQ(log_lines_from(log0).size(), 2u);
    // items outside 0..102
    static settingstruct before;
    before = set;
    data_apply(record(103, {1, 1, 1, 1, 1, 1, 1, 1}));
    data_apply(record(-1, {1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(std::memcmp(&before, &set, sizeof set), 0);
    // a DME selector outside the six radios: the selected-radio positions
    // give no value and take none
    nav.dme_sel = 9;
    const navstruct nav0 = nav;
    data_apply(record(86, {-999, 5, 5, 5, 5, 5, -999, -999}));
    EXPECT_EQ(std::memcmp(&nav0, &nav, sizeof nav), 0);
    EXPECT_EQ(net.getting_nav_DME, 0);
    for (int k = 1; k <= 4; ++k) EXPECT_FLOAT_EQ(sent(86).data[k], 0.0f);
    nav.dme_sel = 0;
    // a tracked weapon outside the 25: no value at all
    con.track_wpn = 40;
    const data_struct r = sent(96);
    for (float v : r.data) EXPECT_FLOAT_EQ(v, 0.0f);
    con.track_wpn = 0;
}

TEST_F(DataOut, NetworkFlagsOnlyFromControllingPositions)
{
    struct flag_case {
        int item;
        int x;  // a position with 'x' (0-based)
        int32_t* flag;
    };
    const flag_case cases[] = {
        {8, 0, &net.getting_rawjoy},   {9, 0, &net.getting_astab},      {10, 0, &net.getting_flightcon},
        {13, 1, &net.getting_gearbrake}, {17, 0, &net.getting_loc[0]},  {19, 0, &net.getting_loc[0]},
        {84, 0, &net.getting_nav_NC},  {85, 2, &net.getting_nav_ADF},   {86, 1, &net.getting_nav_DME},
        {87, 2, &net.getting_nav_GPS}, {90, 1, &net.getting_FD},        {97, 0, &net.getting_camera},
        {99, 0, &net.getting_annuns},  {100, 0, &net.getting_annuns},
    };
    nav.dme_sel = 0;
    for (const flag_case& c : cases) {
        SCOPED_TRACE(c.item);
        net = inet_struct{};
        data_apply(record(c.item, {}));  // -999 everywhere
        EXPECT_EQ(*c.flag, 0);
        std::vector<float> v(8, -999.0f);
        v[c.x] = 0.5f;
        data_apply(record(c.item, v));
        EXPECT_EQ(*c.flag, 1);
    }
    // a '.' position is applied but controls nothing
    net = inet_struct{};
    data_apply(record(90, {3.0f}));
    EXPECT_EQ(set.autopilot_mode, 3);
    EXPECT_EQ(net.getting_FD, 0);
    data_apply(record(85, {1.0f, 2.0f}));
    EXPECT_EQ(net.getting_nav_ADF, 0);
    set.autopilot_mode = 0;
}

TEST_F(DataOut, EnginesTheAircraftLacks)
{
    pln[0].num_engines = pln[0].num_thrustpoints = 2;
    for (int e = 0; e < 8; ++e) flt[0].ENGN_thro[e] = 0.1f * float(e + 1);
    const data_struct r = sent(23);
    EXPECT_FLOAT_EQ(r.data[0], 0.1f);
    EXPECT_FLOAT_EQ(r.data[1], 0.2f);
    EXPECT_FLOAT_EQ(r.data[2], 0.0f);
    // the file line: two values only
    const std::streamoff d0 = dat_size();
    in_out_dat(2, 23, 0);
    EXPECT_EQ(dat_from(d0), "          0.1 |           0.2 | ");
    // the graph: -999 for the third engine
    in_out_dat(3, 23, 0);
    EXPECT_FLOAT_EQ(set.grf_data[grf_pos][0][1], 0.2f);
    EXPECT_FLOAT_EQ(set.grf_data[grf_pos][0][2], -999.0f);
    // the label: positions 0 and 1 only
    const std::streamoff d1 = dat_size();
    out_label(2, 23, 0);
    EXPECT_EQ(dat_from(d1), "  thro1,_part | " "  thro2,_part | ");
}

// A reader finds each engine column of "Data.out" by its label: the levers'
// settings, the engine's and the propeller's speeds and the rest, each a
// label of its own (two engines, every per-engine item the trainer shows).
TEST_F(DataOut, EachEngineColumnHasALabelOfItsOwn)
{
    pln[0].num_engines = pln[0].num_thrustpoints = 2;
    std::vector<std::string> labels;
    for (int item = 23; item <= 51; ++item) {
        const std::streamoff d0 = dat_size();
        out_label(2, item, 0);
        const std::string text = dat_from(d0);
        for (size_t at = 0; (at = text.find("  ", at)) != std::string::npos;) {
            const size_t end = text.find(" | ", at);
            if (end == std::string::npos) break;
            labels.push_back(text.substr(at + 2, end - at - 2));
            at = end + 3;
        }
    }
    ASSERT_GT(labels.size(), 20u);
    for (size_t i = 0; i < labels.size(); ++i)
        for (size_t j = i + 1; j < labels.size(); ++j) EXPECT_NE(labels[i], labels[j]) << "two columns named alike";
    // the propeller's lever and its speed, both in rpm
    EXPECT_NE(std::find(labels.begin(), labels.end(), "pset1,_rpm_"), labels.end());
    EXPECT_NE(std::find(labels.begin(), labels.end(), "prop1,_rpm_"), labels.end());
}

TEST_F(DataOut, LiftOverDragWithoutDrag)
{
    flt[0].faxil_aero = 0.0f;
    flt[0].fnrml_aero = 1000.0f;
    EXPECT_FLOAT_EQ(sent(56).data[0], 9.9e9f);
    flt[0].fnrml_aero = -1000.0f;
    EXPECT_FLOAT_EQ(sent(56).data[0], -9.9e9f);
    flt[0].fnrml_aero = 0.0f;
    EXPECT_LE(std::fabs(sent(56).data[0]), 9.9e9f);
}

TEST_F(DataOut, FileHeaderAndLines)
{
    set.dat_to_file[0] = set.dat_to_file[3] = set.dat_to_file[17] = 1;
    flt[0].dist = 1234.0f;
    const std::streamoff d0 = dat_size();
    set_dataoutput_params();
    EXPECT_EQ(set.dat_file_on, 1);
    EXPECT_FLOAT_EQ(flt[0].dist, 0.0f);  // item 19 restarts
    const std::string header = "\n"
                               "  frame,/sec_ |   rtrat,ratio | "
                               "  _Mach,ratio |   norml,__G__ |   axial,__G__ |   _side,__G__ | "
                               "  pitch,_deg_ |   _roll,_deg_ |   hding,true_ |   hding,_mag_ | "
                               "  __mag,comp_ |   __hdg,_bug_ | \n";
    EXPECT_EQ(dat_from(d0), header);

    // one line of values, each 13 characters in general notation and " | "
    mnw.rtrat = 1.0f;
    flt[0].av = 34.3f;
    atm.spd_snd = 343.0f;
    flt[0].g_nrml = 1.0f;
    flt[0].g_axil = -0.25f;
    flt[0].g_side = 0.0f;
    flt[0].the = 5.5f;
    flt[0].phi = -12.25f;
    flt[0].psi = 270.0f;
    flt[0].magpsi = 256.5f;
    mnw.mag_var = 13.5f;
    nav.ap_hdg = 123456.0f;
    const std::streamoff d1 = dat_size();
    for (int i : {0, 3, 17}) in_out_dat(2, i, 0);
    EXPECT_EQ(dat_from(d1), "           20 |             1 | "
                            "          0.1 |             1 |          0.25 |             0 | "
                            "          5.5 |        -12.25 |           270 |         256.5 | "
                            "         13.5 |    1.2346e+05 | ");

    // a new flight start appends a new block
    const std::streamoff d2 = dat_size();
    set_dataoutput_params();
    EXPECT_EQ(dat_from(d2), header);

    // a selection without any value: the world step writes bare line ends
    std::memset(set.dat_to_file, 0, sizeof set.dat_to_file);
    set.dat_to_file[39] = 1;  // pressure ratio of turbine engines
    set_dataoutput_params();
    const std::streamoff d3 = dat_size();
    step(0.05f, false, true, false);
    step(0.05f, false, false, false);
    step(0.05f, false, true, false);
    EXPECT_EQ(dat_from(d3), "\n\n");

    std::memset(set.dat_to_file, 0, sizeof set.dat_to_file);
    set_dataoutput_params();
    EXPECT_EQ(set.dat_file_on, 0);
}

TEST_F(DataOut, GraphRing)
{
    grf_pos = 0;  // as at start-up
    set_dataoutput_params();
    EXPECT_FLOAT_EQ(set.grf_data[1][0][0], -999.0f);
    set.dat_to_graph[4] = 1;
    flt[0].Alph = 3.0f;
    msc.time_flt = 7.0f;
    step(0.05f, false, false, true);
    EXPECT_EQ(grf_pos, 1);
    EXPECT_FLOAT_EQ(set.grf_data[1][0][0], 3.0f);
    EXPECT_FLOAT_EQ(set.grf_time[1], 7.0f);
    EXPECT_FLOAT_EQ(set.grf_data[1][0][4], -999.0f);  // a placeholder
    for (int k = 1; k < 1799; ++k) in_out_dat(3, 4, 0);
    EXPECT_EQ(grf_pos, 1799);
    flt[0].Alph = 4.0f;
    in_out_dat(3, 4, 0);  // the 1800th sample
    EXPECT_EQ(grf_pos, 0);
    EXPECT_FLOAT_EQ(set.grf_data[0][0][0], 4.0f);

    // more than five graph items: the columns stop at the fifth
    for (int i : {2, 3, 4, 5, 6, 7, 16}) set.dat_to_graph[i] = 1;
    flt[0].Q = 0.75f;
    step(0.05f, false, false, true);
    EXPECT_EQ(grf_pos, 1);
    EXPECT_FLOAT_EQ(set.grf_data[1][2][0], flt[0].Alph);  // item 4 is the third column
    EXPECT_FLOAT_EQ(set.grf_data[1][4][0], atm.press_HG); // item 6 the fifth; 7 and 16 find none
    std::memset(set.dat_to_graph, 0, sizeof set.dat_to_graph);
}

TEST_F(DataOut, LabelFields)
{
    // the item-to-line map: lines 409 + i, 522, 408 + i, 519, 407 + i
    struct map_case {
        int item, line;
    };
    const map_case map[] = {{0, 409}, {32, 441}, {33, 522}, {34, 442}, {44, 452}, {45, 519}, {46, 453}, {102, 509}};
    std::vector<std::string> saved;
    for (const map_case& m : map) saved.push_back(mnw.text[m.line]);
    for (const map_case& m : map) {
        SCOPED_TRACE(m.item);
        std::snprintf(mnw.text[m.line], MNW_STR_LEN, "name|ITEM%d unit%d", m.item % 10, m.item % 10);
        const std::streamoff d0 = dat_size();
        out_label(2, m.item, 0);
        const std::string d = std::to_string(m.item % 10);
        EXPECT_EQ(dat_from(d0), "  ITEM" + d + ",unit" + d + " | ");
    }
    // a fifth character blank hides the field; a short line counts as spaces
    const std::string area = std::string("  run") + " " + " sec " + " " + " tim " + " " + " sec " + " " + "  loc" +
                             " " + "hours";  // ends after the third field
    std::snprintf(mnw.text[409 + 1], MNW_STR_LEN, "a|b|%s", area.c_str());
    std::streamoff d0 = dat_size();
    out_label(2, 1, 0);
    EXPECT_EQ(dat_from(d0), "  __run,_sec_ |   __loc,hours | ");
    // without '|' the label area starts at the second character
    std::snprintf(mnw.text[409 + 2], MNW_STR_LEN, "Xtas k kt");
    d0 = dat_size();
    out_label(2, 2, 0);
    EXPECT_EQ(dat_from(d0), "  tas_k,kt___ | ");
    for (size_t i = 0; i < saved.size(); ++i)
        std::snprintf(mnw.text[map[i].line], MNW_STR_LEN, "%s", saved[i].c_str());
}

TEST_F(DataOut, TrackingLines)
{
    mnw.track_net = 1;
    set.gear_handle = 0;
    flt[0].parkbrake = flt[0].l_brake_add = flt[0].r_brake_add = 0.0f;
    const std::streamoff log0 = log_size();
    data_apply(record(13, {2.0f}));
    mnw.track_net = 0;
    xer.flush();
    const std::vector<std::string> expected = {
        "We have received net UDP input, and will apply the data to index #13.",
        "The data is (looked at as floats): 2 -999 -999 -999 -999 -999 -999 -999",
        "We are now recieving UDP data into index #13.",
        // the integer 2 read as a float, then the three brakes and the placeholders
        "The data is (looked at as floats): 2.8026e-45 0 0 0 -999 -999 -999 -999. (-999.0=do not apply)",
        "                       conversion: -998 1 1 1 1 1 1 1. (-998.0=integer)",
        "   Let this input control Avimber: 1. (0/1 for yes/no if not -990) Data inputs with an 'x' can control the "
        "sim, others do not: xxxxxxxx.",
        "",
    };
    EXPECT_EQ(log_lines_from(log0), expected);
    set.gear_handle = 0;
}

TEST_F(DataOut, FlightStartRestartsTheOutputs)
{
    ASSERT_GE(load_world_at_ksbd(), 0);
    net.getting_loc[0] = 1;
    flt[0].dist = 500.0f;
    set.dat_to_file[3] = 1;
    set.grf_data[5][1][2] = 7.0f;
    const std::streamoff d0 = dat_size();
    init_flt_0(208, 201);
    EXPECT_EQ(net.getting_loc[0], 0);
    EXPECT_FLOAT_EQ(flt[0].dist, 0.0f);
    EXPECT_FLOAT_EQ(set.grf_data[5][1][2], -999.0f);
    EXPECT_EQ(dat_from(d0), "\n  _Mach,ratio |   norml,__G__ |   axial,__G__ |   _side,__G__ | \n");
    set.dat_to_file[3] = 0;
}
