// The network screen (IP slots, roles and the data rate) and the
// data-output screen (which items go to the network, the file, the graph
// and the cockpit rows).
#include <cstring>

#include "KQ_BTN.h"
#include "KQ_DATAOUT.h"
#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_NET.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "WINDOWS.h"
#include "WINDOWS_out.h"

namespace {

// An index outside the text table gives an empty text, so manage_net may compute its indexes, such
// as 266 + i, without checking them.
const char* net_text(int n) { return n >= 0 && n < MNW_TEXT_DIM ? mnw.text[n] : ""; }

// Indexed by the slot number of manage_net's loop, so the order must follow slots 0 to 12. The
// empty entries for slots 1 to 4 hold their places; removing one would shift the later texts to
// the wrong slots.
const char* const k_role_help[13] = {
    "Both you and your friend choose this option to fly together. You can race, fly in formation, put on an "
    "airshow (possibly in formation) or even pick the GLIDER TOW or B-52 DROP options, so one of you can carry or "
    "tow the other!",
    "",
    "",
    "",
    "",
    "Hook this machine up to another with an ethernet cable. This will be the machine with the controls and flight "
    "model (master machine) and the other will be an extra monitor for more scenery!",
    "Hook this machine up to another with an ethernet cable. This is an extra visual. It must be connected to a "
    "master machine, which has one of the options above checked.",
    "Hook this machine up to another with an ethernet cable. This is an extra cockpit. It must be connected to a "
    "master machine, which has one of the options above checked.",
    "Hook this machine up to another with an ethernet cable. Use it for maps, view from the tower, or anything else "
    "you like! It must be connected to a master machine.",
    "Hook this machine up to another with an ethernet cable. This is the instructors console. You can  set weather, "
    "set location, cause failures, or anything else!",
    "Hook this machine up to another with an ethernet cable. This is the the machine that the pilot flies. The "
    "instructor can use the other machine to set weather, set location, cause failures, etc.",
    "Hook this machine up to another with an ethernet cable. The Avimber standard motion-pack will come from this "
    "machine and go to the other... you can use it to drive your own motion platform.",
    "Hook this machine up to another with an ethernet cable. If you have any data selected to go to the internet in "
    "the SET DATA OUTPUT screen, it will go to this address. Use this UDP data to drive anything you can think of!",
};

const char* const k_dat_help[4] = {
    "This data will go to the internet. If you have an ethernet cable hooking this machine to another machine or a "
    "network then it will go there. See the INTERNET CONNECTIONS window in the SETTINGS menu for more info.",
    "This data will go to a file called 'Avimber.out' in simple text format. This data can be used for graphing, "
    "spreadsheets, manual interpretation, or other light reading.",
    "This data will go to the graphics display for visual reference. Check it out at 'Graphic Flight Record' in the "
    "'Output' menu. This is useful for looking at trends over some period of time.",
    "This data will go to the cockpit display in numerical form so you can look at the exact numbers in flight. "
    "This is handy for rapid in-flight testing.",
};

// The data-output screen's columns: first item of each and its x.
constexpr int k_col_first[4] = {0, 23, 52, 81};
// The 240 units between columns hold one item's four switches (up to x + 54), its label from x +
// 68, and the next column's item numbers, which start up to 30 units left of that column's x.
constexpr float k_col_x[4] = {60.0f, 300.0f, 540.0f, 780.0f};
// Items with a blank row before them.
constexpr int k_blank_before[] = {2,  5,  8,  11, 14, 18, 20, 30, 37, 43, 48, 54,
                                  56, 58, 63, 69, 71, 77, 90, 92, 95, 98, 101};

}  // namespace

void util_inet_string(float x, float y, int colour1, int colour2, const char* text1, const char* text2)
{
    OGL_string(colour1, x, y, text1 ? text1 : "", 600.0f, 104);
    OGL_string(colour2, x + 18.0f, y - 10.0f, text2 ? text2 : "", 600.0f, 104);
}

// Only the slot number decides what is cleared; the slot's own switch is not read. Slot 7, for
// example, clears 1 to 5, 10, 6, 8 and 9, while slots 0, 11 and 12 belong to neither group and
// change nothing.
void win_net_exclusive(int slot)
{
    const bool master = (slot >= 1 && slot <= 5) || slot == 10;
    const bool follower = slot >= 6 && slot <= 9;
    if (master)
        for (int k = 6; k <= 9; ++k) net.use_ip[k] = 0;
    // Slots 6 to 9 also exclude one another, whereas slots 1 to 5 and 10 leave each other alone
    // and can be on together.
    if (follower) {
        for (int k = 1; k <= 5; ++k) net.use_ip[k] = 0;
        net.use_ip[10] = 0;
        for (int k = 6; k <= 9; ++k)
            if (k != slot) net.use_ip[k] = 0;
    }
}

// Works in place on exactly 16 bytes, so the buffer must be at least that long. Nothing is moved
// up: "1a2" becomes '1', zero, '2', which reads as "1" with the '2' left behind the terminator.
void win_net_clean_address(char* address)
{
    for (int c = 0; c < 16; ++c)
        if (!((address[c] >= '0' && address[c] <= '9') || address[c] == '.')) address[c] = 0;
}

void manage_net()
{
    win_frame_and_panel();
    BTN_frame2(5, 38, 558, mnw.win_dx - 76.0f, 132, "");
    BTN_frame2(5, 206, 48, mnw.win_dx - 244.0f, 500, "");

    OGL_string(66, 52, 670, net_text(256), 700.0f, 104);
    OGL_string(66, 52, 650, net_text(257), 9999.0f, 104);
    OGL_string(66, 52, 630, net_text(258), 9999.0f, 104);
    // The last byte is forced to zero before drawing, so the text ends inside the buffer whatever
    // was stored in it.
    net.str_ipad_us[sizeof net.str_ipad_us - 1] = 0;
    OGL_string(61, 370, 630, net.str_ipad_us, 9999.0f, 104);

    // The clamp lets the result pick from two runs of three texts, 259 to 261 and 262 to 264. A
    // result of 2 shows 261 and 264, and it alone adds text 265 below them.
    const int state = intlim(net.con_result, 0, 2);
    const int colour = state == 2 ? 66 : 72;
    OGL_string(colour, 52, 620, net_text(259 + state), 9999.0f, 104);
    OGL_string(colour, 52, 590, net_text(262 + state), 9999.0f, 104);
    if (state == 2) OGL_string(56, 52, 570, net_text(265), 9999.0f, 104);

    // y is carried from slot to slot: slot 0 is at 530, slot 1 at 480, slots 2 to 5 at 460 down to
    // 400, and slots 6 to 12 at 360 down to 120. The closer rows are possible because slots 1 to 4
    // have no help text under their names.
    float y = 530.0f;
    for (int i = 0; i <= 12; ++i) {
        if (i == 1) y -= 50.0f;
        else if (i >= 2 && i <= 5) y -= 20.0f;
        else if (i >= 6) y -= 40.0f;
        util_inet_string(215, y, 85, 66, net_text(266 + i), k_role_help[i]);
        if (net.use_ip[i]) {
            const int col = net.got_ip[i] ? 66 : 84;
            // The address and port fields share msc.net_edit_fld as the selected field. Addresses
            // use ids 0 to 12 and ports 20 to 32, so the offset of 20 keeps the two ranges apart.
            BTN_enterstring(43, y, net.str_ipad_them[i], 16, col, i, &msc.net_edit_fld, "");
            BTN_enterstring(147, y, net.str_port_them[i], 6, col, i + 20, &msc.net_edit_fld, "");
        }
        // The role rule is applied inside the loop, so slots below this one are already drawn with
        // their cleared switches in this frame, and those above it from the next.
        if (BTN_boolean(193, y - 1.0f, &net.use_ip[i], "", "Indicate that you want to use this function here."))
            win_net_exclusive(i);
        // Done after the entry field, so characters stored by this frame's typing are filtered at
        // once, and done for switched-off slots too.
        win_net_clean_address(net.str_ipad_them[i]);
    }
    if (net.use_ip[11] || net.use_ip[12]) {
        BTN_float_range(66, 100, 65, &set.dat_net_rate, 2, 0, 1, 50, net_text(116),
                        "Send the data to the internet this fast.");
    }
    // y still holds the last slot's 120 here, which puts this line at 70. Changing the row spacing
    // in the loop moves it as well.
    util_inet_string(215, y - 50.0f, 85, 66, net_text(117), "");
    // Called on each pass, after the switches, addresses and ports have taken this frame's edits.
    net_re_init_IPs();
}

// ---------------------------------------------------------------- data output (screen 4)

void win_dat_row(int k, float* x, float* y)
{
    int col = 0;
    // Searching from the last column down makes the first start that is not above k the right one.
    // Searching upwards would stop at column 0 for each item.
    for (int c = 3; c >= 0; --c)
        if (k >= k_col_first[c]) {
            col = c;
            break;
        }
    // Only blank rows that fall after the column's first item and up to k push the item down. Item
    // 30 is in column 1 (first item 23): 30 - 23 = 7, plus one for the blank before 30, gives row
    // 8, so x is 300 and y is 680 - 144 = 536.
    int row = k - k_col_first[col];
    for (int b : k_blank_before)
        if (b > k_col_first[col] && b <= k) ++row;
    *x = k_col_x[col];
    *y = 680.0f - 18.0f * float(row);
}

// Each call removes at most one item per list, so 18 cockpit items need two calls to come down to
// 16. The lowest index goes even if it is the one just switched on.
void win_dat_limits()
{
    int graph = 0, cockpit = 0, graph_lo = -1, cockpit_lo = -1;
    // The scan runs over 200 entries while manage_dat draws only items 0 to 102, so an item with
    // no switch on the screen still counts towards the limits.
    for (int k = 0; k < 200; ++k) {
        if (set.dat_to_graph[k]) {
            ++graph;
            if (graph_lo < 0) graph_lo = k;
        }
        if (set.dat_to_cockpit[k]) {
            ++cockpit;
            if (cockpit_lo < 0) cockpit_lo = k;
        }
    }
    // More than 5 items counted means graph_lo was set in the loop, so the -1 never becomes an
    // index; the same holds for cockpit_lo.
    if (graph > 5) set.dat_to_graph[graph_lo] = 0;
    if (cockpit > 16) set.dat_to_cockpit[cockpit_lo] = 0;
}

void manage_dat()
{
    win_frame_and_panel();
    OGL_string(0, 30, 722, net_text(255), 9999.0f, 104);
    for (int k = 0; k <= 102; ++k) {
        float x = 0.0f, y = 0.0f;
        win_dat_row(k, &x, &y);
        BTN_boolean(x, y, &set.dat_to_net[k], "", k_dat_help[0]);
        BTN_boolean(x + 18.0f, y, &set.dat_to_file[k], "", k_dat_help[1]);
        BTN_boolean(x + 36.0f, y, &set.dat_to_graph[k], "", k_dat_help[2]);
        BTN_boolean(x + 54.0f, y, &set.dat_to_cockpit[k], "", k_dat_help[3]);
        // Numbers from 100 start 6 units further left to make room for the third digit.
        if (k >= 100) OGL_number(18, x - 30.0f, y, float(k), 3, 0, 0, 103);
        else OGL_number(18, x - 24.0f, y, float(k), 2, 0, 0, 103);
        // The label's position is packed into one integer as x * 1000 + y. Item 30 at (300, 536)
        // gives 368 * 1000 + 536 = 368536, which works only while y stays between 0 and 999.
        out_label(5, k, int(x + 68.0f) * 1000 + int(y));
    }
    // Runs after the switches, so a sixth graph item or a seventeenth cockpit item switched on in
    // this frame is answered in the same frame.
    win_dat_limits();
    const char* rep_help =
        "This gives more detail than the totals available in this window. Cockpit only... Too much info for other "
        "output methods.";
    BTN_boolean(780, 86, &set.dat_part_rep[0], net_text(113), rep_help);
    BTN_boolean(780, 68, &set.dat_part_rep[1], net_text(114), rep_help);
    BTN_boolean(780, 50, &set.dat_part_rep[2], net_text(115), rep_help);
}
