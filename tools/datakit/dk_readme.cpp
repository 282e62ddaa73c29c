// The program folder's "README.txt", which the simulator's Help > Where to
// Get Support names: in English, the menus of the five programs, the
// simulator's settings screens with the menu items that open them, and the
// simulator's keys. It is written from what the programs themselves read
// and use: the English menu files as written, the interface texts the
// screens take their titles from, the shell's table of screen titles, the
// menu commands' table of the screens they open, the items the simulator
// hides, the key map's table and the keys the program fixes.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Kq_MNW.h"
#include "MENUS.h"
#include "datakit.h"
#include "dk_lang.h"

namespace {

struct item {
    int code;
    std::string text;
};
struct menu {
    int hang;  // 0 on the bar, else parent menu x 100 + item
    std::string title;
    std::vector<item> items;
};

// The menus of a menu file as the programs read it: three header lines,
// then blocks of a title line and its items up to an empty line.
std::vector<menu> read_menus(const std::string& file)
{
    std::vector<menu> out;
    std::istringstream in(file);
    std::string line;
    for (int k = 0; k < 3 && std::getline(in, line); ++k) {
    }
    // a line's number, and its text after the blanks that follow it
    auto split = [](const std::string& l, int* n, std::string* text) {
        const size_t blank = l.find(' ');
        *n = std::atoi(l.substr(0, blank).c_str());
        const size_t from = blank == std::string::npos ? std::string::npos : l.find_first_not_of(' ', blank);
        *text = from == std::string::npos ? std::string() : l.substr(from);
    };
    while (std::getline(in, line) && !line.empty()) {
        menu m;
        split(line, &m.hang, &m.title);
        while (std::getline(in, line) && !line.empty()) {
            item it;
            split(line, &it.code, &it.text);
            m.items.push_back(it);
        }
        out.push_back(m);
    }
    return out;
}

bool shown(const std::string& program, const item& it)
{
    if (it.text.empty() || it.text == "-" || it.text == "=") return false;
    return program != "Avimber" || !MACIBM_menu_item_hidden(it.code);
}

std::string text_of(const dk_english_files& f, int n)
{
    const auto it = f.texts.find(n);
    return it == f.texts.end() ? std::string() : it->second;
}

std::string padded(const std::string& s, size_t width) { return s.size() < width ? s + std::string(width - s.size(), ' ') : s + " "; }

void write_menu(const std::string& program, const std::vector<menu>& menus, size_t m, int depth, std::string& out)
{
    const std::string indent(size_t(2 + 4 * depth), ' ');
    out += indent + menus[m].title + "\n";
    bool any = false;
    for (size_t i = 0; i < menus[m].items.size(); ++i) {
        const item& it = menus[m].items[i];
        if (!shown(program, it)) continue;
        any = true;
        // a submenu hanging from this item is listed under it
        bool parent = false;
        for (size_t s = 0; s < menus.size(); ++s)
            if (menus[s].hang == int(m) * 100 + int(i) && menus[s].hang > 0) {
                write_menu(program, menus, s, depth + 1, out);
                parent = true;
            }
        if (!parent) out += indent + "    " + it.text + "\n";
    }
    if (!any) out += indent + "    (filled with the airports, runways or navaids of the scenery loaded)\n";
}

std::string menus_text(const dk_english_files& f)
{
    const std::vector<menu> menus = read_menus(f.menu_file);
    std::string out = "Menus\n";
    for (size_t m = 0; m < menus.size(); ++m)
        if (menus[m].hang <= 0) write_menu(f.program, menus, m, 0, out);
    return out;
}

// "F1, F2" or "Ctrl+1 to Ctrl+8".
std::string keys_text(const dk_fixed_key& k)
{
    std::string out;
    for (size_t i = 0; i < k.keys.size(); ++i) out += (i == 0 ? "" : k.range ? " to " : ", ") + k.keys[i];
    return out;
}

std::string avimber_text(const dk_english_files& f)
{
    std::string out = "AVIMBER, THE SIMULATOR\n\n" + menus_text(f);
    out += "\nSettings screens\n"
           "  Each opens from its menu item and closes with the box at either end of its window's title bar (the\n"
           "  window's top corners, which are the screen's only for the screens as large as the screen), with\n"
           "  Return or with Escape.\n";
    const std::vector<menu> menus = read_menus(f.menu_file);
    for (const menus_screen& s : k_menus_screens) {
        if (MACIBM_menu_item_hidden(s.code)) continue;
        for (const menu& m : menus)
            for (const item& it : m.items)
                if (it.code == s.code && shown(f.program, it))
                    out += "  " + padded(text_of(f, MACIBM_screen_title(s.screen)), 32) + m.title + " > " + it.text + "\n";
    }
    out += "  " + padded(text_of(f, 372), 32) + "Return while flying, then a flight-plan request\n";

    out += "\nKeys\n  Fixed keys:\n";
    for (const dk_fixed_key& k : dk_fixed_keys()) out += "    " + padded(keys_text(k), 30) + k.what + "\n";
    out += "  The key map Resources/keys/Avimber.txt, one command a line, the key first (change a line's first\n"
           "  character to give its command another key):\n";
    for (int slot = 0; slot < 93; ++slot)
        out += "    " + padded(std::string(1, dk_key_of(slot)), 30) + dk_key_label(slot) + "\n";
    return out;
}

}  // namespace

bool dk_readme(const std::string& root, const std::vector<dk_english_files>& programs)
{
    static const std::map<std::string, const char*> what = {
        {"Frameforge", "FRAMEFORGE, THE AIRCRAFT DESIGNER"},
        {"Terraforge", "TERRAFORGE, THE SCENERY AND AIRPORT EDITOR"},
        {"Meteoforge", "METEOFORGE, THE WEATHER BRIEFING"},
        {"Camberforge", "CAMBERFORGE, THE AIRFOIL DESIGNER"},
    };
    std::string out =
        "Quenmark: the menus, the settings screens and the keys\n\n"
        "This folder holds the five programs of the suite and their data. This file lists, in English, the\n"
        "menus of each program, the simulator's settings screens with the menu items that open them, and the\n"
        "simulator's keys. The pilot's guide is Instructions/Pilot Guide.html.\n\n"
        "The programs' fonts hold plain ASCII letters: the French, German, Italian and Spanish texts are\n"
        "written without accents, and a letter the fonts lack (in a name typed, or in a file's name) is shown\n"
        "as '?'.\n";
    for (const dk_english_files& f : programs) {
        out += "\n\n";
        if (f.program == "Avimber") {
            out += avimber_text(f);
            continue;
        }
        const auto w = what.find(f.program);
        if (w == what.end()) {
            std::fprintf(stderr, "datakit: the README has no heading for %s\n", f.program.c_str());
            return false;
        }
        out += std::string(w->second) + "\n\n" + menus_text(f);
    }
    return dk_write_text(root + "README.txt", out);
}
