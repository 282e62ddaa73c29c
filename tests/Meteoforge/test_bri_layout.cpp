// The briefing tool's screen with a briefing shown and a name typed into an
// airport list's search, in each of the six languages: no label, read-out
// or number field overlaps another, leaves the window or its panel, or runs
// into a control; and each list's search fields are labelled.
//
// Link-time wrap: _Z10OGL_stringiffPKcfi _Z10OGL_numberifffiiii
// Link-time wrap: _Z10OGL_2dquadiifffffffffffffffffiii _Z10BTN_frame2iffffPKc
#include "BRI_MAIN.h"
#include "brikit.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "layoutkit.h"
#include "shellkit.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <tuple>

LAYOUTKIT_RECORDERS

using namespace testkit;

TEST(BriLayout, NoTextOverlapsAnotherOrLeavesTheWindow)
{
    mnw_program = MNW_METEOFORGE;
    NEED_WINDOW(open_english_shell());
    init_con_constants();
    brikit::six_airports();
    std::memset(&meteoforge::set, 0, sizeof meteoforge::set);
    std::snprintf(meteoforge::set.plane_name, sizeof meteoforge::set.plane_name, "%s", "Airliner.acf");
    meteoforge::set.alt = 5000;
    meteoforge::set.arr = 5;
    mnw.mouse_clicked = 0;
    mnw.mx = mnw.my = -100.0f;
    MACIBM_startwind(0, "test");
    meteoforge::make_the_report();
    APPLICATION_update();
    // a name typed into the departure list's search, longer than its field
    const std::string typed(60, 'W');
    std::snprintf(g_cs_input, sizeof g_cs_input, "%s", typed.c_str());
    for (int lang = 5; lang >= 0; --lang) {  // English last, for the checks below
        mnw.lang = lang;
        MACIBM_setupforlang(0);
        ASSERT_EQ(mnw.lang, lang) << "the language's files are read";
        mnw.key_hit = 1;
        layoutkit::record_frame(APPLICATION_update);
        mnw.key_hit = 0;
        const std::string all = layoutkit::fault_text(mnw.win_dx, mnw.win_dy);
        EXPECT_TRUE(all.empty()) << layoutkit::language_name(lang) << ":\n" << all;
    }
    // the search text stays inside its field (54 + 2 to 54 + 234)
    bool shown = false;
    for (const layoutkit::text_box& b : layoutkit::g_boxes) {
        if (b.text.find("WWW") != 0) continue;
        shown = true;
        EXPECT_GE(b.x1, 56.0f);
        EXPECT_LE(b.x2, 288.0f) << b.text.size() << " characters";
    }
    EXPECT_TRUE(shown) << "the typed name";

    // each airport list's two search fields (the name field from x + 2 to
    // x + 234 and the identifier field from x + 235 to x + 275, 377 +- 10)
    // say under them what they search: the interface texts 2 and 3 start
    // under their fields, their line's box (8 high) between the field and
    // the request box below (332)
    const std::string by_name(mnw.text[2], strnlen(mnw.text[2], sizeof mnw.text[2]));
    const std::string by_id(mnw.text[3], strnlen(mnw.text[3], sizeof mnw.text[3]));
    ASSERT_FALSE(by_name.empty());
    ASSERT_FALSE(by_id.empty());
    for (float x : {54.0f, 449.0f}) {
        for (const auto& [text, x1, x2] : {std::tuple{by_name, x + 2.0f, x + 234.0f}, std::tuple{by_id, x + 235.0f, x + 275.0f}}) {
            const std::string first = text.substr(0, text.find(' '));
            bool under = false;
            for (const layoutkit::text_box& b : layoutkit::g_boxes)
                under = under || (b.text == first && b.x1 >= x1 && b.x1 < x2 && b.y2 <= 367.0f && b.y1 >= 332.0f);
            EXPECT_TRUE(under) << "'" << text << "' under the list at " << x;
        }
    }
}
