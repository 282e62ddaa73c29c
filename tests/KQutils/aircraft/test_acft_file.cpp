// The aircraft record and the aircraft file: layout, defaults of a new
// aircraft, files written and read back in both byte orders and both
// versions, the corrections of older files, and the refusal of files that
// are short or hold counts and indices outside their tables.
#include "KQ_FILE_acf.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace testkit;

namespace {

// Scratch records: far too big for the stack.
acft_struct g_want;
acft_struct g_tmp;

// Taking the array by reference keeps its size of 500 in the type, so `sizeof to` is the full
// buffer and not the size of a pointer. The tests need a writable buffer because write_acf_file
// changes the path in place when it adds the extension.
void put_path(char (&to)[500], const std::string& path)
{
    std::snprintf(to, sizeof to, "%s", path.c_str());
}

// The file image of a record: header letter, version in that byte order,
// then `bytes` bytes of the record as it lies in memory.
std::vector<unsigned char> image(char letter, int32_t version, const acft_struct& a, size_t bytes)
{
    std::vector<unsigned char> out;
    out.push_back((unsigned char)letter);
    // Indexing the version by bytes relies on a little-endian host, where v[0] is the low byte.
    // 626 is 0x272, so 'i' is followed by 72 02 00 00 and 'a' by 00 00 02 72.
    const unsigned char* v = reinterpret_cast<const unsigned char*>(&version);
    if (letter == 'a')
        out.insert(out.end(), {v[3], v[2], v[1], v[0]});
    else
        out.insert(out.end(), v, v + 4);
    const unsigned char* r = reinterpret_cast<const unsigned char*>(&a);
    // The record bytes go out as they lie, whatever the letter says. A caller who wants a
    // big-endian record must run make_big_endian on it first. `bytes` may be less than the record,
    // down to 0, but must not exceed sizeof a.
    out.insert(out.end(), r, r + bytes);
    return out;
}

// The record as a big-endian machine stores it: every number's bytes
// reversed, the texts and byte fields in reading order.
void make_big_endian(acft_struct& a)
{
    unsigned char* b = reinterpret_cast<unsigned char*>(&a);
    // Byte ranges that must not be turned. The 60 bytes from gear_steers run over hybrid_gear up
    // to vardihedEQ (432440 + 60 = 432500). A new text or byte field in the record needs an entry
    // here, or its characters come out shuffled in groups of four.
    struct { size_t off, len; } keep[] = {
        {offsetof(acft_struct, tailnum), sizeof a.tailnum},
        {offsetof(acft_struct, author), sizeof a.author},
        {offsetof(acft_struct, descrip), sizeof a.descrip},
        {offsetof(acft_struct, Rafl0), 4 * sizeof a.Rafl0},  // Rafl0, Rafl1, Tafl0, Tafl1 in a row
        {offsetof(acft_struct, gear_steers), 60},
        {offsetof(acft_struct, wpn_name), sizeof a.wpn_name},
        {offsetof(acft_struct, xchr_overflow), sizeof a.xchr_overflow},
    };
    // The record is treated as a run of four-byte words. A number of another width would be turned
    // wrongly here.
    for (size_t k = 0; k < sizeof a; k += 4) {
        bool text = false;
        // Testing the first byte of a word is enough because each kept range starts and ends on a
        // multiple of 4, for example Rafl0 at 7584 and its end at 16704.
        for (auto& t : keep) text = text || (k >= t.off && k < t.off + t.len);
        if (!text) {
            // Swapping the outer and then the inner pair turns 1 2 3 4 into 4 3 2 1. A second run
            // over the same record would restore it, so call the function once per copy.
            std::swap(b[k], b[k + 3]);
            std::swap(b[k + 1], b[k + 2]);
        }
    }
}

// A design with values in every region of the record.
void busy_aircraft()
{
    // Must come first, since it clears the aircraft records. It also supplies valid counts and
    // indices, so the finished design passes the table checks when read back.
    setup_base_acf();
    acft_struct& a = pln[0];
    // 39 characters and the terminator fill the 40-byte field exactly, so a reader that cuts one
    // character too early is caught. The name in Tafl1[35] below is 39 long for the same reason.
    std::snprintf(a.tailnum, sizeof a.tailnum, "%s", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABC");  // 39
    std::snprintf(a.author, sizeof a.author, "%s", "A. Designer");
    std::snprintf(a.descrip, sizeof a.descrip, "%s", "A test aircraft with a long description.");
    std::snprintf(a.Tafl1[35], sizeof a.Tafl1[35], "%s", "123456789012345678901234567890123456789");
    std::snprintf(a.wpn_name[23], sizeof a.wpn_name[23], "%s", "rocket pod.wpn");
    a.num_engines = 2;
    a.Vne = 321.5f;
    // Vle, roll_co and brake_co get real values so that the reader's corrections leave them alone.
    // At zero they would come back as 999, 0.025 and 0.75.
    a.Vle = 140.25f;
    a.roll_co = 0.03f;
    a.brake_co = 0.6f;
    // 448 is the highest instrument number the table check accepts; 449 is refused.
    a.ins_type[7] = 448;
    a.cockpit_type = 6;
    a.gear_steers[54] = 1;
    a.hybrid_gear = 1;
    a.in_downwash[10][20][3] = 1;
    a.body_Z[40][5][6] = -7.5f;
    a.cus_dig_scale[49] = 2.5f;
    a.xint_overflow[203] = -12345;
    // The very last byte of the record: 453980 + 999 = 454979, one less than its size. It shows
    // whether a read reached the end.
    a.xchr_overflow[999] = 'z';
    a.xchr_overflow[0] = 'q';
}

}  // namespace

// Files hold the record as a plain memory image, so a field that moves by even one byte makes
// existing files read wrongly. Any change to the structs has to keep these numbers.
TEST(AcftLayout, SizesAndOffsets)
{
    EXPECT_EQ(sizeof(acft_struct), 454980u);
    EXPECT_EQ(sizeof(wepn_struct), 9556u);
    // file offset less the 5 header bytes
    struct { const char* name; size_t got, want; } table[] = {
        {"tailnum", offsetof(acft_struct, tailnum), 0},
        {"author", offsetof(acft_struct, author), 40},
        {"descrip", offsetof(acft_struct, descrip), 540},
        {"is_APL", offsetof(acft_struct, is_APL), 1048},
        {"cockpit_type", offsetof(acft_struct, cockpit_type), 1064},
        {"ins_type", offsetof(acft_struct, ins_type), 1256},
        {"num_engines", offsetof(acft_struct, num_engines), 6064},
        {"ringarea", offsetof(acft_struct, ringarea), 6620},
        {"Rafl0", offsetof(acft_struct, Rafl0), 7584},
        {"Rafl1", offsetof(acft_struct, Rafl1), 9864},
        {"Tafl0", offsetof(acft_struct, Tafl0), 12144},
        {"Tafl1", offsetof(acft_struct, Tafl1), 14424},
        {"els", offsetof(acft_struct, els), 16704},
        {"in_downwash", offsetof(acft_struct, in_downwash), 49776},
        {"body_X", offsetof(acft_struct, body_X), 179964},
        {"flap_dn", offsetof(acft_struct, flap_dn), 430888},
        {"flap_detents", offsetof(acft_struct, flap_detents), 430964},
        {"gear_retract", offsetof(acft_struct, gear_retract), 430988},
        {"OLD_OVERALL_RETRACT_TIME", offsetof(acft_struct, OLD_OVERALL_RETRACT_TIME), 431000},
        {"gear_door_geo", offsetof(acft_struct, gear_door_geo), 431196},
        {"gear_cyc_time", offsetof(acft_struct, gear_cyc_time), 432408},
        {"gear_steers", offsetof(acft_struct, gear_steers), 432440},
        {"hybrid_gear", offsetof(acft_struct, hybrid_gear), 432497},
        {"vardihedEQ", offsetof(acft_struct, vardihedEQ), 432500},
        {"Vle", offsetof(acft_struct, Vle), 433208},
        {"roll_co", offsetof(acft_struct, roll_co), 433320},
        {"brake_co", offsetof(acft_struct, brake_co), 433324},
        {"num_tanks", offsetof(acft_struct, num_tanks), 433336},
        {"wpn_name", offsetof(acft_struct, wpn_name), 433688},
        {"cus_rnd_use", offsetof(acft_struct, cus_rnd_use), 445976},
        {"inc_vec", offsetof(acft_struct, inc_vec), 450856},
        {"xchr_overflow", offsetof(acft_struct, xchr_overflow), 453980},
        {"wepn type", offsetof(wepn_struct, type), 0},
        {"wepn mis_afl", offsetof(wepn_struct, mis_afl), 224},
        {"wepn gun_del_the", offsetof(wepn_struct, gun_del_the), 588},
        {"wepn xchr_overflow", offsetof(wepn_struct, xchr_overflow), 8556},
    };
    for (auto& r : table) EXPECT_EQ(r.got, r.want) << r.name;
}

TEST(AcftDefaults, NewAircraft)
{
    // Both values are planted before the call: one has to survive it, the other has to be gone.
    // Without them a record that was zero already would prove nothing.
    pln[0].ac_type = 2;
    pln[3].Vne = 123;
    setup_base_acf();
    const acft_struct& a = pln[0];
    EXPECT_EQ(a.ac_type, 2) << "the aircraft kind survives New";
    EXPECT_EQ(pln[3].Vne, 0.0f) << "every aircraft record is cleared";
    // N, three digits, two capitals
    ASSERT_EQ(std::strlen(a.tailnum), 6u);
    EXPECT_EQ(a.tailnum[0], 'N');
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(a.tailnum[k] >= '0' && a.tailnum[k] <= '9') << a.tailnum;
    for (int k = 4; k <= 5; ++k) EXPECT_TRUE(a.tailnum[k] >= 'A' && a.tailnum[k] <= 'Z') << a.tailnum;
    for (int g = 0; g < 5; ++g) EXPECT_EQ(a.gear_cyc_time[g], 3.0f);
    EXPECT_EQ(a.gear_type[52], 2);
    EXPECT_EQ(a.gear_type[55], 0);
    EXPECT_EQ(a.flap_detents, 3);
    EXPECT_EQ(a.num_engines, 1);
    EXPECT_EQ(a.ail2vmax, 9999.0f);
    EXPECT_EQ(a.part_eq[36], 1);
    EXPECT_EQ(a.els[0], 10);
    EXPECT_EQ(a.els[8], 6);
    EXPECT_EQ(a.els[19], 4);
    EXPECT_EQ(a.els[35], 1);
    EXPECT_EQ(a.els[36], 0);
    EXPECT_EQ(a.dihed1[17], 0.0f);
    EXPECT_EQ(a.dihed1[18], 90.0f);
    // -1 marks an empty instrument slot and is the lowest value the table check takes, as -2 is
    // refused. ASSERT stops at the first wrong slot instead of printing a failure for each one.
    for (int s = 0; s < ACF_INS_DIM; ++s) ASSERT_EQ(a.ins_type[s], -1);
    EXPECT_STREQ(a.Rafl0[3], "Clark-Y (good propeller).afl");
    EXPECT_STREQ(a.Tafl1[15], "NACA 2412 (popular).afl");
    EXPECT_STREQ(a.Rafl1[35], "NACA 0009 (symmetrical).afl");
    EXPECT_STREQ(a.Rafl0[36], "");
    for (int h = 0; h < ACF_HARDPOINT_DIM; ++h) EXPECT_STREQ(a.wpn_name[h], "");
    EXPECT_EQ(a.Vle, 0.0f);
    EXPECT_EQ(a.gear_door_geo[9][1][1], -1.0f);
    EXPECT_EQ(a.gear_door_geo[9][2][2], 0.5f);
    EXPECT_EQ(flt[0].z, -10.0f);
    EXPECT_EQ(flt[0].psi, 250.0f);
    EXPECT_EQ(flt[0].phi, -30.0f);

    // the fuselage: 12 stations 1 ft apart, circles of radius 2 ft from the
    // top through +X to the bottom (two points meet there) and back
    for (int j = 0; j < 12; ++j) {
        for (int k = 0; k < 18; ++k) {
            EXPECT_NEAR(std::hypot(a.body_X[36][j][k], a.body_Y[36][j][k]), 2.0f, 1e-5f);
            EXPECT_EQ(a.body_Z[36][j][k], (float)j);
        }
    }
    EXPECT_NEAR(a.body_Y[36][0][0], 2.0f, 1e-6f);
    EXPECT_NEAR(a.body_Y[36][0][8], -2.0f, 1e-6f);
    EXPECT_NEAR(a.body_Y[36][0][9], -2.0f, 1e-6f);
    // Points 0 to 8 run down the +X side and 9 to 17 up the other, so 4 and 13 are the middles of
    // the two halves. The limit of 1.9 is tight enough to catch a shift by one point: 22.5 degrees
    // further on, X would be 2 x cos 22.5 = 1.85.
    EXPECT_GT(a.body_X[36][0][4], 1.9f);
    EXPECT_LT(a.body_X[36][0][13], -1.9f);
    EXPECT_EQ(a.body_Z[36][12][0], 0.0f) << "stations past the count stay empty";
    // a wheel fairing: 8 stations of 10 points; a prop blade: 20 of 14
    EXPECT_NEAR(a.body_Y[47][7][5], -2.0f, 1e-6f);
    // Stations count from 0, so with eight of them index 7 is the last one filled and 8 is the
    // first empty one.
    EXPECT_EQ(a.body_Y[47][8][0], 0.0f);
    // With 14 points the first half is 0 to 6, so point 6 is at the bottom. On the 10-point
    // fairing above, point 5 is the bottom point that opens the second half.
    EXPECT_NEAR(a.body_Y[0][19][6], -2.0f, 1e-6f);
    EXPECT_EQ(a.body_r[56], 2.0f);
    EXPECT_EQ(a.body_Y[52][0][0], 0.0f) << "gear has no body";

    // default weapons: part 32 is the weapon under edit
    EXPECT_STREQ(wpn[0][24].mis_afl[3], "NACA 0009 (symmetrical).afl");
    EXPECT_EQ(wpn[0][24].type, 0);
    EXPECT_NEAR(a.body_Y[32][11][8], -2.0f, 1e-6f);
    EXPECT_EQ(a.body_Z[32][11][0], 11.0f);
}

TEST(AcftDefaults, FreshTailNumbers)
{
    setup_base_acf();
    // A copy is needed, because the next setup_base_acf overwrites the tail number in place.
    std::string first = pln[0].tailnum;
    bool differs = false;
    // Three digits and two letters give 1000 x 676 = 676,000 numbers, so one draw may repeat the
    // first by chance. The test fails only if five new draws in a row all match it.
    for (int k = 0; k < 5 && !differs; ++k) {
        setup_base_acf();
        differs = first != pln[0].tailnum;
    }
    EXPECT_TRUE(differs);
}

TEST(AcftRecord, ReadFixups)
{
    // Each row lists the inputs first and then the values expected after acf_read_fixups. Gears
    // are numbered from 0 and gear g is part 52 + g, so gear 4 is part 56.
    struct Case {
        const char* what;
        int retract, gear0_present, gear4_present;
        float old_time, cyc0, vle, roll, brake;
        float want_cyc0, want_cyc4, want_vle, want_roll, want_brake;
    } cases[] = {
        {"legacy time to every present gear", 1, 1, 1, 6, 0, 0, 0, 0, 6, 6, 999, 0.025f, 0.75f},
        {"absent gear keeps 0", 1, 1, 0, 6, 0, 0, 0, 0, 6, 0, 999, 0.025f, 0.75f},
        {"own time kept", 1, 1, 1, 6, 2, 150, 0.03f, 0.5f, 2, 6, 150, 0.03f, 0.5f},
        {"fixed gear takes nothing", 0, 1, 1, 6, 0, -5, -1, -1, 0, 0, 999, 0.025f, 0.75f},
        {"tiny legacy time ignored", 1, 1, 1, 0.005f, 0, 0.0005f, 0.0009f, 0.0009f, 0, 0, 999, 0.025f, 0.75f},
    };
    for (const Case& c : cases) {
        // Clearing the record per case keeps one row's values out of the next. It also leaves gear
        // 2 absent throughout, which is why its time must stay 0 below.
        std::memset(&g_tmp, 0, sizeof g_tmp);
        g_tmp.gear_retract = c.retract;
        g_tmp.part_eq[52] = c.gear0_present;
        g_tmp.part_eq[56] = c.gear4_present;
        g_tmp.OLD_OVERALL_RETRACT_TIME = c.old_time;
        g_tmp.gear_cyc_time[0] = c.cyc0;
        g_tmp.Vle = c.vle;
        g_tmp.roll_co = c.roll;
        g_tmp.brake_co = c.brake;
        acf_read_fixups(&g_tmp);
        // In "own time kept" gear 0 comes with 2 s and keeps them, while gear 4 comes with 0 and
        // takes the legacy 6 s. The legacy time fills gaps and does not overrule a gear's own
        // time.
        EXPECT_EQ(g_tmp.gear_cyc_time[0], c.want_cyc0) << c.what;
        EXPECT_EQ(g_tmp.gear_cyc_time[4], c.want_cyc4) << c.what;
        EXPECT_EQ(g_tmp.gear_cyc_time[2], 0.0f) << c.what;
        // The legacy time is cleared in each case, also where no gear took it, so a record saved
        // afterwards does not carry it along.
        EXPECT_EQ(g_tmp.OLD_OVERALL_RETRACT_TIME, 0.0f) << c.what;
        EXPECT_EQ(g_tmp.Vle, c.want_vle) << c.what;
        EXPECT_EQ(g_tmp.roll_co, c.want_roll) << c.what;
        EXPECT_EQ(g_tmp.brake_co, c.want_brake) << c.what;
    }
}

TEST(AcftRecord, TableChecks)
{
    setup_base_acf();
    char why[200];
    // The default has to pass first. Otherwise the refusals below could come from the default
    // itself and not from the spoiled field.
    ASSERT_EQ(acf_check_tables(&pln[0], why, sizeof why), 1) << why;
    struct Case { const char* what; void (*spoil)(acft_struct&); } cases[] = {
        {"num_engines 9", [](acft_struct& a) { a.num_engines = 9; }},
        {"num_engines -1", [](acft_struct& a) { a.num_engines = -1; }},
        {"num_thrustpoints 9", [](acft_struct& a) { a.num_thrustpoints = 9; }},
        {"num_tanks 4", [](acft_struct& a) { a.num_tanks = 4; }},
        {"flap_detents 7", [](acft_struct& a) { a.flap_detents = 7; }},
        {"flap_detents 0", [](acft_struct& a) { a.flap_detents = 0; }},
        {"cockpit_type 14", [](acft_struct& a) { a.cockpit_type = 14; }},
        {"cockpit_type -8", [](acft_struct& a) { a.cockpit_type = -8; }},
        {"els 11", [](acft_struct& a) { a.els[20] = 11; }},
        {"els -1", [](acft_struct& a) { a.els[56] = -1; }},
        {"en_type 9", [](acft_struct& a) { a.en_type[7] = 9; }},
        {"ins_type 449", [](acft_struct& a) { a.ins_type[199] = 449; }},
        {"ins_type -2", [](acft_struct& a) { a.ins_type[0] = -2; }},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy of the good record, so exactly one field is wrong and
        // an earlier fault cannot cause the refusal.
        std::memcpy(&g_tmp, &pln[0], sizeof g_tmp);
        c.spoil(g_tmp);
        EXPECT_EQ(acf_check_tables(&g_tmp, why, sizeof why), 0) << c.what;
        EXPECT_NE(why[0], 0) << c.what;
    }
    // the edges of each table pass
    std::memcpy(&g_tmp, &pln[0], sizeof g_tmp);
    // These values sit one below a refused one: 8 engines against 9, 3 tanks against 4, 6 detents
    // against 7, 13 against 14, 10 against 11 and 448 against 449. A bound that is off by one
    // fails on one side or the other.
    g_tmp.num_engines = 8;
    g_tmp.num_tanks = 3;
    g_tmp.flap_detents = 6;
    g_tmp.cockpit_type = 13;
    g_tmp.els[0] = 10;
    g_tmp.ins_type[5] = 448;
    EXPECT_EQ(acf_check_tables(&g_tmp, why, sizeof why), 1) << why;
}

TEST(AcftRecord, NamesThatMayJoinAFolder)
{
    struct { const char* name; int ok; } cases[] = {
        {"NACA 2412 (popular).afl", 1}, {"missile.wpn", 1}, {"..", 0}, {".", 0}, {"", 0},
        {"../x.wpn", 0}, {"sub/x.wpn", 0}, {"sub:x.wpn", 0}, {"sub\\x.wpn", 0}, {"/etc/passwd", 0},
        {"..x.wpn", 1},
    };
    for (auto& c : cases) EXPECT_EQ(acf_name_is_file(c.name, 500), c.ok) << c.name;
    // Four letters in four bytes leave no room for a terminator. The size argument has to stop the
    // scan, as reading on would leave the array.
    char full[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(acf_name_is_file(full, 4), 0) << "unterminated within its size";
}

TEST(AcftFile, DefaultWrittenAndReadBack)
{
    setup_base_acf();
    std::memcpy(&g_want, &pln[0], sizeof g_want);
    char path[500];
    put_path(path, here("rt_default"));
    // write_acf_file takes no slot number: it saves pln[0]. Tests that save a record from another
    // slot copy it there first.
    ASSERT_EQ(write_acf_file(path), 1);
    EXPECT_EQ(std::string(path), here("rt_default.acf"));
    auto bytes = read_file(path);
    // 5 header bytes and 454,980 record bytes. The header is the letter and a four-byte version,
    // which starts at offset 1 and is therefore copied out with memcpy, not read through a
    // pointer.
    ASSERT_EQ(bytes.size(), 454985u);
    EXPECT_EQ(bytes[0], 'i');
    int32_t version;
    std::memcpy(&version, &bytes[1], 4);
    EXPECT_EQ(version, 626);
    EXPECT_EQ(std::memcmp(&bytes[5], &g_want, sizeof g_want), 0) << "the file is the record's image";

    // The junk fill makes sure that the values compared below come from the file and are not left
    // over from the save.
    std::memset(&pln[0], 0x55, sizeof pln[0]);
    ASSERT_EQ(read_acf_struct(0, path), 1);
    // a new aircraft leaves Vle, roll_co and brake_co at zero: the reader's
    // corrections fill them; everything else comes back byte for byte
    EXPECT_EQ(pln[0].Vle, 999.0f);
    EXPECT_EQ(pln[0].roll_co, 0.025f);
    EXPECT_EQ(pln[0].brake_co, 0.75f);
    // The same corrections are run on the expected copy, so the whole record can be compared in
    // one go, the three corrected fields included.
    acf_read_fixups(&g_want);
    EXPECT_EQ(std::memcmp(&pln[0], &g_want, sizeof g_want), 0);
}

TEST(AcftFile, BigEndianFileReadsTheSameValues)
{
    busy_aircraft();
    std::memcpy(&g_want, &pln[0], sizeof g_want);
    std::memcpy(&g_tmp, &pln[0], sizeof g_tmp);
    // The flag is set before the bytes are turned because it is a number like the others. In the
    // file it then lies as 00 00 00 01.
    g_tmp.is_APL = 1;
    make_big_endian(g_tmp);
    write_file(here("big.acf"), image('a', 626, g_tmp, sizeof g_tmp));

    ASSERT_EQ(read_acf_struct(2, here("big.acf").c_str()), 1);
    g_want.is_APL = 1;  // as read; writing clears it
    acf_read_fixups(&g_want);
    // The single fields are checked first because their failures show the values. The memcmp at
    // the end covers the rest of the record but can only say that something differs.
    EXPECT_STREQ(pln[2].tailnum, g_want.tailnum);
    EXPECT_STREQ(pln[2].Tafl1[35], g_want.Tafl1[35]);
    EXPECT_STREQ(pln[2].wpn_name[23], "rocket pod.wpn");
    EXPECT_EQ(pln[2].Vne, 321.5f);
    EXPECT_EQ(pln[2].num_engines, 2);
    EXPECT_EQ(pln[2].ins_type[7], 448);
    EXPECT_EQ(pln[2].gear_steers[54], 1);
    EXPECT_EQ(pln[2].xchr_overflow[999], 'z');
    EXPECT_EQ(std::memcmp(&pln[2], &g_want, sizeof g_want), 0);

    // saved again: little-endian with is_APL 0
    std::memcpy(&pln[0], &pln[2], sizeof pln[0]);
    char path[500];
    // The capital ".ACF" is replaced by ".acf" and not extended to ".ACF.acf", so the path read
    // below is the changed one.
    put_path(path, here("big_resaved.ACF"));
    ASSERT_EQ(write_acf_file(path), 1);
    EXPECT_EQ(std::string(path), here("big_resaved.acf"));
    ASSERT_EQ(read_acf_struct(1, path), 1);
    EXPECT_EQ(pln[1].is_APL, 0);
    EXPECT_EQ(pln[1].Vne, 321.5f);
    EXPECT_STREQ(pln[1].tailnum, g_want.tailnum);
}

TEST(AcftFile, TheRecordsFlagDecidesTheByteOrder)
{
    busy_aircraft();
    std::memcpy(&g_tmp, &pln[0], sizeof g_tmp);
    g_tmp.is_APL = 1;
    make_big_endian(g_tmp);
    // little-endian header letter, big-endian record: still turned around
    write_file(here("mixed1.acf"), image('i', 626, g_tmp, sizeof g_tmp));
    ASSERT_EQ(read_acf_struct(0, here("mixed1.acf").c_str()), 1);
    EXPECT_EQ(pln[0].Vne, 321.5f);
    // big-endian header letter, little-endian record with is_APL 0: kept
    busy_aircraft();
    // image() writes the version high byte first for 'a', so this file joins a big-endian version
    // to a little-endian record. The reader has to get the version right from the letter and still
    // leave the record as it is.
    write_file(here("mixed2.acf"), image('a', 626, pln[0], sizeof pln[0]));
    ASSERT_EQ(read_acf_struct(0, here("mixed2.acf").c_str()), 1);
    EXPECT_EQ(pln[0].Vne, 321.5f);
    EXPECT_EQ(pln[0].is_APL, 0);
}

TEST(AcftFile, Version600ReadsWithTheLaterFieldsEmpty)
{
    busy_aircraft();
    pln[0].gear_retract = 1;
    pln[0].part_eq[52] = 1;
    pln[0].part_eq[53] = 1;
    // A new aircraft has 3 s on each gear, which would count as the gears' own times and block the
    // legacy time. They are zeroed so that the 6 s can be handed out.
    for (int g = 0; g < 5; ++g) pln[0].gear_cyc_time[g] = 0;
    pln[0].OLD_OVERALL_RETRACT_TIME = 6;
    std::memcpy(&g_want, &pln[0], sizeof g_want);
    // 433,688 is the offset of wpn_name: the version 600 record ends just before the weapon names.
    // busy_aircraft set values beyond that point, and they must not turn up in the result.
    write_file(here("old.acf"), image('i', 600, pln[0], 433688));

    std::memset(&wpn[4], 0x7f, sizeof wpn[4]);
    ASSERT_EQ(read_acf_struct(4, here("old.acf").c_str()), 1);
    const acft_struct& a = pln[4];
    // The comparison stops before the legacy retract time because the corrections change that
    // field and the gear times after it. Those are checked one by one below.
    EXPECT_EQ(std::memcmp(&a, &g_want, offsetof(acft_struct, OLD_OVERALL_RETRACT_TIME)), 0);
    EXPECT_EQ(a.gear_cyc_time[0], 6.0f);
    EXPECT_EQ(a.gear_cyc_time[1], 6.0f);
    EXPECT_EQ(a.gear_cyc_time[2], 0.0f) << "gear 3 is absent";
    EXPECT_EQ(a.OLD_OVERALL_RETRACT_TIME, 0.0f);
    for (int h = 0; h < 24; ++h) EXPECT_STREQ(a.wpn_name[h], "");
    EXPECT_EQ(a.cus_dig_scale[49], 0.0f);
    EXPECT_EQ(a.xint_overflow[203], 0);
    EXPECT_EQ(a.xchr_overflow[999], 0);
    for (int w = 0; w < ACF_WPN_DIM; ++w) EXPECT_EQ(wpn[4][w].type, 0) << "weapon slots cleared";

    // saving it writes version 626, 454,985 bytes
    std::memcpy(&pln[0], &pln[4], sizeof pln[0]);
    char path[500];
    put_path(path, here("old_resaved.acf"));
    ASSERT_EQ(write_acf_file(path), 1);
    EXPECT_EQ(read_file(path).size(), 454985u);
}

TEST(AcftFile, BadFilesAreRefused)
{
    busy_aircraft();
    std::memcpy(&g_want, &pln[0], sizeof g_want);
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
    };
    // Builds a full-length version 626 file with one fault in an otherwise good record, so the
    // refusal has to come from the table check and not from the length.
    auto spoiled = [](void (*spoil)(acft_struct&)) {
        std::memcpy(&g_tmp, &g_want, sizeof g_tmp);
        spoil(g_tmp);
        return image('i', 626, g_tmp, sizeof g_tmp);
    };
    std::vector<Case> cases;
    {
        auto full = image('i', 626, g_want, sizeof g_want);
        full.pop_back();
        cases.push_back({"one byte short (626)", full});
        auto old = image('i', 600, g_want, 433688);
        // 433,693 bytes less 4. The shorter length of version 600 is a minimum too, and missing
        // data in front of it is not filled with zeros.
        old.resize(old.size() - 4);
        cases.push_back({"a word short (600)", old});
        cases.push_back({"header only", image('i', 626, g_want, 0)});
        // The letter and the first two bytes of a little-endian 626 (0x272); the other half of the
        // version is missing.
        cases.push_back({"header cut short", {'i', 0x72, 0x02}});
        // The record is complete and valid here, which leaves the version number as the one reason
        // to refuse it.
        cases.push_back({"version 700", image('i', 700, g_want, sizeof g_want)});
        cases.push_back({"not an aircraft file", {'I', '\n', '6', '2', '6', '\n'}});
    }
    cases.push_back({"num_engines 9", spoiled([](acft_struct& a) { a.num_engines = 9; })});
    cases.push_back({"num_tanks 4", spoiled([](acft_struct& a) { a.num_tanks = 4; })});
    cases.push_back({"flap_detents 7", spoiled([](acft_struct& a) { a.flap_detents = 7; })});
    cases.push_back({"els 12", spoiled([](acft_struct& a) { a.els[3] = 12; })});
    cases.push_back({"ins_type 1000", spoiled([](acft_struct& a) { a.ins_type[199] = 1000; })});
    cases.push_back({"cockpit_type 99", spoiled([](acft_struct& a) { a.cockpit_type = 99; })});
    // Count and flag are set before the turn so that they are reversed with the other numbers. The
    // reader has to turn the record back to see 9 engines.
    cases.push_back({"big-endian num_engines 9", spoiled([](acft_struct& a) {
                         a.num_engines = 9;
                         a.is_APL = 1;
                         make_big_endian(a);
                     })});
    for (const Case& c : cases) {
        write_file(here("bad.acf"), c.bytes);
        // Filling both with junk shows that a refused read clears the slot itself and does not
        // leave the previous aircraft, or half of the bad one, in it.
        std::memset(&pln[6], 0x33, sizeof pln[6]);
        std::memset(&wpn[6], 0x33, sizeof wpn[6]);
        EXPECT_EQ(read_acf_struct(6, here("bad.acf").c_str()), 0) << c.what;
        const unsigned char* b = reinterpret_cast<const unsigned char*>(&pln[6]);
        EXPECT_TRUE(std::all_of(b, b + sizeof pln[6], [](unsigned char x) { return x == 0; }))
            << c.what << ": the record is left cleared";
        EXPECT_EQ(wpn[6][24].type, 0) << c.what;
    }
    EXPECT_EQ(read_acf_struct(6, here("no such file.acf").c_str()), 0);
    EXPECT_EQ(read_acf_struct(8, here("bad.acf").c_str()), 0) << "slot out of range";
    // Several refusals come before this, so the message is looked for anywhere in the log and not
    // at a fixed line.
    auto log = read_lines("Error.out");
    EXPECT_NE(std::find(log.begin(), log.end(), "This aircraft file is shorter than its record:"), log.end());
}

TEST(AcftFile, UnterminatedTextsAreCutWithinTheirFields)
{
    busy_aircraft();
    std::memcpy(&g_tmp, &pln[0], sizeof g_tmp);
    // memset over the whole field removes its terminator. The reader has to put one in the last
    // byte, which leaves 39 characters of 40 and 499 of 500.
    std::memset(g_tmp.tailnum, 'T', sizeof g_tmp.tailnum);
    std::memset(g_tmp.author, 'A', sizeof g_tmp.author);
    std::memset(g_tmp.descrip, 'D', sizeof g_tmp.descrip);
    // The 40-byte names lie back to back, so without a terminator name 8 runs on into name 9. The
    // last check of the test makes sure that cutting it does not damage its neighbour.
    std::memset(g_tmp.Rafl0[8], 'R', sizeof g_tmp.Rafl0[8]);
    std::memset(g_tmp.Tafl1[56], 'F', sizeof g_tmp.Tafl1[56]);
    std::memset(g_tmp.wpn_name[0], 'W', sizeof g_tmp.wpn_name[0]);
    std::memset(g_tmp.wpn_name[23], 'X', sizeof g_tmp.wpn_name[23]);
    write_file(here("texts.acf"), image('i', 626, g_tmp, sizeof g_tmp));
    ASSERT_EQ(read_acf_struct(0, here("texts.acf").c_str()), 1);
    EXPECT_EQ(std::strlen(pln[0].tailnum), 39u);
    EXPECT_EQ(std::strlen(pln[0].author), 499u);
    EXPECT_EQ(std::strlen(pln[0].descrip), 499u);
    EXPECT_EQ(std::strlen(pln[0].Rafl0[8]), 39u);
    EXPECT_EQ(std::strlen(pln[0].Tafl1[56]), 39u);
    EXPECT_EQ(std::strlen(pln[0].wpn_name[0]), 499u);
    EXPECT_EQ(std::strlen(pln[0].wpn_name[23]), 499u);
    EXPECT_STREQ(pln[0].Rafl0[9], g_tmp.Rafl0[9]) << "the next name is untouched";
}

TEST(AcftFile, SaveNamesGetTheirExtension)
{
    setup_base_acf();
    // The folder has to exist before the saves: write_acf_file returns 0 when it is missing, as
    // the next test shows.
    std::filesystem::create_directories(here("names"));
    // ".acf" and ".ACF" are recognised as the extension. The mixed ".Acf" is taken as part of the
    // name and gets a second one.
    struct { const char* given; const char* written; } cases[] = {
        {"names/glider", "names/glider.acf"},
        {"names/glider2.ACF", "names/glider2.acf"},
        {"names/glider3.Acf", "names/glider3.Acf.acf"},
        {"names/glider4.acf", "names/glider4.acf"},
    };
    for (auto& c : cases) {
        char path[500];
        put_path(path, here(c.given));
        ASSERT_EQ(write_acf_file(path), 1) << c.given;
        EXPECT_EQ(std::string(path), here(c.written));
        EXPECT_EQ(read_file(here(c.written)).size(), 454985u) << c.written;
    }
}

TEST(AcftFile, AFileThatCannotBeCreatedIsNotASave)
{
    setup_base_acf();
    // Removing the old log first makes log[0] the first message of this save and not one left by
    // an earlier test.
    std::remove("Error.out");
    char path[500];
    put_path(path, here("no such folder/x.acf"));
    EXPECT_EQ(write_acf_file(path), 0);
    auto log = read_lines("Error.out");
    ASSERT_FALSE(log.empty());
    // rfind with position 0 tests whether the line starts with this text; whatever follows it on
    // the line is left open.
    EXPECT_EQ(log[0].rfind("I could not save the file!", 0), 0u);
}
