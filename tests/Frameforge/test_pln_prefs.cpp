// The aircraft editor's general preference file: its 40,837 bytes, the
// record read back, values outside their ranges and a bad argument.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "KQ_FILE.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "PLN_MAIN.h"
#include "testkit.h"

using namespace testkit;

namespace {

// Bound to the editor's own record, not a copy: what a test stores here is what the next write
// saves, and a read fills it in again.
pln_set_struct& es = frameforge::set;

// The tests pass prf 0 for the general file, with opr 8 to write it and 7 to read it back. The
// path has to fit p with its end byte, so 499 characters at most.
int32_t prefs(int32_t prf, int32_t opr, const std::string& path)
{
    char p[500];
    C_to_C(path.c_str(), p);
    return handle_prefs(prf, opr, p);
}

// Copies the bytes because fields sit at odd offsets, such as the version at 1, where a cast
// pointer would be misaligned. Nothing checks the range: off + sizeof(T) must not pass the end of
// b.
template <class T> T at(const std::vector<unsigned char>& b, size_t off)
{
    T v{};
    std::memcpy(&v, &b[off], sizeof v);
    return v;
}
template <class T> void put(std::vector<unsigned char>& b, size_t off, T v) { std::memcpy(&b[off], &v, sizeof v); }

class PlnPrefs : public testing::Test {
protected:
    // The record and mnw are globals shared by all tests in the process, so each test starts from
    // a zeroed record and a time step of 0.05.
    void SetUp() override
    {
        mnw_program = MNW_FRAMEFORGE;
        MACIBM_open_streams();
        frameforge::prefs_record();
        std::memset(&es, 0, sizeof es);
        mnw.prd = 0.05f;
    }
    void TearDown() override { mnw_program = MNW_AVIMBER; }
};
using PlnPrefsDeathTest = PlnPrefs;

// A record whose every checked field holds a good value.
void good_record()
{
    // Sets only the fields the tests look at and leaves the rest as they are. The high indices, 56
    // and 400, check the offsets deep inside the arrays.
    C_to_C("Cub.acf", es.plane_name[0]);
    C_to_C("/planes/Cub.acf", es.plane_path[0]);
    C_to_C("bomb.wpn", es.weapn_name);
    es.acf_mod = 1;
    es.ins_sel = 12;
    es.rotate_code = 428;
    es.fuse_zoom = 2.5f;
    es.edit_CAD[56] = 1;
    es.dx_use[400] = 300;
    es.dy_use[400] = 200;
    es.dx_tot[400] = 512;
    es.dy_tot[400] = 256;
}

}  // namespace

TEST_F(PlnPrefs, TheRecordIsWrittenRawWithTheTimeStepLast)
{
    good_record();
    mnw.prd = 0.03f;
    const std::string path = here("Quenmark 6 Frameforge.prf");
    ASSERT_EQ(prefs(0, 8, path), 1);
    const std::vector<unsigned char> b = read_file(path);
    // 1 letter byte + 4 version bytes + 40,828 record bytes + 4 for the time step. The record thus
    // starts at 5 and the time step at 40,833.
    ASSERT_EQ(b.size(), 40837u);
    EXPECT_EQ(b[0], 'i');
    EXPECT_EQ(at<int32_t>(b, 1), 640);
    EXPECT_STREQ(reinterpret_cast<const char*>(&b[5]), "Cub.acf");
    EXPECT_STREQ(reinterpret_cast<const char*>(&b[5 + 4000]), "/planes/Cub.acf");
    EXPECT_STREQ(reinterpret_cast<const char*>(&b[5 + 8000]), "bomb.wpn");
    EXPECT_EQ(at<int32_t>(b, 5 + 8500), 1);
    EXPECT_EQ(at<int32_t>(b, 5 + 8520), 12);
    EXPECT_EQ(at<float>(b, 5 + 8524), 2.5f);
    EXPECT_EQ(at<int32_t>(b, 5 + 8572 + 56 * 4), 1);
    EXPECT_EQ(at<float>(b, 5 + 8828 + 400 * 4), 300.0f);
    EXPECT_EQ(at<float>(b, 5 + 32828 + 400 * 4), 256.0f);
    EXPECT_EQ(at<float>(b, 40833), 0.03f);

    // Without this the checks below would pass on the values still in memory.
    std::memset(&es, 0, sizeof es);
    ASSERT_EQ(prefs(0, 7, path), 1);
    EXPECT_STREQ(es.plane_path[0], "/planes/Cub.acf");
    EXPECT_EQ(es.rotate_code, 428);
    EXPECT_EQ(es.dx_tot[400], 512.0f);
    EXPECT_EQ(mnw.prd, 0.03f);
}

TEST_F(PlnPrefs, ValuesOutsideTheirRangesKeepWhatTheRecordHeld)
{
    const std::string path = here("pln_bad.prf");
    good_record();
    ASSERT_EQ(prefs(0, 8, path), 1);
    const std::vector<unsigned char> good = read_file(path);
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();

    // off counts from the start of the record, so the same number finds the field in memory and,
    // with 5 added, in the file. is_float selects whether f or i is written.
    struct { const char* field; size_t off; bool is_float; int32_t i; float f; } cases[] = {
        {"ins_sel", 8520, false, 200, 0},       {"ins_sel", 8520, false, -1, 0},
        {"rotate_code", 8512, false, 429, 0},   {"fuse_zoom", 8524, true, 0, 0.5f},
        {"fuse_zoom", 8524, true, 0, 100.5f},   {"fuse_zoom", 8524, true, 0, nan},
        {"edit_CAD", 8572 + 56 * 4, false, 2, 0}, {"dx_use", 8828 + 400 * 4, true, 0, -1.0f},
        {"dy_tot", 32828 + 400 * 4, true, 0, inf}, {"dx_tot", 24828 + 400 * 4, true, 0, nan},
    };
    for (const auto& c : cases) {
        std::vector<unsigned char> b = good;
        if (c.is_float) put<float>(b, 5 + c.off, c.f);
        else put<int32_t>(b, 5 + c.off, c.i);
        write_file(path, b);
        good_record();
        // Some fields have several cases, so the search must start here or an earlier case's log
        // line would satisfy it.
        const size_t log_before = get_file("Error.out").size();
        ASSERT_EQ(prefs(0, 7, path), 1) << c.field;
        EXPECT_EQ(std::memcmp(reinterpret_cast<const unsigned char*>(&es) + c.off, &good[5 + c.off], 4), 0)
            << c.field << ": the value held before stays";
        EXPECT_NE(get_file("Error.out").find(c.field, log_before), std::string::npos) << c.field;
    }

    // texts without their end are ended in their last byte
    std::vector<unsigned char> b = good;
    // Fills all 500 bytes of weapn_name, leaving no end byte. The read puts one in the last byte,
    // hence a length of 499.
    std::memset(&b[5 + 8000], 'w', 500);
    write_file(path, b);
    ASSERT_EQ(prefs(0, 7, path), 1);
    EXPECT_EQ(std::strlen(es.weapn_name), 499u);
}

TEST_F(PlnPrefsDeathTest, AnUnknownTypeEndsTheProgram)
{
    EXPECT_EXIT(prefs(7, 7, here("pln_arg.prf")), testing::ExitedWithCode(1), "Bad pref arg!");
}

// A write cut short by the file-size limit keeps the old file whole and
// answers 0 (in a child, whose limit ends with it).
TEST_F(PlnPrefsDeathTest, AWriteCutShortKeepsTheOldFile)
{
    const std::string path = here("pln_cut.prf");
    good_record();
    ASSERT_EQ(prefs(0, 8, path), 1);
    const std::vector<unsigned char> old = read_file(path);
    ASSERT_EQ(old.size(), 40837u);
    auto cut_write = [&]() {
        // The signal's default action would kill the child. Ignored, it lets the write past 20,000
        // bytes fail with an error that handle_prefs can answer.
        signal(SIGXFSZ, SIG_IGN);
        rlimit lim{};
        lim.rlim_cur = lim.rlim_max = 20000;
        setrlimit(RLIMIT_FSIZE, &lim);
        // Makes the new contents differ from the old file, so a write that got through would show
        // in the comparison.
        C_to_C("Other.acf", es.plane_name[0]);
        _exit(prefs(0, 8, path) == 0 ? 0 : 3);
    };
    EXPECT_EXIT(cut_write(), testing::ExitedWithCode(0), "");
    EXPECT_EQ(read_file(path), old);
}
