// The help texts' statements that name a key, a file, a folder or a menu,
// read from the texts themselves and checked against the program: Help's
// notices as the simulator shows them in each of its six languages, the
// program folder's "README.txt", the pilot's guide
// "Instructions/Pilot Guide.html" and the user's part of the repository's
// README.md (from "A first flight" to the source folders).
//  - A path is written with '/', never with ':', and is in the program
//    folder as the data kit wrote it (or, for a source folder, in the
//    repository); a name of a file or folder (an aircraft's folder, a data
//    folder) is one the program folder holds.
//  - A character key is one the key map the simulator loads binds, with the
//    command the text gives it where the text pairs them; a digit of the
//    numeric keypad is one the keypad keys give a meaning; a named key
//    (F1, Return, keypad 2, Ctrl+1 ...) is one the program's key table
//    knows.
//  - A menu is a title of the menu bar the program builds from the
//    language's menu file, and an item named with it stands in that menu.
// And the README's statement of where a settings screen's close boxes are
// holds for a screen smaller than the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "INITGEN.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "platform.h"
#include "shellkit.h"
#include "testkit.h"
#include "world_fixture.h"

namespace fs = std::filesystem;

namespace {

const std::string k_folder = QUENMARK_PROGRAM_FOLDER;
const std::string k_source = QUENMARK_TEST_SOURCE "../";

// ---------------------------------------------------------------- what the program has

// The menu bar as the program built it: each bar title with the items of
// its menu and of the submenus hanging from it; and each item's code.
struct menu_bar {
    std::map<std::string, std::set<std::string>> items;  // by title
    std::map<int, std::pair<std::string, std::string>> by_code;  // code -> title, item
};

int bar_menu_of(int m)
{
    for (int up = 0; up < MNW_MENU_DIM && m >= 0 && m < MNW_MENU_DIM && mnw.menu_prnt[m] >= 0; ++up)
        m = mnw.menu_prnt[m];
    return m;
}

menu_bar loaded_menus()
{
    menu_bar b;
    for (int m = 0; m < MNW_MENU_DIM; ++m) {
        if (!mnw.menu_name[m][0]) continue;
        const int top = bar_menu_of(m);
        if (top < 0 || top >= MNW_MENU_DIM) continue;
        const std::string title = mnw.menu_name[top];
        b.items[title];
        for (int i = 0; i < MNW_ITEM_DIM; ++i) {
            if (!mnw.item_name[m][i][0]) continue;
            b.items[title].insert(mnw.item_name[m][i]);
            b.by_code[mnw.item_code[m][i]] = {title, mnw.item_name[m][i]};
        }
    }
    return b;
}

// The key map file's command of each key character, by the slot the
// program bound the character to.
std::map<char, std::string> bound_keys()
{
    std::map<char, std::string> out;
    const std::vector<std::string> lines = testkit::read_lines(k_folder + "Resources/keys/Avimber.txt");
    for (int slot = 0; slot < SET_KEY_DIM && size_t(slot) + 2 < lines.size(); ++slot) {
        const char k = set.key_map[slot];
        const std::string& line = lines[size_t(slot) + 2];
        if (k && line.size() > 2) out[k] = line.substr(2);
    }
    return out;
}

// A named key the program's key table knows: "F1", "Return", "keypad 2",
// "Ctrl+Shift+Q", "arrows". The keyboard has F10 and keypad 0, 7 and 9
// too, but the program's key table gives them nothing to do.
bool program_knows_key(std::string name)
{
    for (const char* none : {"F10", "keypad 0", "keypad 7", "keypad 9"})
        if (name == none) return false;
    if (name == "arrows") return plat_vk_from_name("LEFT") && plat_vk_from_name("UP");
    for (const char* mod : {"Ctrl+", "Shift+"})
        while (name.rfind(mod, 0) == 0) name = name.substr(std::strlen(mod));
    if (name.size() == 1) return true;  // a character, with a modifier
    std::string upper;
    for (char c : name) upper += char(std::toupper((unsigned char)c));
    if (upper.rfind("KEYPAD ", 0) == 0) upper = "NUMPAD" + upper.substr(7);
    return plat_vk_from_name(upper.c_str()) != 0;
}

// The keypad keys that carry a meaning: 1 to 6 and 8 (7 and 9 have none).
bool keypad_digit(char c) { return c >= '1' && c <= '8' && c != '7'; }

// A name the program folder holds somewhere (a file's or a folder's leaf),
// or the repository.
bool folder_holds_name(const std::string& name)
{
    static std::set<std::string> leaves = [] {
        std::set<std::string> s;
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(k_folder, fs::directory_options::follow_directory_symlink, ec);
             it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (ec) break;
            s.insert(it->path().filename().string());
        }
        return s;
    }();
    return leaves.count(name) > 0;
}

// ---------------------------------------------------------------- what the texts say

struct finding {
    std::string where, what;
};

std::string trim(const std::string& s)
{
    const size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// A path written with ':' between names, as the other system writes it.
bool colon_path(const std::string& s)
{
    for (size_t k = 1; k + 1 < s.size(); ++k)
        if (s[k] == ':' && std::isalnum((unsigned char)s[k - 1]) && std::isalnum((unsigned char)s[k + 1])) return true;
    return false;
}

bool has_extension(const std::string& s)
{
    for (const char* e : {".txt", ".html", ".acf", ".out", ".prf", ".h", ".cpp"})
        if (s.size() > std::strlen(e) && s.compare(s.size() - std::strlen(e), std::strlen(e), e) == 0) return true;
    return false;
}

// A name the text gives as a file or folder: a path, a file's name, or a
// capitalised name of words (an aircraft's folder, a data folder). Texts
// of other kinds (commands, settings, variables) are not.
bool names_a_file(const std::string& s)
{
    if (s.find('/') != std::string::npos || has_extension(s)) return true;
    if (s.empty() || !std::isupper((unsigned char)s[0])) return false;
    return s.find_first_of("=_$[<(:,;") == std::string::npos;
}

// A file, folder or path the text names is there.
void check_path(const std::string& where, const std::string& s, std::vector<finding>* bad)
{
    if (colon_path(s)) {
        bad->push_back({where, "a path written with ':': " + s});
        return;
    }
    if (s.rfind("~/", 0) == 0 || s[0] == '$' || s.find_first_of("<*") != std::string::npos ||
        s.find("...") != std::string::npos)
        return;  // the user's own folders, patterns
    if (s.rfind("build/", 0) == 0) {
        // the program folder of a build: this build's is there by that form
        const std::string tail = s.substr(s.find('/', 6));
        if (k_folder.size() < tail.size() || k_folder.compare(k_folder.size() - tail.size(), tail.size(), tail) != 0)
            bad->push_back({where, "a program folder of another form than the build's: " + s});
        return;
    }
    if (s.find('/') != std::string::npos) {
        std::string rel = s;
        while (!rel.empty() && rel.back() == '/') rel.pop_back();
        if (fs::exists(k_folder + rel) || fs::exists(k_source + rel)) return;
        // the files the simulator itself writes in its output folders: their
        // folder is there
        if (rel.rfind("Output/", 0) == 0 && fs::is_directory(k_folder + fs::path(rel).parent_path().string())) return;
        bad->push_back({where, "a path that is not there: " + s});
        return;
    }
    if (!folder_holds_name(s) && !fs::exists(k_source + s)) bad->push_back({where, "a file or folder that is not there: " + s});
}

// Every "X > Y" of a text (a menu and its item, "&gt;" decoded), and every
// "the X menu": X a title of the bar, Y an item in it.
void check_menu_words(const std::string& where, const std::string& text, const menu_bar& bar, std::vector<finding>* bad)
{
    // the text's lines run on: every run of blanks and line ends one blank
    std::string t;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\n' || c == '\t';
        if (!blank) t += c;
        else if (!t.empty() && t.back() != ' ') t += ' ';
    }
    for (size_t at; (at = t.find("&gt;")) != std::string::npos;) t.replace(at, 4, ">");
    for (size_t at = t.find(" > "); at != std::string::npos; at = t.find(" > ", at + 3)) {
        size_t a = at;
        while (a > 0 && std::isalpha((unsigned char)t[a - 1])) --a;
        const std::string title = t.substr(a, at - a);
        if (title.empty() || !std::isupper((unsigned char)title[0])) continue;
        const auto m = bar.items.find(title);
        if (m == bar.items.end()) {
            bad->push_back({where, "no menu " + title});
            continue;
        }
        // the item: the longest run of capitalised words (and "to", "and",
        // "on", "the", "of", "a") after the '>' that the menu holds
        std::string rest = t.substr(at + 3), item, best;
        size_t k = 0;
        while (k < rest.size()) {
            size_t e = rest.find_first_of(" .,;:()<\n", k);
            if (e == std::string::npos) e = rest.size();
            const std::string word = rest.substr(k, e - k);
            if (word.empty()) break;
            item += (item.empty() ? "" : " ") + word;
            if (m->second.count(item) || m->second.count(item + "...")) best = item;
            if (e >= rest.size() || rest[e] != ' ') break;
            k = e + 1;
        }
        if (best.empty()) bad->push_back({where, "no item after " + title + " > in: " + rest.substr(0, 40)});
    }
    for (size_t at = t.find(" menu"); at != std::string::npos; at = t.find(" menu", at + 5)) {
        size_t a = at;
        while (a > 0 && std::isalpha((unsigned char)t[a - 1])) --a;
        const std::string title = t.substr(a, at - a);
        if (title.empty() || !std::isupper((unsigned char)title[0])) continue;
        if (!bar.items.count(title)) bad->push_back({where, "no menu " + title});
    }
}

// The spans of a Markdown text between backticks (a run of n backticks
// opens one and the next run of n closes it; one blank at each end of the
// content is dropped).
std::vector<std::string> code_spans(const std::string& md)
{
    std::vector<std::string> out;
    size_t k = 0;
    while ((k = md.find('`', k)) != std::string::npos) {
        size_t n = 0;
        while (k + n < md.size() && md[k + n] == '`') ++n;
        const std::string fence(n, '`');
        size_t e = k + n;
        for (;;) {
            e = md.find(fence, e);
            if (e == std::string::npos || e + n >= md.size() || md[e + n] != '`') break;
            while (e < md.size() && md[e] == '`') ++e;
        }
        if (e == std::string::npos) break;
        std::string s = md.substr(k + n, e - k - n);
        if (s.size() >= 2 && s.front() == ' ' && s.back() == ' ') s = s.substr(1, s.size() - 2);
        out.push_back(s);
        k = e + n;
    }
    return out;
}

// One code span or <code>/<kbd> text of the README or the guide.
void check_token(const std::string& where, const std::string& s, const std::map<char, std::string>& keys,
                 std::vector<finding>* bad)
{
    if (s.size() == 1) {
        const char c = s[0];
        if (std::isdigit((unsigned char)c)) {
            if (!keypad_digit(c)) bad->push_back({where, std::string("keypad ") + c + " means nothing to the program"});
        } else if (!keys.count(c)) {
            bad->push_back({where, std::string("the key ") + c + " is not bound by the key map"});
        }
        return;
    }
    const bool named_key = (s.size() <= 3 && s[0] == 'F' && std::isdigit((unsigned char)s[1])) ||
                           s.rfind("keypad ", 0) == 0 || s.rfind("Ctrl+", 0) == 0 ||
                           s == "Return" || s == "Shift" || s == "Escape" || s == "Tab" || s == "Space" || s == "Insert" ||
                           s == "arrows";
    if (named_key) {
        if (!program_knows_key(s)) bad->push_back({where, "a key the program does not know: " + s});
        return;
    }
    if (colon_path(s)) {
        bad->push_back({where, "a path written with ':': " + s});
        return;
    }
    if (names_a_file(s)) check_path(where, s, bad);
}

std::string report(const std::vector<finding>& bad)
{
    std::string out;
    for (const finding& f : bad) out += "  " + f.where + ": " + f.what + "\n";
    return out;
}

class HelpTexts : public ::testing::Test {
protected:
    static inline bool shell = false;
    static void SetUpTestSuite()
    {
        setenv("QUENMARK_AUTO_OK", "1", 1);
        shell = testkit::open_english_shell();
        if (!shell) return;
        world_fixture::quiet_world();
        world_fixture::load_world_at_ksbd();
        world_fixture::load_trainer();
        init_gen_key_map(QUENMARK_PROGRAM_FOLDER "Resources:keys:Avimber.txt");
    }
    void SetUp() override
    {
        NEED_WINDOW(shell);
        keys = bound_keys();
        ASSERT_GT(keys.size(), 80u) << "the key map the program loads";
    }
    static void TearDownTestSuite()
    {
        if (!shell) return;
        mnw.lang = 0;
        MACIBM_setupforlang(0);
    }
    std::map<char, std::string> keys;
};

}  // namespace

// Help's five notices in each language: their quoted paths are there, their
// quoted menus and items are the language's, and the key they name opens
// the controllers' list while flying.
TEST_F(HelpTexts, HelpNoticesNameWhatTheProgramHasInEveryLanguage)
{
    mnw.lang = 0;
    MACIBM_setupforlang(0);
    const menu_bar english = loaded_menus();
    std::vector<finding> bad;
    for (int32_t lang = 0; lang < 6; ++lang) {
        mnw.lang = lang;
        MACIBM_setupforlang(0);
        ASSERT_EQ(mnw.lang, lang);
        // the names the bar shows; the Korean bar's names are drawn from the
        // glyph atlas, which the notices' fonts have not: there the notices
        // name the English ones, whose menus stand in the same places
        const menu_bar bar = lang == 5 ? english : loaded_menus();
        mnw.top_win = 0;
        for (int32_t code = 700; code <= 704; ++code) {
            const std::string where = "Help notice " + std::to_string(code) + " in language " + std::to_string(lang);
            const size_t before = testkit::read_lines("Error.out").size();
            APPLICATION_handlemenu(code);
            const std::vector<std::string> lines = testkit::read_lines("Error.out");
            ASSERT_GT(lines.size(), before) << where;
            for (size_t n = before; n < lines.size(); ++n) {
                const std::string& line = lines[n];
                // quoted names: an opening quote after a blank or the line's
                // start, a closing one before a blank, a stop or the end
                std::vector<std::string> menus, others;
                for (size_t k = 0; k < line.size(); ++k) {
                    if (line[k] != '\'' || (k > 0 && line[k - 1] != ' ' && line[k - 1] != '(')) continue;
                    size_t e = k + 1;
                    while ((e = line.find('\'', e)) != std::string::npos) {
                        if (e + 1 >= line.size() || std::strchr(" .,;)!", line[e + 1])) break;
                        ++e;
                    }
                    if (e == std::string::npos) break;
                    const std::string q = line.substr(k + 1, e - k - 1);
                    if (line.compare(e + 1, 5, " menu") == 0) menus.push_back(q);
                    else others.push_back(q);
                    k = e;
                }
                for (const std::string& m : menus)
                    if (!bar.items.count(m)) bad.push_back({where, "no menu '" + m + "' on the bar"});
                for (const std::string& q : others) {
                    if (colon_path(q) || q.find('/') != std::string::npos || has_extension(q)) {
                        check_path(where, q, &bad);
                        continue;
                    }
                    // an item of a menu the line names
                    bool found = false;
                    for (const std::string& m : menus)
                        if (bar.items.count(m) && (bar.items.at(m).count(q) || bar.items.at(m).count(q + "...")))
                            found = true;
                    if (!found) bad.push_back({where, "'" + q + "' is no item of the menus the line names"});
                }
                // "... the 'X' menu have keys ... view:" the view lines are the key map's
                if (line.find("view:") != std::string::npos) {
                    int views = 0;
                    for (const auto& [k, command] : keys) views += command.rfind("view:", 0) == 0;
                    if (views < 5) bad.push_back({where, "the key map has no view lines"});
                }
            }
        }
    }
    mnw.lang = 0;
    MACIBM_setupforlang(0);
    EXPECT_TRUE(bad.empty()) << report(bad);

    // "the ENTER or RETURN key ... the air traffic control menu": both are
    // keys of the program, and Return while flying opens the list
    for (const char* k : {"ENTER", "RETURN"}) EXPECT_NE(plat_vk_from_name(k), 0) << k;
    atc.menu_up = 0;
    MACIBM_handlekey_with(plat_vk_from_name("RETURN"), 0, 0);
    EXPECT_EQ(atc.menu_up, 1) << "Return did not open the controllers' list";
    atc.menu_up = 0;
}

// README.txt: its paths, its fixed keys and its key map keys; its note that
// letters the fonts lack show as '?'.
TEST_F(HelpTexts, ReadmeTxtNamesWhatTheProgramHas)
{
    const std::vector<std::string> lines = testkit::read_lines(k_folder + "README.txt");
    ASSERT_GT(lines.size(), 100u);
    std::vector<finding> bad;
    bool in_fixed = false, in_map = false;
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        const std::string where = "README.txt line " + std::to_string(n + 1);
        if (trim(line) == "Fixed keys:") in_fixed = true;
        if (line.find("The key map ") != std::string::npos) {
            in_fixed = false;
            in_map = true;
        }
        // words with '/' between letters, or ':' between names: paths,
        // taken with the words after them while the path goes on
        const std::string t = trim(line);
        std::vector<std::string> words;
        for (size_t k = 0; k < t.size();) {
            size_t e = t.find(' ', k);
            if (e == std::string::npos) e = t.size();
            words.push_back(t.substr(k, e - k));
            k = e + 1;
        }
        for (size_t w = 0; w < words.size(); ++w) {
            std::string word = words[w];
            while (!word.empty() && std::strchr(".,;)", word.back())) word.pop_back();
            if (colon_path(word)) bad.push_back({where, "a path written with ':': " + word});
            const size_t slash = word.find('/');
            if (slash == std::string::npos || slash == 0 || !std::isalpha((unsigned char)word[slash - 1]) ||
                slash + 1 >= word.size() || !std::isalpha((unsigned char)word[slash + 1]))
                continue;
            std::string path = word;
            bool there = fs::exists(k_folder + path);
            for (size_t more = w + 1; !there && more < words.size(); ++more) {
                std::string next = words[more];
                while (!next.empty() && std::strchr(".,;)", next.back())) next.pop_back();
                path += " " + next;
                there = fs::exists(k_folder + path);
            }
            if (!there) bad.push_back({where, "a path that is not there: " + word});
        }
        if (in_fixed && line.size() > 4 && line.rfind("    ", 0) == 0) {
            // "    F1, F2   what" or "    Ctrl+1 to Ctrl+8   what"
            const std::string keys_text = trim(line.substr(4, 30));
            for (size_t k = 0; k < keys_text.size();) {
                size_t e = keys_text.find(", ", k);
                const size_t to = keys_text.find(" to ", k);
                if (to != std::string::npos && (e == std::string::npos || to < e)) e = to;
                if (e == std::string::npos) e = keys_text.size();
                const std::string key = keys_text.substr(k, e - k);
                if (!program_knows_key(key)) bad.push_back({where, "a key the program does not know: " + key});
                k = e + (e < keys_text.size() && keys_text[e] == ',' ? 2 : 4);
            }
        }
        if (in_map && line.rfind("    ", 0) == 0 && line.size() > 34 && line[4] != ' ') {
            const char k = line[4];
            const std::string command = trim(line.substr(34));
            const auto b = keys.find(k);
            if (b == keys.end()) bad.push_back({where, std::string("the key ") + k + " is not bound by the key map"});
            else if (b->second != command)
                bad.push_back({where, std::string("the key ") + k + " is bound to \"" + b->second + "\", not \"" + command + "\""});
        }
    }
    EXPECT_TRUE(bad.empty()) << report(bad);

    // letters the fonts lack show as '?', and README.txt says so
    const std::string text = testkit::get_file(k_folder + "README.txt");
    EXPECT_TRUE(text.find("as '?'") != std::string::npos || text.find("as\n'?'") != std::string::npos)
        << "README.txt does not say that letters the fonts lack show as '?'";
}

// README.txt says where a settings screen's close boxes are: at either top
// corner of the screen, or of its window. A screen smaller than the screen
// (Set Date and Time, 600 x 280) closes by a press where README.txt puts
// the boxes, and not by one at the place it does not name.
TEST_F(HelpTexts, ReadmeTxtPutsTheCloseBoxesWhereTheyAre)
{
    const std::string text = testkit::get_file(k_folder + "README.txt");
    std::string flat;
    for (char c : text) flat += c == '\n' ? ' ' : c;
    for (size_t at; (at = flat.find("  ")) != std::string::npos;) flat.erase(at, 1);
    const bool of_window = flat.find("either end of its window's title bar") != std::string::npos ||
                           flat.find("either top corner of its window") != std::string::npos;
    const bool of_screen = flat.find("either top corner of the screen,") != std::string::npos;
    ASSERT_NE(of_window, of_screen) << "README.txt says where the close boxes are, once";
    mnw.lang = 0;
    MACIBM_setupforlang(0);
    // the place a text puts the top-left box, in the screen's own
    // coordinates (the window's origin at win_x, win_y)
    auto press = [](float x, float y) {
        mnw.mx = x;
        mnw.my = y;
        mnw.mouse_clicked = 1;
        MACIBM_handleclick(0);
        mnw.mouse_clicked = 0;
    };
    for (const bool window_corner : {true, false}) {
        MACIBM_startwind(10, "test");
        ASSERT_EQ(mnw.top_win, 10);
        ASSERT_LT(mnw.win_dx, 1000.0f);
        if (window_corner) press(15.0f, mnw.win_dy - 10.0f);
        else press(15.0f - mnw.win_x, 768.0f - mnw.win_y - 10.0f);
        const bool closed = mnw.top_win == 0;
        EXPECT_EQ(closed, window_corner == of_window)
            << "a press at the top-left corner of the " << (window_corner ? "window" : "screen");
    }
    MACIBM_startwind(0, "test");
}

// The pilot's guide: its keys (each key map row the command the program
// binds the key to), its files and folders, its menus.
TEST_F(HelpTexts, PilotGuideNamesWhatTheProgramHas)
{
    const std::string guide = testkit::get_file(k_folder + "Instructions/Pilot Guide.html");
    ASSERT_GT(guide.size(), 2000u);
    auto decode = [](std::string s) {
        const std::pair<const char*, const char*> ents[] = {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
        for (const auto& [e, c] : ents)
            for (size_t at; (at = s.find(e)) != std::string::npos;) s.replace(at, std::strlen(e), c);
        return s;
    };
    mnw.lang = 0;
    MACIBM_setupforlang(0);
    const menu_bar bar = loaded_menus();
    std::vector<finding> bad;
    for (const char* tag : {"kbd", "code"}) {
        const std::string open = std::string("<") + tag + ">", close = std::string("</") + tag + ">";
        for (size_t k = guide.find(open); k != std::string::npos; k = guide.find(open, k + 1)) {
            const size_t e = guide.find(close, k);
            ASSERT_NE(e, std::string::npos);
            const std::string s = decode(guide.substr(k + open.size(), e - k - open.size()));
            if (std::strcmp(tag, "kbd") == 0 && s.size() == 1 && !std::isdigit((unsigned char)s[0])) {
                // in a table's row, the command in the next cell is the key's
                if (!keys.count(s[0])) {
                    bad.push_back({"guide", "the key " + s + " is not bound by the key map"});
                    continue;
                }
                const std::string next = "</kbd></td><td>";
                if (guide.compare(e, next.size(), next) == 0) {
                    const size_t cell = e + next.size(), end = guide.find("</td>", cell);
                    const std::string command = decode(guide.substr(cell, end - cell));
                    if (command != keys.at(s[0]))
                        bad.push_back({"guide", "the key " + s + " is bound to \"" + keys.at(s[0]) + "\", not \"" +
                                                    command + "\""});
                }
                continue;
            }
            check_token("guide", s, keys, &bad);
        }
    }
    check_menu_words("guide", guide, bar, &bad);
    EXPECT_TRUE(bad.empty()) << report(bad);
}

// The repository's README, the part a user reads: from "A first flight"
// to the source folders.
TEST_F(HelpTexts, ReadmeMdNamesWhatTheProgramHas)
{
    const std::string readme = testkit::get_file(k_source + "README.md");
    const size_t from = readme.find("## A first flight"), to = readme.find("## Source folders");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    const std::string part = readme.substr(from, to - from);
    mnw.lang = 0;
    MACIBM_setupforlang(0);
    const menu_bar bar = loaded_menus();
    std::vector<finding> bad;
    for (const std::string& s : code_spans(part)) check_token("README.md", s, keys, &bad);
    check_menu_words("README.md", part, bar, &bad);
    // "the View menu's "Runway View"": an item of that menu
    for (size_t at = part.find(" menu's \""); at != std::string::npos; at = part.find(" menu's \"", at + 1)) {
        size_t a = at;
        while (a > 0 && std::isalpha((unsigned char)part[a - 1])) --a;
        const std::string title = part.substr(a, at - a);
        const size_t q = at + 9, q2 = part.find('"', q);
        const std::string item = part.substr(q, q2 - q);
        if (!bar.items.count(title) || !bar.items.at(title).count(item))
            bad.push_back({"README.md", "no item \"" + item + "\" in the " + title + " menu"});
    }
    EXPECT_TRUE(bad.empty()) << report(bad);
}
