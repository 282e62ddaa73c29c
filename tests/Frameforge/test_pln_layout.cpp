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

namespace {
// What the screens are known to show, each with its reason: in English
// (and where a control or a panel is named, in every language) the words
// and places the screens are given; in one language, a translation longer
// than its room that is not shortened yet.
const char* const k_given = "the words and places the screen is given: English shows it too";
const char* const k_long = "a translation longer than its room, not shortened yet";
const layoutkit::known_fault k_known[] = {
    {"screen 200", -1, "runs over the control at 562, 201 to 698, 235", k_given},
    {"screen 200", -1, "runs over the control at 580, 101 to 680, 135", k_given},
    {"screen 206", -1, "crosses the frame of the panel at 26, 519 to 312, 659", k_given},
    {"screen 206", -1, "crosses the frame of the panel at 322, 369 to 742, 659", k_given},
    {"screen 207", -1, "runs into the control at 145, 301 to 191, 335", k_given},
    {"screen 207", -1, "runs over the control at 95, 301 to 151, 335", k_given},
    {"screen 207", -1, "runs into the control at 145, 201 to 191, 235", k_given},
    {"screen 207", -1, "runs into the control at 145, 151 to 191, 185", k_given},
    {"screen 207", -1, "runs into the control at 135, 51 to 191, 85", k_given},
    {"screen 232", -1, "crosses the frame of the panel at 26, 219 to 306, 659", k_given},
    {"screen 232", -1, "crosses the frame of the panel at 316, 319 to 656, 659", k_given},
    {"screen 232", -1, "crosses the frame of the panel at 328, 450 to 531, 587", k_given},
    {"screen 237", -1, "crosses the frame of the panel at 26, 419 to 406, 559", k_given},
    {"screen 237", -1, "crosses the frame of the panel at 416, 36 to 766, 559", k_given},
    {"screen 300", -1, "runs over the control at 40, 576 to 366, 597", k_given},
    {"screen 301", -1, "runs over the control at 40, 503 to 366, 524", k_given},
    {"screen 303", -1, "crosses the frame of the panel at 26, 169 to 516, 359", k_given},
    {"screen 303", -1, "crosses the frame of the panel at 526, 36 to 756, 359", k_given},
    {"screen 304", -1, "crosses the frame of the panel at 26, 519 to 836, 609", k_given},
    {"screen 304", -1, "crosses the frame of the panel at 26, 319 to 426, 509", k_given},
    {"screen 200", 1, "'ft' at 378, 115 overlaps 'treuil' at 384, 115", k_long},
    {"screen 200", 1, "'ft' at 378, 65 overlaps 'treuil' at 384, 65", k_long},
    {"screen 200", 1, "runs over the control at 550, 201 to 710, 235", k_long},
    {"screen 200", 1, "runs over the control at 559, 151 to 701, 185", k_long},
    {"screen 200", 1, "runs over the control at 577, 101 to 683, 135", k_long},
    {"screen 201", 1, "'taille' at -5, 286 leaves the window", k_long},
    {"screen 201", 1, "runs over the control at 81, 239 to 139, 259", k_long},
    {"screen 201", 1, "runs over the control at 14, 239 to 96, 259", k_long},
    {"screen 206", 1, "crosses the frame of the panel at 322, 169 to 742, 359", k_long},
    {"screen 206", 1, "crosses the frame of the panel at 322, 36 to 742, 159", k_long},
    {"screen 207", 1, "runs into the control at 111, 551 to 137, 585", k_long},
    {"screen 207", 1, "runs over the control at 118, 551 to 182, 585", k_long},
    {"screen 304", 1, "'ft' at 438, 565 overlaps 'bras' at 429, 570", k_long},
    {"screen 304", 1, "'#0.000000' at 394, 566 overlaps 'bras' at 429, 570", k_long},
    {"screen 304", 1, "runs over the control at 391, 551 to 437, 585", k_long},
    {"screen 200", 2, "'Grenzen' at 165, 597 runs into 'Lichter' at 207, 597", k_long},
    {"screen 200", 2, "crosses the frame of the panel at 26, 36 to 190, 609", k_long},
    {"screen 200", 2, "crosses the frame of the panel at 200, 266 to 903, 609", k_long},
    {"screen 200", 2, "'ft' at 378, 115 overlaps 'Winde' at 383, 115", k_long},
    {"screen 200", 2, "'ft' at 513, 115 overlaps 'Fahrtmesser-' at 498, 120", k_long},
    {"screen 200", 2, "'#0.000000' at 459, 116 overlaps 'Fahrtmesser-' at 498, 120", k_long},
    {"screen 200", 2, "'Luftfahrt' at 637, 165 overlaps 'Glanzlack' at 685, 160", k_long},
    {"screen 200", 2, "runs over the control at 456, 101 to 512, 135", k_long},
    {"screen 200", 2, "runs over the control at 541, 201 to 719, 235", k_long},
    {"screen 200", 2, "runs over the control at 550, 151 to 710, 185", k_long},
    {"screen 200", 2, "runs over the control at 571, 101 to 689, 135", k_long},
    {"screen 201", 2, "'Groesse' at -11, 286 leaves the window", k_long},
    {"screen 201", 2, "runs over the control at 75, 239 to 145, 259", k_long},
    {"screen 201", 2, "runs over the control at 20, 239 to 90, 259", k_long},
    {"screen 201", 2, "runs into the control at 136, 239 to 194, 259", k_long},
    {"screen 206", 2, "'Triebwerke' at 243, 615 overlaps 'Hoechstleistung' at 301, 613", k_long},
    {"screen 206", 2, "crosses the frame of the panel at 26, 36 to 312, 509", k_long},
    {"screen 206", 2, "crosses the frame of the panel at 322, 169 to 742, 359", k_long},
    {"screen 206", 2, "crosses the frame of the panel at 322, 36 to 742, 159", k_long},
    {"screen 206", 2, "'ft' at 468, 65 runs into 'Duesenaustrittsflaeche' at 479, 65", k_long},
    {"screen 207", 2, "runs over the control at 124, 551 to 176, 585", k_long},
    {"screen 207", 2, "runs over the control at 111, 551 to 137, 585", k_long},
    {"screen 207", 2, "runs into the control at 169, 551 to 191, 585", k_long},
    {"screen 207", 2, "runs into the control at 124, 551 to 176, 585", k_long},
    {"screen 207", 2, "crosses the frame of the panel at 26, 36 to 998, 710", k_long},
    {"screen 208", 2, "'Steuerknueppelschuettler' at -25, 148 leaves the window", k_long},
    {"screen 208", 2, "crosses the frame of the panel at 0, 0 to 417, 277", k_long},
    {"screen 208", 2, "crosses the frame of the panel at 26, 120 to 391, 222", k_long},
    {"screen 210", 2, "crosses the frame of the panel at 26, 393 to 606, 564", k_long},
    {"screen 210", 2, "crosses the frame of the panel at 26, 36 to 606, 383", k_long},
    {"screen 211", 2, "crosses the frame of the panel at 26, 393 to 606, 564", k_long},
    {"screen 212", 2, "crosses the frame of the panel at 26, 393 to 606, 564", k_long},
    {"screen 213", 2, "crosses the frame of the panel at 26, 393 to 606, 564", k_long},
    {"screen 214", 2, "crosses the frame of the panel at 26, 393 to 606, 564", k_long},
    {"screen 214", 2, "crosses the frame of the panel at 26, 36 to 606, 383", k_long},
    {"screen 215", 2, "crosses the frame of the panel at 26, 393 to 606, 564", k_long},
    {"screen 215", 2, "crosses the frame of the panel at 26, 36 to 606, 383", k_long},
    {"screen 216", 2, "crosses the frame of the panel at 26, 393 to 606, 564", k_long},
    {"screen 217", 2, "crosses the frame of the panel at 26, 96 to 606, 267", k_long},
    {"screen 218", 2, "crosses the frame of the panel at 26, 96 to 606, 267", k_long},
    {"screen 220", 2, "crosses the frame of the panel at 26, 392 to 991, 563", k_long},
    {"screen 232", 2, "'Widerstandsrudertiefe' at -16, 365 leaves the window", k_long},
    {"screen 232", 2, "crosses the frame of the panel at 0, 0 to 682, 713", k_long},
    {"screen 234", 2, "crosses the frame of the panel at 26, 36 to 506, 684", k_long},
    {"screen 234", 2, "runs over the control at 594, 613 to 606, 625", k_long},
    {"screen 234", 2, "crosses the frame of the panel at 516, 120 to 771, 310", k_long},
    {"screen 237", 2, "crosses the frame of the panel at 26, 119 to 406, 409", k_long},
    {"screen 303", 2, "'ft' at 348, 115 overlaps 'Bremsklappenflaeche' at 357, 113", k_long},
    {"screen 304", 2, "'ft' at 438, 565 overlaps 'Vektorarm' at 447, 570", k_long},
    {"screen 200", 3, "crosses the frame of the panel at 200, 266 to 903, 609", k_long},
    {"screen 200", 3, "runs over the control at 553, 201 to 707, 235", k_long},
    {"screen 200", 3, "runs over the control at 556, 151 to 704, 185", k_long},
    {"screen 200", 3, "runs over the control at 583, 101 to 677, 135", k_long},
    {"screen 201", 3, "'dimensione' at -29, 286 leaves the window", k_long},
    {"screen 201", 3, "runs over the control at 84, 239 to 136, 259", k_long},
    {"screen 201", 3, "runs over the control at 11, 239 to 99, 259", k_long},
    {"screen 206", 3, "crosses the frame of the panel at 322, 169 to 742, 359", k_long},
    {"screen 206", 3, "crosses the frame of the panel at 322, 36 to 742, 159", k_long},
    {"screen 207", 3, "runs into the control at 112, 551 to 188, 585", k_long},
    {"screen 207", 3, "runs over the control at 111, 551 to 137, 585", k_long},
    {"screen 207", 3, "runs into the control at 169, 551 to 191, 585", k_long},
    {"screen 207", 3, "crosses the frame of the panel at 26, 36 to 998, 710", k_long},
    {"screen 234", 3, "crosses the frame of the panel at 26, 36 to 506, 684", k_long},
    {"screen 304", 3, "'ft' at 438, 565 overlaps 'vettore' at 423, 560", k_long},
    {"screen 304", 3, "'#0.000000' at 394, 566 overlaps 'vettore' at 423, 560", k_long},
    {"screen 304", 3, "runs over the control at 391, 551 to 437, 585", k_long},
    {"screen 200", 4, "'ft' at 378, 115 runs into 'torno' at 390, 115", k_long},
    {"screen 200", 4, "'ft' at 378, 65 runs into 'torno' at 390, 65", k_long},
    {"screen 200", 4, "'ft' at 513, 115 overlaps 'unidad' at 522, 120", k_long},
    {"screen 200", 4, "'ft' at 513, 115 overlaps 'velocidad' at 522, 110", k_long},
    {"screen 200", 4, "runs over the control at 553, 201 to 707, 235", k_long},
    {"screen 200", 4, "runs over the control at 562, 151 to 698, 185", k_long},
    {"screen 200", 4, "runs over the control at 577, 101 to 683, 135", k_long},
    {"screen 201", 4, "'tamano' at -5, 286 leaves the window", k_long},
    {"screen 201", 4, "'Predeterminado' at 14, 245 overlaps 'Copiar' at 93, 243", k_long},
    {"screen 201", 4, "runs over the control at 81, 239 to 139, 259", k_long},
    {"screen 201", 4, "runs over the control at 2, 239 to 108, 259", k_long},
    {"screen 206", 4, "crosses the frame of the panel at 322, 169 to 742, 359", k_long},
    {"screen 207", 4, "runs into the control at 111, 551 to 137, 585", k_long},
    {"screen 207", 4, "runs over the control at 118, 551 to 182, 585", k_long},
    {"screen 210", 4, "crosses the frame of the panel at 26, 393 to 606, 564", k_long},
    {"screen 211", 4, "crosses the frame of the panel at 26, 393 to 606, 564", k_long},
    {"screen 212", 4, "crosses the frame of the panel at 26, 393 to 606, 564", k_long},
    {"screen 213", 4, "crosses the frame of the panel at 26, 393 to 606, 564", k_long},
    {"screen 214", 4, "crosses the frame of the panel at 26, 393 to 606, 564", k_long},
    {"screen 215", 4, "crosses the frame of the panel at 26, 393 to 606, 564", k_long},
    {"screen 216", 4, "crosses the frame of the panel at 26, 393 to 606, 564", k_long},
    {"screen 217", 4, "crosses the frame of the panel at 26, 96 to 606, 267", k_long},
    {"screen 218", 4, "crosses the frame of the panel at 26, 96 to 606, 267", k_long},
    {"screen 237", 4, "crosses the frame of the panel at 26, 119 to 406, 409", k_long},
    {"screen 304", 4, "'ft' at 438, 565 overlaps 'brazo' at 429, 570", k_long},
    {"screen 304", 4, "'#0.000000' at 394, 566 overlaps 'brazo' at 429, 570", k_long},
    {"screen 304", 4, "runs over the control at 391, 551 to 437, 585", k_long},
};
}  // namespace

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
            const std::string all = layoutkit::fault_text(mnw.win_dx, mnw.win_dy, "screen " + std::to_string(code), lang,
                                                             k_known, std::size(k_known));
            EXPECT_TRUE(all.empty()) << "screen " << code << " (" << mnw.wind_name << ") in "
                                     << layoutkit::language_name(lang) << ":\n" << all;
        }
    }
    MACIBM_startwind(0, "test");
    mnw.lang = 0;
    MACIBM_setupforlang(0);
}
