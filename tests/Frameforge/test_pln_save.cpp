// The aircraft editor's Save and Save As through the file dialog in a real
// window: an aircraft without a name asks for one, and a cancelled dialog
// writes nothing. Scripted keys and clicks at fixed frames.
#include "KQ_FILE_acf.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "PLN_MAIN.h"
#include "PLN_PROCS.h"
#include "platform.h"
#include "shellkit.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace testkit;

namespace {

namespace fs = std::filesystem;
pln_set_struct& es = frameforge::set;

// The save dialog's origin (centred, 353 x 457) and its cancel button.
constexpr int k_save_x = 336, k_dlg_y = 156;

// The script of the saves, for the shell this file's tests open.
void write_script()
{
    std::ofstream f("save_script.txt", std::ios::trunc);
    for (const char* k : {"G", "L", "I", "D", "E", "R"}) f << "103 key " << k << "\n";
    f << "104 key RETURN\n";
    f << "203 click " << 163 + k_save_x << " " << 52 + k_dlg_y << "\n";
    for (const char* k : {"C", "O", "P", "Y"}) f << "303 key " << k << "\n";
    f << "304 key RETURN\n";
    setenv("QUENMARK_SCRIPT", "save_script.txt", 1);
}

std::string aircraft_folder;  // '/' separators, ends with one

bool g_window = false;
bool open_window()
{
    if (g_window) return true;
    if (!open_english_shell()) return false;
    MACIBM_frame_reset();
    const fs::path root = fs::current_path() / "prog";
    fs::remove_all(root);
    fs::create_directories(root / "Aircraft");
    C_to_C((root.string() + "/").c_str(), app_path);
    C_plus_C(app_path, "Aircraft:", acf_path);
    aircraft_folder = root.string() + "/Aircraft/";
    g_window = true;
    return true;
}

// Runs the frames up to `base` over screen 0, then the save.
int save_from(int base, int ask)
{
    gdone = 0;
    MACIBM_startwind(0, "save test");
    for (int k = 0; k < 100000 && plat_script_frame_number() < base; ++k) MACIBM_event_proc();
    EXPECT_EQ(plat_script_frame_number(), base);
    return write_acf(ask);
}

class PlnSave : public testing::Test {
protected:
    static void SetUpTestSuite() { write_script(); }
    static void TearDownTestSuite() { unsetenv("QUENMARK_SCRIPT"); }
    void SetUp() override { NEED_WINDOW(open_window()); }
};

}  // namespace

TEST_F(PlnSave, AnAircraftWithoutANameAsksForOne)
{
    setup_base_acf();
    es.acf_mod = 1;
    ASSERT_EQ(es.plane_name[0][0], 0);
    EXPECT_EQ(save_from(100, 0), 1);
    EXPECT_STREQ(es.plane_name[0], "glider");
    EXPECT_EQ(std::string(es.plane_path[0]), aircraft_folder + "glider.acf");
    ASSERT_TRUE(fs::exists(aircraft_folder + "glider.acf"));
    EXPECT_EQ(fs::file_size(aircraft_folder + "glider.acf"), 454985u);
    EXPECT_EQ(mnw.top_win, 0) << "back to the screen open before";
}

TEST_F(PlnSave, ACancelledSaveAsWritesNothing)
{
    setup_base_acf();
    C_to_C("named", es.plane_name[0]);
    C_to_C("/nowhere/named.acf", es.plane_path[0]);
    EXPECT_EQ(save_from(200, 1), 0);
    EXPECT_STREQ(es.plane_name[0], "named");
    EXPECT_STREQ(es.plane_path[0], "/nowhere/named.acf");
    EXPECT_FALSE(fs::exists(aircraft_folder + "named.acf"));
    EXPECT_EQ(mnw.top_win, 0);
}

// The paint and the panels go by the aircraft file's name: Save As under a
// new name takes copies of them beside the new file.
TEST_F(PlnSave, SaveAsTakesThePaintAndPanelsAlong)
{
    const fs::path src = fs::current_path() / "prog_paint_src";
    fs::remove_all(src);
    fs::create_directories(src);
    const auto put = [](const fs::path& f, const std::string& bytes) {
        std::ofstream o(f, std::ios::binary | std::ios::trunc);
        o << bytes;
    };
    const auto get = [](const fs::path& f) {
        std::ifstream i(f, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(i), {});
    };
    put(src / "src.acf", "not read here");
    put(src / "src_paint.BMP", std::string("BM paint") + std::string(200000, 'p'));
    put(src / "src_paint_LIT.bmp", "BM lit paint");  // any case of the extension is found
    put(src / "src_panel.BMP", "BM panel");
    put(src / "src_compass_rose.BMP", "BM rose");
    put(src / "other_paint.BMP", "BM another aircraft's");

    setup_base_acf();
    es.plane_name[0][0] = 0;  // the dialog starts with an empty name
    C_to_C((src / "src.acf").c_str(), es.plane_path[0]);
    EXPECT_EQ(save_from(300, 1), 1);
    ASSERT_EQ(std::string(es.plane_path[0]), aircraft_folder + "copy.acf");
    ASSERT_TRUE(fs::exists(aircraft_folder + "copy.acf"));

    const fs::path to(aircraft_folder);
    struct copied { const char* from; const char* to; };
    for (copied c : {copied{"src_paint.BMP", "copy_paint.BMP"}, {"src_paint_LIT.bmp", "copy_paint_LIT.BMP"},
                     {"src_panel.BMP", "copy_panel.BMP"}, {"src_compass_rose.BMP", "copy_compass_rose.BMP"}}) {
        ASSERT_TRUE(fs::exists(to / c.to)) << c.to;
        EXPECT_EQ(get(to / c.to), get(src / c.from)) << c.to;
    }
    EXPECT_FALSE(fs::exists(to / "copy_panel_LIT.BMP")) << "only what the design has";
    EXPECT_FALSE(fs::exists(to / "copy_HSI_rose.BMP"));
    EXPECT_EQ(get(src / "src_paint.BMP").size(), 200008u) << "the source stays";
    EXPECT_EQ(mnw.top_win, 0) << "no alert: everything was copied";
    fs::remove_all(src);
}
