// The simulator's keys: the key map "Resources/keys/Avimber.txt" (after the
// header, one line per command slot 0..92, the key first and the command's
// name after it; every slot has a key of its own, Space and Return stay
// free for their fixed commands), and the keys whose meaning is fixed in
// the program, which the pilot's guide and the program folder's README
// list with the key map's.
#include <cstdio>
#include <string>
#include <vector>

#include "datakit.h"

namespace {

// A slot's key and its name; a view slot names its views as the View menu
// does (view, then view2 on a second press), with a note after them.
struct key_line {
    // The character as typed, so case counts: 'p' is slot 0 and 'P' is slot 79. Two rows must not
    // share a character, and nothing in this table checks that.
    char key;
    // For a slot without a view this is the whole text. For a view slot it is a suffix joined on
    // with no separator, so it brings its own leading space, as " (the free camera)" does, or
    // stays empty.
    const char* label;
    // Numbers of menu texts, not slots; 0 means none, which lets the plain rows leave both out.
    // view2 counts only beside a nonzero view, because the label of a slot without one is returned
    // before view2 is looked at.
    int view = 0, view2 = 0;
};

// Slot k is entry k.
const key_line k_keys[] = {
    {'p', "pause"},
    {'r', "thrust reversers"},
    {'j', "jettison"},
    {'b', "parking brake on (two thirds) or off"},
    {'v', "parking brake fully on or off"},
    {'g', "landing gear"},
    {'i', "transponder ident"},
    {'c', "clock back"},
    {'C', "clock forward"},
    {'B', "FADEC"},
    {'z', "autopilot off"},
    {'A', "autothrottle"},
    {'S', "speed by pitch"},
    {'h', "heading hold"},
    {'G', "GPS course"},
    {'l', "wing leveller"},
    {'n', "nav course"},
    {'a', "altitude hold"},
    {'V', "vertical speed"},
    {'Z', "glide slope"},
    {'k', "approach radio: NAV 1"},
    {'K', "approach radio: NAV 2"},
    {'y', "weapon target back"},
    {'Y', "weapon target forward"},
    {'u', "selected heading down"},
    {'U', "selected heading up"},
    {'o', "altimeter setting down"},
    {'O', "altimeter setting up"},
    {'e', "OBS 1 down"},
    {'E', "OBS 1 up"},
    {'t', "OBS 2 down"},
    {'T', "OBS 2 up"},
    {'1', "COM 1 MHz down"},
    {'!', "COM 1 MHz up"},
    {'2', "COM 1 kHz down"},
    {'@', "COM 1 kHz up"},
    {'3', "NAV 1 MHz down"},
    {'#', "NAV 1 MHz up"},
    {'4', "NAV 1 kHz down"},
    {'$', "NAV 1 kHz up"},
    {'5', "COM 2 MHz down"},
    {'%', "COM 2 MHz up"},
    {'6', "COM 2 kHz down"},
    {'^', "COM 2 kHz up"},
    {'7', "NAV 2 MHz down"},
    {'&', "NAV 2 MHz up"},
    {'8', "NAV 2 kHz down"},
    {'*', "NAV 2 kHz up"},
    {'9', "ADF hundreds down"},
    {'(', "ADF hundreds up"},
    {'0', "ADF tens down"},
    {')', "ADF tens up"},
    {'x', "ADF units down"},
    {'X', "ADF units up"},
    {'q', "transponder thousands down"},
    {'Q', "transponder thousands up"},
    {'w', "transponder hundreds down"},
    {'W', "transponder hundreds up"},
    {'m', "transponder tens down"},
    {'M', "transponder tens up"},
    {'d', "transponder units down"},
    {'D', "transponder units up"},
    {'f', "flaps up one notch"},
    {'F', "flaps down one notch"},
    {'N', "engine heat off"},
    {'H', "engine heat on"},
    {'s', "speed brake in"},
    {'R', "speed brake out"},
    {'[', "aileron trim left"},
    {']', "aileron trim right"},
    {'{', "rudder trim left"},
    {'}', "rudder trim right"},
    {',', "elevator trim down"},
    {'.', "elevator trim up"},
    {'`', "", 600},
    {'~', "", 601, 602},
    {'\\', "view: look around one step"},
    {'|', "view: look around the other way"},
    {'L', "", 610},
    {'P', "", 614},
    {'?', " (the free camera)", 615},
    {':', "", 617},
    {';', "", 618},
    {'"', "", 619},
    {'\'', "", 620},
    {'<', "", 623},
    {'>', "", 622},
    {'/', "see-through panel"},
    {'I', "smoke"},
    {'=', "zoom in"},
    {'-', "zoom out"},
    {'J', "dump the next flight-model cycle"},
    {'+', "replay"},
};
// Signed, so that it compares directly with the int slot numbers, which may be negative.
constexpr int k_slots = int(sizeof k_keys / sizeof k_keys[0]);
// This catches a row added or dropped, but not two rows swapped. A row's position is its slot
// number, so a swap would silently give both commands the wrong key.
static_assert(k_slots == 93, "one line per command slot");

// The View menu's name of a view, or "" when the menu has none.
std::string view_name(int view) { return view ? dk_avimber_menu_text(view) : std::string(); }

}  // namespace

// 0 for a slot outside 0..92; no row uses that character, so a caller can tell it from a real key.
char dk_key_of(int slot) { return slot >= 0 && slot < k_slots ? k_keys[slot].key : 0; }

// Slot 76 has no view and gives its label as it stands. Slot 75 gives "view: ", the menu's text
// 601, ", then " and text 602. Slot 80 gives "view: ", text 615 and the suffix " (the free
// camera)".
std::string dk_key_label(int slot)
{
    if (slot < 0 || slot >= k_slots) return "";
    const key_line& k = k_keys[slot];
    if (!k.view) return k.label;
    std::string out = "view: " + view_name(k.view);
    if (k.view2) out += ", then " + view_name(k.view2);
    return out + k.label;
}

// The list is built on the first call and lives until the program ends, so references and pointers
// into it stay valid.
const std::vector<dk_fixed_key>& dk_fixed_keys()
{
    // Building inside the function puts off the menu lookups until the list is wanted. As a
    // namespace-level object it would be filled during static initialization, whose order between
    // source files is not fixed.
    static const std::vector<dk_fixed_key> keys = [] {
        // Each row holds its keys, its text and an optional flag. The flag is set where the two
        // keys are the ends of a run, one key per engine: "Ctrl+1", "Ctrl+8" stands for eight
        // keys. Without it two keys are just a pair with opposite or related effects, as F1 and
        // F2.
        std::vector<dk_fixed_key> k = {
            {{"F1", "F2"}, "throttle back, forward (a twentieth of its travel a press)"},
            {{"F5", "F6"},
             "propeller lever back, forward; where the blades' pitch is set directly, as the helicopter's "
             "collective, the pitch a degree down, up a press"},
            {{"F9", "Insert"}, "mixture leaner, richer"},
            {{"keypad 2", "keypad 8"},
             "yoke back (nose up), forward (nose down), a twentieth of its travel a press: it stays where the "
             "keys put it"},
            {{"keypad 4", "keypad 6"}, "roll left, right"},
            {{"keypad 1", "keypad 3"}, "rudder left, right"},
            {{"keypad 5"}, "ailerons and rudder to the middle (not the elevator)"},
            {{"Return"},
             "opens the list of requests to air traffic control, and with the list open sends the highlighted "
             "request; with a multiplayer partner it starts and sends a chat message"},
            {{"arrows"},
             "with the request list open, move its selection; in the " + view_name(615) +
                 " (the free camera) walk the camera, faster with Shift; in the " + view_name(620) +
                 " move the spot; in the " + view_name(618) + " and the " + view_name(619) +
                 " turn the camera; on a map, pan the map"},
            {{"Space"}, "lets go of the drop aircraft, the tow rope or the winch; else sets off the failure that "
                        "waits for a key"},
            {{"Tab"}, "shows or hides the text file and the checklist (Special menu)"},
            {{"Escape"},
             "closes the open menu, screen, file dialog or request list, and answers a message (with Cancel "
             "where it offers one)"},
            {{"Ctrl+1", "Ctrl+8"}, "starter of engine 1 to 8 (with electrical power)", true},
            {{"Ctrl+Shift+Q", "Ctrl+Shift+I"}, "magnetos of engine 1 to 8 a step down (Q W E R T Y U I)", true},
            {{"Ctrl+Shift+A", "Ctrl+Shift+K"}, "magnetos of engine 1 to 8 a step up (A S D F G H J K)", true},
            {{"Ctrl+Shift+Z", "Ctrl+Shift+M"}, "fuel pump of engine 1 to 7 on or off (Z X C V B N M)", true},
            {{"Ctrl+,"}, "fuel pump of engine 8 on or off"},
            {{"Ctrl+Shift+O"}, "battery on or off"},
            {{"Ctrl+Shift+P"}, "avionics on or off"},
            {{"Ctrl+Shift+L"}, "generators on or off"},
            {{"Ctrl+U", "Ctrl+D"}, "landing gear handle up, down"},
            {{"Ctrl+Q", "Ctrl+E"}, "view: " + view_name(611) + "; " + view_name(612)},
            {{"Ctrl+9", "Ctrl+0"}, dk_avimber_menu_text(731) + ", " + dk_avimber_menu_text(732)},
            {{"Ctrl+/"}, dk_avimber_menu_text(706)},
            {{"Ctrl+."}, dk_avimber_menu_text(709)},
        };
        return k;
    }();
    return keys;
}

// Finds a row by the exact spelling of its first key only: "F1" finds the throttle row, while "F2"
// or "Ctrl+8" gives null. Changing the first key of a row therefore also changes the name it is
// looked up by.
const dk_fixed_key* dk_fixed_key_of(const std::string& first)
{
    for (const dk_fixed_key& k : dk_fixed_keys())
        if (!k.keys.empty() && k.keys[0] == first) return &k;
    return nullptr;
}

// The whole file is put together in memory before anything is written, so a missing view name
// leaves the file on disk untouched. The path is joined on without a separator, so root must end
// with one.
bool dk_keys(const std::string& root)
{
    // Two header lines, so slot k stands on line k + 3 of the file. The slot number itself is not
    // written; the order of the lines alone carries it.
    std::string out = "I\n1 version\n";
    for (int slot = 0; slot < k_slots; ++slot) {
        const key_line& k = k_keys[slot];
        // A view without a name would leave a line reading "view: " with nothing after it, so the
        // run stops instead. The zero tests come first because view_name also returns an empty
        // string for 0, which is normal for slots without a view.
        if ((k.view && view_name(k.view).empty()) || (k.view2 && view_name(k.view2).empty())) {
            std::fprintf(stderr, "datakit: the View menu has no view %d for key slot %d\n", k_keys[slot].view, slot);
            return false;
        }
        // Slot 0 becomes "p pause" and slot 49 "( ADF hundreds up". The key is always one
        // character followed by one blank, so blanks within the label do no harm to the split.
        out += std::string(1, k.key) + " " + dk_key_label(slot) + "\n";
    }
    return dk_write_text(root + "Resources/keys/Avimber.txt", out);
}
