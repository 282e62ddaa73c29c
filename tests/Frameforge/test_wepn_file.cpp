// The aircraft editor's weapon file: the default weapon written and read
// back with its shape, a big-endian file, the fixed-weapon flag, the refresh
// of the hard points that carry a weapon just saved, and the refusal of bad
// names and files.
#include "KQ_FILE_acf.h"
#include "PLN_MAIN.h"
#include "PLN_PROCS.h"
#include "KQ_TYPES_acft.h"
#include "Kq_MNW.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace testkit;

namespace {

// Built from the current directory, so the tests write beside wherever they are run. The trailing
// slash matters: callers append a file name directly, and SetUp copies the string into wpn_path as
// it stands.
std::string weapons_folder()
{
    return (std::filesystem::current_path() / "Weapons").string() + "/";
}

class WpnFile : public testing::Test {
protected:
    // There is no matching teardown, so weapon files written by one test stay in the folder for
    // the next; a test that needs a file writes it first.
    void SetUp() override
    {
        std::filesystem::create_directories(weapons_folder());
        std::snprintf(wpn_path, sizeof wpn_path, "%s", weapons_folder().c_str());
        setup_base_acf();
    }
};

// A missile under edit in slot 24 (shape in part 32) with a distinct shape.
void busy_weapon()
{
    // Slot s has its shape in part 8 + s, so slot 24 goes with part 32. Values are placed far into
    // the record and the shape grids, so a read or write that stops early or shifts the fields
    // shows up in the byte comparison.
    wepn_struct& w = wpn[0][24];
    w.type = 8;
    w.Zwpn_att = -1.25f;
    w.bul_muzzle_speed = 2900;
    w.warhead_type = 1;
    w.mis_fin_dihed[3][1] = -90;
    // 39 characters and the terminator: the array must hold at least 40 bytes, or snprintf would
    // cut the name and the later string comparison would fail.
    std::snprintf(w.mis_afl[1], sizeof w.mis_afl[1], "%s", "123456789012345678901234567890123456789");
    w.mis_duration[2] = 4.5f;
    w.xflt_overflow[990] = 3.25f;
    w.xint_overflow[999] = -7;
    w.xchr_overflow[999] = 'k';
    pln[0].body_r[32] = 1.5f;
    pln[0].body_X[32][19][17] = 0.75f;
    pln[0].body_Z[32][3][4] = -2.0f;
}

// Slot s of aircraft 0 and its shape, as bytes, for comparisons.
std::vector<unsigned char> slot_bytes(int p, int s)
{
    // The pieces are joined in the order the file holds them after its header: the record, the
    // radius, then the X, Y and Z grids. The result can therefore be compared with file bytes
    // directly, and changing this order breaks those comparisons.
    std::vector<unsigned char> out;
    auto add = [&out](const void* v, size_t n) {
        const unsigned char* b = static_cast<const unsigned char*>(v);
        out.insert(out.end(), b, b + n);
    };
    add(&wpn[p][s], sizeof(wepn_struct));
    add(&pln[p].body_r[8 + s], 4);
    add(pln[p].body_X[8 + s], sizeof pln[p].body_X[0]);
    add(pln[p].body_Y[8 + s], sizeof pln[p].body_Y[0]);
    add(pln[p].body_Z[8 + s], sizeof pln[p].body_Z[0]);
    return out;
}

}  // namespace

TEST_F(WpnFile, WrittenAndReadBack)
{
    busy_weapon();
    auto want = slot_bytes(0, 24);
    // Mode 999 writes and mode 998 reads. The name is given with .WPN here but fetched as .wpn
    // below.
    ASSERT_EQ(read_write_wpn(0, 24, "missile.WPN", 999), 1);
    auto bytes = read_file(weapons_folder() + "missile.wpn");
    // One byte-order letter and four version bytes leave 13880 bytes for the record and shape.
    ASSERT_EQ(bytes.size(), 13885u);
    EXPECT_EQ(bytes[0], 'i');
    int32_t version;
    // The version starts at offset 1, which is not aligned for an int32_t, so it is copied out
    // rather than read through a cast pointer.
    std::memcpy(&version, &bytes[1], 4);
    EXPECT_EQ(version, 1);
    EXPECT_EQ(std::memcmp(&bytes[5], want.data(), want.size()), 0);

    // A different slot from the one saved, so matching bytes must have come from the file and not
    // from the weapon left in slot 24.
    ASSERT_EQ(read_write_wpn(0, 5, "missile.WPN", 998), 1);
    EXPECT_EQ(slot_bytes(0, 5), want) << "record and shape (part 13) as written";

    // the default weapon too
    setup_base_wpn(24);
    want = slot_bytes(0, 24);
    ASSERT_EQ(read_write_wpn(0, 24, "default.wpn", 999), 1);
    // Filled with a pattern first, so a field the reader skips would differ from the default.
    std::memset(&wpn[3][0], 0x44, sizeof(wepn_struct));
    ASSERT_EQ(read_write_wpn(3, 0, "default.wpn", 998), 1);
    EXPECT_EQ(slot_bytes(3, 0), want);
    EXPECT_STREQ(wpn[3][0].mis_afl[0], "NACA 0009 (symmetrical).afl");
}

TEST_F(WpnFile, BigEndianFileReadsTheSameValues)
{
    busy_weapon();
    auto want = slot_bytes(0, 24);
    // 'a', version 1 big-endian, every word reversed but the names and bytes
    std::vector<unsigned char> file = {'a', 0, 0, 0, 1};
    std::vector<unsigned char> body = want;
    // Character arrays have no byte order and keep their bytes. These record offsets also hold in
    // the body, because slot_bytes puts the record first.
    const size_t keep[][2] = {{offsetof(wepn_struct, mis_afl), sizeof(wepn_struct::mis_afl)},
                              {offsetof(wepn_struct, xchr_overflow), sizeof(wepn_struct::xchr_overflow)}};
    for (size_t k = 0; k < body.size(); k += 4) {
        bool text = false;
        for (auto& t : keep) text = text || (k >= t[0] && k < t[0] + t[1]);
        if (!text) {
            // Swapping the outer and inner pairs reverses a word: the radius 1.5 goes from 00 00
            // C0 3F to 3F C0 00 00.
            std::swap(body[k], body[k + 3]);
            std::swap(body[k + 1], body[k + 2]);
        }
    }
    file.insert(file.end(), body.begin(), body.end());
    write_file(weapons_folder() + "big.wpn", file);
    ASSERT_EQ(read_write_wpn(1, 7, "big.wpn", 998), 1);
    EXPECT_EQ(slot_bytes(1, 7), want);
    EXPECT_EQ(wpn[1][7].bul_muzzle_speed, 2900.0f);
    EXPECT_STREQ(wpn[1][7].mis_afl[1], "123456789012345678901234567890123456789");
    EXPECT_EQ(pln[1].body_Z[15][3][4], -2.0f);
}

TEST_F(WpnFile, FixedWeaponFlag)
{
    // Types 1 to 4 count as fixed; the neighbours 0 and 5 pin both ends of that range.
    struct { int type; int locked; } cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 0}, {8, 0}, {22, 0}};
    for (auto c : cases) {
        wpn[0][24].type = c.type;
        // The flag is set to the wrong value before each call, so a call that leaves it alone
        // fails.
        wpn[0][24].is_locked = 1 - c.locked;
        ASSERT_EQ(read_write_wpn(0, 24, "flag.wpn", 999), 1);
        EXPECT_EQ(wpn[0][24].is_locked, c.locked) << "written, type " << c.type;
        wpn[0][2].is_locked = 1 - c.locked;
        ASSERT_EQ(read_write_wpn(0, 2, "flag.wpn", 998), 1);
        EXPECT_EQ(wpn[0][2].is_locked, c.locked) << "read, type " << c.type;
        wpn[0][2].is_locked = 1 - c.locked;
        // The read fails, but the flag is still worked out from the type slot 2 kept from the
        // successful read above.
        EXPECT_EQ(read_write_wpn(0, 2, "no such weapon.wpn", 998), 0);
        EXPECT_EQ(wpn[0][2].is_locked, c.locked) << "missing file, type " << c.type;
        wpn[0][2].is_locked = 1 - c.locked;
        // A mode that is neither 998 nor 999 returns 0 and still sets the flag.
        EXPECT_EQ(read_write_wpn(0, 2, "flag.wpn", 0), 0);
        EXPECT_EQ(wpn[0][2].is_locked, c.locked) << "other mode, type " << c.type;
    }
}

TEST_F(WpnFile, SavingRefreshesTheHardPointsThatCarryIt)
{
    std::snprintf(pln[0].wpn_name[1], 500, "%s", "rocket.wpn");
    std::snprintf(pln[0].wpn_name[2], 500, "%s", "ROCKET.wpn");
    std::snprintf(pln[0].wpn_name[3], 500, "%s", "other.wpn");
    std::snprintf(pln[0].wpn_name[20], 500, "%s", "rocket.wpn");
    busy_weapon();
    wpn[0][24].type = 4;
    // Saving slot 24 also reloads hard points 1 and 20, whose names match exactly; slot 1's shape
    // lands in part 9.
    ASSERT_EQ(read_write_wpn(0, 24, "rocket.wpn", 999), 1);
    EXPECT_EQ(wpn[0][1].type, 4);
    EXPECT_EQ(wpn[0][1].is_locked, 1);
    EXPECT_EQ(pln[0].body_X[9][19][17], 0.75f) << "the hard point's shape follows";
    EXPECT_EQ(wpn[0][20].type, 4);
    EXPECT_EQ(wpn[0][2].type, 0) << "a name differing in case is not refreshed";
    EXPECT_EQ(wpn[0][3].type, 0);
}

TEST_F(WpnFile, BadNamesAndFilesChangeNothing)
{
    busy_weapon();
    ASSERT_EQ(read_write_wpn(0, 24, "good.wpn", 999), 1);
    // a short copy, a header cut short and a file of another version beside it
    auto bytes = read_file(weapons_folder() + "good.wpn");
    write_file(weapons_folder() + "short.wpn", std::vector<unsigned char>(bytes.begin(), bytes.end() - 1));
    auto v2 = bytes;
    // Byte 1 is the low byte of the little-endian version, so this makes it 2.
    v2[1] = 2;
    write_file(weapons_folder() + "v2.wpn", v2);
    write_file(weapons_folder() + "cut.wpn", std::vector<unsigned char>(bytes.begin(), bytes.begin() + 3));
    std::filesystem::create_directories(weapons_folder() + "sub");
    // Complete weapon files sit at these paths, so the refusals below must come from the name and
    // not from a missing file.
    write_file(weapons_folder() + "sub/good.wpn", bytes);
    std::filesystem::create_directories(weapons_folder() + "../outside");
    write_file(weapons_folder() + "../outside/good.wpn", bytes);

    char unterminated[8];
    std::memset(unterminated, 'g', sizeof unterminated);
    const char* names[] = {"short.wpn", "v2.wpn", "cut.wpn", "missing.wpn", "../outside/good.wpn",
                           "sub/good.wpn", "sub:good.wpn", "..", "", "/etc/hosts"};
    for (const char* name : names) {
        // The pattern and the radius in part 14 (8 + 6) would reveal a refused read that had
        // already altered the slot.
        std::memset(&wpn[2][6], 0x21, sizeof(wepn_struct));
        pln[2].body_r[14] = 9;
        auto before = slot_bytes(2, 6);
        EXPECT_EQ(read_write_wpn(2, 6, name, 998), 0) << name;
        auto after = slot_bytes(2, 6);
        // only the fixed-weapon flag may change
        const size_t flag = offsetof(wepn_struct, is_locked);
        // The flag is updated even on failure, so it is put back before the two copies are
        // compared.
        std::memcpy(&after[flag], &before[flag], 4);
        EXPECT_EQ(after, before) << name;
    }
    EXPECT_EQ(read_write_wpn(2, 6, nullptr, 998), 0);
    EXPECT_EQ(read_write_wpn(0, 24, "../escape.wpn", 999), 0);
    EXPECT_FALSE(std::filesystem::exists(weapons_folder() + "../escape.wpn"));
    // Slot 24 is the last one used here, and 25 lies just past it.
    EXPECT_EQ(read_write_wpn(0, 25, "good.wpn", 998), 0) << "slot out of range";
    EXPECT_EQ(read_write_wpn(8, 0, "good.wpn", 998), 0) << "aircraft out of range";
    auto log = read_lines("Error.out");
    EXPECT_NE(std::find(log.begin(), log.end(), "This weapon file is shorter than its record:"), log.end());
}

TEST_F(WpnFile, OpeningAnAircraftReadsItsWeapons)
{
    busy_weapon();
    ASSERT_EQ(read_write_wpn(0, 24, "pod.wpn", 999), 1);
    setup_base_acf();
    std::snprintf(pln[0].wpn_name[4], 500, "%s", "pod.wpn");
    std::snprintf(pln[0].wpn_name[5], 500, "%s", "../pod.wpn");
    pln[0].Xwpn_att[4] = 3.5f;
    char* path = frameforge::set.plane_path[0];
    // read_acf is passed no path, so the setting itself is filled in and then used for the write
    // as well.
    std::snprintf(path, 500, "%s", (std::filesystem::current_path() / "armed.acf").c_str());
    ASSERT_EQ(write_acf_file(path), 1);
    // Leaves 0x11111111 in each slot's type, which tells slots the reader cleared from the
    // untouched slot 24.
    std::memset(wpn[0], 0x11, sizeof wpn[0]);
    // Both flags start raised, so the checks show that opening an aircraft lowers only the first.
    frameforge::set.acf_mod = 1;
    frameforge::set.wpn_mod = 1;
    read_acf(1);
    EXPECT_EQ(frameforge::set.acf_mod, 0);
    EXPECT_EQ(frameforge::set.wpn_mod, 1) << "the flag is the weapon under edit's, which stays";
    EXPECT_EQ(wpn[0][4].type, 8);
    EXPECT_EQ(wpn[0][4].bul_muzzle_speed, 2900.0f);
    // Hard point 4 keeps its shape in part 12.
    EXPECT_EQ(pln[0].body_X[12][19][17], 0.75f);
    EXPECT_EQ(wpn[0][5].type, 0) << "a name leaving the weapon folder is refused";
    EXPECT_EQ(wpn[0][23].type, 0) << "the reader cleared the hard points without a weapon";
    EXPECT_EQ(wpn[0][24].type, 0x11111111) << "the weapon under edit is not the aircraft's";
}
