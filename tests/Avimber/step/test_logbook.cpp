// The pilot's logbook: the table's entries as flights start, and the
// logbook text file written and read back in a logbook folder of the
// working folder (golden lines, placeholders, damaged and cut files, a
// logbook past the table's 5000 entries).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

#include "KQ_FILE.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "SIM_MAIN_logbook.h"
#include "testkit.h"

namespace fs = std::filesystem;
using testkit::get_file;

namespace {

fs::path log_dir() { return fs::current_path() / "logbooks"; }

std::string logbook_file() { return (log_dir() / msc.log_name).string(); }

void put(int n, int32_t date, const char* dep, const char* arr, int32_t ldg, float tot, float ngt, float ins,
         float xct, const char* tail, const char* acf)
{
    msc.log_date[n] = date;
    std::snprintf(msc.log_dep[n], MSC_APT_ID_LEN, "%s", dep);
    std::snprintf(msc.log_arr[n], MSC_APT_ID_LEN, "%s", arr);
    msc.log_ldg[n] = ldg;
    msc.log_tot[n] = tot;
    msc.log_ngt[n] = ngt;
    msc.log_ins[n] = ins;
    msc.log_xct[n] = xct;
    std::snprintf(msc.log_tail[n], MSC_TAIL_LEN, "%s", tail);
    std::snprintf(msc.log_acf[n], MSC_ACF_LEN, "%s", acf);
}

// The date the tests' entries are made on (the logbook's date source, set
// by the fixture), as YYMMDD: 1 March 2026.
constexpr int32_t k_today = 260301;
int32_t today() { return k_today; }

// The moment of a local calendar date and time.
std::time_t local_moment(int year, int month, int day, int hour, int min, int sec)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = min;
    t.tm_sec = sec;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

// The two entries of the golden file and its exact text: the date right in
// six, landings in two, hours one decimal in four (123.4 widens), an empty
// departure and tail as "-", the blank of "EG L" as "_".
const char* const k_golden =
    "I\n1 version\n"
    "2    30415  KSBD  KSBD   1   1.2   0.0   0.0   0.0  N6451Q  Trainer\n"
    "2   261214  -  EG_L  12  123.4   0.5   0.0   2.0  -  Big Jet\n"
    "99\n";

void golden_table()
{
    msc.log_num = 1;
    put(0, 30415, "KSBD", "KSBD", 1, 1.2f, 0.0f, 0.0f, 0.0f, "N6451Q", "Trainer");
    put(1, 261214, "", "EG L", 12, 123.4f, 0.5f, 0.0f, 2.0f, "", "Big Jet");
}

class Logbook : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        MACIBM_open_streams();
        logbook_set_date_source(today);
    }
    static void TearDownTestSuite() { logbook_set_date_source(nullptr); }
    void SetUp() override
    {
        fs::remove_all(log_dir());
        fs::create_directories(log_dir());
        std::snprintf(log_path, sizeof log_path, "%s/", log_dir().c_str());
        std::snprintf(msc.log_name, sizeof msc.log_name, "%s", "Avimber Pilot.txt");
        apt_wrl_max = 0;
        std::memcpy(apt_id[0], "KSBD", 5);
        msc.loc_apt_wrl = 0;
        std::snprintf(pln[0].tailnum, sizeof pln[0].tailnum, "%s", "N6451Q");
        std::snprintf(set.plane_name[0], sizeof set.plane_name[0], "%s", "Trainer.acf");
        logbook_clear();
    }
};

}  // namespace

TEST_F(Logbook, TheFileIsWrittenLineForLineAndReadBackFieldForField)
{
    golden_table();
    logbook_write();
    EXPECT_EQ(get_file(logbook_file()), k_golden);

    msc.log_num = 0;
    put(0, 0, "X", "X", 0, 0, 0, 0, 0, "X", "X");
    put(1, 0, "X", "X", 0, 0, 0, 0, 0, "X", "X");
    logbook_read();
    ASSERT_EQ(msc.log_num, 1);
    EXPECT_EQ(msc.log_date[0], 30415);
    EXPECT_STREQ(msc.log_dep[0], "KSBD");
    EXPECT_STREQ(msc.log_arr[0], "KSBD");
    EXPECT_EQ(msc.log_ldg[0], 1);
    EXPECT_FLOAT_EQ(msc.log_tot[0], 1.2f);
    EXPECT_STREQ(msc.log_tail[0], "N6451Q");
    EXPECT_STREQ(msc.log_acf[0], "Trainer");
    EXPECT_EQ(msc.log_date[1], 261214);
    EXPECT_STREQ(msc.log_dep[1], "") << "the placeholder reads back as empty";
    EXPECT_STREQ(msc.log_arr[1], "EG L") << "the blank comes back";
    EXPECT_EQ(msc.log_ldg[1], 12);
    EXPECT_FLOAT_EQ(msc.log_tot[1], 123.4f);
    EXPECT_FLOAT_EQ(msc.log_ngt[1], 0.5f);
    EXPECT_FLOAT_EQ(msc.log_ins[1], 0.0f);
    EXPECT_FLOAT_EQ(msc.log_xct[1], 2.0f);
    EXPECT_STREQ(msc.log_tail[1], "");
    EXPECT_STREQ(msc.log_acf[1], "Big Jet") << "the aircraft is the rest of the line";

    // and written again, the same bytes
    logbook_write();
    EXPECT_EQ(get_file(logbook_file()), k_golden);
}

TEST_F(Logbook, DatesAreYearMonthDayNumbers)
{
    EXPECT_EQ(logbook_pack_date(2003, 4, 15), 30415);
    EXPECT_EQ(logbook_pack_date(2026, 12, 14), 261214);
    // the local calendar's date of a moment, either side of a midnight
    EXPECT_EQ(logbook_date_of(local_moment(2026, 12, 14, 12, 0, 0)), 261214);
    EXPECT_EQ(logbook_date_of(local_moment(2025, 12, 31, 23, 59, 59)), 251231);
    EXPECT_EQ(logbook_date_of(local_moment(2026, 1, 1, 0, 0, 0)), 260101);
}

TEST_F(Logbook, ClearingLeavesOneEntryOfTodayAtTheCurrentAirport)
{
    golden_table();
    logbook_clear();
    EXPECT_EQ(msc.log_num, 0);
    EXPECT_EQ(msc.log_date[0], k_today) << "the date source's date";
    EXPECT_STREQ(msc.log_dep[0], "KSBD");
    EXPECT_STREQ(msc.log_arr[0], "KSBD");
    EXPECT_STREQ(msc.log_tail[0], "N6451Q");
    EXPECT_STREQ(msc.log_acf[0], "Trainer") << "the file name without its extension";
    EXPECT_EQ(msc.log_tot[0], 0.0f);
    EXPECT_EQ(msc.log_tot[1], 0.0f) << "the whole table is zeroed";
    EXPECT_STREQ(msc.log_tail[1], "");
}

// Without a date source set, an entry takes the computer's calendar date
// (read before and after, so that a midnight between does not matter).
TEST_F(Logbook, TheProgramsEntriesTakeTheCalendarsDate)
{
    logbook_set_date_source(nullptr);
    const int32_t before = logbook_today();
    logbook_clear();
    const int32_t after = logbook_today();
    logbook_set_date_source(today);
    EXPECT_TRUE(msc.log_date[0] == before || msc.log_date[0] == after) << msc.log_date[0];
    EXPECT_GT(before, 0);
}

TEST_F(Logbook, AFlightOfAtMostAThirdOfAnHourIsOverwrittenByTheNext)
{
    msc.log_tot[0] = 0.05f;
    std::snprintf(set.plane_name[0], sizeof set.plane_name[0], "%s", "Airliner.acf");
    logbook_entry();
    EXPECT_EQ(msc.log_num, 0) << "0.05 h: the same entry";
    EXPECT_STREQ(msc.log_acf[0], "Airliner") << "describing the second flight";
    msc.log_tot[0] = 0.06f;
    logbook_entry();
    EXPECT_EQ(msc.log_num, 1);
    EXPECT_EQ(msc.log_tot[1], 0.0f);
}

TEST_F(Logbook, LongValuesAreCutToTheirFields)
{
    std::snprintf(pln[0].tailnum, sizeof pln[0].tailnum, "%s", "ABCDEFGH");
    std::memcpy(apt_id[0], "LAX ", 5);
    logbook_entry();
    EXPECT_STREQ(msc.log_tail[0], "ABCDEF");
    EXPECT_STREQ(msc.log_dep[0], "LAX ");
    logbook_write();
    logbook_read();
    ASSERT_EQ(msc.log_num, 0);
    EXPECT_STREQ(msc.log_dep[0], "LAX ") << "the trailing blank survives the file";

    // words and the aircraft longer than their fields in a file
    const std::string name = log_dir() / msc.log_name;
    std::FILE* f = std::fopen(name.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fprintf(f, "I\n1 version\n2  30415  KSBDXX  KSBD  1  1.0  0.0  0.0  0.0  ABCDEFGHIJ  %s\n99\n",
                 std::string(80, 'a').c_str());
    std::fclose(f);
    logbook_read();
    ASSERT_EQ(msc.log_num, 0);
    EXPECT_STREQ(msc.log_dep[0], "KSBD");
    EXPECT_STREQ(msc.log_tail[0], "ABCDEF");
    EXPECT_EQ(std::string(msc.log_acf[0]), std::string(39, 'a'));
}

TEST_F(Logbook, WhatAFileHoldsDecidesTheTable)
{
    struct row {
        const char* what;
        const char* text;  // after the header
        int32_t num;       // msc.log_num after reading
        bool logged;       // a line in "Error.out"
    };
    const row rows[] = {
        {"first line 99", "99\n2  30415  KSBD  KSBD  1  1.0  0.0  0.0  0.0  N1  T\n", -1, false},
        {"no end line", "2  30415  KSBD  KSBD  1  1.0  0.0  0.0  0.0  N1  T\n", 0, false},
        {"a line cut short", "2  30415  KSBD  KSBD  1  1.0  0.0  0.0  0.0  N1  T\n2  30415  KSBD\n99\n", 0, true},
        {"a word for a number", "2  30415  KSBD  KSBD  one  1.0  0.0  0.0  0.0  N1  T\n99\n", -1, true},
        {"a line that is no record", "x\n", -1, true},
        {"another record type", "3  30415\n2  30415  KSBD  KSBD  1  1.0  0.0  0.0  0.0  N1  T\n", -1, false},
    };
    for (const row& r : rows) {
        std::FILE* f = std::fopen(logbook_file().c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fprintf(f, "I\n1 version\n%s", r.text);
        std::fclose(f);
        xer.flush();
        const size_t before = testkit::read_lines("Error.out").size();
        logbook_read();
        xer.flush();
        EXPECT_EQ(msc.log_num, r.num) << r.what;
        const size_t after = testkit::read_lines("Error.out").size();
        EXPECT_EQ(after > before, r.logged) << r.what;
        // a file not read to its end (the logged ones) is kept as it is:
        // a write would lose what follows the damage
        logbook_write();
        if (r.logged) {
            EXPECT_EQ(get_file(logbook_file()), std::string("I\n1 version\n") + r.text) << r.what;
        }
    }

    // no file: an empty table
    fs::remove(logbook_file());
    logbook_read();
    EXPECT_EQ(msc.log_num, -1);
}

TEST_F(Logbook, EveryCutOfAFileReadsCleanly)
{
    const std::string full = k_golden;
    for (size_t n = 0; n <= full.size(); ++n) {
        std::FILE* f = std::fopen(logbook_file().c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(full.data(), 1, n, f);
        std::fclose(f);
        logbook_read();
        EXPECT_LE(msc.log_num, 1) << n;
        EXPECT_GE(msc.log_num, -1) << n;
        for (int k = 0; k <= msc.log_num; ++k) {
            EXPECT_LT(strnlen(msc.log_acf[k], MSC_ACF_LEN), size_t(MSC_ACF_LEN)) << n;
            EXPECT_LT(strnlen(msc.log_tail[k], MSC_TAIL_LEN), size_t(MSC_TAIL_LEN)) << n;
        }
    }
}

TEST_F(Logbook, AFullLogbookIsReadUpToTheTableAndNeverWrittenOver)
{
    std::string text = "I\n1 version\n";
    for (int k = 0; k < MSC_LOG_DIM + 1; ++k)
        text += "2   " + std::to_string(30415) + "  KSBD  KSBD   1   1.0   0.0   0.0   0.0  N" + std::to_string(k) +
                "  Trainer\n";
    text += "99\n";
    {
        std::FILE* f = std::fopen(logbook_file().c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    xer.flush();
    const size_t before = testkit::read_lines("Error.out").size();
    logbook_read();
    xer.flush();
    EXPECT_EQ(msc.log_num, MSC_LOG_DIM - 1);
    EXPECT_STREQ(msc.log_tail[MSC_LOG_DIM - 1], "N4999");
    const auto lines = testkit::read_lines("Error.out");
    ASSERT_GE(lines.size(), before + 4);
    EXPECT_NE(std::string(lines[before]).find("Too many logbook entries! (Avimber allows 5000.)"),
              std::string::npos);

    // the next flight is not logged, the notice not shown again
    logbook_entry();
    EXPECT_EQ(msc.log_num, MSC_LOG_DIM) << "past the table: the world step books nothing";
    logbook_entry();
    xer.flush();
    EXPECT_EQ(testkit::read_lines("Error.out").size(), lines.size());
    logbook_write();
    EXPECT_EQ(get_file(logbook_file()), text) << "the file stays as it was";

    // a table filled by flights: the flight needing entry 5000 is refused
    // with the notice once; the table is written
    logbook_clear();
    msc.log_num = MSC_LOG_DIM - 1;
    msc.log_tot[MSC_LOG_DIM - 1] = 1.0f;
    xer.flush();
    const size_t n0 = testkit::read_lines("Error.out").size();
    logbook_entry();
    xer.flush();
    EXPECT_EQ(msc.log_num, MSC_LOG_DIM);
    EXPECT_GE(testkit::read_lines("Error.out").size(), n0 + 4);
    logbook_write();
    const auto written = testkit::read_lines(logbook_file());
    ASSERT_EQ(written.size(), size_t(2 + MSC_LOG_DIM + 1));
    EXPECT_EQ(written.back(), "99");
}

TEST_F(Logbook, ANameOutsideTheLogbookFolderIsRefused)
{
    std::snprintf(msc.log_name, sizeof msc.log_name, "%s", "../escape.txt");
    logbook_write();
    EXPECT_FALSE(fs::exists(log_dir().parent_path() / "escape.txt"));
    logbook_read();
    EXPECT_EQ(msc.log_num, -1);
}
