// Every screen of the aircraft editor, the main view with its buttons among
// them, drawn with the data kit's trainer in each of the six languages: no
// label, read-out or number field overlaps another, leaves the window or its
// panel, or runs into a control.
//
// Link-time wrap: _Z10OGL_stringiffPKcfi _Z10OGL_numberifffiiii
// Link-time wrap: _Z10OGL_2dquadiifffffffffffffffffiii _Z10BTN_frame2iffffPKc
#include "KQ_BIG_FUN.h"
#include "KQ_DRPLANE.h"
#include "KQ_FILE_acf.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "PLN_MAIN.h"
#include "PLN_PROCS.h"
#include "PLN_SCREENS.h"
#include "layoutkit.h"
#include "shellkit.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

LAYOUTKIT_RECORDERS

using namespace testkit;

TEST(PlnLayout, NoTextOfAnyScreenOverlapsAnotherOrLeavesTheWindow)
{
    mnw_program = MNW_FRAMEFORGE;
    NEED_WINDOW(open_english_shell());
    init_con_constants();
    C_plus_C(QUENMARK_PROGRAM_FOLDER, "Airfoils:", afl_path);
    const std::string path = std::string(QUENMARK_PROGRAM_FOLDER) + "Aircraft/General Aviation/Quenmark Trainer/Trainer.acf";
    ASSERT_TRUE(read_acf_struct(0, path.c_str()));
    pln_set_struct& es = frameforge::set;
    std::snprintf(es.plane_path[0], sizeof es.plane_path[0], "%s", path.c_str());
    std::snprintf(::set.plane_path[0], sizeof ::set.plane_path[0], "%s", path.c_str());
    std::snprintf(app_path, sizeof app_path, "%s", QUENMARK_PROGRAM_FOLDER);
    mnw.prd = 0.05f;
    mnw.mouse_clicked = 0;
    mnw.mx = mnw.my = -100.0f;  // no help line
    frameforge::text_edit = -1;
    std::vector<int> screens = {0};
    for (int c = 200; c <= 237; ++c) screens.push_back(c);
    for (int c = 300; c <= 306; ++c) screens.push_back(c);
    for (int c = 600; c <= 603; ++c) screens.push_back(c);
    for (int c = 700; c <= 723; ++c) screens.push_back(c);
    for (int lang = 0; lang < 6; ++lang) {
        mnw.lang = lang;
        MACIBM_setupforlang(0);
        ASSERT_EQ(mnw.lang, lang) << "the language's files are read";
        for (int code : screens) {
            MACIBM_startwind(code, "test");
            APPLICATION_update();  // the screen's derived values settle
            layoutkit::record_frame(APPLICATION_update);
            const std::string all = layoutkit::fault_text(mnw.win_dx, mnw.win_dy);
            EXPECT_TRUE(all.empty()) << "screen " << code << " (" << mnw.wind_name << ") in "
                                     << layoutkit::language_name(lang) << ":\n" << all;
        }
    }
    MACIBM_startwind(0, "test");
    mnw.lang = 0;
    MACIBM_setupforlang(0);
}
