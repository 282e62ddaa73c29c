// The preference, situation and replay files: files written and read back,
// the byte layout of the general field list, what a situation applies, the
// small files, and damaged files.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "KQ_FILE.h"
#include "KQ_NET.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "testkit.h"

using namespace testkit;

namespace {

// The length is passed explicitly, so zero bytes inside the string are written too. The file is
// closed on return and can be read at once.
void put_file(const std::string& path, const std::string& bytes)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), std::streamsize(bytes.size()));
}

// The log grows over the whole run. Tests that check one entry note its size before the call and
// look only at what was added after it.
std::string log_text() { return get_file("Error.out"); }

// A path the preference routine may convert in place.
struct path_buf {
    char s[500];
    explicit path_buf(const std::string& p) { std::snprintf(s, sizeof s, "%s", p.c_str()); }
};

// Operation 7 reads and 8 writes. Kind 0 is the general file, 1 the resolution, 2 the pilot, 3 the
// first-run marker, 4 a situation, 5 a replay and 6 does nothing. The path is copied afresh for
// each call, because the routine may change it. The result is 1 on success and 0 otherwise.
int32_t prefs(int32_t prf, int32_t opr, const std::string& path)
{
    path_buf p(path);
    return handle_prefs(prf, opr, p.s);
}

// The value is put together byte by byte, lowest first, so the check does not depend on the
// machine's byte order. The step through uint8_t is needed where char is signed, or a byte from
// 0x80 up would set the higher bits. The string must reach at least to at + 3. Bytes 64 19 00 00
// (hex) give 6500.
int32_t le_i32(const std::string& b, size_t at)
{
    uint32_t u = uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
                 uint32_t(uint8_t(b[at + 3])) << 24;
    int32_t v;
    std::memcpy(&v, &u, 4);
    return v;
}

// The bits are copied, not converted, so the float is exactly the one stored.
float le_f32(const std::string& b, size_t at)
{
    int32_t i = le_i32(b, at);
    float f;
    std::memcpy(&f, &i, 4);
    return f;
}

// The four bytes are overwritten in place and the string does not grow, so it must already reach
// past them.
void put_i32(std::string& b, size_t at, int32_t v)
{
    uint32_t u;
    std::memcpy(&u, &v, 4);
    for (int k = 0; k < 4; ++k) b[at + size_t(k)] = char(uint8_t(u >> (8 * k)));
}

void put_f32(std::string& b, size_t at, float v)
{
    int32_t i;
    std::memcpy(&i, &v, 4);
    put_i32(b, at, i);
}

// Brings the global records that the preference routine works on to a known state. After the
// clearing, values are set whose zero would not do: the time step, the visibility cap and the
// autogen distance have lowest values of 0.001, 5 and 1, and a zero would be changed by the limits
// in the middle of a test.
void zero_records()
{
    std::memset(&set, 0, sizeof set);
    std::memset(&msc, 0, sizeof msc);
    std::memset(&atm, 0, sizeof atm);
    std::memset(&nav, 0, sizeof nav);
    std::memset(&mnw, 0, sizeof mnw);
    std::memset(&scn, 0, sizeof scn);
    std::memset(&net, 0, sizeof net);
    std::memset(&rel, 0, sizeof rel);
    std::memset(&con, 0, sizeof con);
    std::memset(&flt, 0, sizeof flt);
    std::memset(&pat, 0, sizeof pat);
    std::memset(wxr, 0, sizeof wxr);
    std::memset(apt_lo_ind, 0, sizeof apt_lo_ind);
    nav.gps_dest_type = 1;
    mnw.prd = 0.05f;
    set.wx_vis_max = 15.0f;
    set.autogen_dist = 6;
}

// Fills a record with bytes of a repeatable sequence.
void scribble(void* p, size_t n, uint32_t& seed)
{
    // A linear congruential generator whose unsigned arithmetic wraps by design. The byte is taken
    // from bits 16 to 23, as the lowest bits of such a generator repeat after a few steps. The
    // seed is passed by reference, so the next record goes on with the sequence and does not
    // repeat the same bytes.
    auto* b = static_cast<unsigned char*>(p);
    for (size_t k = 0; k < n; ++k) {
        seed = seed * 1103515245u + 12345u;
        b[k] = uint8_t(seed >> 16);
    }
}

void set_text(char* field, size_t dim, const char* text)
{
    // The field is cleared first so that the bytes behind the text are known; scribbled remains
    // there would get in the way of comparing files byte by byte.
    std::memset(field, 0, dim);
    std::snprintf(field, dim, "%s", text);
}

// Every record the list touches gets scribbled values, then the values
// that the reader checks are put into their ranges and the texts are
// terminated and zero-padded.
void scribble_records(uint32_t seed)
{
    scribble(&set, sizeof set, seed);
    scribble(&msc, sizeof msc, seed);
    scribble(&atm, sizeof atm, seed);
    scribble(&nav, sizeof nav, seed);
    scribble(&mnw, sizeof mnw, seed);
    scribble(&scn, sizeof scn, seed);
    scribble(&net, sizeof net, seed);
    scribble(&rel, sizeof rel, seed);
    scribble(&con, sizeof con, seed);
    scribble(&flt[0], sizeof flt[0], seed);
    scribble(wxr, sizeof wxr, seed);
    // Writing stores the start runway relative to its airport's first runway, which is looked up
    // in this table. Zeros here mean that nothing is taken off.
    std::memset(apt_lo_ind, 0, sizeof apt_lo_ind);

    set_text(set.plane_name[0], sizeof set.plane_name[0], "Scribble.acf");
    set_text(set.plane_path[0], sizeof set.plane_path[0], "Aircraft:Test:Scribble.acf");
    set_text(msc.loc_apt_id, sizeof msc.loc_apt_id, "KSBD");
    // The slot number is part of the address and of the port, so a value that lands in the wrong
    // slot shows.
    for (int k = 0; k < NET_IP_DIM; ++k) {
        set_text(net.str_ipad_them[k], sizeof net.str_ipad_them[k], ("10.0.0." + std::to_string(k)).c_str());
        set_text(net.str_port_them[k], sizeof net.str_port_them[k], std::to_string(49000 + k).c_str());
    }
    msc.loc_rwy_wrl = 3;
    msc.loc_rwy_end = 1;
    atm.cld_type[0] = 4;
    atm.cld_type[1] = 2;
    atm.rwy_cond = 2;
    nav.gps_dest_type = 11;
    nav.gps_dest_index = 77;
    nav.gps_apt_index = 1234;
    nav.gps_vor_index = 222;
    nav.gps_ndb_index = 333;
    nav.gps_fix_index = 444;
    mnw.planet = 1;
    mnw.prd = 0.037f;
    set.wx_vis_max = 17.5f;
    set.autogen_density = 3;
    set.autogen_dist = 11;
    // The remainders keep the assignments within what the reader accepts: axes 0 to 12 and buttons
    // 0 to 93. A larger number would be limited and the round trip would no longer give the same
    // bytes.
    for (int k = 0; k < MNW_JOY_AXIS_DIM; ++k) mnw.joy_AXIS_use[k] = k % 13;
    for (int k = 0; k < MNW_JOY_BUTN_DIM; ++k) mnw.joy_BUTN_use[k] = (k * 7) % 94;
    // Selections behind the known items are dropped on reading and so is a sixth graph, so the
    // tail is zero and only three items are graphed.
    for (int k = 0; k < SET_DAT_DIM; ++k) {
        set.dat_to_net[k] = k < PREFS_DAT_ITEMS ? k % 2 : 0;
        set.dat_to_file[k] = k < PREFS_DAT_ITEMS ? (k % 3 == 0) : 0;
        set.dat_to_graph[k] = (k == 4 || k == 9 || k == 50) ? 1 : 0;
        set.dat_to_cockpit[k] = k < PREFS_DAT_ITEMS ? (k % 5 == 0) : 0;
    }
    for (int k = 0; k < FLT_FAIL_DIM; ++k) flt[0].fail_stat[k] = k % 7;
    // the start's place, speed and loads and the wind directions within
    // their physical ranges
    flt[0].lat = 34.1f;
    flt[0].lon = -117.3f;
    flt[0].y = 450.0f;
    flt[0].psi = 61.5f;
    flt[0].v = 42.5f;
    for (int t = 0; t < FLT_TANK_DIM; ++t) flt[0].m_fuel[t] = 10.0f * float(t + 1);
    flt[0].m_jettison = 5.0f;
    flt[0].m_fixed = 80.0f;
    for (int k = 0; k < ATM_WND_DIM; ++k) {
        atm.wnddir[k] = 100.0f * float(k) + 5.5f;
        atm.shrdir[k] = 10.0f * float(k) + 1.5f;
    }
}

// What the flight start of a situation does with the staged values.
void apply_staged()
{
    flit_struct& f = flt[0];
    set.airspeed_mode = set.sit_airspeed_mode;
    set.heading_mode = set.sit_heading_mode;
    set.altitude_mode = set.sit_altitude_mode;
    set.backcourse_on = set.sit_backcourse_on;
    set.approach_selector = set.sit_approach_selector;
    set.ap_altitude = set.sit_ap_altitude;
    set.ap_vvi = set.sit_ap_vvi;
    set.ap_airspeed = set.sit_ap_airspeed;
    f.lat = set.start_lat;
    f.lon = set.start_lon;
    f.y = set.start_ele;
    f.psi = set.start_psi;
    f.v = set.start_v;
    set.battery_on = set.sit_battery_on;
    set.avionics_on = set.sit_avionics_on;
    set.gear_handle = set.sit_gear_handle;
    set.fuel_tank_selector = set.sit_fuel_tank_selector;
    f.flaprat = set.sit_flaprat;
    f.flaprqst = set.sit_flaprqst;
    f.elv_trim = set.sit_elv_trim;
    f.rud_trim = set.sit_rud_trim;
    f.ail_trim = set.sit_ail_trim;
    // The size is that of the live array, so the staged array must be at least as large. The same
    // holds for the other copies here.
    std::memcpy(f.m_fuel, set.sit_m_fuel, sizeof f.m_fuel);
    f.m_jettison = set.sit_m_jettison;
    f.m_fixed = set.sit_m_fixed;
    std::memcpy(set.magnetos, set.sit_magnetos, sizeof set.magnetos);
    std::memcpy(f.ENGN_thro, set.sit_thro, sizeof f.ENGN_thro);
    std::memcpy(f.ENGN_prop, set.sit_prop, sizeof f.ENGN_prop);
    std::memcpy(f.POINT_pitch_deg, set.sit_pitch_deg, sizeof f.POINT_pitch_deg);
    std::memcpy(f.ENGN_mixt, set.sit_mixt, sizeof f.ENGN_mixt);
    std::memcpy(f.POINT_tacrad, set.sit_tacrad, sizeof f.POINT_tacrad);
    std::memcpy(f.fail_stat, set.sit_fail_stat, sizeof f.fail_stat);
    std::memcpy(f.fail_tm_v, set.sit_fail_tm_v, sizeof f.fail_tm_v);
}

class Prefs : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The log stream has to be open before the first test, as the refusals write to it. This
        // runs once for each suite, so again for PrefsDeathTest, and the result of mkdir is
        // ignored because the folder may be there already.
        MACIBM_open_streams();
        mkdir("prefs_files", 0755);
    }
    // The records are global and tests change them freely, so each test starts from the cleared
    // state, whatever ran before it.
    void SetUp() override { zero_records(); }
    static std::string file(const char* name) { return std::string("prefs_files/") + name; }
};

using PrefsDeathTest = Prefs;

}  // namespace

// ---------------------------------------------------------------- the general field list

TEST_F(Prefs, GeneralFileHasTheSizeAndByteOffsetsOfTheFieldList)
{
    // C_to_C takes the source first and the destination second, the other way round from strcpy.
    // The values set below are mostly different, and several sit in the last element of their
    // array, so a wrong array length moves what follows and shows up as a wrong offset.
    C_to_C("Cub.acf", set.plane_name[0]);
    C_to_C("/opt/q/Aircraft:Cub.acf", set.plane_path[0]);
    C_to_C("KLAX", msc.loc_apt_id);
    msc.use_sys_clock = 7;
    msc.loc_rwy_wrl = 41;
    msc.time_zulu = 3600.5f;
    atm.cld_type[1] = 3;
    atm.wnddir[2] = 275.0f;
    nav.baro_set = 30.12f;
    set.wx_vis_max = 12.5f;
    set.dat_to_net[0] = 1;
    set.dat_to_cockpit[102] = 1;
    set.art_damp = 0.25f;
    nav.rad_freq[5] = 11390;
    nav.gps_fix_index = 4321;
    mnw.planet = 1;
    mnw.prd = 0.04f;
    mnw.joy_AXIS_use[14] = 9;
    mnw.joy_BUTN_use[63] = 93;
    mnw.tres = 2;
    scn.FOV = 65.0f;
    scn.FOV_offdeg_vrt = -4.5f;
    C_to_C("192.168.1.20", net.str_ipad_them[1]);
    C_to_C("49001", net.str_port_them[19]);
    net.use_ip[19] = 1;
    rel.real_MTBF = 1000.0f;
    con.metric_press = 1;
    set.airspeed_mode = 12;
    flt[0].lat = 34.1f;
    flt[0].y = 450.0f;
    flt[0].rud_trim = 0.125f;
    flt[0].ail_trim = -0.5f;
    flt[0].POINT_tacrad[7] = 250.0f;
    flt[0].fail_stat[129] = 6;
    flt[0].fail_tm_v[0] = 99.0f;
    wxr[0][0] = 0.25f;
    wxr[0][640] = 0.5f;
    wxr[768][640] = 0.75f;
    set.start_ramp = 1;
    set.warn_text = 1;
    con.metric_temp = 1;

    ASSERT_EQ(prefs(0, 8, file("layout.prf")), 1);
    const std::string b = get_file(file("layout.prf"));
    // The last field starts at 1978914 and takes 4 bytes, and the spare block of 888 follows,
    // which makes 1979806 bytes. The replay ring of a replay file starts at that offset.
    ASSERT_EQ(b.size(), size_t(PREFS_GEN_FILE_SIZE));
    // The header is one marker byte and a four-byte version, so the first field starts at offset
    // 5.
    EXPECT_EQ(b[0], 'i');
    EXPECT_EQ(le_i32(b, 1), 6500);

    EXPECT_EQ(std::string(b.c_str() + 5), "Cub.acf");
    EXPECT_EQ(std::string(b.c_str() + 505), "/opt/q/Aircraft:Cub.acf");
    EXPECT_EQ(b.substr(1005, 5), std::string("KLAX\0", 5));

    // Offsets are written as the start of the array plus 4 bytes per index: joy_BUTN_use[63] lies
    // at 4850 + 63 x 4 = 5102. The file has 131 failure slots, one more than the index 129 set
    // above; the extra one is written as 0.
    struct { size_t at; int32_t v; const char* what; } ints[] = {
        {1010, 7, "use_sys_clock"}, {1014, 41, "loc_rwy_wrl"},   {1070, 3, "cld_type[1]"},
        {1294, 1, "dat_to_net[0]"}, {3694 + 408, 1, "dat_to_cockpit[102]"}, {4538 + 20, 11390, "rad_freq[5]"},
        {4686, 4321, "gps_fix_index"}, {4690, 1, "planet"},      {4790 + 56, 9, "joy_AXIS_use[14]"},
        {4850 + 252, 93, "joy_BUTN_use[63]"}, {5290, 2, "tres"}, {5754 + 76, 1, "use_ip[19]"},
        {5838, 1, "metric_press"},  {5842, 12, "airspeed_mode"}, {6142 + 516, 6, "fail_stat[129]"},
        {6142 + 520, 0, "131st failure slot"}, {1978906, 1, "start_ramp"}, {1978910, 1, "warn_text"},
        {1978914, 1, "metric_temp"},
    };
    for (auto& c : ints) EXPECT_EQ(le_i32(b, c.at), c.v) << c.what << " at " << c.at;

    // A row of wxr has 641 floats, or 2564 bytes, and there are 769 rows. The last value lies 768
    // x 2564 + 2560 = 1971712 bytes into the block and ends at 1978906, where start_ramp begins.
    struct { size_t at; float v; const char* what; } floats[] = {
        {1022, 3600.5f, "time_zulu"}, {1102 + 8, 275.0f, "wnddir[2]"}, {1186, 30.12f, "baro_set"},
        {1290, 12.5f, "wx_vis_max"},  {4534, 0.25f, "art_damp"},      {4694, 0.04f, "prd"},
        {5294, 65.0f, "FOV"},         {5310, -4.5f, "FOV_offdeg_vrt"}, {5834, 1000.0f, "real_MTBF"},
        {5874, 34.1f, "lat"},         {5882, 450.0f, "y"},             {5922, 0.125f, "rud_trim"},
        {5926, -0.5f, "ail_trim"},    {6110 + 28, 250.0f, "POINT_tacrad[7]"}, {6666, 99.0f, "fail_tm_v[0]"},
        {6666 + 520, 0.0f, "131st failure time"}, {7190, 0.25f, "wxr[0][0]"}, {7190 + 2560, 0.5f, "wxr[0][640]"},
        {7190 + 1971712, 0.75f, "wxr[768][640]"},
    };
    for (auto& c : floats) EXPECT_EQ(le_f32(b, c.at), c.v) << c.what << " at " << c.at;

    // Addresses take 16 bytes a slot, so slot 1 is 16 bytes in. Ports take 6, so slot 19 is 19 x 6
    // = 114 bytes in.
    EXPECT_EQ(std::string(b.c_str() + 5314 + 16), "192.168.1.20");
    EXPECT_EQ(std::string(b.c_str() + 5634 + 114), "49001");
    EXPECT_EQ(b.substr(1978918), std::string(888, '\0')) << "the spare block is zeros";
}

TEST_F(Prefs, GeneralFileWrittenAndReadBackRestoresEveryField)
{
    scribble_records(20240601u);
    // Kept aside because zero_records puts 0.05 into the time step, which would otherwise leave
    // nothing to compare with.
    const float prd = mnw.prd;
    ASSERT_EQ(prefs(0, 8, file("round1.prf")), 1);

    zero_records();
    ASSERT_EQ(prefs(0, 7, file("round1.prf")), 1);
    EXPECT_EQ(mnw.prd, prd);
    EXPECT_STREQ(set.plane_path[0], "Aircraft:Test:Scribble.acf");
    EXPECT_STREQ(net.str_port_them[19], "49019");
    // Without this step the second file would be written from the cleared aircraft, since reading
    // has only staged its values.
    apply_staged();
    ASSERT_EQ(prefs(0, 8, file("round2.prf")), 1);

    const std::string a = get_file(file("round1.prf"));
    const std::string b = get_file(file("round2.prf"));
    ASSERT_EQ(a.size(), b.size());
    // The comparison is made by hand so that a failure prints one offset, which the layout test
    // can turn into a field, and not two strings of nearly 2 MB.
    size_t first_diff = a.size();
    for (size_t k = 0; k < a.size(); ++k) {
        if (a[k] != b[k]) { first_diff = k; break; }
    }
    EXPECT_EQ(first_diff, a.size()) << "first byte that did not survive the round trip";
}

// The kind is not stored in the file: it decides only what a read applies. The second write also
// sees the state that the first one left, so writing must not change values that are already
// within their limits.
TEST_F(Prefs, GeneralAndSituationFilesOfOneMomentHoldTheSameBytes)
{
    scribble_records(77u);
    ASSERT_EQ(prefs(0, 8, file("same.prf")), 1);
    ASSERT_EQ(prefs(4, 8, file("same.sit")), 1);
    EXPECT_EQ(get_file(file("same.prf")), get_file(file("same.sit")));
}

TEST_F(Prefs, SituationAppliesOnlyWhatEveryFileCarriesAndStagesTheAircraft)
{
    // the saved moment
    C_to_C("KSBD", msc.loc_apt_id);
    msc.time_zulu = 1000.0f;
    atm.rain = 0.5f;
    nav.trans_code = 4321;
    mnw.planet = 1;
    msc.use_sys_clock = 1;
    set.draw_cars = 1;
    mnw.prd = 0.02f;
    scn.FOV = 50.0f;
    net.use_ip[3] = 1;
    wxr[10][10] = 0.9f;
    set.start_ramp = 1;
    set.airspeed_mode = 12;
    set.battery_on = 1;
    flt[0].lat = 34.0f;
    flt[0].m_fuel[2] = 500.0f;
    flt[0].fail_stat[5] = 6;
    ASSERT_EQ(prefs(4, 8, file("moment.sit")), 1);

    // the state when it is read back
    zero_records();
    // These differ from the saved values and from zero, so a setting that was kept can be told
    // from one that was overwritten and from one that was cleared.
    msc.use_sys_clock = 2;
    set.draw_cars = 2;
    mnw.prd = 0.03f;
    scn.FOV = 70.0f;
    set.start_ramp = 2;
    set.airspeed_mode = 10;
    set.battery_on = 0;
    flt[0].lat = 10.0f;
    flt[0].m_fuel[2] = 20.0f;
    ASSERT_EQ(prefs(4, 7, file("moment.sit")), 1);

    // items of every file
    EXPECT_STREQ(msc.loc_apt_id, "KSBD");
    EXPECT_EQ(msc.time_zulu, 1000.0f);
    EXPECT_EQ(atm.rain, 0.5f);
    EXPECT_EQ(nav.trans_code, 4321);
    EXPECT_EQ(mnw.planet, 1);
    // the user's settings stay
    EXPECT_EQ(msc.use_sys_clock, 2);
    EXPECT_EQ(set.draw_cars, 2);
    EXPECT_EQ(mnw.prd, 0.03f);
    EXPECT_EQ(scn.FOV, 70.0f);
    EXPECT_EQ(net.use_ip[3], 0);
    EXPECT_EQ(wxr[10][10], 0.0f);
    EXPECT_EQ(set.start_ramp, 2);
    // the aircraft is staged, the live state unchanged
    EXPECT_EQ(set.airspeed_mode, 10);
    EXPECT_EQ(set.battery_on, 0);
    EXPECT_EQ(flt[0].lat, 10.0f);
    EXPECT_EQ(flt[0].m_fuel[2], 20.0f);
    EXPECT_EQ(flt[0].fail_stat[5], 0);
    EXPECT_EQ(set.sit_airspeed_mode, 12);
    EXPECT_EQ(set.sit_battery_on, 1);
    EXPECT_EQ(set.start_lat, 34.0f);
    EXPECT_EQ(set.sit_m_fuel[2], 500.0f);
    EXPECT_EQ(set.sit_fail_stat[5], 6);

    // the same bytes read as a general file apply the settings too
    ASSERT_EQ(prefs(0, 7, file("moment.sit")), 1);
    EXPECT_EQ(msc.use_sys_clock, 1);
    EXPECT_EQ(set.draw_cars, 1);
    EXPECT_EQ(mnw.prd, 0.02f);
    EXPECT_EQ(scn.FOV, 50.0f);
    EXPECT_EQ(net.use_ip[3], 1);
    EXPECT_EQ(wxr[10][10], 0.9f);
    EXPECT_EQ(set.start_ramp, 1);
    EXPECT_EQ(flt[0].lat, 10.0f) << "reading never changes the live aircraft";
}

TEST_F(Prefs, StartRunwayIsStoredRelativeToItsAirportAndTheLiveIndexStays)
{
    msc.loc_apt_wrl = 5;
    // The airport's runways start at world index 100, so runway 103 is stored as 103 - 100 = 3.
    // The stored number thus does not depend on where the airport's runways lie in the world list.
    apt_lo_ind[5] = 100;
    msc.loc_rwy_wrl = 103;
    ASSERT_EQ(prefs(0, 8, file("rwy.prf")), 1);
    EXPECT_EQ(le_i32(get_file(file("rwy.prf")), 1014), 3);
    EXPECT_EQ(msc.loc_rwy_wrl, 103) << "the flight goes on with its world index";
    msc.loc_rwy_wrl = 0;
    ASSERT_EQ(prefs(0, 7, file("rwy.prf")), 1);
    // Reading does not add the airport's first index back, so after a read the field holds a
    // position within the airport and must be converted before it is used as a world index.
    EXPECT_EQ(msc.loc_rwy_wrl, 3) << "reading keeps the stored position";
}

TEST_F(Prefs, TheLastFailureSlotIsIgnoredOnReading)
{
    ASSERT_EQ(prefs(4, 8, file("slot.sit")), 1);
    std::string b = get_file(file("slot.sit"));
    // The file has a slot 130 behind the last one the program uses. State 6 is valid elsewhere, so
    // it is the position alone that makes the reader skip it.
    put_i32(b, 6142 + 520, 6);
    put_f32(b, 6666 + 520, 55.0f);
    put_file(file("slot.sit"), b);
    ASSERT_EQ(prefs(4, 7, file("slot.sit")), 1);
    for (int k = 0; k < FLT_FAIL_DIM; ++k) EXPECT_EQ(set.sit_fail_stat[k], 0) << k;
    EXPECT_EQ(set.start_ramp, 0);
}

TEST_F(Prefs, LimitsApplyAfterTheirItemsOnReadingAndWriting)
{
    // A value above its range becomes the upper limit and one below it the lower; not a number
    // also ends at the lower limit. So a cap of 50 reads as 25, one of 1 as 5, and axis use 20 as
    // 12.
    struct { const char* what; size_t at; bool is_float; float put; float want; } cases[] = {
        {"visibility cap above", 1290, true, 50.0f, 25.0f},
        {"visibility cap below", 1290, true, 1.0f, 5.0f},
        {"visibility cap NaN", 1290, true, std::nanf(""), 5.0f},
        {"time step above", 4694, true, 0.5f, 0.08f},
        {"time step below", 4694, true, 0.0f, 0.001f},
        {"time step NaN", 4694, true, std::nanf(""), 0.001f},
        {"joystick axis", 4790 + 8, false, 20, 12},
        {"joystick axis negative", 4790, false, -3, 0},
        {"joystick button", 4850 + 4, false, 200, 93},
    };
    ASSERT_EQ(prefs(0, 8, file("lim.prf")), 1);
    const std::string clean = get_file(file("lim.prf"));
    for (auto& c : cases) {
        std::string b = clean;
        if (c.is_float) put_f32(b, c.at, c.put);
        else put_i32(b, c.at, int32_t(c.put));
        put_file(file("lim.prf"), b);
        // Cleared before each read, so a result left from the previous case cannot pass for this
        // one.
        zero_records();
        ASSERT_EQ(prefs(0, 7, file("lim.prf")), 1) << c.what;
        float got = 0;
        if (c.at == 1290) got = set.wx_vis_max;
        if (c.at == 4694) got = mnw.prd;
        if (c.at == 4790 + 8) got = float(mnw.joy_AXIS_use[2]);
        if (c.at == 4790) got = float(mnw.joy_AXIS_use[0]);
        if (c.at == 4850 + 4) got = float(mnw.joy_BUTN_use[1]);
        EXPECT_EQ(got, c.want) << c.what;
    }

    // the live values are limited when written, too
    zero_records();
    mnw.joy_AXIS_use[0] = 40;
    set.wx_vis_max = 90.0f;
    ASSERT_EQ(prefs(0, 8, file("lim.prf")), 1);
    EXPECT_EQ(mnw.joy_AXIS_use[0], 12);
    EXPECT_EQ(set.wx_vis_max, 25.0f);
    // Writing stores an item and then limits the live value, so the file holds 40 while the
    // program goes on with 12. Reading that file limits the value again.
    EXPECT_EQ(le_i32(get_file(file("lim.prf")), 4790), 40) << "written before its limit";
}

// ---------------------------------------------------------------- replay files

TEST_F(Prefs, ReplayFileCarriesTheWholeRingInOrder)
{
    uint32_t seed = 5;
    scribble(&pat, sizeof pat, seed);
    pat.snap[0].net_time = 1.5f;
    pat.snap[8999].fail_dv[7] = 123456;
    ASSERT_EQ(prefs(5, 8, file("ring.mov")), 1);
    const std::string b = get_file(file("ring.mov"));
    ASSERT_EQ(b.size(), size_t(PREFS_MOV_FILE_SIZE));
    EXPECT_EQ(le_f32(b, 1979806), 1.5f);
    // A snapshot takes 188 bytes and fail_dv starts 156 bytes into it, so element 7 fills its last
    // four. In snapshot 8999 that is also the end of the file: 1979806 + 9000 x 188 = 3671806.
    EXPECT_EQ(le_i32(b, 1979806 + 8999 * 188 + 156 + 28), 123456);
    EXPECT_EQ(b.substr(1979806, 188), std::string(reinterpret_cast<const char*>(&pat.snap[0]), 188));

    const pathstruct written = pat;
    std::memset(&pat, 0, sizeof pat);
    // A replay starts with the same header and field list as a general file, so it can be read as
    // one; what follows the list is left unread.
    ASSERT_EQ(prefs(0, 7, file("ring.mov")), 1) << "a replay read as a general file";
    EXPECT_EQ(pat.snap[0].net_time, 0.0f) << "ignores the ring";
    ASSERT_EQ(prefs(5, 7, file("ring.mov")), 1);
    EXPECT_EQ(std::memcmp(&pat, &written, sizeof pat), 0) << "refills the whole ring";
}

// ---------------------------------------------------------------- files that are not read

TEST_F(Prefs, MissingOrOtherVersionFilesLeaveEveryField)
{
    scribble_records(9u);
    ASSERT_EQ(prefs(0, 8, file("v6500.prf")), 1);
    std::string b = get_file(file("v6500.prf"));
    // Only the version number is changed, so the refusal cannot come from the contents or the
    // length.
    put_i32(b, 1, 6499);
    put_file(file("v6499.prf"), b);

    zero_records();
    // Two marked values, one text and one number, show after the failed reads that nothing was
    // applied or cleared.
    C_to_C("KORD", msc.loc_apt_id);
    set.draw_cars = 4;
    EXPECT_EQ(prefs(0, 7, file("v6499.prf")), 0);
    EXPECT_EQ(prefs(0, 7, file("missing.prf")), 0);
    EXPECT_EQ(prefs(4, 7, file("missing.sit")), 0);
    EXPECT_EQ(prefs(5, 7, file("missing.mov")), 0);
    EXPECT_STREQ(msc.loc_apt_id, "KORD");
    EXPECT_EQ(set.draw_cars, 4);
}

// A file that is there but is not of its kind and version is refused with
// its entry in "Error.out": what, the path, and why; a missing file (the
// first start) adds nothing.
TEST_F(Prefs, FilesNotOfTheirFormatAreNamedWithTheReason)
{
    scribble_records(13u);
    ASSERT_EQ(prefs(0, 8, file("good.prf")), 1);
    std::string random_general = get_file(file("good.prf"));
    ASSERT_EQ(random_general.size(), size_t(PREFS_GEN_FILE_SIZE));
    uint32_t x = 2463534242u;  // xorshift: bytes of no header
    for (char& c : random_general) {
        // The three shifts are one xorshift step, which needs a seed other than 0. Setting the top
        // bit gives bytes from 0x80 up, so the first one can never be the marker 'i' or 'I'.
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        c = char(0x80 | (x & 0x7f));
    }
    std::string other_version = get_file(file("good.prf"));
    put_i32(other_version, 1, 6499);
    // The reason depends on how far the header could be read: no bytes, a wrong marker, a header
    // that breaks off, or a complete one with another version. The string of res.prf has an
    // explicit length because it contains zero bytes: it is the marker and three of the four
    // version bytes.
    struct {
        const char* name;
        int32_t prf;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"random.prf", 0, random_general, "The file does not begin with the header of its kind."},
        {"v6499.prf", 0, other_version, "The file is of version 6499, which is not read here."},
        {"empty.prf", 0, "", "The file is empty."},
        {"random.sit", 4, random_general.substr(0, 7000), "The file does not begin with the header of its kind."},
        {"res.prf", 1, std::string("i\x03\x00\x00", 4), "The file ends or is garbled within its header."},
        {"pilot.prf", 2, "I\n6499 version\nname\n", "The file is of version 6499, which is not read here."},
        {"eula.prf", 3, "\x01\x02 not a marker\n", "The file does not begin with the header of its kind."},
    };
    for (auto& c : cases) {
        put_file(file(c.name), c.bytes);
        const size_t before = log_text().size();
        zero_records();
        C_to_C("KORD", msc.loc_apt_id);
        EXPECT_EQ(prefs(c.prf, 7, file(c.name)), 0) << c.name;
        EXPECT_STREQ(msc.loc_apt_id, "KORD") << c.name;
        // Comparing the whole addition for equality also shows that the refusal is logged once and
        // with nothing else beside it.
        EXPECT_EQ(log_text().substr(before),
                  "This file is not in the program's format:\n" + file(c.name) + "\n" + c.reason + "\n")
            << c.name;
    }
    // a resolution file cut inside its values is named as short
    std::string res(25, '\0');
    // The header is valid here, version 3, and 20 of the 25 bytes are kept, so the refusal comes
    // from the length and has its own wording.
    res[0] = 'i';
    put_i32(res, 1, 3);
    put_file(file("res_cut.prf"), res.substr(0, 20));
    size_t before = log_text().size();
    EXPECT_EQ(prefs(1, 7, file("res_cut.prf")), 0);
    EXPECT_EQ(log_text().substr(before), "This file is too short to be read:\n" + file("res_cut.prf") + "\n");
    // the first start: no file at all
    before = log_text().size();
    // A missing file is the ordinary case at the first start, so for every kind the result is 0
    // and the log keeps its length.
    for (int32_t prf : {0, 1, 2, 3, 4, 5}) EXPECT_EQ(prefs(prf, 7, file("missing.prf")), 0) << prf;
    EXPECT_EQ(log_text().size(), before);
}

TEST_F(Prefs, ShortFilesApplyNothingAndAreNamedInTheLog)
{
    scribble_records(11u);
    ASSERT_EQ(prefs(5, 8, file("full.mov")), 1);
    const std::string full = get_file(file("full.mov"));
    // One replay file serves for all cuts, since its first 1979806 bytes are a complete general
    // file. Even one byte less than that is refused, so the length must be settled before the
    // first value is applied.
    struct { const char* name; int32_t prf; size_t len; } cases[] = {
        {"cut0.prf", 0, 1000},       // inside the settings
        {"cut1.prf", 0, 1979805},    // one byte short
        {"cut2.sit", 4, 6000},       // inside the aircraft state
        {"cut3.mov", 5, 2000000},    // inside the replay ring
        {"cut4.prf", 0, 5},          // the header alone
        {"cut5.prf", 0, 3},          // inside the header
    };
    for (auto& c : cases) {
        put_file(file(c.name), full.substr(0, c.len));
        zero_records();
        C_to_C("KORD", msc.loc_apt_id);
        set.draw_cars = 4;
        EXPECT_EQ(prefs(c.prf, 7, file(c.name)), 0) << c.name;
        EXPECT_STREQ(msc.loc_apt_id, "KORD") << c.name;
        EXPECT_EQ(set.draw_cars, 4) << c.name;
        EXPECT_EQ(pat.snap[0].net_time, 0.0f) << c.name;
        EXPECT_NE(log_text().find(file(c.name)), std::string::npos) << c.name;
    }
}

TEST_F(Prefs, DamagedValuesAreReplacedAndNamedInTheLog)
{
    // The index is set before writing as well as before each read, so the reader finds it both in
    // the file and in the live record.
    nav.gps_apt_index = 1600;
    ASSERT_EQ(prefs(4, 8, file("clean.sit")), 1);
    const std::string clean = get_file(file("clean.sit"));

    struct { const char* field; size_t at; int32_t put; } cases[] = {
        {"loc_rwy_wrl", 1014, -7},
        {"loc_rwy_wrl", 1014, 1 << 30},
        {"loc_rwy_end", 1018, 2},
        {"cld_type", 1066, 9},
        {"cld_type", 1070, -1},
        {"rwy_cond", 1182, 3},
        {"gps_dest_type", 4666, 7},
        {"gps_dest_type", 4670, -5},
        {"gps_apt_index", 4674, 18000},
        {"gps_fix_index", 4686, -1},
        {"planet", 4690, 2},
        {"fail_stat", 6142 + 40, 9},
        {"fail_stat", 6142, -1},
    };
    for (auto& c : cases) {
        std::string b = clean;
        put_i32(b, c.at, c.put);
        put_file(file("bad.sit"), b);
        zero_records();
        nav.gps_apt_index = 1600;
        const size_t log_before = log_text().size();
        // Damage to a single value does not refuse the file: the read succeeds, the value is
        // replaced and the other fields are applied as usual.
        ASSERT_EQ(prefs(4, 7, file("bad.sit")), 1) << c.field;
        EXPECT_EQ(msc.loc_rwy_wrl, 0) << c.field;
        EXPECT_EQ(msc.loc_rwy_end, 0) << c.field;
        EXPECT_TRUE(atm.cld_type[0] >= 0 && atm.cld_type[0] <= 4 && atm.cld_type[1] >= 0 && atm.cld_type[1] <= 4);
        EXPECT_EQ(atm.rwy_cond, 0) << c.field;
        EXPECT_EQ(nav.gps_dest_type, 1) << c.field;
        // For the damaged index of 18000 the file no longer holds 1600, so this value is the one
        // that was live before the read. The runway, cloud, planet and failure fields fall back to
        // numbers of their own.
        EXPECT_EQ(nav.gps_apt_index, 1600) << c.field;
        EXPECT_EQ(nav.gps_fix_index, 0) << c.field;
        EXPECT_EQ(mnw.planet, 0) << c.field;
        for (int k = 0; k < FLT_FAIL_DIM; ++k) EXPECT_EQ(set.sit_fail_stat[k], 0) << c.field;
        // The search starts at the log's earlier length, because a field name that occurs in two
        // cases would otherwise be found in the entry of the first.
        EXPECT_NE(log_text().find(c.field, log_before), std::string::npos) << c.field;
    }
}

// The start's place, speed and loads and the wind layers' directions of a
// damaged file are held to their physical ranges (not a number as 0) and
// named in the log (a direction of 1e30 degrees once held a scenario start
// in its wrapping loop for ever).
TEST_F(Prefs, DamagedPlacesAndLoadsAreHeldAndNamedInTheLog)
{
    ASSERT_EQ(prefs(4, 8, file("clean.sit")), 1);
    const std::string clean = get_file(file("clean.sit"));
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // Each case names the field as the log spells it, its offset, the damaging value and the place
    // where the reader puts it: start_ and sit_ fields for the aircraft, atm itself for the wind.
    // Where lo and hi are equal the held value is fixed; otherwise it only has to lie between
    // them.
    struct {
        const char* field;
        size_t at;
        float put;
        float* read;
        float lo, hi;  // where the held value lies
    } cases[] = {
        {"start_lat", 5874, 1e30f, &set.start_lat, 90.0f, 90.0f},
        {"start_lat", 5874, nan, &set.start_lat, 0.0f, 0.0f},
        {"start_lon", 5878, -1e30f, &set.start_lon, -180.0f, -180.0f},
        {"start_ele", 5882, inf, &set.start_ele, 1.0e5f, 1.0e7f},  // above the orbiter, below 10,000 km
        {"start_v", 5890, -3e9f, &set.start_v, -1.0e5f, -1.0e4f},   // past orbital speed, finite
        {"m_fuel", 5934, -1e30f, &set.sit_m_fuel[1], 0.0f, 0.0f},
        {"m_jettison", 5942, nan, &set.sit_m_jettison, 0.0f, 0.0f},
        {"m_fixed", 5946, -3.0f, &set.sit_m_fixed, 0.0f, 0.0f},
        // a direction within one turn either way
        {"wnddir", 1102, 1e30f, &atm.wnddir[0], -360.0f, 360.0f},
        {"shrdir", 1130, -1e30f, &atm.shrdir[1], -360.0f, 360.0f},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.field);
        std::string b = clean;
        int32_t bits;
        // The bits are copied so that infinity and not a number reach the file unchanged.
        std::memcpy(&bits, &c.put, sizeof bits);
        put_i32(b, c.at, bits);
        put_file(file("bad.sit"), b);
        zero_records();
        const size_t log_before = log_text().size();
        ASSERT_EQ(prefs(4, 7, file("bad.sit")), 1);
        // Not a number fails both comparisons, so this also catches one that slipped through.
        EXPECT_TRUE(*c.read >= c.lo && *c.read <= c.hi) << *c.read;
        EXPECT_NE(log_text().find(c.field, log_before), std::string::npos);
    }
}

TEST_F(Prefs, TextFieldsAreTerminatedWithinTheirSize)
{
    ASSERT_EQ(prefs(0, 8, file("text.prf")), 1);
    std::string b = get_file(file("text.prf"));
    // The field is 500 bytes and is filled to the end. The reader has to give up the last byte for
    // the terminator, which leaves 499 characters; in the same way "ABCDE" becomes "ABCD", 16
    // address characters become 15 and 6 port characters become 5.
    for (size_t k = 0; k < 500; ++k) b[5 + k] = 'N';       // plane_name without a terminator
    for (size_t k = 0; k < 5; ++k) b[1005 + k] = "ABCDE"[k];  // airport identifier
    for (size_t k = 0; k < 16; ++k) b[5314 + k] = '7';      // address of slot 0
    for (size_t k = 0; k < 6; ++k) b[5634 + 6 + k] = '9';   // port of slot 1
    put_file(file("text.prf"), b);

    // Fills the names of the other aircraft as well, so that a terminator written one byte too far
    // would show in the next name.
    std::memset(set.plane_name, 'x', sizeof set.plane_name);
    ASSERT_EQ(prefs(0, 7, file("text.prf")), 1);
    EXPECT_EQ(std::string(set.plane_name[0]), std::string(499, 'N'));
    EXPECT_EQ(set.plane_name[1][0], 'x') << "the next aircraft's name is untouched";
    EXPECT_STREQ(msc.loc_apt_id, "ABCD");
    EXPECT_STREQ(net.str_ipad_them[0], "777777777777777");
    EXPECT_STREQ(net.str_port_them[1], "99999");
}

TEST_F(Prefs, SituationAircraftPathMayNotLeaveTheProgramFolder)
{
    struct { const char* path; bool kept; } cases[] = {
        {"Aircraft:General Aviation:Cub:Cub.acf", true},
        {"Aircraft:..:..:etc:passwd", false},
        {"/etc/passwd", false},
        {"Aircraft\\..\\..\\x.acf", false},
    };
    for (auto& c : cases) {
        zero_records();
        C_to_C(c.path, set.plane_path[0]);
        ASSERT_EQ(prefs(4, 8, file("path.sit")), 1);
        zero_records();
        ASSERT_EQ(prefs(4, 7, file("path.sit")), 1);
        // Writing stores the path as it is, and the check comes on reading. A path that is
        // absolute or has a ".." part is replaced by an empty one, while the read itself still
        // succeeds.
        EXPECT_STREQ(set.plane_path[0], c.kept ? c.path : "") << c.path;
    }
}

TEST_F(Prefs, DataOutputSelectionsOutsideTheItemsAndBeyondFiveGraphsAreDropped)
{
    // Seven graphs are asked for. The first five in item order, 1, 3, 5, 7 and 9, are kept, and 11
    // and 13 are dropped.
    for (int item : {1, 3, 5, 7, 9, 11, 13}) set.dat_to_graph[item] = 1;
    // The items run from 0 to 102, so 150 and 103 are outside and 102 is the last one kept.
    set.dat_to_net[150] = 1;
    set.dat_to_file[103] = 1;
    set.dat_to_net[102] = 1;
    set.autogen_density = 9;
    set.autogen_dist = 0;
    ASSERT_EQ(prefs(0, 8, file("dat.prf")), 1);
    zero_records();
    ASSERT_EQ(prefs(0, 7, file("dat.prf")), 1);
    int graphed = 0;
    for (int item = 0; item < SET_DAT_DIM; ++item) graphed += set.dat_to_graph[item] ? 1 : 0;
    EXPECT_EQ(graphed, 5);
    EXPECT_EQ(set.dat_to_graph[9], 1);
    EXPECT_EQ(set.dat_to_graph[11], 0) << "the sixth graphed item";
    EXPECT_EQ(set.dat_to_net[150], 0);
    EXPECT_EQ(set.dat_to_file[103], 0);
    EXPECT_EQ(set.dat_to_net[102], 1);
    EXPECT_EQ(set.autogen_density, 5);
    EXPECT_EQ(set.autogen_dist, 1);
}

TEST_F(Prefs, AFailedWriteIsNotReportedAsSuccess)
{
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    // This device can be opened but fails every write for lack of space. With a buffered stream
    // the error may come only when the buffer is flushed, so success can be reported only after
    // that.
    EXPECT_EQ(prefs(0, 8, "/dev/full"), 0);
    EXPECT_NE(log_text().find("/dev/full"), std::string::npos);
    EXPECT_EQ(prefs(0, 8, file("no_such_folder/x.prf")), 0);
}

// ---------------------------------------------------------------- resolution and language

TEST_F(Prefs, ResolutionFileHasItsTwentyFiveBytes)
{
    // The requested size is what goes into the file, and the size in use is then copied to the
    // request. The two sets differ here to show which one is stored: 1280 in the file, 1600 in the
    // request afterwards.
    mnw.xres_req = 1280;
    mnw.yres_req = 1024;
    mnw.cres_req = 32;
    mnw.setres = 0;
    mnw.lang = 2;
    mnw.xres = 1600;
    mnw.yres = 1200;
    mnw.cres = 24;
    ASSERT_EQ(prefs(1, 8, file("res.prf")), 1);
    const std::string b = get_file(file("res.prf"));
    // The header takes 5 bytes, then come three floats for width, height and depth and two
    // integers for setres and the language: 5 + 12 + 8 = 25.
    ASSERT_EQ(b.size(), 25u);
    EXPECT_EQ(b[0], 'i');
    EXPECT_EQ(le_i32(b, 1), 3);
    EXPECT_EQ(le_f32(b, 5), 1280.0f);
    EXPECT_EQ(le_f32(b, 9), 1024.0f);
    EXPECT_EQ(le_f32(b, 13), 32.0f);
    EXPECT_EQ(le_i32(b, 17), 0);
    EXPECT_EQ(le_i32(b, 21), 2);
    EXPECT_EQ(mnw.xres_req, 1600.0f) << "the requested size follows the size in use afterwards";
}

TEST_F(Prefs, ResolutionFileReadingLimitsTheSizeAndCopiesItToTheRequest)
{
    auto res_file = [](float x, float y, float c, int32_t setres, int32_t lang) {
        std::string b(25, '\0');
        b[0] = 'i';
        put_i32(b, 1, 3);
        put_f32(b, 5, x);
        put_f32(b, 9, y);
        put_f32(b, 13, c);
        put_i32(b, 17, setres);
        put_i32(b, 21, lang);
        return b;
    };
    // A width that cannot be used becomes the default 1024, whether it is too small, too large or
    // not a number; 12000 is not cut to a maximum. Width and height are judged separately, so "too
    // wide" keeps its height of 1024. Languages 0 to 5 are accepted and 6 becomes -1, with the
    // read still a success.
    struct { const char* what; std::string bytes; float x, y, c; int32_t setres, lang; int32_t result; } cases[] = {
        {"missing", "", 1024, 768, 16, 1, -1, 0},
        {"800 x 600", res_file(800, 600, 32, 0, 1), 1024, 768, 32, 0, 1, 1},
        {"1280 x 1024", res_file(1280, 1024, 32, 1, 5), 1280, 1024, 32, 1, 5, 1},
        {"too wide", res_file(12000, 1024, 16, 1, 0), 1024, 1024, 16, 1, 0, 1},
        {"NaN", res_file(std::nanf(""), std::nanf(""), std::nanf(""), 1, 0), 1024, 768, 16, 1, 0, 1},
        {"language out of range", res_file(1024, 768, 16, 1, 6), 1024, 768, 16, 1, -1, 1},
        {"other version", res_file(1280, 1024, 32, 0, 3).replace(1, 4, std::string("\x9d\xfc\xff\xff", 4)),
         1024, 768, 16, 1, -1, 0},
        {"short", res_file(1280, 1024, 32, 0, 3).substr(0, 20), 1024, 768, 16, 1, -1, 0},
    };
    for (auto& c : cases) {
        // The file of the previous case is removed first, or "missing" would find one. An empty
        // text stands for no file at all.
        std::remove(file("res_in.prf").c_str());
        if (!c.bytes.empty()) put_file(file("res_in.prf"), c.bytes);
        // A refused file leaves these defaults standing: 1024 x 768 x 16, setres 1 and language
        // -1, as the "missing" case expects.
        init_mnw_defaults();
        EXPECT_EQ(prefs(1, 7, file("res_in.prf")), c.result) << c.what;
        EXPECT_EQ(mnw.xres, c.x) << c.what;
        EXPECT_EQ(mnw.yres, c.y) << c.what;
        EXPECT_EQ(mnw.cres, c.c) << c.what;
        EXPECT_EQ(mnw.setres, c.setres) << c.what;
        EXPECT_EQ(mnw.lang, c.lang) << c.what;
        // The request is compared with the size in use in every case, the refused files included.
        EXPECT_EQ(mnw.xres_req, mnw.xres) << c.what;
        EXPECT_EQ(mnw.yres_req, mnw.yres) << c.what;
        EXPECT_EQ(mnw.cres_req, mnw.cres) << c.what;
    }
}

// ---------------------------------------------------------------- pilot file and first-run marker

TEST_F(Prefs, PilotFileKeepsTheLogbookName)
{
    C_to_C("Ann's log.txt", msc.log_name);
    ASSERT_EQ(prefs(2, 8, file("pilot.prf")), 1);
    EXPECT_EQ(get_file(file("pilot.prf")), "I\n6500 version\nAnn's log.txt\n");
    msc.log_name[0] = 0;
    ASSERT_EQ(prefs(2, 7, file("pilot.prf")), 1);
    EXPECT_STREQ(msc.log_name, "Ann's log.txt");

    // A long name is cut to 38 characters. A name that would leave the folder, or none at all,
    // gives the default name, and the read still counts as a success because the header was good.
    struct { const char* what; std::string body; std::string want; int32_t result; } cases[] = {
        {"sixty characters", std::string(60, 'p') + "\n", std::string(38, 'p'), 1},
        {"climbing out", "../../outside.txt\n", "Avimber Pilot.txt", 1},
        {"absolute", "/etc/passwd\n", "Avimber Pilot.txt", 1},
        {"no name line", "", "Avimber Pilot.txt", 1},
    };
    for (auto& c : cases) {
        put_file(file("pilot_in.prf"), "I\n6500 version\n" + c.body);
        EXPECT_EQ(prefs(2, 7, file("pilot_in.prf")), c.result) << c.what;
        EXPECT_EQ(std::string(msc.log_name), c.want) << c.what;
    }
    std::remove(file("pilot_in.prf").c_str());
    EXPECT_EQ(prefs(2, 7, file("pilot_in.prf")), 0);
    EXPECT_STREQ(msc.log_name, "Avimber Pilot.txt") << "a missing file gives the default name";
    // The word where the version number should be cannot be read as a number, so the file is
    // refused before its name line counts.
    put_file(file("pilot_in.prf"), "I\nx version\nname\n");
    EXPECT_EQ(prefs(2, 7, file("pilot_in.prf")), 0) << "a garbled header is skipped";
}

TEST_F(Prefs, FirstRunMarkerIsTheHeaderAlone)
{
    std::remove(file("eula.prf").c_str());
    EXPECT_EQ(prefs(3, 7, file("eula.prf")), 0);
    ASSERT_EQ(prefs(3, 8, file("eula.prf")), 1);
    EXPECT_EQ(get_file(file("eula.prf")), "I\n1 version\n");
    EXPECT_EQ(prefs(3, 7, file("eula.prf")), 1);
    // Only version 1 counts as the marker, so a file with another number has the same result as no
    // file.
    put_file(file("eula.prf"), "I\n2 version\n");
    EXPECT_EQ(prefs(3, 7, file("eula.prf")), 0);
}

TEST_F(Prefs, TypeSixIsAcceptedAndDoesNothing)
{
    // The kind does no file work, but the limit on the time step is applied on the way out, so 0.5
    // becomes 0.08 even here.
    mnw.prd = 0.5f;
    EXPECT_EQ(prefs(6, 7, file("six")), 0);
    EXPECT_EQ(prefs(6, 8, file("six")), 0);
    EXPECT_FALSE(std::ifstream(file("six")).good());
    EXPECT_EQ(mnw.prd, 0.08f) << "the time step is limited after every call";
}

TEST_F(PrefsDeathTest, ArgumentsOutsideTheirRangesEndTheProgram)
{
    // The kind must lie between 0 and 6 and the operation must be 7 or 8; each pair breaks one of
    // these by a single step. The exit happens in a child process, so the loop reaches all four.
    struct { int32_t prf, opr; } cases[] = {{-1, 7}, {7, 7}, {0, 6}, {0, 9}};
    for (auto& c : cases) {
        EXPECT_EXIT(prefs(c.prf, c.opr, file("arg.prf")), testing::ExitedWithCode(1), "Bad pref arg!")
            << c.prf << " " << c.opr;
    }
}

TEST_F(PrefsDeathTest, AFailedDisplaySetUpKeepsTheResolutionFileMarkedInvalid)
{
    // a stored resolution that this machine cannot open
    MACIBM_set_paths();
    const std::string res = res_path;
    init_mnw_defaults();
    mnw.xres_req = 1280;
    mnw.yres_req = 1024;
    mnw.lang = 0;
    mnw.xres = 1280;
    mnw.yres = 1024;
    ASSERT_EQ(prefs(1, 8, res), 1);

    // The block runs in the child process, so the changed environment does not reach the other
    // tests. The file on disk is shared, and what the child does to it can be checked afterwards.
    EXPECT_EXIT(
        {
            // no video driver: the window cannot open
            setenv("SDL_VIDEODRIVER", "no_such_driver", 1);
            MACIBM_init();
        },
        testing::ExitedWithCode(1), "I could not set up the graphics");
    const std::string b = get_file(res);
    // Five bytes are the header alone. Its version of -999 is not the 3 that a resolution file
    // needs, so the stored size that failed is not tried again.
    ASSERT_EQ(b.size(), 5u) << "the shut-down did not write the failing resolution back";
    EXPECT_EQ(b[0], 'i');
    EXPECT_EQ(le_i32(b, 1), -999);

    // the next start reads nothing and uses the defaults
    init_mnw_defaults();
    // The refused file leaves the defaults in force, so the next start opens at 1024 wide and has
    // no language chosen, although 0 had been stored.
    EXPECT_EQ(prefs(1, 7, res), 0);
    EXPECT_EQ(mnw.xres, 1024.0f);
    EXPECT_EQ(mnw.lang, -1);
}
