// The world editor's screens (each edit mode with its buttons, and the
// rendering options) drawn over the data kit's lists in each of the six
// languages: no label, read-out or number field overlaps another, leaves the
// window or its panel, or runs into a control.
//
// Link-time wrap: _Z10OGL_stringiffPKcfi _Z10OGL_numberifffiiii
// Link-time wrap: _Z10OGL_2dquadiifffffffffffffffffiii _Z10BTN_frame2iffffPKc
#include "KQ_FILE.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "WRL_MAIN.h"
#include "WRL_MAP.h"
#include "WRL_PROCS.h"
#include "layoutkit.h"
#include "shellkit.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

LAYOUTKIT_RECORDERS

namespace {
// What the screens are known to show, each with its reason: in English
// (and in the other languages, reaching no further than the English text) the words
// and places the screens are given.
const char* const k_given = "the words and places the screen is given: English shows it too";
const char* const k_path = "the loading line's file path, as long as the folder the program lies in";
const layoutkit::known_fault k_known[] = {
    {"screen 205", -1, "/Quenmark/' at 113, 64 ", k_path},
    {"screen 205", 0, "'lon' at 42, 65 overlaps 'Loading' at 23, 63", k_given},
    {"screen 205", 0, "'#-118.000000' at 64, 66 runs into 'Loading' at 23, 63", k_given},
    {"screen 205", 0, "'#-118.000000' at 64, 66 overlaps 'bitmap' at 71, 63", k_given},
    {"screen 205", -1, "runs over the control at 61, 51 to 107, 85", k_given},
    {"screen 205", -1, "crosses the frame of the panel at 26, 36 to 998, 714", k_given},
    {"screen 205", -1, "runs over the control at 175, 53 to 235, 137", k_given},
};
}  // namespace

using namespace testkit;

TEST(WrlLayout, NoTextOfAnyScreenOverlapsAnotherOrLeavesTheWindow)
{
    mnw_program = MNW_TERRAFORGE;
    terraforge::set_one_square_region();
    NEED_WINDOW(open_english_shell());
    setenv("QUENMARK_AUTO_OK", "1", 1);
    MACIBM_open_streams();
    MACIBM_setupforlang(0);
    init_con_constants();
    terraforge::set_start_values();
    C_plus_C(QUENMARK_PROGRAM_FOLDER, "Resources:Earth nav data:", ear_path);
    C_plus_C(QUENMARK_PROGRAM_FOLDER, "Custom Scenery:", cus_path);
    mnw.planet = 0;
    init_planet();
    mnw.menu_up = -1;
    mnw.mouse_clicked = mnw.now_dragging = 0;
    for (int lang = 0; lang < 6; ++lang) {
        mnw.lang = lang;
        MACIBM_setupforlang(0);
        ASSERT_EQ(mnw.lang, lang) << "the language's files are read";
        for (int32_t screen : {200, 201, 202, 204, 205, 1}) {
            if (screen == 1) {
                APPLICATION_handlemenu(300);
            } else {
                MACIBM_startwind(0, "test");
                APPLICATION_handlemenu(screen);
            }
            // a custom scenery folder: the edit panels, not the notice
            C_plus_C(QUENMARK_PROGRAM_FOLDER, "Custom Scenery:San Bernardino Example:", mnw.custom_scene_path);
            mnw.mx = mnw.my = 1.0f;  // no help line, the cursor's read-out in the window
            APPLICATION_update();
            layoutkit::record_frame(APPLICATION_update);
            const std::string all = layoutkit::fault_text(mnw.win_dx, mnw.win_dy, "screen " + std::to_string(screen), lang,
                                                             k_known, std::size(k_known));
            EXPECT_TRUE(all.empty()) << "screen " << screen << " in " << layoutkit::language_name(lang) << ":\n"
                                     << all;
            EXPECT_GT(layoutkit::g_boxes.size(), 10u) << "screen " << screen << " drew no form";
        }
    }
    mnw.lang = 0;
    MACIBM_setupforlang(0);
}

// The cursor's latitude read-out: 34 degrees 2 minutes 59.9 seconds shows as
// 34 03 00, the rounded second carried into the minutes.
TEST(WrlLayout, TheCursorReadOutCarriesSixtySecondsIntoTheMinute)
{
    mnw_program = MNW_TERRAFORGE;
    terraforge::set_one_square_region();
    NEED_WINDOW(open_english_shell());
    MACIBM_setupforlang(0);
    init_con_constants();
    terraforge::set_start_values();
    MACIBM_startwind(0, "test");
    APPLICATION_handlemenu(200);
    mnw.menu_up = -1;
    mnw.mouse_clicked = 0;
    APPLICATION_update();  // the map box of the mode
    const float lat = 34.0f + 2.0f / 60.0f + 59.9f / 3600.0f;
    mnw.mx = (mnw.map_bound_x1 + mnw.map_bound_x2) * 0.5f;
    mnw.my = terraforge::ret_y(lat);
    ASSERT_NEAR(terraforge::ret_lat(mnw.my), lat, 0.2f / 3600.0f) << "the cursor is not where the test put it";
    layoutkit::record_frame(APPLICATION_update);
    // the latitude's row: degrees, minutes and seconds right of the map box's left edge
    std::string row;
    for (const layoutkit::text_box& b : layoutkit::g_boxes) {
        const float dx = b.x1 - mnw.map_bound_x1;
        if (b.text[0] == '#' && dx > 30 && dx < 120 && std::abs(b.y1 - 101.0f) < 0.5f) row += b.text + " ";
    }
    EXPECT_EQ(row, "#34.000000 #3.000000 #0.000000 ") << row;
}
