// The simulator's key map "Resources/keys/Avimber.txt": after the header, one
// line per command slot 0..92, the key first and the command's name after
// it. Every slot has a key of its own; Space and Return stay free for their
// fixed commands.
#include <string>

#include "datakit.h"

namespace {

struct key_line {
    char key;
    const char* label;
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
    {'`', "view: forward"},
    {'~', "view 601, then 602"},
    {'\\', "view: look around one step"},
    {'|', "view: look around the other way"},
    {'L', "view 610"},
    {'P', "view: tower"},
    {'?', "view: free camera"},
    {':', "view 617"},
    {';', "view: circling"},
    {'"', "view: circling, second"},
    {'\'', "view: spot"},
    {'<', "view 623"},
    {'>', "view 622"},
    {'/', "see-through panel"},
    {'I', "smoke"},
    {'=', "zoom in"},
    {'-', "zoom out"},
    {'J', "dump the next flight-model cycle"},
    {'+', "replay"},
};
static_assert(sizeof k_keys / sizeof k_keys[0] == 93, "one line per command slot");

}  // namespace

char dk_key_of(int slot) { return slot >= 0 && slot < 93 ? k_keys[slot].key : 0; }

const char* dk_key_label(int slot) { return slot >= 0 && slot < 93 ? k_keys[slot].label : ""; }

bool dk_keys(const std::string& root)
{
    std::string out = "I\n1 version\n";
    for (const key_line& k : k_keys) out += std::string(1, k.key) + " " + k.label + "\n";
    return dk_write_text(root + "Resources/keys/Avimber.txt", out);
}
