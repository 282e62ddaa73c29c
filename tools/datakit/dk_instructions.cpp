// The "Instructions" folder of the program folder, which the simulator's
// first-run notice names: the end-user licence of the suite ("EULA.html")
// and a short pilot's guide ("Pilot Guide.html"). The guide's keys come from
// the key map the data kit writes, so the two never disagree.
#include <string>

#include "datakit.h"

namespace {

// Text as HTML: the characters that mean markup written as entities.
std::string html(const std::string& s)
{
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
    const char c = dk_key_of(slot);
    if (c == ' ') return "<kbd>Space</kbd>";
    return "<kbd>" + html(std::string(1, c)) + "</kbd>";
}

std::string page(const std::string& title, const std::string& body)
{
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + html(title) +
           "</title>\n<style>\nbody { font-family: sans-serif; max-width: 46em; margin: 2em auto; line-height: 1.45; "
           "padding: 0 1em; }\nkbd { font-family: monospace; border: 1px solid #888; border-radius: 3px; padding: 0 "
           "0.3em; }\ntd { padding: 0.15em 0.8em 0.15em 0; vertical-align: top; }\n</style>\n</head>\n<body>\n<h1>" +
           html(title) + "</h1>\n" + body + "</body>\n</html>\n";
}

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

std::string key_rows(const int* slots, int n)
{
    std::string out = "<table>\n";
    for (int k = 0; k < n; ++k)
        out += "<tr><td>" + key(slots[k]) + "</td><td>" + html(dk_key_label(slots[k])) + "</td></tr>\n";
    return out + "</table>\n";
}

std::string guide()
{
    static const int k_brakes[] = {3, 4};
    static const int k_controls[] = {62, 63, 5, 72, 73, 0};
    static const int k_views[] = {74, 79, 82, 84, 80, 87, 89, 90};
    std::string body;
    body +=
        "<h2>Starting</h2>\n"
        "<p>Start <b>Avimber</b> from the program folder (<code>make run</code> builds it and starts it). The "
        "first start asks for the language of the screens. Then the Quick Flight Setup screen opens: choose the "
        "aircraft, the airport and runway, the time and the weather, and close the screen with the box at "
        "either top corner, or with <kbd>Return</kbd>, to fly. The aircraft waits on the runway with its "
        "engine running and its parking brake set.</p>\n"
        "<h2>The parking brake</h2>\n"
        "<p>Release the parking brake before you open the throttle; press the key again to set it.</p>\n";
    body += key_rows(k_brakes, 2);
    body +=
        "<h2>Throttle, propeller and mixture</h2>\n"
        "<table>\n"
        "<tr><td><kbd>F1</kbd> <kbd>F2</kbd></td><td>throttle back, forward (a twentieth of the travel a "
        "press)</td></tr>\n"
        "<tr><td><kbd>F5</kbd> <kbd>F6</kbd></td><td>propeller lever back, forward</td></tr>\n"
        "<tr><td><kbd>F9</kbd> <kbd>F10</kbd></td><td>mixture leaner, richer</td></tr>\n"
        "</table>\n"
        "<p>You can also click the levers on the panel where you want them.</p>\n"
        "<h2>The yoke</h2>\n"
        "<p>A joystick or yoke flies the aircraft. Without one, click in the middle of the windshield to fly "
        "with the mouse (click there again to stop), or use the numeric keypad:</p>\n"
        "<table>\n"
        "<tr><td><kbd>2</kbd> <kbd>8</kbd></td><td>yoke back (nose up), forward (nose down)</td></tr>\n"
        "<tr><td><kbd>4</kbd> <kbd>6</kbd></td><td>roll left, right</td></tr>\n"
        "<tr><td><kbd>1</kbd> <kbd>3</kbd></td><td>rudder left, right</td></tr>\n"
        "<tr><td><kbd>5</kbd></td><td>ailerons and rudder to the middle</td></tr>\n"
        "</table>\n"
        "<p>A first flight in the Quenmark Trainer: release the parking brake, open the throttle fully, keep the runway "
        "ahead, ease the yoke back as the airspeed passes 55 knots and climb away.</p>\n"
        "<h2>Flaps, gear, trim and pause</h2>\n";
    body += key_rows(k_controls, 6);
    body += "<h2>Views</h2>\n";
    body += key_rows(k_views, 8);
    body +=
        "<p>The View menu lists every view.</p>\n"
        "<h2>Where the keys are kept</h2>\n"
        "<p>The letter and sign keys in the tables above come from the key map "
        "<code>Resources/keys/Avimber.txt</code> in the program folder: after its first two lines, one line for "
        "each command, the key first and the command's name after it. Change the first character of a line to "
        "give that command another key. Help &gt; Keyboard Equivalents says the same.</p>\n"
        "<h2>Ending a flight</h2>\n"
        "<p>File &gt; Quit ends Avimber and keeps your settings and your logbook. Avimber writes its records "
        "\"Error.out\", \"Avimber.out\" and \"Data.out\" in the folder it was started from.</p>\n";
    return page("Flying Avimber: a Pilot's Guide", body);
}

}  // namespace

bool dk_instructions(const std::string& root)
{
    const std::string dir = root + "Instructions/";
    return dk_make_dir(dir) && dk_write_text(dir + "EULA.html", eula()) &&
           dk_write_text(dir + "Pilot Guide.html", guide());
}
