// The flight-plan file through the program's own file dialog in a real
// window, driven by scripted keys and clicks: a save, the plan restored byte
// for byte, a cancel, a file cut short and a file whose values need mending.
// Each case runs from a frame of its own with a folder of its own holding
// one file (the dialog selects the middle entry).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "KQ_FILE.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "SIM_MAIN_logbook.h"
#include "platform.h"
#include "shellkit.h"
#include "testkit.h"

namespace fs = std::filesystem;

namespace {

constexpr int k_open_x = 337, k_dlg_y = 156;
constexpr int k_row0_x = 78, k_row0_y = 168, k_cancel_x = 163, k_cancel_y = 52;

std::string g_script;
void line(int frame, const std::string& what) { g_script += std::to_string(frame) + " " + what + "\n"; }
void click(int frame, int x, int y)
{
    line(frame, "click " + std::to_string(x + k_open_x) + " " + std::to_string(y + k_dlg_y));
}

// The script of the cases, for the shell this file's tests open.
void write_script()
{
    g_script.clear();
    line(103, "key RETURN");                    // save under the offered name
    click(203, k_row0_x, k_row0_y);             // open the saved plan
    click(303, k_cancel_x, k_cancel_y);         // cancel
    click(403, k_row0_x, k_row0_y);             // the short file
    click(503, k_row0_x, k_row0_y);             // the file to mend
    std::ofstream("fms_script.txt", std::ios::trunc) << g_script;
    setenv("QUENMARK_SCRIPT", "fms_script.txt", 1);
}

constexpr size_t k_body = 17208;

// The plan's fields as the file holds them, in order.
std::vector<unsigned char> plan_bytes()
{
    std::vector<unsigned char> b;
    auto put = [&](const void* p, size_t n) {
        const auto* c = static_cast<const unsigned char*>(p);
        b.insert(b.end(), c, c + n);
    };
    put(&nav.fms_next, 4);
    put(&nav.fms_disp, 4);
    put(nav.fms_type, sizeof nav.fms_type);
    put(nav.fms_idstr, sizeof nav.fms_idstr);
    put(nav.fms_index, sizeof nav.fms_index);
    put(nav.fms_altstr, sizeof nav.fms_altstr);
    put(nav.fms_lat, sizeof nav.fms_lat);
    put(nav.fms_lon, sizeof nav.fms_lon);
    return b;
}

void clear_plan()
{
    nav.fms_next = nav.fms_disp = 0;
    std::memset(nav.fms_type, 0, sizeof nav.fms_type);
    std::memset(nav.fms_idstr, 0, sizeof nav.fms_idstr);
    std::memset(nav.fms_index, 0, sizeof nav.fms_index);
    std::memset(nav.fms_altstr, 0, sizeof nav.fms_altstr);
    std::memset(nav.fms_lat, 0, sizeof nav.fms_lat);
    std::memset(nav.fms_lon, 0, sizeof nav.fms_lon);
}

// A plan of every kind with indices inside three-entry world tables, and
// bytes after each text's end that the file carries as they are.
void fill_plan()
{
    clear_plan();
    nav.fms_next = 3;
    nav.fms_disp = 7;
    const int kinds[] = {1, 2, 3, 11, 13, 0};
    for (int k = 0; k < NAV_FMS_DIM; ++k) {
        nav.fms_type[k] = kinds[k % 6];
        nav.fms_index[k] = k % 3;
        std::memset(nav.fms_idstr[k], 'x', NAV_FMS_ID_LEN - 1);
        std::snprintf(nav.fms_idstr[k], 12, "ID%d", k);
        std::memcpy(nav.fms_altstr[k], "12\0ab", 5);
        nav.fms_lat[k] = 34.0f + 0.01f * float(k);
        nav.fms_lon[k] = -117.0f - 0.02f * float(k);
    }
}

void small_world_tables()
{
    apt_wrl_max = nav_wrl_max = fix_wrl_max = 2;
    rwy_wrl_max = 2;
    for (int a = 0; a <= 2; ++a) {
        apt_lo_ind[a] = apt_hi_ind[a] = a;
        rwy_lat[a] = 34.0f + float(a);
        rwy_lon[a] = -117.0f;
    }
    std::memcpy(apt_id[0], "KAAA", 5);
    std::memcpy(apt_id[1], "KSBD", 5);
    std::memcpy(apt_id[2], "KCCC", 5);
}

std::string folder(const char* name)
{
    // made afresh: a plan left by an earlier run would be asked about
    // before it is saved over
    const fs::path d = fs::current_path() / name;
    fs::remove_all(d);
    fs::create_directories(d);
    return d.string() + "/";
}

void run_until(int frame)
{
    for (int k = 0; k < 100000 && plat_script_frame_number() < frame; ++k) MACIBM_event_proc();
    ASSERT_EQ(plat_script_frame_number(), frame) << "the case starts on its frame";
}

std::vector<unsigned char> file_with(const std::vector<unsigned char>& body)
{
    std::vector<unsigned char> f = {'i', 3, 0, 0, 0};
    f.insert(f.end(), body.begin(), body.end());
    return f;
}

class FmsFile : public ::testing::Test {
protected:
    static void SetUpTestSuite() { write_script(); }
    void SetUp() override
    {
        NEED_WINDOW(testkit::open_english_shell());
        shell_up = true;
        MACIBM_startwind(0, "fms test");
        small_world_tables();
    }
    // the shell shuts down after the last test of the suite
    static void TearDownTestSuite()
    {
        if (shell_up) MACIBM_finishup();
        unsetenv("QUENMARK_SCRIPT");
    }
    static inline bool shell_up = false;
};

}  // namespace

TEST_F(FmsFile, ASavedPlanIsReopenedByteForByteAndCancelDoesNothing)
{
    const std::string dir = folder("fms_saved");
    C_to_C(dir.c_str(), fms_path);
    fill_plan();
    const std::vector<unsigned char> plan = plan_bytes();
    ASSERT_EQ(plan.size(), k_body);

    run_until(100);
    save_load_fms_plan(999);
    const std::vector<unsigned char> file = testkit::read_file(dir + "Unitled.fms");
    ASSERT_EQ(file.size(), 5u + k_body) << "header and body, the offered name with its extension lower-cased";
    EXPECT_EQ(file[0], 'i');
    EXPECT_EQ(std::vector<unsigned char>(file.begin() + 1, file.begin() + 5), (std::vector<unsigned char>{3, 0, 0, 0}));
    EXPECT_TRUE(std::equal(plan.begin(), plan.end(), file.begin() + 5)) << "the fields' raw images in order";

    clear_plan();
    run_until(200);
    save_load_fms_plan(998);
    EXPECT_EQ(plan_bytes(), plan);

    clear_plan();
    nav.fms_next = 42;
    run_until(300);
    save_load_fms_plan(998);
    EXPECT_EQ(nav.fms_next, 42);
    EXPECT_EQ(nav.fms_type[0], 0);
    EXPECT_EQ(mnw.top_win, 0);
}

TEST_F(FmsFile, AFileCutShortLeavesThePlanWithTheNotice)
{
    const std::string dir = folder("fms_short");
    C_to_C(dir.c_str(), fms_path);
    testkit::write_file(dir + "short.fms", file_with(std::vector<unsigned char>(17000, 1)));
    fill_plan();
    const std::vector<unsigned char> plan = plan_bytes();
    run_until(400);
    save_load_fms_plan(998);
    EXPECT_EQ(plan_bytes(), plan);
    xer.flush();
    bool notice = false;
    for (const std::string& l : testkit::log_tail(20))
        if (l.find("I could not deal with this flight plan file!") != std::string::npos) notice = true;
    EXPECT_TRUE(notice);
}

TEST_F(FmsFile, WhatTheFileHoldsIsMendedBeforeThePanelUsesIt)
{
    const std::string dir = folder("fms_mend");
    C_to_C(dir.c_str(), fms_path);
    clear_plan();
    nav.fms_next = 500;
    nav.fms_disp = -3;
    nav.fms_type[0] = 7;                                     // no such kind
    nav.fms_type[1] = 1;                                     // an airport past the table,
    nav.fms_index[1] = 99999;                                // found again by its name
    std::snprintf(nav.fms_idstr[1], NAV_FMS_ID_LEN, "KSBD");
    nav.fms_type[2] = 11;                                    // a fix that is nowhere
    nav.fms_index[2] = -5;
    std::snprintf(nav.fms_idstr[2], NAV_FMS_ID_LEN, "NOWHR");
    nav.fms_lat[2] = 12.0f;
    std::memset(nav.fms_idstr[3], 'A', NAV_FMS_ID_LEN);      // no end
    std::memcpy(nav.fms_altstr[4], "123456", NAV_FMS_ALT_LEN);  // no end
    nav.fms_type[5] = 13;                                    // a position has no table
    nav.fms_index[5] = 77;
    testkit::write_file(dir + "mend.fms", file_with(plan_bytes()));

    clear_plan();
    xer.flush();
    const size_t before = testkit::read_lines("Error.out").size();
    run_until(500);
    save_load_fms_plan(998);
    EXPECT_EQ(nav.fms_next, 0);
    EXPECT_EQ(nav.fms_disp, 0);
    EXPECT_EQ(nav.fms_type[0], 0);
    EXPECT_EQ(nav.fms_type[1], 1);
    EXPECT_EQ(nav.fms_index[1], 1) << "KSBD's index";
    EXPECT_EQ(nav.fms_type[2], 0) << "emptied";
    EXPECT_STREQ(nav.fms_idstr[2], "");
    EXPECT_EQ(nav.fms_lat[2], 0.0f);
    EXPECT_EQ(strnlen(nav.fms_idstr[3], NAV_FMS_ID_LEN), size_t(NAV_FMS_ID_LEN - 1));
    EXPECT_STREQ(nav.fms_altstr[4], "12345");
    EXPECT_EQ(nav.fms_type[5], 13);
    EXPECT_EQ(nav.fms_index[5], 77);
    xer.flush();
    const std::vector<std::string> lines = testkit::read_lines("Error.out");
    ASSERT_EQ(lines.size(), before + 1) << "one line for the emptied entry";
    EXPECT_NE(lines.back().find("NOWHR"), std::string::npos);
}
