// The airfoil editor's general preference file: its record written raw
// after the header and read back, the time step, other versions, short
// files and texts without their end.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "AFL_MAIN.h"
#include "KQ_FILE.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "testkit.h"

using namespace testkit;

namespace {

// Exercises the editor's preference reading and writing through handle_prefs, with the global
// settings and mnw.prd as both source and destination. The fixture clears that shared state before
// each test. The damaged-file tests first let the program write a good file, then patch bytes at
// fixed offsets, so only the patched part can cause the outcome.
afl_set_struct& es = camberforge::set;

// Operation 8 writes the file and 7 reads it; the answer is 1 on success and 0 when a file is
// refused.
int32_t prefs(int32_t opr, const std::string& path)
{
    char p[500];
    C_to_C(path.c_str(), p);
    return handle_prefs(0, opr, p);
}

// Copies the bytes out because the fields start at unaligned offsets such as 1 and 5. It checks no
// bounds, so the caller must know the size.
template <class T> T at(const std::vector<unsigned char>& b, size_t off)
{
    T v{};
    std::memcpy(&v, &b[off], sizeof v);
    return v;
}

class AflPrefs : public testing::Test {
protected:
    void SetUp() override
    {
        mnw_program = MNW_CAMBERFORGE;
        MACIBM_open_streams();
        camberforge::prefs_record();
        std::memset(&es, 0, sizeof es);
        mnw.prd = 0.05f;
    }
    void TearDown() override { mnw_program = MNW_AVIMBER; }
};

}  // namespace

TEST_F(AflPrefs, TheRecordIsWrittenRawAndReadBack)
{
    es.have_name = 1;
    es.airfoil_mod = 0;
    es.full_range = 1;
    C_to_C("wing.afl", es.C_file);
    C_to_C("/foils/wing.afl", es.C_path);
    mnw.prd = 0.04f;
    const std::string path = here("Quenmark 6 Camberforge.prf");
    ASSERT_EQ(prefs(8, path), 1);

    const std::vector<unsigned char> b = read_file(path);
    // One letter, a 4-byte version, three 4-byte integers, two 500-byte texts and a 4-byte float:
    // 1 + 4 + 12 + 1000 + 4 = 1021.
    ASSERT_EQ(b.size(), 1021u);
    EXPECT_EQ(b[0], 'i');
    EXPECT_EQ(at<int32_t>(b, 1), 641);
    EXPECT_EQ(at<int32_t>(b, 5), 1);
    EXPECT_EQ(at<int32_t>(b, 9), 0);
    EXPECT_EQ(at<int32_t>(b, 13), 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(&b[17]), "wing.afl");
    EXPECT_STREQ(reinterpret_cast<const char*>(&b[517]), "/foils/wing.afl");
    EXPECT_EQ(at<float>(b, 1017), 0.04f);

    // Clearing the record and changing the step means the values checked below can only come from
    // the file.
    std::memset(&es, 0, sizeof es);
    mnw.prd = 0.05f;
    ASSERT_EQ(prefs(7, path), 1);
    EXPECT_EQ(es.have_name, 1);
    EXPECT_EQ(es.full_range, 1);
    EXPECT_STREQ(es.C_file, "wing.afl");
    EXPECT_STREQ(es.C_path, "/foils/wing.afl");
    EXPECT_EQ(mnw.prd, 0.04f);
}

TEST_F(AflPrefs, BadFilesLeaveTheDefaults)
{
    const std::string path = here("afl_bad.prf");
    C_to_C("kept.afl", es.C_file);
    ASSERT_EQ(prefs(8, path), 1);
    const std::vector<unsigned char> good = read_file(path);

    struct { const char* what; size_t cut; int32_t version; int32_t answer; const char* logged; } cases[] = {
        {"the aircraft editor's version", 0, 640, 0, "This file is not in the program's format:"},
        {"cut short", 1000, 641, 0, "This file is too short to be read:"},
    };
    for (const auto& c : cases) {
        std::vector<unsigned char> b = good;
        // 1000 bytes end inside C_path, which starts at 517, so C_file is complete in the file and
        // must still not be taken over.
        if (c.cut) b.resize(c.cut);
        std::memcpy(&b[1], &c.version, 4);
        std::memcpy(&b[17], "other.afl", 10);
        write_file(path, b);
        const std::string log_before = get_file("Error.out");
        C_to_C("kept.afl", es.C_file);
        EXPECT_EQ(prefs(7, path), c.answer) << c.what;
        EXPECT_STREQ(es.C_file, "kept.afl") << c.what;
        // The log keeps growing, so only the part added by this read is compared.
        const std::string logged = get_file("Error.out").substr(log_before.size());
        if (c.logged) EXPECT_NE(logged.find(c.logged), std::string::npos) << c.what;
        else EXPECT_EQ(logged, "") << c.what;
    }
}

TEST_F(AflPrefs, ALongTimeStepIsLimitedAndTextsEndInTheirFields)
{
    const std::string path = here("afl_odd.prf");
    ASSERT_EQ(prefs(8, path), 1);
    std::vector<unsigned char> b = read_file(path);
    const float long_step = 0.5f;
    std::memcpy(&b[1017], &long_step, 4);
    // Fills bytes 17 to 516, leaving no terminator; the read must cut the text to 499 characters.
    std::memset(&b[17], 'x', 500);  // C_file without its end
    write_file(path, b);
    ASSERT_EQ(prefs(7, path), 1);
    EXPECT_FLOAT_EQ(mnw.prd, 0.08f);
    EXPECT_EQ(std::strlen(es.C_file), 499u);
    EXPECT_NE(get_file("Error.out").find("C_file"), std::string::npos);
}
