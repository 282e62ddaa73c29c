// The "Instructions" folder of the program folder, which the simulator's
// first-run notice names: the end-user licence of the suite ("EULA.html")
// and a short pilot's guide ("Pilot Guide.html"). The guide's keys come from
// the key map the data kit writes and from its table of the keys the
// program fixes, so the guide, the key map and the README agree.
#include <cstdio>
#include <string>
#include <vector>

#include "datakit.h"

namespace {

// Text as HTML: the characters that mean markup written as entities.
std::string html(const std::string& s)
{
    // Works in one pass over the input, so the ampersands it writes as part of an entity are never
    // read back and escaped a second time. "R&D" goes in as three characters and comes out as
    // seven. Bytes of multi-byte UTF-8 characters fall to the default case and pass through whole,
    // which fits the charset that page() declares. An empty string gives an empty string.
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

// The key of a key-map slot as a pilot types it.
std::string key(int slot)
{
    // A slot holds a single character, and a blank one would show as an empty box, so the space
    // bar is spelled out. Every other character goes through html(), because a sign key such as <
    // would otherwise be read as the start of a tag. The result is finished HTML and must not be
    // escaped again.
    const char c = dk_key_of(slot);
    if (c == ' ') return "<kbd>Space</kbd>";
    return "<kbd>" + html(std::string(1, c)) + "</kbd>";
}

// The two arguments follow different rules: title is plain text and is escaped here in both places
// it appears, while body is inserted as it stands. Whoever builds a body must therefore pass table
// text through html() and write entities by hand in literals.
std::string page(const std::string& title, const std::string& body)
{
    // The charset comes before the title so that a browser knows the encoding before it meets any
    // text. The style sheet is inside the page, so each file can be opened by itself with nothing
    // beside it.
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + html(title) +
           "</title>\n<style>\nbody { font-family: sans-serif; max-width: 46em; margin: 2em auto; line-height: 1.45; "
           "padding: 0 1em; }\nkbd { font-family: monospace; border: 1px solid #888; border-radius: 3px; padding: 0 "
           "0.3em; }\ntd { padding: 0.15em 0.8em 0.15em 0; vertical-align: top; }\n</style>\n</head>\n<body>\n<h1>" +
           html(title) + "</h1>\n" + body + "</body>\n</html>\n";
}

// Fixed text with nothing looked up: the program names, the menu and the output file names in it
// are typed by hand, so a rename in the suite has to be repeated here.
std::string eula()
{
    return page(
        "Quenmark End-User Licence Agreement",
        "<p>This agreement is between you and Corvane Research. It covers the Quenmark flight simulation suite: "
        "the simulator Avimber, the aircraft designer Frameforge, the scenery and airport editor Terraforge, the "
        "weather briefing Meteoforge and the airfoil designer Camberforge, together with the data files that come "
        "with them. By using the suite you accept it.</p>\n"
        "<h2>1. What you may do</h2>\n"
        "<p>You may install and use the suite on any number of your own computers, for entertainment, for "
        "learning, for teaching, for research and for design studies. You may keep copies for safe keeping. The "
        "aircraft, airfoils, scenery, situations, flight plans and other files you make with the suite are "
        "yours: you may use, share and sell them as you wish.</p>\n"
        "<h2>2. What the suite is not</h2>\n"
        "<p>Avimber is not an approved flight training device. Time flown in it is not flight experience in the "
        "sense of any aviation authority, and its procedures, charts, navigation data and weather are not fit "
        "for planning or flying a real flight. Never use it to navigate a real aircraft.</p>\n"
        "<h2>3. No warranty</h2>\n"
        "<p>The suite is provided as it is, without any warranty, express or implied, including any warranty "
        "of fitness for a particular purpose, of accuracy of its results or of freedom from faults. You use it "
        "at your own risk.</p>\n"
        "<h2>4. Liability</h2>\n"
        "<p>To the extent the law allows, Corvane Research is not liable for any damage, loss of data, loss of "
        "profit or injury that comes from using the suite or from relying on its results, even when told that "
        "such damage could happen. Where the law does not allow this limit, the liability is limited to what "
        "you paid for the suite.</p>\n"
        "<h2>5. For people using Avimber for actual aircraft design work</h2>\n"
        "<ul>\n"
        "<li>Avimber computes the forces on an aircraft from the shape you give it in Frameforge and the airfoil "
        "data you give Camberforge, element by element, many times a second. Its results are as good as that "
        "shape and that data, and no better.</li>\n"
        "<li>The model is a simplification: it does not cover every effect a real aircraft meets (among them "
        "structural flexing, flutter, unsteady flow near the stall, and the details of engines and propellers "
        "beyond the figures you enter). Use it to compare designs and to find problems early, not to prove that "
        "a design is safe.</li>\n"
        "<li>Check every figure that matters (weights and balance, stall and control speeds, stability, "
        "structural loads) by accepted engineering methods, wind-tunnel or computational tests, and flight "
        "tests flown by qualified people under proper supervision, before anyone flies a real aircraft.</li>\n"
        "<li>The Data Output screen writes the values of each run to \"Data.out\" and Avimber can write one "
        "cycle of the flight model to \"Avimber.out\" (Special menu): use them to see what the model does and "
        "why.</li>\n"
        "</ul>\n"
        "<h2>6. Ending</h2>\n"
        "<p>This agreement lasts until you delete every copy of the suite. It is the whole agreement between you "
        "and Corvane Research about the suite.</p>\n");
}

// The array arrives as a bare pointer, so n has to be the caller's true count: too large reads
// past the end, too small silently drops the last rows. Rows keep the order of the array, and n of
// 0 gives a table without rows.
std::string key_rows(const int* slots, int n)
{
    std::string out = "<table>\n";
    // key() already returns markup, so only the label is escaped here; escaping both would print
    // the kbd tags as text. Key and label are fetched for the same slot, so a row cannot pair one
    // command's key with another's name.
    for (int k = 0; k < n; ++k)
        out += "<tr><td>" + key(slots[k]) + "</td><td>" + html(dk_key_label(slots[k])) + "</td></tr>\n";
    return out + "</table>\n";
}

// Set in fixed_rows(), which can only hand back a string, and read in dk_instructions(). Nothing
// clears it, so after one miss every later call in the same process fails too.
bool g_unknown_key = false;  // the guide asked for a key the table does not hold

// Rows of the keys the program fixes, by their first key.
std::string fixed_rows(const std::vector<std::string>& firsts)
{
    // Takes names rather than slot numbers, since these keys are not in the key map. One name
    // fetches a whole row, which may list several keys.
    std::string out = "<table>\n";
    for (const std::string& first : firsts) {
        const dk_fixed_key* k = dk_fixed_key_of(first);
        // A missing key does not stop the loop: the remaining rows are still built, so one run
        // reports every wrong name in the guide instead of only the first.
        if (!k) {
            std::fprintf(stderr, "datakit: the pilot's guide asks for the key %s, which no fixed key row has\n",
                         first.c_str());
            // The gap left in the table never reaches the disk, because dk_instructions() tests
            // this flag before it writes anything.
            g_unknown_key = true;
            continue;
        }
        std::string keys;
        // The separator goes before each key except the first: keys A and B read "A to B" when the
        // row is a range and "A B" when it is a list. A range of three would read "A to B to C",
        // so range rows suit two end keys. The brackets around the kbd part make it a std::string
        // first; without them two C strings would be added, which does not compile.
        for (size_t i = 0; i < k->keys.size(); ++i)
            keys += (i == 0 ? "" : k->range ? " to " : " ") + ("<kbd>" + html(k->keys[i]) + "</kbd>");
        out += "<tr><td>" + keys + "</td><td>" + html(k->what) + "</td></tr>\n";
    }
    return out + "</table>\n";
}

// Joins handwritten prose and generated tables in reading order. Only the tables follow the key
// data: keys named inside the prose, such as F2 or keypad 8, are plain text that no lookup checks,
// so a change to a fixed key means editing the sentences as well. Calling this can set
// g_unknown_key.
std::string guide()
{
    // These are key-map slot numbers. Nothing here checks that a slot still suits the heading it
    // is printed under, so the lists must follow if the map is renumbered.
    static const int k_brakes[] = {3, 4};
    static const int k_controls[] = {62, 63, 5, 72, 73, 0};
    // The order is that of the printed rows, not of the numbers: slot 84 comes before slot 80.
    static const int k_views[] = {74, 79, 82, 84, 80, 87, 89, 90};
    std::string body;
    // This text bypasses html(), so a > in a menu path has to be typed as an entity in the
    // literals.
    body +=
        "<h2>Starting</h2>\n"
        "<p>Start <b>Avimber</b> from the program folder (<code>make run</code> builds it and starts it). The "
        "first start asks for the language of the screens (click one, then Accept, or press <kbd>Return</kbd>); "
        "the title screen passes by itself, and a licence notice naming <code>EULA.html</code> (in this "
        "<code>Instructions</code> folder) follows, shown once: <kbd>Return</kbd> or OK answers it. Then the "
        "Quick Flight Setup screen opens: choose the aircraft, the airport and runway, the time and the "
        "weather, and close the screen with the box at either top corner, or with <kbd>Return</kbd>, to fly. "
        "For a first flight click Open Aircraft and open <code>General Aviation</code>, <code>Quenmark "
        "Trainer</code>, <code>Trainer.acf</code>. The aircraft waits on the runway with its engine running "
        "and its parking brake set.</p>\n"
        "<p>Without a sound card Avimber ends at \"Sound init failure!\"; <code>ALSOFT_DRIVERS=null make "
        "run</code> flies it silently (OpenAL's silent output; the line <code>drivers = null</code> under "
        "<code>[general]</code> in <code>~/.config/alsoft.conf</code> does the same).</p>\n"
        "<h2>The parking brake</h2>\n"
        "<p>Release the parking brake before you open the throttle; press the key again to set it.</p>\n";
    body += key_rows(k_brakes, 2);
    body += "<h2>Throttle, propeller and mixture</h2>\n";
    // Each name must be one the fixed-key table holds; a misspelt one makes the whole step fail,
    // not just its row.
    body += fixed_rows({"F1", "F5", "F9"});
    body +=
        "<p>You can also click the levers on the panel where you want them.</p>\n"
        "<h2>The yoke</h2>\n"
        "<p>A joystick or yoke flies the aircraft. Without one, click in the middle of the windshield to fly "
        "with the mouse (click there again to stop), or use the numeric keypad:</p>\n";
    body += fixed_rows({"keypad 2", "keypad 4", "keypad 1", "keypad 5"});
    // The throttle figures below hang together: twenty presses of F2 open it fully, so one press
    // is 5 %, 17 presses give 85 %, and one press of F1 takes a twentieth off. If the step of a
    // press changes, all of them change.
    body +=
        "<p>The first start's weather is a light wind of 2 to 5 knots from a direction drawn at random, "
        "with gusts of up to 2 knots and a little turbulence: Environment &gt; Set Weather shows and sets "
        "each layer's wind speed and the direction it blows from (magnetic); the three speeds at 0 give calm "
        "air. Runway 06 at KSBD points 045 magnetic.</p>\n"
        "<p>A first flight in the Quenmark Trainer: release the parking brake and open the throttle fully "
        "(<kbd>F2</kbd> twenty times). A keyboard has no rudder pedals, so on the ground <kbd>keypad 4</kbd> "
        "and <kbd>keypad 6</kbd> (the roll keys) steer the nosewheel, and <kbd>keypad 1</kbd> and "
        "<kbd>keypad 3</kbd> move the rudder: keep the nose on the far end of the centre line, a press at a "
        "time toward the side you want it and back as it comes, by what you see (<kbd>keypad 5</kbd> centres "
        "both). Press <kbd>keypad 2</kbd> once as the airspeed passes 65 knots, bring the roll keys back to "
        "the middle as the nose comes up and keep the wings level once off. At 50 feet above the runway (the "
        "altimeter reads above sea level: the runway lies at 1,159 feet) press <kbd>keypad 8</kbd> once and "
        "<kbd>keypad 5</kbd>, and let go: it climbs away, rolling off slowly, and <kbd>keypad 4</kbd> and "
        "<kbd>keypad 6</kbd> keep the wings level. At its maximum mass (Aircraft &gt; Set Weight and Fuel: the "
        "payload slider, which runs to 1.5 times the maximum weight, dragged until the total weight reaches "
        "the maximum) it flies the same way. The tow plane (<code>General Aviation</code>, "
        "<code>Columbia 400-Turbo-HITS</code>, <code>Columbia 400.acf</code>) flies the same way with keypad 2 "
        "once at 70 knots; its nose comes up briskly, so press keypad 8 once and keypad 5 as it passes 15 "
        "degrees up, or at 50 feet if that comes first.</p>\n"
        "<p>The twin (<code>General Aviation</code>) and the jets (<code>Heavy Metal</code>: the airliner, the "
        "tanker <code>KC-10</code> and the drop carrier <code>B-52H Stratofortress</code>; <code>Business "
        "Jets</code>) are steered on the roll the same way. The twin takes off at full power, keypad 2 once "
        "at 85 knots. The jets take off on a reduced thrust, <kbd>F2</kbd> 17 times (the throttle at 85 %), "
        "but the airliner, tanker and drop carrier at their maximum mass at full power: keypad 2 twice at 150 "
        "knots (once for the drop carrier), and at 50 feet keypad 8 as many times and keypad 5 before you "
        "let go; at their maximum mass the tanker and the drop carrier take the throttle back a twentieth "
        "there too (<kbd>F1</kbd> once).</p>\n"
        "<h2>The helicopter's collective</h2>\n"
        "<p>The collective is a hardware lever: a joystick's throttle axis, or an axis set to "
        "\"collective\". With a keyboard only, <kbd>F6</kbd> raises the blades' pitch a degree a press and "
        "<kbd>F5</kbd> lowers it (about seven presses lift it off); on the panel, drag its two leftmost levers "
        "down for more pitch.</p>\n"
        "<h2>Flaps, gear, trim and pause</h2>\n";
    // The 6 is the length of k_controls, as 2 and 8 are for the other two lists; adding a slot
    // means raising the count too.
    body += key_rows(k_controls, 6);
    body += "<h2>Air traffic control</h2>\n";
    body += fixed_rows({"Return"});
    body += "<p>Help &gt; Air Traffic Control says more.</p>\n<h2>Views</h2>\n";
    body += key_rows(k_views, 8);
    body += fixed_rows({"arrows"});
    body +=
        "<p>The View menu lists every view.</p>\n"
        "<h2>Screens and messages</h2>\n"
        "<p>A settings screen closes with the box at either top corner of its window, with <kbd>Return</kbd> or "
        "with <kbd>Escape</kbd>.</p>\n";
    body += fixed_rows({"Escape"});
    // Describes the layout of the key map for pilots who edit it by hand: two leading lines, then
    // one command a line with its key as the first character. It has to stay in step with the code
    // that writes that file.
    body +=
        "<h2>Where the keys are kept</h2>\n"
        "<p>The letter and sign keys in the tables above come from the key map "
        "<code>Resources/keys/Avimber.txt</code> in the program folder: after its first two lines, one line for "
        "each command, the key first and the command's name after it. Change the first character of a line to "
        "give that command another key. Help &gt; Keyboard Equivalents says the same. The file "
        "<code>README.txt</code> in the program folder lists every key, menu and settings screen.</p>\n"
        "<h2>Ending a flight</h2>\n"
        "<p>File &gt; Quit (or closing the window) ends Avimber and keeps your settings and your logbook, "
        "<code>Output/logbooks/Avimber Pilot.txt</code> in the program folder. Avimber writes its records "
        "\"Error.out\", \"Avimber.out\" and \"Data.out\" in the folder it was started from.</p>\n";
    return page("Flying Avimber: a Pilot's Guide", body);
}

}  // namespace

// Returns true only when the folder and both pages were written. The root must end with a slash,
// as the folder name is appended directly: "out" would give "outInstructions/". An empty root
// means the current directory.
bool dk_instructions(const std::string& root)
{
    const std::string dir = root + "Instructions/";
    // Built before the return expression because building it is what sets g_unknown_key; a call
    // placed after the test would let a guide with missing rows through.
    const std::string pilot_guide = guide();
    // The chain stops at the first failure. An unknown key leaves the disk untouched, a folder
    // that cannot be made means no files, and a failed licence page means no guide. Nothing is
    // rolled back, so EULA.html stays if the guide then fails.
    return !g_unknown_key && dk_make_dir(dir) && dk_write_text(dir + "EULA.html", eula()) &&
           dk_write_text(dir + "Pilot Guide.html", pilot_guide);
}
