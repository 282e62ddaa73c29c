// The program folder's "README.txt" that Help > Where to Get Support names:
// it is there under the name the notice gives, and it lists what the
// programs hold: every menu item each program shows (and none the
// simulator hides), every line of the key map, and the simulator's settings
// screens with the menu item that opens each, each item opening the screen
// of that title in the simulator.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Kq_MNW.h"
#include "KQ_TYPES_shell.h"
#include "ksbd_trainer.h"
#include "testkit.h"

using namespace world_fixture;

namespace {

const std::string k_folder = QUENMARK_PROGRAM_FOLDER;

std::string trim(const std::string& s)
{
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

struct menu_item {
    int code;
    std::string text;
};
struct menu_block {
    std::string title;
    std::vector<menu_item> items;
};

// A line's number and its text, as the programs split a menu line.
void split(const std::string& line, int* number, std::string* text)
{
    const size_t blank = line.find(' ');
    *number = std::atoi(line.substr(0, blank).c_str());
    *text = blank == std::string::npos ? "" : trim(line.substr(blank));
}

// The English menu file of a program as the programs read it.
std::vector<menu_block> english_menus(const std::string& program)
{
    const std::vector<std::string> lines = testkit::read_lines(k_folder + "Resources/menus/english/" + program + ".txt");
    std::vector<menu_block> out;
    size_t k = 3;
    while (k < lines.size() && !lines[k].empty()) {
        menu_block b;
        int hang = 0;
        split(lines[k++], &hang, &b.title);
        for (; k < lines.size() && !lines[k].empty(); ++k) {
            menu_item it;
            split(lines[k], &it.code, &it.text);
            b.items.push_back(it);
        }
        ++k;
        out.push_back(b);
    }
    return out;
}

// The simulator's English interface texts by number.
std::map<int, std::string> english_texts()
{
    std::map<int, std::string> out;
    for (const std::string& line : testkit::read_lines(k_folder + "Resources/text/english/Avimber.txt")) {
        int n = 0;
        std::string text;
        if (line.empty() || line[0] < '0' || line[0] > '9') continue;
        split(line, &n, &text);
        out[n] = text;
    }
    return out;
}

// The lines of the README's part about one program: from its heading (the
// program's name in capitals) to the next program's.
std::vector<std::string> section(const std::vector<std::string>& readme, const std::string& program)
{
    std::string upper = program;
    for (char& c : upper) c = char(std::toupper((unsigned char)c));
    static const char* const programs[] = {"AVIMBER", "FRAMEFORGE", "TERRAFORGE", "METEOFORGE", "CAMBERFORGE"};
    std::vector<std::string> out;
    bool in = false;
    for (const std::string& line : readme) {
        bool heading = false;
        for (const char* p : programs) heading = heading || line.rfind(std::string(p) + ",", 0) == 0;
        if (heading) in = line.rfind(upper + ",", 0) == 0;
        if (in) out.push_back(line);
    }
    return out;
}

// The first line at or after `from` whose text, blanks aside, is `text`;
// lines.size() when none.
size_t find_line(const std::vector<std::string>& lines, const std::string& text, size_t from = 0)
{
    for (size_t k = from; k < lines.size(); ++k)
        if (trim(lines[k]) == text) return k;
    return lines.size();
}

class ReadmeFile : public ksbd_trainer {
protected:
    void SetUp() override
    {
        ASSERT_GE(ksbd, 0);
        quiet_world();
        flying_state();
        mnw.top_win = 0;
        set.replay_mode = 0;
        readme = testkit::read_lines(k_folder + "README.txt");
        ASSERT_GT(readme.size(), 100u) << k_folder << "README.txt";
    }
    void TearDown() override { MACIBM_startwind(0, "test"); }
    std::vector<std::string> readme;
};

}  // namespace

// The notice names the file by the name the program folder has it under.
TEST_F(ReadmeFile, WhereToGetSupportNamesTheFileThatIsThere)
{
    const size_t before = testkit::read_lines("Error.out").size();
    APPLICATION_handlemenu(704);
    const std::vector<std::string> lines = testkit::read_lines("Error.out");
    ASSERT_GE(lines.size(), before + 4);
    const std::string& first = lines[before];
    const size_t q0 = first.find('\''), q1 = first.find('\'', q0 + 1);
    ASSERT_NE(q1, std::string::npos) << first;
    const std::string name = first.substr(q0 + 1, q1 - q0 - 1);
    EXPECT_EQ(name, "README.txt");
    EXPECT_TRUE(std::filesystem::is_regular_file(k_folder + name)) << k_folder << name;
    // the key map it names is there too, written as a Linux path
    const std::string& third = lines[before + 2];
    const size_t k0 = third.find('\''), k1 = third.find('\'', k0 + 1);
    ASSERT_NE(k1, std::string::npos) << third;
    const std::string keys = third.substr(k0 + 1, k1 - k0 - 1);
    EXPECT_EQ(keys.find(':'), std::string::npos) << keys;
    EXPECT_TRUE(std::filesystem::is_regular_file(k_folder + keys)) << keys;
}

// Every item each program's menus show stands under its menu's title in
// that program's part; the items the simulator reads in hidden do not.
TEST_F(ReadmeFile, ListsEveryMenuItemEachProgramShows)
{
    for (const char* program : {"Avimber", "Frameforge", "Terraforge", "Meteoforge", "Camberforge"}) {
        SCOPED_TRACE(program);
        const std::vector<std::string> part = section(readme, program);
        ASSERT_GT(part.size(), 5u);
        const std::vector<menu_block> menus = english_menus(program);
        ASSERT_FALSE(menus.empty());
        int listed = 0;
        for (const menu_block& b : menus) {
            const size_t title = find_line(part, b.title);
            ASSERT_LT(title, part.size()) << "menu " << b.title;
            for (const menu_item& it : b.items) {
                if (it.text == "-" || it.text == "=") continue;
                const bool hidden = std::strcmp(program, "Avimber") == 0 && MACIBM_menu_item_hidden(it.code);
                if (hidden) {
                    EXPECT_EQ(find_line(part, it.text), part.size()) << "hidden item " << it.text;
                } else {
                    EXPECT_LT(find_line(part, it.text, title), part.size()) << b.title << " > " << it.text;
                    ++listed;
                }
            }
        }
        EXPECT_GE(listed, 3);
    }
    // the simulator hides three items: the weapons screen and the weapon views
    int hidden = 0;
    for (const menu_block& b : english_menus("Avimber"))
        for (const menu_item& it : b.items) hidden += MACIBM_menu_item_hidden(it.code);
    EXPECT_EQ(hidden, 3);
}

// Every line of the key map (its key, then its command) is in the
// simulator's part, key first.
TEST_F(ReadmeFile, ListsEveryLineOfTheKeyMap)
{
    const std::vector<std::string> part = section(readme, "Avimber");
    const std::vector<std::string> keys = testkit::read_lines(k_folder + "Resources/keys/Avimber.txt");
    ASSERT_EQ(keys.size(), 95u);
    for (size_t k = 2; k < keys.size(); ++k) {
        const char key = keys[k][0];
        const std::string command = keys[k].substr(2);
        bool found = false;
        for (const std::string& line : part) {
            const std::string t = trim(line);
            if (t.size() < command.size() + 2 || t[0] != key || t.compare(t.size() - command.size(), command.size(), command))
                continue;
            found = trim(t.substr(1, t.size() - 1 - command.size())).empty();
            if (found) break;
        }
        EXPECT_TRUE(found) << "slot " << k - 2 << ": " << keys[k];
    }
}

// The settings screens: each line's menu item opens, in the simulator, the
// screen of the line's title; every screen a menu opens (2 to 26 and the
// credits, the weapons screen hidden with its item) has its line.
TEST_F(ReadmeFile, ListsTheSettingsScreensWithTheItemsThatOpenThem)
{
    const std::vector<std::string> part = section(readme, "Avimber");
    const size_t from = find_line(part, "Settings screens"), to = find_line(part, "Keys", from);
    ASSERT_LT(to, part.size());
    const std::map<int, std::string> texts = english_texts();
    const std::vector<menu_block> menus = english_menus("Avimber");
    std::vector<std::string> titles;
    for (size_t k = from + 1; k < to; ++k) {
        const std::string& line = part[k];
        const size_t gap = line.find("  ", 2), arrow = line.find(" > ");
        if (trim(line).empty() || gap == std::string::npos || arrow == std::string::npos) continue;
        const std::string title = trim(line.substr(0, gap));
        const std::string menu = trim(line.substr(gap, arrow - gap)), item = trim(line.substr(arrow + 3));
        int code = -1;
        for (const menu_block& b : menus)
            for (const menu_item& it : b.items)
                if (b.title == menu && it.text == item) code = it.code;
        ASSERT_GE(code, 0) << line;
        SCOPED_TRACE(line);
        MACIBM_startwind(0, "test");
        APPLICATION_handlemenu(code);
        ASSERT_GT(mnw.top_win, 0);
        const auto t = texts.find(MACIBM_screen_title(mnw.top_win));
        ASSERT_NE(t, texts.end());
        EXPECT_EQ(title, t->second);
        titles.push_back(title);
    }
    for (int screen = 2; screen <= 29; ++screen) {
        if (screen == 15 || (screen >= 27 && screen <= 28)) continue;
        const std::string& title = texts.at(MACIBM_screen_title(screen));
        EXPECT_NE(std::find(titles.begin(), titles.end(), title), titles.end()) << "screen " << screen << " " << title;
    }
    // the flight-plan form, which the controllers' list opens
    bool plan = false;
    for (size_t k = from; k < to; ++k) plan = plan || part[k].find(texts.at(372)) != std::string::npos;
    EXPECT_TRUE(plan);
}
