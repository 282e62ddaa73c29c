// The world editor's preference file "Quenmark 6 Terraforge.prf": a first
// start's values, the 57-byte layout written at quit, values read back, and
// bad or short files that leave the start values with a line in the log.
#include "KQ_FILE.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "WRL_MAIN.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using namespace testkit;
namespace fs = std::filesystem;

namespace {

// A reference, not a copy: what a test writes through es stays in the editor's settings until
// something resets it.
wrl_set_struct& es = terraforge::set;

// Runs one preference operation on path: opr 8 writes the file, opr 7 reads it. The path must fit
// p with its ending zero. The tests expect 1 for a file written or read, and 0 for one that is
// missing, too short or of another version.
int32_t prefs(int32_t opr, const std::string& path)
{
    char p[500];
    C_to_C(path.c_str(), p);
    terraforge::prefs_stage();
    return handle_prefs(0, opr, p);
}

// Copies the bytes out because the fields begin at odd offsets (1, 5, 9 and so on), where a cast
// pointer would be misaligned. There is no bounds check: off + sizeof(T) must lie within b.
template <class T> T at(const std::vector<unsigned char>& b, size_t off)
{
    T v{};
    std::memcpy(&v, &b[off], sizeof v);
    return v;
}
template <class T> void put(std::vector<unsigned char>& b, size_t off, T v) { std::memcpy(&b[off], &v, sizeof v); }

class WrlPrefs : public testing::Test {
protected:
    std::string path;
    void SetUp() override
    {
        mnw_program = MNW_TERRAFORGE;
        MACIBM_open_streams();
        terraforge::prefs_record();
        terraforge::set_start_values();
        mnw.prd = 0.05f;
        mnw.tres = 3;
        path = (fs::current_path() / "Quenmark 6 Terraforge.prf").string();
        // The path is the same for each test, so a file left by an earlier one would spoil the
        // first-start case.
        fs::remove(path);
    }
    void TearDown() override { mnw_program = MNW_AVIMBER; }

    // Apart from the zoom, which written() does not set, these values differ from the ones it
    // stores, so a field taken from a refused file shows up.
    void expect_start_values() const
    {
        EXPECT_EQ(mnw.planet, 0);
        EXPECT_EQ(es.edit_mode, 200);
        EXPECT_EQ(es.map_lat_file, 33.0f);
        EXPECT_EQ(es.map_lon_file, -119.0f);
        EXPECT_EQ(mnw.map_zoom, 1.0f);
        EXPECT_EQ(es.units, 425);
        EXPECT_EQ(es.map_mode, 1);
    }
    // A file written from these values.
    std::vector<unsigned char> written()
    {
        // Changes the live settings as well as the file, so a test that reads the file back must
        // reset them first; otherwise values still in memory would pass for values read.
        mnw.planet = 1;
        mnw.prd = 0.02f;
        es.edit_mode = 204;
        es.map_lat_file = 34;
        es.map_lon_file = -118;
        es.units = 426;
        es.show_apt_nav = 0;
        es.polynum = 0;
        es.texname = 1;
        es.map_mode = 5;
        es.map_tex_app = -12;
        es.apt_index = 17;
        mnw.tres = 2;
        EXPECT_EQ(prefs(8, path), 1);
        return read_file(path);
    }
};

}  // namespace

TEST_F(WrlPrefs, AFirstStartHasTheStartValues)
{
    EXPECT_EQ(prefs(7, path), 0);  // no file
    expect_start_values();
    EXPECT_EQ(es.vec_mode, 7);
    EXPECT_EQ(es.drawtex, 1);
    EXPECT_EQ(es.tex_list_os, -97);
    EXPECT_EQ(es.map_i_elev, 75);
    EXPECT_EQ(es.map_j_elev, 100);
}

// One mark byte, a four-byte version and thirteen four-byte fields make 1 + 4 + 52 = 57. The bytes
// are checked before the read-back, since a writer and a reader sharing a wrong order would still
// agree.
TEST_F(WrlPrefs, TheFileHoldsThirteenFieldsIn57Bytes)
{
    const std::vector<unsigned char> b = written();
    ASSERT_EQ(b.size(), 57u);
    EXPECT_EQ(b[0], 'i');
    EXPECT_EQ(at<int32_t>(b, 1), 64);
    EXPECT_EQ(at<int32_t>(b, 5), 1);
    EXPECT_FLOAT_EQ(at<float>(b, 9), 0.02f);
    EXPECT_EQ(at<int32_t>(b, 13), 204);
    EXPECT_EQ(at<float>(b, 17), 34.0f);
    EXPECT_EQ(at<float>(b, 21), -118.0f);
    EXPECT_EQ(at<int32_t>(b, 25), 426);
    EXPECT_EQ(at<int32_t>(b, 29), 0);
    EXPECT_EQ(at<int32_t>(b, 33), 0);
    EXPECT_EQ(at<int32_t>(b, 37), 1);
    EXPECT_EQ(at<int32_t>(b, 41), 5);
    EXPECT_EQ(at<int32_t>(b, 45), -12);
    EXPECT_EQ(at<int32_t>(b, 49), 17);
    EXPECT_EQ(at<int32_t>(b, 53), 2);

    terraforge::set_start_values();
    mnw.prd = 0.05f;
    mnw.tres = 3;
    EXPECT_EQ(prefs(7, path), 1);
    EXPECT_EQ(mnw.planet, 1);
    EXPECT_FLOAT_EQ(mnw.prd, 0.02f);
    EXPECT_EQ(es.edit_mode, 204);
    EXPECT_EQ(es.map_lat_file, 34.0f);
    EXPECT_EQ(es.map_lon_file, -118.0f);
    EXPECT_EQ(es.units, 426);
    EXPECT_EQ(es.show_apt_nav, 0);
    EXPECT_EQ(es.polynum, 0);
    EXPECT_EQ(es.map_mode, 5);
    EXPECT_EQ(es.map_tex_app, -12);
    EXPECT_EQ(es.apt_index, 17);
    EXPECT_EQ(mnw.tres, 2);
}

TEST_F(WrlPrefs, BadValuesAndShortFilesLeaveTheStartValues)
{
    // One damaged field per case: is_float picks whether fval or ival goes in at byte off, and
    // field is the name the log must show.
    struct bad_case {
        const char* what;
        size_t off;
        int32_t ival;
        float fval;
        bool is_float;
        const char* field;
    };
    const bad_case cases[] = {
        {"edit mode 104 (a write command)", 13, 104, 0, false, "edit_mode"},
        {"latitude 500", 17, 0, 500.0f, true, "map_lat_file"},
        {"longitude 180", 21, 0, 180.0f, true, "map_lat_file"},
        {"units 427", 25, 427, 0, false, "units"},
        {"tool 7", 41, 7, 0, false, "map_mode"},
        {"row 500", 45, 500, 0, false, "map_tex_app"},
        {"row -98", 45, -98, 0, false, "map_tex_app"},
        {"planet 2", 5, 2, 0, false, "planet"},
    };
    const std::vector<unsigned char> good = written();
    for (const bad_case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<unsigned char> b = good;
        if (c.is_float) put(b, c.off, c.fval);
        else put(b, c.off, c.ival);
        write_file(path, b);
        terraforge::set_start_values();
        // Remembering the log's length limits the search to what this read adds; a match from an
        // earlier case would otherwise count.
        const size_t before = fs::file_size("Error.out");
        prefs(7, path);
        const std::string log = file_from("Error.out", std::streamoff(before));
        EXPECT_NE(log.find("A bad value was replaced in this file:"), std::string::npos);
        EXPECT_NE(log.find(c.field), std::string::npos);
        // the field keeps its start value; the others take the file's
        EXPECT_EQ(es.edit_mode, c.off == 13 ? 200 : 204);
        // Latitude and longitude fall back as a pair. With longitude 180 at offset 21 the file's
        // latitude of 34 is good, yet both return to 33 and -119, and the log names map_lat_file.
        EXPECT_EQ(es.map_lat_file, (c.off == 17 || c.off == 21) ? 33.0f : 34.0f);
        EXPECT_EQ(es.map_lon_file, (c.off == 17 || c.off == 21) ? -119.0f : -118.0f);
        EXPECT_EQ(es.units, c.off == 25 ? 425 : 426);
        EXPECT_EQ(es.map_mode, c.off == 41 ? 1 : 5);
        EXPECT_EQ(es.map_tex_app, c.off == 45 ? 0 : -12);
        EXPECT_EQ(mnw.planet, c.off == 5 ? 0 : 1);
    }

    // a file cut at 30 bytes: nothing of it is used
    std::vector<unsigned char> cut(good.begin(), good.begin() + 30);
    // Thirty bytes hold six whole fields, planet to units, and one byte of the seventh, so a
    // reader that applied fields as they came would already have changed the settings.
    write_file(path, cut);
    terraforge::set_start_values();
    const size_t before = fs::file_size("Error.out");
    EXPECT_EQ(prefs(7, path), 0);
    expect_start_values();
    EXPECT_NE(file_from("Error.out", std::streamoff(before)).find("This file is too short to be read:"),
              std::string::npos);

    // another version is not read
    std::vector<unsigned char> other = good;
    put(other, 1, int32_t(65));
    write_file(path, other);
    terraforge::set_start_values();
    EXPECT_EQ(prefs(7, path), 0);
    expect_start_values();
}
