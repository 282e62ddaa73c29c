// The English menu files and interface text files of the simulator and the
// four companion programs, in the programs' own text format:
// "Resources/menus/english/<program>.txt" and
// "Resources/text/english/<program>.txt".
#include <map>
#include <string>
#include <vector>

#include "datakit.h"
#include "dk_text_frameforge_parts.h"
#include "dk_text_frameforge_more.h"
#include "dk_text_terraforge_edit.h"
#include "dk_lang.h"
#include "Kq_MNW_internal.h"

namespace {

// ------------------------------------------------------------ menus
// One menu block: the number of its title line (0 for the bar, parent menu
// x 100 + item for a submenu), its title and its items. The position of a
// block in the list is its menu number.
struct menu_item {
    // The number written before the item's text in the menu file. It is 0 both for the About items
    // and for the "-" separators, so the number alone doesn't identify an item; the text has to be
    // looked at too.
    int code;
    // A bare pointer that owns nothing. It must point at text that lives at least as long as the
    // block, which string literals do. A pointer into a temporary std::string would dangle before
    // menu_file_text reads it.
    const char* text;
};
struct menu_block {
    // Items are counted from 0 and separators count too. "Airport Diagram" is item 6 of menu 4, so
    // its block holds 4 x 100 + 6 = 406. Adding, removing or moving an item above a submenu's
    // entry shifts these numbers, and the hang of the submenu's block has to follow.
    int hang;
    const char* title;
    std::vector<menu_item> items;
};

// An item that only opens the submenu hanging from it: a code that no
// command uses.
constexpr int k_opens_submenu = 99;

// Menus 5 and 8 to 13 are filled by the scenery loader with the airports,
// runways and navaids of the loaded region, so they stay empty here and
// keep their numbers; menus from 20 on belong to the loader and plugins.
std::vector<menu_block> menus()
{
    // Blocks carry no number of their own, so the order of the push_back calls is the numbering. A
    // block put in the middle renumbers the ones after it and breaks the hang values that name
    // them, such as the 1 x 100 of the Location submenus. The numbers in the comments have to be
    // kept in step by hand.
    std::vector<menu_block> m;
    // 0
    m.push_back({0, "File", {
        {0, "About Avimber..."},
        {1, "Credits..."},
        {0, "-"},
        {100, "Open Aircraft..."},
        {0, "-"},
        {103, "Open Situation..."},
        {102, "Save Situation..."},
        {106, "Open Replay..."},
        {105, "Save Replay..."},
        {0, "-"},
        {709, "Take Screenshot"},
        {0, "-"},
        {108, "Quit"},
    }});
    // 1
    m.push_back({0, "Location", {
        {208, "Select Airport and Runway..."},
        {409, "Select Region on the Globe..."},
        {0, "-"},
        {k_opens_submenu, "Start at Airport Ramp"},
        {k_opens_submenu, "Take Off from Runway"},
        {k_opens_submenu, "Visual Approach to Runway"},
        {k_opens_submenu, "Instrument Approach to Runway"},
        {k_opens_submenu, "Start over VOR"},
        {k_opens_submenu, "Start over NDB"},
        {k_opens_submenu, "Special Starts"},
        {0, "-"},
        {214, "Random Start Nearby"},
        {0, "-"},
        {216, "Fly on Earth"},
        {217, "Fly on Mars"},
    }});
    // 2
    m.push_back({0, "Aircraft", {
        {313, "Set Weight and Fuel..."},
        {314, "Set Weapons..."},
        {0, "-"},
        {316, "Set Overall Reliability..."},
        {317, "Fail Instruments..."},
        {318, "Fail Equipment..."},
        {319, "Fail Engines..."},
        {320, "Fail Airframe..."},
    }});
    // 3
    m.push_back({0, "Environment", {
        {310, "Set Weather..."},
        {308, "Set Date and Time..."},
        {311, "Set Water and Waves..."},
        {309, "Set Meteorites..."},
        {0, "-"},
        {731, "Reset to a Clear Day"},
        {732, "Reset to Bad Weather"},
    }});
    // 4
    m.push_back({0, "Maps", {
        {326, "Local Map"},
        {402, "Low Enroute Chart"},
        {403, "Sectional Chart"},
        {404, "Weather Radar Map"},
        {405, "Textured Terrain Map"},
        {406, "Elevation Map"},
        {k_opens_submenu, "Airport Diagram"},
        {0, "-"},
        {400, "Data Output Graph..."},
        {407, "Flight Path in 3-D..."},
        {411, "Logbook..."},
    }});
    // 5: airport diagrams of the region, under "Airport Diagram" of Maps
    m.push_back({4 * 100 + 6, "Airport Diagram", {}});
    // 6
    m.push_back({0, "Settings", {
        {325, "Quick Flight Setup..."},
        {0, "-"},
        {303, "Set Rendering Options..."},
        {322, "Set Sound..."},
        {323, "Set Options and Warnings..."},
        {0, "-"},
        {304, "Set Joystick and Equipment..."},
        {305, "Set Cockpit Hardware..."},
        {306, "Set Null Zones and Sensitivity..."},
        {0, "-"},
        {301, "Set Internet Options..."},
        {300, "Set Data Output..."},
    }});
    // 7
    m.push_back({0, "View", {
        {600, "Forward with Panel"},
        {601, "Forward with Low Panel"},
        {602, "Forward with Lower Panel"},
        {603, "Forward with No Panel"},
        {622, "Forward with HUD"},
        {0, "-"},
        {604, "Look Left Forward"},
        {605, "Look Right Forward"},
        {606, "Look Left"},
        {607, "Look Right"},
        {608, "Look Left Back"},
        {609, "Look Right Back"},
        {610, "Look Back"},
        {611, "Look Left Forward, No Panel"},
        {612, "Look Right Forward, No Panel"},
        {0, "-"},
        {614, "Tower View"},
        {615, "Runway View"},
        {617, "Chase View"},
        {618, "Circle View"},
        {619, "Circle View with Panel"},
        {620, "Linear Spot View"},
        {623, "Extra Visual View"},
        {0, "-"},
        {625, "Zoom In"},
        {626, "Zoom Out"},
        {0, "-"},
        {628, "See-Through Panel"},
        {629, "Smoke Trail"},
        {631, "Show Flight Path"},
        {634, "Track Weapon"},
        {635, "Follow Weapon"},
    }});
    // 8 to 13: airports, runways and navaids of the region, under Location
    m.push_back({1 * 100 + 3, "Start at Airport Ramp", {}});
    // The empty item list is deliberate: the block still takes its place in the list, so "Special
    // Starts" stays menu 14. Location's items 0 to 2 are two commands and a separator, which is
    // why its submenus begin at item 3 and this one hangs from item 4.
    m.push_back({1 * 100 + 4, "Take Off from Runway", {}});
    m.push_back({1 * 100 + 5, "Visual Approach to Runway", {}});
    m.push_back({1 * 100 + 6, "Instrument Approach to Runway", {}});
    m.push_back({1 * 100 + 7, "Start over VOR", {}});
    // The last of the blocks that are left empty. Item 8 of Location is "Start over NDB", just
    // above "Special Starts" at item 9, so the hang values run without a gap from 103 to 109 as
    // long as those seven items stay together.
    m.push_back({1 * 100 + 8, "Start over NDB", {}});
    // 14
    m.push_back({1 * 100 + 9, "Special Starts", {
        {1400, "Grass Strip"},
        {1401, "Dirt Strip"},
        {1402, "Gravel Strip"},
        {1403, "Dry Lakebed or Unusual Field"},
        {0, "-"},
        {1404, "Carrier Catapult"},
        {1601, "Carrier Approach"},
        {1602, "Frigate Approach"},
        {1603, "Oil Rig Approach"},
        {1604, "Oil Platform Approach"},
        {1600, "Helipad Approach"},
        {1405, "Start on the Water"},
        {0, "-"},
        {1500, "Formation Flight"},
        {1501, "Glider Tow"},
        {1502, "Glider Winch Launch"},
        {1503, "Air Refueling"},
        {1504, "Air Refueling, Heavy"},
        {1505, "B-52 Drop"},
        {1605, "Forest Fire"},
        {0, "-"},
        {1607, "Orbiter Re-entry"},
        {1608, "Orbiter at 10 Nautical Miles"},
        {1609, "Orbiter at 5 Nautical Miles"},
        {1610, "Orbiter Final Approach"},
    }});
    // 15
    m.push_back({0, "Special", {
        {630, "Replay Mode"},
        {633, "Clear the Replay"},
        {0, "-"},
        {712, "Open Text File..."},
        {713, "Show Text File"},
        {715, "Open Checklist..."},
        {716, "Show Checklist"},
        {0, "-"},
        {718, "Fly Automatically"},
        {719, "Change Views Automatically"},
        {0, "-"},
        {710, "Show Panel Click Spots"},
        {706, "Show Flight Model"},
        {707, "Output Flight Model"},
        {721, "Test Pitch Stability"},
        {722, "Test Yaw Stability"},
    }});
    // 16
    m.push_back({0, "Help", {
        {700, "How to Fly"},
        {701, "How to Use the Panel"},
        {702, "Keyboard Equivalents"},
        {703, "Air Traffic Control"},
        {704, "Where to Get Support"},
    }});
    return m;
}

// Turns a list of blocks into the whole content of a menu file. The blocks are written in list
// order and no number is written for them, so a menu's number is found by counting blocks. The
// result is plain text in memory; write_file puts it on disk.
std::string menu_file_text(const std::string& program, const std::vector<menu_block>& m)
{
    // The two opening lines are the same ones that text_file_text writes, so both kinds of file
    // start alike.
    std::string out = "I\n1 version\n";
    // One free line describes the format before the first block. It takes up the third line of the
    // file, so it must stay a single line: a further line break here would push text into the
    // place where the first title is expected.
    out += program + " menus: a title line (0 for the menu bar, or parent menu x 100 + item), the items, an empty line.\n";
    for (const menu_block& b : m) {
        // The title line has the same shape as an item line, a number, a blank and a text. What
        // tells them apart is position: a title is the first line of a block. The Airport Diagram
        // block begins with "406 Airport Diagram".
        out += std::to_string(b.hang) + " " + b.title + "\n";
        // Separators go out like other items, as "0 -", so they keep their place in the count that
        // the hang values rely on.
        for (const menu_item& it : b.items) out += std::to_string(it.code) + " " + it.text + "\n";
        // The empty line closes the block, also when it has no items. An empty submenu is thus its
        // title line followed straight away by an empty line, and it still counts as a menu.
        out += "\n";
    }
    return out;
}

// ------------------------------------------------------------ interface texts
using text_table = std::map<int, std::string>;

// Assigns through operator[], so a second text for the same number silently replaces the first and
// nothing reports the clash. Before giving a text a new number, check the ranges that the helper
// functions fill by formula as well as the numbers written out in the lists.
void put(text_table& t, int index, const std::string& text) { t[index] = text; }

// One data-output item line: its name, then for each of the eight places a
// short name of five characters (shown only when its fifth character is
// not a blank), a blank, a unit of five characters and a blank.
std::string dat_line(const std::string& name, const std::vector<std::pair<std::string, std::string>>& places)
{
    // Collects the eight places, each 5 + 1 + 5 + 1 = 12 characters wide, so the area is 96
    // characters whatever the item holds. Place k, counted from 0, starts at 12 x k, which lets a
    // reader find a place by its position alone.
    std::string area;
    // Runs over the eight places and not over the list, so a short list is filled up with blanks
    // and entries past the eighth would be dropped.
    for (size_t k = 0; k < 8; ++k) {
        std::string s, u;
        // Places past the end of the list leave both strings empty, which gives twelve blanks, the
        // same result as an explicit {"", ""} entry.
        if (k < places.size()) {
            s = places[k].first;
            u = places[k].second;
        }
        // Cutting to five is also what keeps the padding below valid. The sizes are unsigned, so 5
        // - 6 would wrap round to a huge count and building the padding string would throw.
        if (s.size() > 5) s.resize(5);
        // A longer unit loses its end: "prerot" in item 94 comes out as "prero". Without the cut,
        // the places after it would move to the right.
        if (u.size() > 5) u.resize(5);
        // The name is padded on the left and the unit on the right. A short name such as "ab"
        // would become "   ab", which puts its last letter in the fifth column, the one that
        // decides whether the name is shown. {"frame", "/sec "} gives "frame /sec  ".
        area += std::string(5 - s.size(), ' ') + s + " " + u + std::string(5 - u.size(), ' ') + " ";
    }
    // The first bar ends the item's name, so a name must not contain one itself. The blanks at the
    // end belong to the fixed width: trimming the line would cut off the last places.
    return name + "|" + area;
}

// Eight places named prefix + 1 .. 8 with one unit.
std::string dat_per(const std::string& name, const std::string& prefix, const std::string& unit)
{
    // The digit has to be the fifth character. A prefix of four characters gives "thro" + "1" =
    // "thro1"; with a prefix of five, dat_line would cut the digit off and the eight places would
    // all read the same. Shorter prefixes are therefore filled up with blanks, as in "   x" or
    // "trq ".
    std::vector<std::pair<std::string, std::string>> p;
    for (int k = 1; k <= 8; ++k) p.push_back({prefix + std::to_string(k), unit});
    return dat_line(name, p);
}

// Gives the text number for a data-output item. Most items lie in one run from 409 to 509, but
// items 33 and 45 have numbers outside it, and the items behind each of them move down by one to
// close the gap. No two items from 0 to 102 share a number.
int dat_text_line(int item)
{
    // Items 0 to 32 take 409 to 441.
    if (item <= 32) return 409 + item;
    // This test has to come before the next one, which would also accept 33 and give it 441, the
    // number already held by item 32.
    if (item == 33) return 522;
    // One less than in the first run because item 33 is missing from it: item 34 takes 442, right
    // after item 32 at 441, and item 44 takes 452.
    if (item <= 44) return 408 + item;
    // The second item outside the run. The general rule below would give it 452, which belongs to
    // item 44.
    if (item == 45) return 519;
    // Two items are missing by now, so the offset is 407: item 46 takes 453 and item 102 takes
    // 509. An item 103 would get 510, which button_texts uses for a joystick command.
    return 407 + item;
}

// Builds the lines under their item numbers first and turns these into text numbers at the end, so
// the list can be read and changed by item without thinking about the gaps in the text numbering.
void data_output_texts(text_table& t)
{
    using P = std::vector<std::pair<std::string, std::string>>;
    // Keyed by item number, not text number. Using one key twice would drop the earlier line
    // without notice.
    std::map<int, std::string> d;
    d[0] = dat_line("times", P{{"frame", "/sec "}, {"rtrat", "ratio"}});
    // Names are written here at their full five characters, with leading blanks where needed, so
    // the padding in dat_line changes nothing; it serves as a safeguard for entries typed shorter.
    d[1] = dat_line("clocks", P{{"  run", " sec "}, {"timer", " sec "}, {"local", "hours"}, {" zulu", "hours"}});
    // Names may repeat within an item, since a place is known by its position. Here the unit tells
    // the two airspeeds in knots from the two in miles per hour.
    d[2] = dat_line("speeds", P{{"  tas", "  kt "}, {"  ias", "  kt "}, {"  tas", " mph "}, {"  ias", " mph "},
                                  {"  vvi", " fpm "}});
    d[3] = dat_line("Mach, G", P{{" Mach", "ratio"}, {"norml", "  G  "}, {"axial", "  G  "}, {" side", "  G  "}});
    d[4] = dat_line("AoA, sideslip, path",
                    P{{"alpha", " deg "}, {" beta", " deg "}, {"hpath", " deg "}, {"vpath", " deg "}});
    d[5] = dat_line("sea-level weather",
                    P{{"SLprs", "inHg "}, {"SLtmp", "degC "}, {"wndsp", "  kt "}, {"wnddr", " deg "}});
    d[6] = dat_line("atmosphere", P{{"AMprs", "inHg "}, {"AMtmp", "degC "}, {"LEtmp", "degC "}, {" grav", "ft/s2"},
                                      {" dens", "ratio"}, {"    Q", " psf "}, {"sound", "  kt "}});
    d[7] = dat_line("baro setting, engine air", P{{" baro", "inHg "}, {"edens", "ratio"}, {"  vac", "ratio"}});
    d[8] = dat_line("joystick yoke input", P{{" elev", "yoke1"}, {"ailrn", "yoke1"}, {"ruddr", "yoke1"},
                                               {"sweep", "rqst "}, {" vect", "rqst "}});
    d[9] = dat_line("artificial stability", P{{" elev", "stab "}, {"ailrn", "stab "}, {"ruddr", "stab "}});
    d[10] = dat_line("flight controls", P{{" elev", "cntrl"}, {"ailrn", "cntrl"}, {"ruddr", "cntrl"},
                                            {"nwhel", "steer"}});
    // The five sweep places share one name and differ in the unit field, which here carries a
    // ratio, a surface number or a letter along with the degrees. The field is free text of five
    // characters and nothing checks that it is a real unit.
    d[11] = dat_line("sweep and thrust vector", P{{"sweep", "ratio"}, {"sweep", "1 deg"}, {"sweep", "2 deg"},
                                                         {"sweep", "3 deg"}, {"sweep", "h deg"}, {" vect", " deg "}});
    d[12] = dat_line("trim, flap, slat, spdbrk",
                     P{{" elev", "trim "}, {"ailrn", "trim "}, {"ruddr", "trim "}, {"rotor", "trim "},
                       {" flap", "handl"}, {" flap", "posn "}, {" slat", "ratio"}, {"sbrak", "ratio"}});
    d[13] = dat_line("gear, brakes", P{{" gear", "0/1  "}, {"wbrak", "part "}, {"lbrak", "add  "}, {"rbrak", "add  "}});
    d[14] = dat_line("moments", P{{"    M", "ftlb "}, {"    L", "ftlb "}, {"    N", "ftlb "}});
    d[15] = dat_line("angular accelerations", P{{" Qdot", "dg/s2"}, {" Pdot", "dg/s2"}, {" Rdot", "dg/s2"}});
    d[16] = dat_line("angular velocities", P{{"    Q", "deg/s"}, {"    P", "deg/s"}, {"    R", "deg/s"}});
    d[17] = dat_line("pitch, roll, headings", P{{"pitch", " deg "}, {" roll", " deg "}, {"hding", "true "},
                                                  {"hding", " mag "}, {"  mag", "comp "}, {"  hdg", " bug "}});
    // The {"", ""} entry holds the fifth place open. Without it the indicated altitude and the two
    // places after it would each move one place, that is 12 characters, to the left; with it the
    // sixth place starts at character 60 of the area.
    d[18] = dat_line("lat, lon, altitude",
                     P{{"  lat", " deg "}, {"  lon", " deg "}, {"  alt", "ftmsl"}, {"  alt", "ftagl"}, {"", ""},
                       {"  alt", " ind "}, {"  lat", "south"}, {"  lon", " west"}});
    // Three empty places push the two distances into the seventh and eighth places, at characters
    // 72 and 84 of the area. Blank places in the middle must be written out; those at the end may
    // be left away, as dat_line adds them.
    d[19] = dat_line("location, vel., distance",
                     P{{"    x", "  m  "}, {"    y", "  m  "}, {"    z", "  m  "}, {"", ""}, {"", ""}, {"", ""},
                       {" dist", "  ft "}, {" dist", "  nm "}});
    // From here on, items with eight like values use dat_per. The prefix is three blanks and a
    // letter, so the names come out as "   x1" to "   x8", cut nowhere.
    d[20] = dat_per("all planes: x", "   x", "  m  ");
    d[21] = dat_per("all planes: y", "   y", "  m  ");
    d[22] = dat_per("all planes: z", "   z", "  m  ");
    d[23] = dat_per("throttle command", "thro", " part");
    d[24] = dat_per("thrust reverser", " rev", "ratio");
    d[25] = dat_per("prop setting", "pset", " rpm ");
    d[26] = dat_per("mixture setting", "mixt", "ratio");
    d[27] = dat_per("carb-heat setting", "heat", "ratio");
    d[28] = dat_per("magneto setting", "magn", " 0-3 ");
    d[29] = dat_per("cowl-flap setting", "cowl", "ratio");
    d[30] = dat_per("power", "powr", "  hp ");
    d[31] = dat_per("thrust", "thst", "  lb ");
    // The blank stands behind the letters here, so the name reads "trq 1" and not " trq1". Either
    // way the prefix is four characters long.
    d[32] = dat_per("torque", "trq ", "ftlb ");
    d[33] = dat_per("engine rpm", "engn", " rpm ");
    d[34] = dat_per("prop rpm", "prop", " rpm ");
    d[35] = dat_per("prop pitch", "pitc", " deg ");
    d[36] = dat_per("propwash and jetwash", "wash", "  kt ");
    d[37] = dat_per("manifold pressure", " MPR", "inHg ");
    d[38] = dat_per("N1", "  N1", " pcnt");
    d[39] = dat_per("EPR", " EPR", "ratio");
    d[40] = dat_per("fuel flow", "  FF", "lb/h ");
    d[41] = dat_per("EGT", " EGT", "ratio");
    d[42] = dat_per("ITT", " ITT", "ratio");
    d[43] = dat_per("oil pressure", "oilp", "ratio");
    d[44] = dat_per("oil temperature", "oilt", "ratio");
    d[45] = dat_per("generator amperage", " gen", " amp ");
    d[46] = dat_per("battery amperage", " bat", " amp ");
    d[47] = dat_per("battery voltage", " bat", "ratio");
    d[48] = dat_per("fuel-pump switch", "pump", " 0/1 ");
    d[49] = dat_per("generator switch", " gen", " 0/1 ");
    d[50] = dat_per("inverter switch", " inv", " 0/1 ");
    d[51] = dat_per("starter timeout", "strt", " sec ");
    d[52] = dat_line("aerodynamic forces", P{{" lift", "  lb "}, {" drag", "  lb "}, {" side", "  lb "}});
    d[53] = dat_line("engine forces", P{{"norml", "  lb "}, {"axial", "  lb "}, {" side", "  lb "}});
    d[54] = dat_line("gear vertical force", P{{"gear1", "  lb "}, {"gear2", "  lb "}, {"gear3", "  lb "},
                                                        {"gear4", "  lb "}, {"gear5", "  lb "}});
    d[55] = dat_line("landing gear deployment", P{{"gear1", "  ft "}, {"gear2", "  ft "}, {"gear3", "  ft "},
                                                    {"gear4", "  ft "}, {"gear5", "  ft "}});
    d[56] = dat_line("lift over drag", P{{"  L/D", "ratio"}});
    d[57] = dat_per("prop efficiency", "effc", "ratio");
    d[58] = dat_line("aileron deflections", P{{"ail2L", " deg "}, {"ail1L", " deg "}, {"ail1R", " deg "},
                                                {"ail2R", " deg "}});
    d[59] = dat_line("spoiler deflections", P{{"splrL", " deg "}, {"splrR", " deg "}});
    d[60] = dat_line("elevator deflections", P{{"elevL", " deg "}, {"elevR", " deg "}});
    d[61] = dat_line("rudder deflections", P{{"rudd1", " deg "}, {"rudd2", " deg "}});
    d[62] = dat_line("split-rudder deflections", P{{"drudL", " deg "}, {"drudR", " deg "}});
    d[63] = dat_per("vertical thrust vectors", "vcnt", " deg ");
    d[64] = dat_per("lateral thrust vectors", "scnt", " deg ");
    d[65] = dat_per("pitch cyclic disc tilts", "ptch", " deg ");
    d[66] = dat_per("roll cyclic disc tilts", "roll", " deg ");
    d[67] = dat_per("pitch cyclic flapping", "ptch", " deg ");
    d[68] = dat_per("roll cyclic flapping", "roll", " deg ");
    d[69] = dat_line("payload weights and CG", P{{"pylod", "  lb "}, {"fuel1", "  lb "}, {"fuel2", "  lb "},
                                                   {"fuel3", "  lb "}, {"jetsn", "  lb "}});
    // The empty fourth place keeps the centre of gravity in the fifth.
    d[70] = dat_line("aircraft weights and CG", P{{"empty", "  lb "}, {"total", "  lb "}, {"  max", "  lb "},
                                                    {"", ""}, {"   cg", "  ft "}});
    d[71] = dat_line("wing lift ground effect",
                     P{{"wng1L", "ratio"}, {"wng1R", "ratio"}, {"wng2L", "ratio"}, {"wng2R", "ratio"},
                       {"wng3L", "ratio"}, {"wng3R", "ratio"}, {"wng4L", "ratio"}, {"wng4R", "ratio"}});
    d[72] = dat_line("wing drag ground effect",
                     P{{"wng1L", "ratio"}, {"wng1R", "ratio"}, {"wng2L", "ratio"}, {"wng2R", "ratio"},
                       {"wng3L", "ratio"}, {"wng3R", "ratio"}, {"wng4L", "ratio"}, {"wng4R", "ratio"}});
    d[73] = dat_line("stab lift ground effect",
                     P{{"hstbL", "ratio"}, {"hstbR", "ratio"}, {"vstb1", "ratio"}, {"vstb2", "ratio"}});
    d[74] = dat_line("stab drag ground effect",
                     P{{"hstbL", "ratio"}, {"hstbR", "ratio"}, {"vstb1", "ratio"}, {"vstb2", "ratio"}});
    d[75] = dat_per("prop lift ground effect", "prop", "ratio");
    d[76] = dat_per("prop drag ground effect", "prop", "ratio");
    d[77] = dat_line("wing lift", P{{"wng1L", "  lb "}, {"wng1R", "  lb "}, {"wng2L", "  lb "}, {"wng2R", "  lb "},
                                      {"wng3L", "  lb "}, {"wng3R", "  lb "}, {"wng4L", "  lb "}, {"wng4R", "  lb "}});
    d[78] = dat_line("wing drag", P{{"wng1L", "  lb "}, {"wng1R", "  lb "}, {"wng2L", "  lb "}, {"wng2R", "  lb "},
                                      {"wng3L", "  lb "}, {"wng3R", "  lb "}, {"wng4L", "  lb "}, {"wng4R", "  lb "}});
    d[79] = dat_line("stab lift", P{{"hstbL", "  lb "}, {"hstbR", "  lb "}, {"vstb1", "  lb "}, {"vstb2", "  lb "}});
    d[80] = dat_line("stab drag", P{{"hstbL", "  lb "}, {"hstbR", "  lb "}, {"vstb1", "  lb "}, {"vstb2", "  lb "}});
    d[81] = dat_line("COM 1 and 2 frequency", P{{"com 1", " freq"}, {"com 1", " stby"}, {"com 2", " freq"},
                                                  {"com 2", " stby"}});
    d[82] = dat_line("NAV 1 and 2 frequency", P{{"nav 1", " freq"}, {"nav 1", " stby"}, {"nav 2", " freq"},
                                                  {"nav 2", " stby"}, {"nav 1", " type"}, {"nav 2", " type"}});
    d[83] = dat_line("NAV 1 and 2 OBS", P{{"nav 1", " obs "}, {"nav 1", "fr/to"}, {"nav 2", " obs "},
                                            {"nav 2", "fr/to"}});
    d[84] = dat_line("NAV 1 and 2 deflection", P{{"nav 1", "h-def"}, {"nav 1", "v-def"}, {"nav 2", "h-def"},
                                                   {"nav 2", "v-def"}});
    // The blank fourth place splits the two receivers into equal halves: the first fills places 1
    // to 3 and the second places 5 to 7, so a value of ADF 2 lies four places behind the same
    // value of ADF 1.
    d[85] = dat_line("ADF 1 and 2 status", P{{"adf 1", " freq"}, {"adf 1", " card"}, {"adf 1", "brg  "}, {"", ""},
                                               {"adf 2", " freq"}, {"adf 2", " card"}, {"adf 2", "brg  "}});
    d[86] = dat_line("DME status", P{{"  dme", " sel "}, {"  dme", " dist"}, {"  dme", "speed"}, {"  dme", " time"},
                                       {"  dme", " has "}, {"", ""}, {"dme 3", " freq"}, {"dme 3", " has "}});
    d[87] = dat_line("GPS status", P{{"  gps", " type"}, {"  gps", "index"}, {"  gps", "  nm "}, {"  gps", " obs "},
                                       {"  gps", " crs "}, {"  gps", "h-def"}, {"  gps", "fr/to"}});
    d[88] = dat_line("transponder status", P{{"xpndr", " code"}, {"xpndr", "ident"}, {"xpndr", " lit "}});
    d[89] = dat_line("autopilot status", P{{"  spd", " mode"}, {"  hdg", " mode"}, {"  alt", " mode"},
                                             {"bkcrs", " 0/1 "}, {"  spd", " set "}, {"  hdg", " set "},
                                             {"  alt", " set "}, {"  vvi", " set "}});
    d[90] = dat_line("flight director status", P{{"   ap", " mode"}, {"   fd", "pitch"}, {"   fd", " roll"},
                                                   {"  hsi", " sel "}, {"  rmi", " sel "}, {"audio", " sel "},
                                                   {" efis", "range"}});
    d[91] = dat_line("marker status", P{{"outer", " lit "}, {"middl", " lit "}, {"inner", " lit "},
                                          {" mrkr", "audio"}, {" gear", " horn"}});
    d[92] = dat_line("switches 1: electrical", P{{"batry", " 0/1 "}, {"avion", " 0/1 "}, {"  nav", "light"},
                                                   {"  bcn", "light"}, {"strob", "light"}, {"landg", "light"},
                                                   {"  HUD", " 0/1 "}, {"  HUD", "brite"}});
    d[93] = dat_line("switches 2: EFIS", P{{"pitot", " heat"}, {" anti", " ice "}, {"autob", " set "},
                                             {"autof", " set "}, {"  yaw", "dampr"}, {"astab", " 0/1 "},
                                             {"fadc1", " 0/1 "}, {"fadc2", " 0/1 "}});
    // The unit "prerot" has six letters and is written as "prero", because dat_line keeps five.
    d[94] = dat_line("switches 3: AP/fuel", P{{" prop", " sync"}, {" hook", " 0/1 "}, {" ECAM", " mode"},
                                                {"radio", " DH  "}, {"rotor", "prerot"}, {"rotor", "level"},
                                                {" tank", " sel "}, {"autof", " set "}});
    d[95] = dat_line("pressurization status", P{{"cabin", "alt  "}, {"cabin", "rate "}, {"cabin", "alt  "},
                                                  {"cabin", "rate "}, {" test", " time"}, {"bleed", " 0/1 "}});
    d[96] = dat_line("weapon status", P{{" hdng", " deg "}, {"pitch", " deg "}, {"    R", "rad/s"},
                                          {"    Q", "rad/s"}, {"ruddr", "ratio"}, {" elev", "ratio"},
                                          {"    V", " m/s "}, {" dist", "  m  "}});
    d[97] = dat_line("camera location", P{{"    x", "  m  "}, {"    y", "  m  "}, {"    z", "  m  "},
                                            {"pitch", " deg "}, {" hdng", " deg "}, {" roll", " deg "},
                                            {" zoom", "ratio"}});
    d[98] = dat_line("warning status", P{{"annun", " test"}, {"mastr", " acpt"}, {"mastr", "caut "},
                                           {"stall", "warn "}, {"  ice", "frame"}, {"pause", " 0/1 "}});
    // The annunciator numbers stand in the unit field because "annun" already fills the name
    // field. The count runs on into the next item: seven places here for 0 to 6 and eight there
    // for 7 to 14, fifteen in all.
    d[99] = dat_line("annunciator status 1", P{{"annun", "  0  "}, {"annun", "  1  "}, {"annun", "  2  "},
                                                 {"annun", "  3  "}, {"annun", "  4  "}, {"annun", "  5  "},
                                                 {"annun", "  6  "}});
    d[100] = dat_line("annunciator status 2", P{{"annun", "  7  "}, {"annun", "  8  "}, {"annun", "  9  "},
                                                  {"annun", " 10  "}, {"annun", " 11  "}, {"annun", " 12  "},
                                                  {"annun", " 13  "}, {"annun", " 14  "}});
    d[101] = dat_line("design speeds", P{{"  Vso", "  kt "}, {"   Vs", "  kt "}, {"  Vfe", "  kt "},
                                           {"  Vle", "  kt "}, {"  Vno", "  kt "}, {"  Vne", "  kt "},
                                           {"  Mmo", " Mach"}});
    d[102] = dat_line("cockpit hardware", P{{"pedal", "nobrk"}, {"pedal", "wibrk"}, {"crrus", " fun "},
                                              {"crrus", " app "}, {"  pfc", "pedal"}, {"  pfc", "cirrs"}});
    // The item number becomes a text number only here. The order of the loop doesn't matter to the
    // result, since the table sorts by text number itself.
    for (const auto& [item, line] : d) put(t, dat_text_line(item), line);
}

// The commands a joystick button can carry, 0 to 93, with the text line of each.
void button_texts(text_table& t)
{
    // The index is the command number, so the order must not change, and a new command can't be
    // slipped in between. The size is fixed at 94: with fewer strings the last pointers would be
    // null, and the call of put below would build a std::string from a null pointer. Strings
    // sharing a source line are still separate commands.
    const char* const cmd[94] = {
        "nothing",
        "engage starters",
        "engage starter #1", "engage starter #2", "engage starter #3", "engage starter #4",
        "engage starter #5", "engage starter #6", "engage starter #7", "engage starter #8",
        "throttle up", "throttle down",
        "prop up", "prop down",
        "mixture up", "mixture down",
        "toggle carb heat", "carb heat on", "carb heat off",
        "toggle thrust reversers",
        "pitch trim up", "pitch trim down", "rotor trim up", "rotor trim down",
        "rudder trim left", "rudder trim center", "rudder trim right",
        "aileron trim left", "aileron trim center", "aileron trim right",
        "rudder left", "rudder right",
        "look forward / up", "look down / down", "look left / left", "look right / right",
        "glance left", "glance right",
        "extra visual view", "forward view with HUD", "toggle see-thru panel", "tower view", "runway view",
        "chase view", "circle view", "circle view with panel", "linear spot view",
        "flaps up a notch", "flaps down a notch",
        "vector or sweep aft", "vector or sweep forward",
        "toggle landing gear", "landing gear up", "landing gear down",
        "left brake", "right brake", "regular brakes", "max brakes",
        "toggle speedbrakes",
        "autopilot off", "autothrottle", "speed hold", "heading hold",
        "altitude hold", "vertical speed hold",
        "start / stop timer", "reset timer",
        "ECAM page up", "ECAM page down",
        "toggle FADEC",
        "toggle yaw damper", "toggle artificial stability", "deploy parachute", "fire JATO",
        "toggle arresting hook", "jettison load", "toggle fuel dump", "toggle smoke", "rotor pre-rotate",
        "release brakes to roll", "hold prop 2 setting",
        "throttles full", "mixtures cut off",
        "ATC menu (Return key)", "space key",
        "pause",
        "reaction jet pitch up", "reaction jet pitch down", "reaction jet roll right", "reaction jet roll left",
        "reaction jet yaw right", "reaction jet yaw left",
        "toggle idle speed", "toggle landing lights",
    };
    // The bound repeats the array size less one. A change in the number of commands has to be made
    // in both places, and the last branch, which takes whatever is left, needs a case of its own
    // for the new command.
    for (int c = 0; c <= 93; ++c) {
        // The starting value is a placeholder; the chain ends in a plain else, so each command is
        // given a number before put is called.
        int line = 0;
        // The commands fall into several runs of text numbers with single exceptions between them.
        // Commands 0 to 58 take 7 to 65, and 59 to 64 take 70, 518, 66, 69, 67 and 68. Then 65 to
        // 80 take 71 to 86, 81 to 91 take 386 to 396, and the last two take 510 and 513. The order
        // of the tests matters, because each upper bound relies on the smaller commands having
        // been dealt with.
        if (c <= 58) line = c + 7;
        else if (c == 59) line = 70;
        else if (c == 60) line = 518;
        else if (c == 61) line = 66;
        else if (c == 62) line = 69;
        else if (c == 63) line = 67;
        else if (c == 64) line = 68;
        else if (c <= 80) line = c + 6;
        else if (c <= 91) line = c + 305;
        else if (c == 92) line = 510;
        else line = 513;
        // "speed hold" is command 61 and so goes to text 66, while "start / stop timer" is command
        // 65 and goes to 65 + 6 = 71.
        put(t, line, cmd[c]);
    }
}

void failure_texts(text_table& t)
{
    // As with the button commands, the position gives the number, and the array size, the loop
    // bound and the count of strings must agree at 42. The tires for gear #1 to #5 are entries 29
    // to 33 and become texts 321 to 325.
    const char* const item[42] = {
        "vacuum system", "pitot tube", "attitude indicator", "altimeter", "airspeed indicator",
        "directional gyro", "static port / VVI", "electronic flight displays", "moving map displays",
        "turn coordinator", "magnetic compass", "NAV 1 radio", "NAV 2 radio", "COM 1 radio", "COM 2 radio",
        "ADF radios", "DME", "transponder", "left flap motor", "right flap motor", "left flap", "right flap",
        "gear retraction", "wheel brakes", "nosewheel steering", "autopilot servos", "trim motors",
        "stall warning", "gear warning horn", "tire, gear #1", "tire, gear #2", "tire, gear #3", "tire, gear #4",
        "tire, gear #5", "airframe anti-ice", "pitot heat", "electrical system", "hydraulic system",
        "fuel quantity gauges", "cabin pressurization", "annunciators", "tail-rotor drive",
    };
    // Fills 292 to 333. The engine texts start at 334, so a forty-third entry would collide with
    // "engine", and the later put would win.
    for (int i = 0; i < 42; ++i) put(t, 292 + i, item[i]);
    // The gearbox and the generator have numbers away from the other failures, as the run from 292
    // to 338 has no room left.
    put(t, 377, "rotor gearbox");
    put(t, 334, "engine");
    put(t, 335, "prop or nacelle");
    put(t, 336, "oil pump");
    put(t, 337, "fuel pump");
    put(t, 338, "ignition");
    put(t, 520, "generator");
    // Label and unit in one text, parted by a bar. The four timing and trigger fields share this
    // form and differ in unit, among them two that both read "fail at" and are told apart by
    // "kias" and "m msl".
    put(t, 89, "mean time|min");
    put(t, 90, "fail in|min");
    put(t, 91, "fail at|kias");
    put(t, 92, "fail at|m msl");
    // Here the bars part the names of choices, not a label and its unit. The names carry no
    // numbers, so their order is the only thing that says which choice is which.
    put(t, 93, "MTBF|mean time|exact time|at speed|at altitude|on key|INOP");
    put(t, 283, "Repair All Failures");
}

// The about box's three lines, as the shell holds them in English.
void about_texts(text_table& t)
{
    // Takes three consecutive numbers from k_about_text_first up. The simulator and the companion
    // programs both call this, so those three numbers must stay free in the table of each program.
    for (int k = 0; k < 3; ++k) put(t, k_about_text_first + k, about_text[k]);
}

text_table interface_texts()
{
    text_table t;

    // the map's placement fields (each label ends 10 left of its field and
    // keeps clear of the map's frame, which reaches to 140 from the right
    // edge: at most 9, 4 and 5 characters; each unit begins 33 left of the
    // window's right edge: at most 4 characters within the window) and the
    // joystick screen
    put(t, 0, "heading|deg");
    // The label before the bar may have four characters and the unit after it four, by the limits
    // given above; "alt" and "ft" keep within both.
    put(t, 1, "alt|ft");
    // "speed" uses up the whole five characters allowed for this label, so a longer word would
    // reach into the map's frame.
    put(t, 2, "speed|kt");
    // Thirteen choices in a fixed order. The two literals are joined into one string by the
    // compiler, so the bar at the end of the first piece is needed: without it "carb heat" and
    // "thrust vector" would run together into one choice.
    put(t, 3, "none|pitch|roll|yaw|throttle|collective|left brake|right brake|prop|mixture|carb heat|"
              "thrust vector|wing sweep");
    // A text that starts with a bar has an empty first part, and the words stand behind it. The
    // check boxes in the lists below use this form, while a text without a bar is a plain label or
    // message.
    put(t, 6, "|reverse");
    // Fills 7 to 86, 386 to 396, 510, 513 and 518. Numbers in these ranges must not be used in the
    // lists below, as a later put would replace a command's name.
    button_texts(t);
    failure_texts(t);

    // quick flight, date and time, weather
    put(t, 94, "|always start Avimber in this screen");
    // The same words appear again as text 169. They are two separate entries, so a change of
    // wording has to be made in both.
    put(t, 95, "|set time from the computer clock");
    put(t, 96, "|use Real-Weather");
    put(t, 97, "scan every|sec");
    put(t, 98, "limit vis to|nm");
    // The text goes on in a second literal on the next line. The blank at the end of the first one
    // keeps the words apart, as the compiler joins the pieces with nothing between them.
    put(t, 99, "The Real-Weather file 'metar.rwx' was found in the Avimber folder. Turn on Real-Weather to fly in "
               "the weather it reports.");
    put(t, 100, "No Real-Weather file 'metar.rwx' is in the Avimber folder. Put a current one there to fly in real "
                "weather.");
    put(t, 101, "clear|cirrus|scattered|broken|overcast");
    put(t, 102, "tops|ft msl");
    put(t, 103, "base|ft msl");
    put(t, 104, "base|ft agl");
    // The sea-level labels come in pairs with the same words, 105 and 106 for the temperature and
    // 107 and 108 for the pressure. The units are separate texts, two for temperature and two for
    // pressure.
    put(t, 105, "sea level temperature");
    put(t, 106, "sea level temperature");
    put(t, 107, "sea level pressure");
    put(t, 108, "sea level pressure");
    put(t, 109, "|deg F");
    put(t, 110, "|deg C");
    put(t, 111, "|inHg");
    put(t, 112, "|mb");
    put(t, 169, "|set time from the computer clock");
    put(t, 172, "high winds|ft agl");
    put(t, 173, "middle winds|ft agl");
    put(t, 174, "low winds|ft agl");
    put(t, 175, "speed|kt");
    put(t, 176, "direction|deg mag");
    put(t, 177, "gusts|kt");
    put(t, 178, "shear|deg");
    put(t, 179, "turbulence|0-9");
    put(t, 180, "thermal tops|ft agl");
    put(t, 181, "thermal coverage");
    put(t, 182, "thermal climb rate");
    put(t, 183, "ft/min");
    put(t, 184, "dry|wet|puddly");
    put(t, 185, "dry|snowy|icy");
    put(t, 186, "runway");
    put(t, 215, "local time");
    put(t, 216, "zulu time");
    put(t, 217, "NOTHING");
    // Begins a scale of seven steps, 218 to 224, from the worst visibility to clear. The scales
    // after it follow one another without gaps: 225 to 229, 230 to 234 and 235 to 239. A step
    // can't be added to one of them without running into the next.
    put(t, 218, "very low IFR");
    put(t, 219, "low IFR");
    put(t, 220, "IFR");
    put(t, 221, "marginal VFR");
    put(t, 222, "VFR");
    put(t, 223, "good VFR");
    put(t, 224, "clear");
    put(t, 225, "extreme");
    put(t, 226, "severe");
    put(t, 227, "moderate");
    put(t, 228, "light");
    put(t, 229, "none");
    put(t, 230, "very likely");
    put(t, 231, "likely");
    put(t, 232, "possible");
    put(t, 233, "unlikely");
    put(t, 234, "none");
    put(t, 235, "improving fast");
    put(t, 236, "improving");
    put(t, 237, "steady");
    put(t, 238, "getting worse");
    put(t, 239, "getting worse fast");
    put(t, 240, "visibility");
    put(t, 241, "precipitation");
    put(t, 242, "thunderstorms");
    put(t, 243, "wind and turbulence");
    put(t, 244, "microbursts");
    put(t, 245, "rate of change");
    put(t, 246, "Go To This Airport");
    put(t, 247, "Author:");
    put(t, 248, "Description:");
    put(t, 249, "Open Aircraft");
    // The weather headings take 404 to 408. The next number, 409, is the first data-output line,
    // so this group can't grow upwards.
    put(t, 404, "time");
    put(t, 405, "date");
    put(t, 406, "regional weather");
    put(t, 407, "New Weather Pattern");
    put(t, 408, "Random Weather");

    // region screen
    put(t, 250, "Drag the mouse to turn the globe.");
    put(t, 251, "Click an airport to start there.");
    put(t, 252, "Click anywhere else to fly over that area.");
    put(t, 253, "Mouse latitude:");
    put(t, 254, "Mouse longitude:");

    // network and data output
    put(t, 113, "|-show wing and stab reports");
    put(t, 114, "|-show prop and rotor reports");
    put(t, 115, "|-show body and gear reports");
    put(t, 116, "UDP rate|per sec");
    put(t, 117, "Close this window to fly with these connections.");
    // The long messages are single entries without line breaks in them. text_file_text writes one
    // entry per line, so a "\n" inside a text would tear it into two lines of the file.
    put(t, 255, "Check the boxes to send each item over the internet, save it to 'Data.out', graph it, or show it "
                "in the cockpit.");
    put(t, 256, "Enter the IP address of each machine you want to talk to, and check the box for what it does.");
    // The port is part of the wording and is not taken from a constant. It has to be changed by
    // hand if the port changes.
    put(t, 257, "Every machine uses UDP port 49000.");
    put(t, 258, "This machine's IP address is:");
    put(t, 259, "No other machine has answered yet.");
    put(t, 260, "We can hear the other machine, but it cannot hear us.");
    put(t, 261, "Both machines hear each other.");
    put(t, 262, "Check the IP address and that Avimber runs on the other machine.");
    put(t, 263, "A firewall may be stopping our packets on the way out.");
    put(t, 264, "The connection is working both ways.");
    put(t, 265, "Flying together!");
    put(t, 266, "multiplayer");
    put(t, 267, "external visual, master 1");
    put(t, 268, "external visual, master 2");
    put(t, 269, "external visual, master 3");
    put(t, 270, "external visual, master 4");
    put(t, 271, "master machine for a cockpit");
    put(t, 272, "extra visual");
    put(t, 273, "extra cockpit");
    put(t, 274, "map monitor");
    put(t, 275, "instructor's console");
    put(t, 276, "pilot's machine");
    put(t, 277, "motion platform");
    put(t, 278, "data output");

    // rendering
    put(t, 118, "extremely low|very low|low|medium|high|very high");
    put(t, 119, "texture resolution");
    put(t, 120, "|set monitor resolution at startup");
    put(t, 121, "monitor resolution");
    put(t, 122, "x");
    put(t, 123, "16-bit|32-bit");
    put(t, 214, "color depth");
    put(t, 124, "|draw other planes");
    put(t, 125, "|draw buildings");
    put(t, 126, "|draw autogen buildings");
    put(t, 127, "|draw textured lights");
    put(t, 128, "|draw blackout under high G");
    put(t, 129, "|draw taxilines");
    put(t, 130, "|draw forest fires");
    put(t, 131, "|draw oil rigs and platforms");
    put(t, 132, "|draw carriers and frigates");
    put(t, 133, "|draw roads, railroads, power lines");
    put(t, 134, "|draw cars on the roads");
    put(t, 135, "|density 1-5");
    put(t, 136, "|distance 1-20");
    put(t, 137, "field of view|deg");
    put(t, 138, "minimum frame rate|per sec");
    put(t, 139, "lateral view offset, deg");
    put(t, 140, "|shift ratio");
    put(t, 141, "vertical view offset, deg");
    put(t, 142, "|shift ratio");
    put(t, 143, "graphics card:");
    put(t, 144, "renderer:");
    put(t, 145, "video memory in use (meg):");
    // under the driver's names when the renderer is a software one
    put(t, 523, "A software renderer: no hardware acceleration, so expect a low frame rate.");
    put(t, 146, "vector features used:");
    put(t, 147, "runway pieces used:");
    put(t, 148, "runway lights used:");
    put(t, 149, "textures loaded:");
    // The texture counts for objects and scenery are numbered 512 and 521, away from their
    // neighbours 143 to 149, since the numbers from 150 on are taken by the equipment texts.
    put(t, 512, "object textures loaded:");
    put(t, 521, "scenery textures loaded:");
    put(t, 400, "graphics");
    put(t, 401, "scenery");
    put(t, 402, "view");

    // equipment and null zones
    put(t, 150, "|FlyLine collective");
    put(t, 151, "|FlyLine radio stack");
    put(t, 152, "|FlyLine throttle quadrant");
    put(t, 153, "|VRF motion seat");
    put(t, 154, "|GoFlight T8 and P8 panels");
    put(t, 155, "|RC transmitter joystick");
    put(t, 156, "|eDimensional head tracker");
    put(t, 157, "console functions");
    put(t, 158, "console approach mode");
    // Twelve choices, again split over two literals with the joining bar at the end of the first.
    // The position is what identifies a console, so new ones belong at the end if the older
    // positions are to keep their meaning.
    put(t, 159, "none|PFC jet|PFC prop|PFC twin|PFC helo|PFC glider|Cirrus I|Cirrus II|Cirrus II IFR|"
                "Cirrus II VFR|Cirrus II trainer|joystick only");
    put(t, 160, "|PFC rudder pedals");
    put(t, 161, "|PFC Cirrus II console");
    put(t, 162, "|auto-coordinate helicopter anti-torque");
    put(t, 163, "flight model accuracy");
    put(t, 164, "pitch response");
    put(t, 165, "roll response");
    put(t, 166, "yaw response");
    // Five choices, with "none" first, so COM 1 to COM 4 stand at positions 1 to 4 when counting
    // from 0.
    put(t, 167, "none|COM 1|COM 2|COM 3|COM 4");
    put(t, 168, "serial port");
    put(t, 279, "Your frame rate is good enough for the null zones to work well.");
    put(t, 280, "Your frame rate is low! The controls will feel sluggish until you lower the visibility or the "
                "texture resolution.");
    put(t, 403, "joystick inputs");

    // space and water, weight, reliability
    put(t, 170, "none|very few|few|many|meteor storm");
    put(t, 171, "meteorites");
    put(t, 187, "wave height|ft");
    put(t, 188, "wave direction|deg");
    put(t, 189, "cable length|ft");
    put(t, 190, "mean time between failures|hours");
    put(t, 281, "wave length");
    put(t, 282, "wave speed");
    put(t, 339, "center of gravity");
    put(t, 340, "empty weight");
    put(t, 341, "payload");
    put(t, 342, "fuel");
    put(t, 343, "JATO fuel");
    put(t, 344, "jettisonable load");
    put(t, 345, "total weight");
    put(t, 346, "maximum weight");
    put(t, 347, "in");
    put(t, 348, "lb");
    // the fuel's unit, and past the hours-of-fuel box beside it (15
    // characters of 6 units on) the hours' own; on one line
    put(t, 349, "-lb             hrs");

    // sound and options
    put(t, 191, "|sound on");
    put(t, 192, "|engine sound as through headsets");
    put(t, 193, "|aural warnings");
    put(t, 194, "|background radio chatter");
    put(t, 195, "|speak air traffic control");
    put(t, 196, "|show air traffic control text");
    put(t, 284, "Speech synthesis is available: Avimber can speak the air traffic controllers.");
    put(t, 285, "No speech synthesis was found on this computer.");
    put(t, 286, "Air traffic control will be shown as text only.");
    put(t, 287, "Install a speech synthesizer and start Avimber again to hear the controllers talk.");
    put(t, 197, "|start with engines running");
    put(t, 198, "|autopilot speed syncs to current speed");
    put(t, 199, "|autopilot heading syncs to current heading");
    put(t, 200, "|autopilot VVI syncs to current VVI");
    put(t, 201, "|autopilot altitude syncs to current altitude");
    put(t, 202, "|remove flying surfaces on over-speed");
    put(t, 203, "|remove flying surfaces on over-G");
    put(t, 204, "|remove flaps above Vfe");
    put(t, 205, "|remove gear doors above Vle");
    put(t, 206, "|warn of low frame rate");
    // 511 lies between two joystick command texts, 510 and 513. Options added past the first run,
    // which ends at 206, take single free numbers such as this one and 514 to 516.
    put(t, 511, "|reset to the nearest airport after a crash");
    put(t, 514, "|write internet traffic to 'Error.out'");
    put(t, 515, "|start at the ramp");
    put(t, 516, "|show text warnings");

    // flight plan, graph and flight path, logbook
    put(t, 207, "|IFR");
    put(t, 208, "|VFR");
    put(t, 209, "|Mr.");
    put(t, 210, "|Mrs.");
    put(t, 211, "departure");
    put(t, 212, "cruise altitude|ft");
    put(t, 213, "destination");
    put(t, 288, "Drag the mouse to turn the view; the path shows the last 15 minutes of flight.");
    put(t, 289, "Open Logbook");
    put(t, 290, "New Logbook");
    // One line holds the headings of the whole table. The columns are set out with blanks alone,
    // so a heading made longer or shorter moves those to its right, and a translation has to keep
    // the widths.
    put(t, 291, "date     tail     aircraft         from  to    ldgs  total  night  inst  x-cty");

    // cockpit text warnings
    put(t, 378, "writing 'Data.out'");
    // The cockpit warnings from 378 to 385 are hemmed in by the rotor gearbox text at 377 and the
    // joystick commands from 386 on. The ninth one therefore has number 517.
    put(t, 379, "airframe ice!");
    put(t, 380, "over-G: structure damaged!");
    put(t, 381, "over-speed: structure damaged!");
    put(t, 382, "flaps over-speed: flaps damaged!");
    put(t, 383, "gear over-speed: gear doors damaged!");
    put(t, 384, "carburetor ice!");
    put(t, 385, "blown tire!");
    put(t, 517, "writing internet traffic to 'Error.out'");

    // screen titles
    put(t, 350, "Airport and Runway");
    put(t, 351, "Data Input and Output");
    put(t, 352, "Internet Options");
    put(t, 353, "Rendering Options");
    put(t, 354, "Joystick and Equipment");
    put(t, 355, "Cockpit Hardware");
    put(t, 356, "Null Zones and Sensitivity");
    put(t, 357, "Date and Time");
    put(t, 358, "Meteorites");
    put(t, 359, "Weather");
    put(t, 360, "Water and Waves");
    put(t, 361, "Weight and Fuel");
    put(t, 362, "Overall Reliability");
    put(t, 363, "Fail Instruments");
    put(t, 364, "Fail Equipment");
    put(t, 365, "Fail Engines");
    put(t, 366, "Sound");
    put(t, 367, "Options and Warnings");
    put(t, 368, "Quick Flight Setup");
    put(t, 369, "Data Output Graph");
    put(t, 370, "Flight Path in 3-D");
    put(t, 371, "Logbook");
    put(t, 372, "Flight Plan");
    put(t, 373, "Credits");
    put(t, 374, "Select Region on Earth");
    put(t, 375, "Select Region on Mars");
    put(t, 376, "Map");
    // The titles run from 350 to 376, and 377 to 396 are used by a failure name, the cockpit
    // warnings and joystick commands. These last two titles therefore carry on at 397.
    put(t, 397, "Fail Airframe");
    put(t, 398, "Weapons");

    // alert and file browser
    put(t, 600, "Avimber Message");
    // The shell windows' texts have the same numbers here as in editor_texts: 601, 602, 605 and
    // 606 stand for the same words in the simulator and in the companion programs.
    put(t, 601, "Select a File");
    put(t, 602, "OK");
    put(t, 605, "Up a Folder");
    put(t, 606, "Cancel");
    about_texts(t);

    // Comes last, so if one of its numbers had been used above, the data-output line would be the
    // one that stays.
    data_output_texts(t);
    return t;
}

// Turns a table into the content of an interface text file. The map is sorted by key, so the lines
// come out in rising number order however the put calls were arranged, and numbers without a text
// simply don't appear.
std::string text_file_text(const text_table& table)
{
    std::string out = "I\n1 version\n";
    // The number and the text are parted by one blank. Blanks at the start or end of a text are
    // written as they are, which the fixed-width data-output lines depend on.
    for (const auto& [index, text] : table) out += std::to_string(index) + " " + text + "\n";
    // An end mark in place of a number. No text may be stored under a negative number, since the
    // map would sort it to the front and a -1 there would look like the end of the list.
    out += "-1\n";
    return out;
}

bool write_file(const std::string& folder, const std::string& name, const std::string& text)
{
    // Joins folder and name without adding a slash, so the folder must end in one. The file is
    // written only if dk_make_dir reports success, and a failure of either step comes back as
    // false.
    return dk_make_dir(folder) && dk_write_text(folder + name, text);
}


// ------------------------------------------------------------ the companion programs
// Their menus carry every command of the program; their interface texts so
// far the window titles and the buttons of the shell's own windows.

std::vector<menu_block> frameforge_menus()
{
    // The blocks here all hang from 0, so they are titles in the menu bar and there are no
    // submenus. The commands have their own numbering: code 100 is "New Aircraft" here and "Open
    // Aircraft..." in the simulator, so a code means something only together with its program.
    std::vector<menu_block> m;
    m.push_back({0, "File", {
        {0, "About Frameforge..."}, {0, "-"},
        {100, "New Aircraft"}, {101, "Open Aircraft..."}, {102, "Save Aircraft"}, {103, "Save Aircraft As..."},
        {0, "-"}, {520, "Re-save Old Aircraft..."}, {0, "-"}, {105, "Quit"},
    }});
    m.push_back({0, "Aircraft", {
        {200, "General..."}, {208, "Systems..."}, {206, "Engine Specifications..."}, {207, "Engines and Propellers..."},
        {0, "-"}, {232, "Control Surfaces..."}, {234, "Landing Gear..."}, {235, "Gear Doors..."},
        {237, "Weight and Balance..."},
    }});
    m.push_back({0, "Wings", {
        {210, "Wing Part 9..."}, {211, "Wing Part 11..."}, {212, "Wing Part 13..."}, {213, "Wing Part 15..."},
        {214, "Stabiliser Part 17..."}, {215, "Stabiliser Part 18..."}, {216, "Stabiliser Part 19..."},
        {0, "-"}, {217, "Pylon Part 20..."}, {218, "Pylon Part 28..."},
        {0, "-"}, {300, "Propeller and Rotor Airfoils..."}, {301, "Wing Airfoils..."},
    }});
    m.push_back({0, "Bodies", {
        {220, "Fuselage..."}, {221, "Nacelle 1..."}, {222, "Nacelle 2..."}, {223, "Nacelle 3..."},
        {224, "Nacelle 4..."}, {225, "Nacelle 5..."}, {226, "Nacelle 6..."}, {227, "Nacelle 7..."},
        {228, "Nacelle 8..."}, {229, "Body Part 45..."}, {230, "Body Part 47..."},
        {0, "-"}, {500, "Smooth Fuselage"}, {501, "Smooth Nacelles"}, {502, "Smooth Body Part 45"},
        {503, "Smooth Body Part 47"}, {504, "Smooth Weapon Body"},
        {0, "-"}, {506, "Round Fuselage"}, {507, "Round Nacelles"}, {508, "Round Body Part 45"},
        {509, "Round Body Part 47"}, {510, "Round Weapon Body"},
    }});
    m.push_back({0, "Controls", {
        {303, "Special Controls..."}, {304, "Vectoring and Rotors..."}, {306, "Artificial Stability..."},
    }});
    m.push_back({0, "Panel", {
        {201, "Instrument Panel..."}, {203, "Gauge Limits..."}, {204, "Readout Scaling..."},
    }});
    // Kept as a separate list because the hard points are appended in a loop. With four commands,
    // a separator and 24 hard points the menu has 29 items.
    std::vector<menu_item> weapons = {
        {600, "Weapon Design..."}, {601, "Weapon Thrust..."}, {602, "Weapon Guidance..."}, {603, "Weapon Body..."},
        {0, "-"},
    };
    // Written out in full and not built from the number, because a menu item holds just a pointer.
    // The c_str() of a string made in the loop would be gone after that pass, whereas these
    // literals last for the whole run.
    static const char* const hard_points[24] = {
        "Hard Point 0...",  "Hard Point 1...",  "Hard Point 2...",  "Hard Point 3...",  "Hard Point 4...",
        "Hard Point 5...",  "Hard Point 6...",  "Hard Point 7...",  "Hard Point 8...",  "Hard Point 9...",
        "Hard Point 10...", "Hard Point 11...", "Hard Point 12...", "Hard Point 13...", "Hard Point 14...",
        "Hard Point 15...", "Hard Point 16...", "Hard Point 17...", "Hard Point 18...", "Hard Point 19...",
        "Hard Point 20...", "Hard Point 21...", "Hard Point 22...", "Hard Point 23...",
    };
    // Hard point k gets code 700 + k, so the codes run from 700 to 723. The bound has to match the
    // array above and the hard point titles in editor_texts.
    for (int k = 0; k < 24; ++k) weapons.push_back({700 + k, hard_points[k]});
    // The list is copied into the block. Items added to the local vector after this line would not
    // appear in the menu.
    m.push_back({0, "Weapons", weapons});
    m.push_back({0, "View", {
        {400, "Preset View 1"}, {401, "Preset View 2"}, {402, "Preset View 3"}, {403, "Preset View 4"},
        {404, "Preset View 5"}, {0, "-"},
        {406, "Turn Right"}, {407, "Turn Left"}, {408, "Roll Right"}, {409, "Roll Left"}, {0, "-"},
        {411, "Pan Left"}, {412, "Pan Right"}, {413, "Pan Up"}, {414, "Pan Down"},
        {416, "Nudge Left"}, {417, "Nudge Right"}, {418, "Nudge Up"}, {419, "Nudge Down"}, {0, "-"},
        {421, "Zoom In"}, {422, "Zoom Out"}, {424, "Zoom In a Little"}, {425, "Zoom Out a Little"}, {0, "-"},
        {427, "Turn Around Once"}, {428, "Turn Around Twice"},
    }});
    m.push_back({0, "Drawing", {
        {512, "Moving Controls"}, {513, "Wire Frame"}, {514, "Lit Textures"}, {516, "Rebuild Drawing"},
        {0, "-"}, {517, "Make Outline Bitmap..."}, {518, "Touch Up Textures..."},
    }});
    return m;
}

std::vector<menu_block> terraforge_menus()
{
    // Like Frameforge's menus, these are all in the menu bar. The Edit and Planet menus share one
    // run of codes, with Earth and Mars at 207 and 208 right after Navaids at 205 and a gap, so a
    // new editing mode must not take those two.
    std::vector<menu_block> m;
    m.push_back({0, "File", {
        {0, "About Terraforge..."}, {0, "-"},
        {100, "Save Scenery Square"}, {101, "Save Airport List"}, {102, "Save Navaid List"}, {0, "-"},
        {104, "Quit"},
    }});
    m.push_back({0, "Edit", {
        {200, "Terrain"}, {201, "Objects"}, {202, "Vectors"}, {204, "Airports"}, {205, "Navaids"}, {0, "-"},
        {420, "Pick Texture Under Cursor"}, {421, "Next Terrain Tool"}, {423, "Level Water"},
    }});
    m.push_back({0, "Planet", {{207, "Earth"}, {208, "Mars"}}});
    // Opposite and related commands are listed by use and not by code: the large steps from 405
    // come before the small ones from 400, and 413 before 410. The order on screen can be changed
    // freely, as long as each text keeps its code.
    m.push_back({0, "View", {
        {300, "Rendering Options..."}, {0, "-"},
        // the large steps pan and zoom, the small ones nudge and zoom a little,
        // as in Frameforge's View menu
        {405, "Pan Up"}, {406, "Pan Down"}, {407, "Pan Left"}, {408, "Pan Right"},
        {400, "Nudge Up"}, {401, "Nudge Down"}, {402, "Nudge Left"}, {403, "Nudge Right"}, {0, "-"},
        {413, "Zoom In"}, {414, "Zoom Out"}, {410, "Zoom In a Little"}, {411, "Zoom Out a Little"}, {0, "-"},
        {416, "Show Textures"}, {417, "Show Polygon Numbers"}, {418, "Show Texture Names"}, {0, "-"},
        {425, "Feet"}, {426, "Metres"},
    }});
    return m;
}

std::vector<menu_block> meteoforge_menus()
{
    // A single bar menu with two real commands beside the About item. The briefing itself is
    // started by a button, whose text is number 1 in editor_texts.
    std::vector<menu_block> m;
    m.push_back({0, "File", {
        {0, "About Meteoforge..."}, {0, "-"}, {100, "Write Briefing to File..."}, {0, "-"}, {102, "Quit"},
    }});
    return m;
}

std::vector<menu_block> camberforge_menus()
{
    std::vector<menu_block> m;
    m.push_back({0, "File", {
        {0, "About Camberforge..."}, {0, "-"},
        {100, "New Airfoil"}, {101, "Open Airfoil..."}, {102, "Save Airfoil"}, {103, "Save Airfoil As..."},
        {0, "-"}, {105, "Re-save All Airfoils..."}, {0, "-"}, {107, "Quit"},
    }});
    // The inner braces are one item and the pair around them is the list, so this is a menu with a
    // single entry.
    m.push_back({0, "View", {{200, "Full Angle Range"}}});
    return m;
}

// The texts every companion program's shell windows use.
text_table editor_texts(const std::string& program)
{
    // Starts with the texts that the four programs share and then adds those of the one program
    // named. The low numbers mean different things in each program: text 0 is "Planned altitude"
    // in Meteoforge and "|drag point" in Terraforge. The names are compared exactly, so a misspelt
    // one yields a table with just the shared texts and no error.
    text_table t;
    // The window title is the one shared text that differs between the programs, as it is built
    // from the name.
    put(t, 600, program + " Message");
    put(t, 601, "Select a File");
    put(t, 602, "OK");
    put(t, 605, "Up a Folder");
    put(t, 606, "Cancel");
    // Texts 607 to 609 are for the question about saving and are not in the simulator's table.
    // "Cancel" has two numbers, 606 and 609, so the two can be worded differently.
    put(t, 607, "Save");
    put(t, 608, "Don't Save");
    put(t, 609, "Cancel");
    about_texts(t);
    if (program == "Meteoforge") {
        put(t, 0, "Planned altitude");  // the altitude field's label
        put(t, 1, "Get Briefing");      // the briefing button
        put(t, 2, "search by name");    // under the airport lists' search fields
        put(t, 3, "by ID");
    }
    if (program == "Terraforge") {
        // the linear-feature panel: its tools and its note (the tools'
        // labels stand right of their boxes, clear of the window's edge)
        put(t, 0, "|drag point");
        put(t, 1, "|add point");
        put(t, 2, "|remove point");
        // One note laid out as four short lines, texts 3 to 6. The second sentence runs over three
        // of them, so they have to be reworded together and each kept short enough for the panel.
        put(t, 3, "Click a point to select it.");
        put(t, 4, "Drag moves the selected point,");
        put(t, 5, "add puts a point beside it in");
        put(t, 6, "its chain, remove takes it out.");
        // the terrain panel: its seven tools and the elevation field
        put(t, 7, "|body ID");
        put(t, 8, "|drag node");
        put(t, 9, "|node elevation");
        put(t, 10, "|drag-set elevation");
        put(t, 11, "|square grid");
        put(t, 12, "|rotate custom texture");
        put(t, 13, "|apply texture");
        put(t, 14, "elevation (m)");
        put(t, 15, "elevation (ft)");
        put(t, 73, "|new road");
        put(t, 74, "|new trail");
        put(t, 75, "|new railroad");
        put(t, 76, "|new power line");
        put(t, 77, "|new taxi line");
        put(t, 78, "|new river");
        // Texts 79 and 80 are two halves of one note, like 3 to 6 above. Their numbers follow the
        // six line kinds at 73 to 78.
        put(t, 79, "A new one starts as a short line");
        put(t, 80, "at the click; add points to it.");
        put(t, 66, "texture resolution");
        put(t, 67, "|show airports and navaids");
        put(t, 68, "Drop Overlay");
        put(t, 69, "Load Overlay");
        put(t, 70, "lat");  // the corner fields' labels end 10 left of the fields
        put(t, 71, "lon");
        // The choices for the label at 66. There are five, without the "very high" that ends the
        // simulator's list.
        put(t, 72, "extremely low|very low|low|medium|high");
        put(t, 350, "Rendering Options");
        // text_table is just another name for std::map<int, std::string>, so a function in another
        // file can take the table even though the name itself is private to this one.
        dk_text_terraforge_edit(t);  // the object, airport and navaid panels
    }
    if (program == "Frameforge") {
        // the screen titles
        static const char* const titles[35] = {
            "General Data",          "Instrument Panel",      "Systems",             "Engine Specs",
            "Engine Location",       "Wing 1",                "Wing 2",              "Wing 3",
            "Wing 4",                "Horizontal Stabilizer", "Vertical Stabilizer 1", "Vertical Stabilizer 2",
            "Misc Wing 1",           "Misc Wing 2",           "Fuselage",            "Nacelle 1",
            "Nacelle 2",             "Nacelle 3",             "Nacelle 4",           "Nacelle 5",
            "Nacelle 6",             "Nacelle 7",             "Nacelle 8",           "Misc Body 1",
            "Misc Body 2",           "Controls",              "Landing Gear",        "Gear Doors",
            "Weight and Balance",    "Airfoils",              "Special Controls",    "Vectors and Mixing",
            "Artificial Stability",  "Digital Readouts",      "Gauge Limits",
        };
        // Fills 350 to 384 in the order of the array: "General Data" is 350, "Fuselage" is number
        // 14 in the list and so 364, and "Gauge Limits" is 384. A title put in the middle would
        // shift all the later ones.
        for (int k = 0; k < 35; ++k) put(t, 350 + k, titles[k]);
        // Fills 462 to 485, right up to "Weapon Design" at 486, so there is no number left for a
        // further hard point. Building the text from k is fine here, unlike in the menu, because
        // the table stores its own copy of the string.
        for (int k = 0; k < 24; ++k) put(t, 462 + k, "Hard Point " + std::to_string(k));
        put(t, 486, "Weapon Design");
        put(t, 487, "Weapon Thrust");
        put(t, 488, "Weapon Guidance");
        put(t, 489, "Weapon Body");
        put(t, 490, "Weapon Body Drawing");
        // the main view
        put(t, 314, "at rest:");
        put(t, 315, "Drop Outline");
        put(t, 316, "Load Outline");
        // screen 200: speeds and limits (name, then units after '|')
        static const char* const speeds[11] = {"Vmca|", "Vso|",  "Vs|",     "Vyse|",   "Vfe|",   "Vle|",
                                               "Vno|",  "Vne|",  "Mmo|mach", "G pos|g", "G neg|g"};
        // Fills 0 to 10, and the arm fields go on from 11. The speeds end in a bare bar, which
        // leaves the unit empty, while "Mmo" and the two load limits name a fixed unit after it.
        for (int k = 0; k < 11; ++k) put(t, k, speeds[k]);
        put(t, 11, "long arm|ft");
        put(t, 12, "lat arm|ft");
        put(t, 13, "vert arm|ft");
        // Three fields with a unit and no label of their own, the opposite of the speeds above.
        put(t, 14, "|ft");
        put(t, 15, "|ft");
        put(t, 16, "|ft");
        put(t, 17, "yaw string x|pix");
        put(t, 18, "yaw string y|pix");
        put(t, 19, "HUD center x|pix");
        put(t, 20, "HUD center y|pix");
        put(t, 21, "HUD width|pix");
        put(t, 22, "HUD height|pix");
        put(t, 23, "land light angle|deg");
        // The bars part choices here, and the labels for these lists are separate texts further
        // down: "airspeed unit" at 27 for this one, 28 for the HUD types and 29 for the seven
        // cockpit types.
        put(t, 24, "miles per hour|knots");
        put(t, 25, "no HUD|HUD|synthetic vision HUD");
        put(t, 26, "general aviation|airliner|fighter|glider|helicopter|autogyro|general aviation IFR");
        put(t, 27, "airspeed unit");
        put(t, 28, "HUD type");
        put(t, 29, "cockpit type");
        put(t, 30, "glossy finish");
        put(t, 31, "nav lights");
        put(t, 32, "front views");
        put(t, 33, "side views");
        put(t, 240, "aural warnings 1");
        put(t, 327, "aural warnings 2");
        // Headings for eight columns in one text, spaced with blanks. Changing the length of one
        // moves the ones to its right.
        put(t, 286, "eye   lite 1   lite 2   lite 3   bcn 1   bcn 2   tail   refuel");
        put(t, 287, "author");
        put(t, 288, "description");
        put(t, 321, "stall warn alpha|deg");
        put(t, 337, "tow hook long|ft");
        put(t, 338, "tow hook vert|ft");
        put(t, 339, "winch long|ft");
        put(t, 340, "winch vert|ft");
        put(t, 400, "Speeds and Limits");
        put(t, 401, "Lights and Locations");
        put(t, 402, "Display and Options");
        // screen 208
        put(t, 37, "hydraulic controls");
        put(t, 38, "stick shaker");
        put(t, 324, "max pressure|psi");
        put(t, 403, "Flight Controls");
        put(t, 461, "Pressurization");
        dk_frameforge_more_texts(t);  // the gear, weight, special-control, panel and limit screens
        dk_text_frameforge_parts(t);  // the engine, wing, control-surface and body screens
    }
    if (program == "Camberforge") {
        // the airfoil editor's field labels: name, then units after '|'
        static const char* const labels[26] = {
            "Reynolds|million", "thick ratio|",  "Mach div|",     "lift int|",     "lift slope|",  "lift power|",
            "max lift|",        "stall drop|",   "stall power|",  "stall drop 2|", "min drag|",    "min drag cl|",
            "drag 10 deg|",     "drag power|",   "bucket cl|",    "bucket width|", "bucket depth|", "bucket power|",
            "cm alpha 2|deg",   "cm alpha 3|deg", "cm -20 deg|",  "cm 2|",         "cm 3|",        "cm +20 deg|",
            "neg stall|deg",    "pos stall|deg",
        };
        // Fills 0 to 25. As with the speeds, the part after the bar is empty where a value has no
        // unit, and the array size and the loop bound must both be changed when a label is added.
        for (int k = 0; k < 26; ++k) put(t, k, labels[k]);
    }
    return t;
}

// Writes the two files of one companion program under the same file name in two folders, the menus
// first. If the menu file fails, the text file isn't attempted, and the caller gets false.
bool editor_files(const std::string& root, const std::string& program, const std::vector<menu_block>& m)
{
    const std::string name = program + ".txt";
    // The folders are joined to root as they stand, so root must be empty or end in a slash.
    return write_file(root + "Resources/menus/english/", name, menu_file_text(program, m)) &&
           write_file(root + "Resources/text/english/", name, text_file_text(editor_texts(program)));
}

}  // namespace

// Looks up the English text of a simulator menu command by its code and returns an empty string if
// there is none. The first match in menu order is returned, so code 0 gives "About Avimber..." and
// not a separator. The menus are built afresh for each call, which is fine for a tool but costly
// in a tight loop.
std::string dk_avimber_menu_text(int code)
{
    // The temporary list stays alive until the loop ends, and the text is copied into the returned
    // string, so nothing points into the list afterwards. The code shared by the submenu entries
    // is refused, since otherwise 99 would return the first of them, "Start at Airport Ramp".
    for (const menu_block& b : menus())
        for (const menu_item& it : b.items)
            if (it.code == code && code != k_opens_submenu) return it.text;
    return "";
}

// Builds the English files of the five programs, writes them and then hands the same material to
// dk_lang and dk_readme. It returns true only if each step reports success. The steps run in the
// order written and stop at the first failure, so files written before that point stay on disk.
bool dk_text(const std::string& root)
{
    // Each entry holds the program's name, the finished text of its menu file and the interface
    // texts as a table, not as file text. It is built before anything is written.
    const std::vector<dk_english_files> english = {
        {"Avimber", menu_file_text("Avimber", menus()), interface_texts()},
        {"Frameforge", menu_file_text("Frameforge", frameforge_menus()), editor_texts("Frameforge")},
        {"Terraforge", menu_file_text("Terraforge", terraforge_menus()), editor_texts("Terraforge")},
        {"Meteoforge", menu_file_text("Meteoforge", meteoforge_menus()), editor_texts("Meteoforge")},
        {"Camberforge", menu_file_text("Camberforge", camberforge_menus()), editor_texts("Camberforge")},
    };
    // The English files are built a second time from the same functions and not taken from the
    // list above. The two agree because those functions depend on nothing but their arguments and
    // fixed texts; if one came to depend on changing state, they could differ. dk_lang and
    // dk_readme run last, once the ten English files have been written.
    return write_file(root + "Resources/menus/english/", "Avimber.txt", menu_file_text("Avimber", menus())) &&
           write_file(root + "Resources/text/english/", "Avimber.txt", text_file_text(interface_texts())) &&
           editor_files(root, "Frameforge", frameforge_menus()) && editor_files(root, "Terraforge", terraforge_menus()) &&
           editor_files(root, "Meteoforge", meteoforge_menus()) && editor_files(root, "Camberforge", camberforge_menus()) &&
           dk_lang(root, english) && dk_readme(root, english);
}
