// The six interface languages of the five programs: the data kit's menu and
// text files read back through the programs' own readers, the translation
// tables that fill them, the Korean coded menus and the Korean glyph atlas.
// Korean interface texts are the English ones: the screens draw them with
// the ASCII fonts, which have no Hangul.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "KQ_STR_FUN.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "glkit.h"
#include "runkit.h"
#include "shellkit.h"
#include "testkit.h"

// The translation tables themselves, to check them against the English files.
#include "../tools/datakit/dk_lang_editors.cpp"
#include "../tools/datakit/dk_lang_menus.cpp"

using namespace testkit;

namespace {

const char* const k_programs[5] = {"Avimber", "Frameforge", "Terraforge", "Meteoforge", "Camberforge"};
const char* const k_langs[6] = {"english", "french", "german", "italian", "spanish", "korean"};

// What a language's files gave the menu tables and the texts.
struct loaded {
    struct menu {
        std::string title;
        int32_t parent;
        std::vector<int32_t> codes;
        std::vector<std::string> items;
        std::vector<int32_t> korean;
    };
    std::vector<menu> menus;
    std::map<int, std::string> texts;
};

loaded snapshot()
{
    loaded l;
    for (int m = 0; m < MNW_MENU_DIM; ++m) {
        if (!mnw.menu_name[m][0]) continue;
        loaded::menu mm{mnw.menu_name[m], mnw.menu_prnt[m], {}, {}, {}};
        for (int i = 0; i < MNW_ITEM_DIM; ++i) {
            if (!mnw.item_name[m][i][0]) continue;
            mm.codes.push_back(mnw.item_code[m][i]);
            mm.items.push_back(mnw.item_name[m][i]);
            mm.korean.push_back(mnw.is_korean[m][i]);
        }
        l.menus.push_back(mm);
    }
    for (int k = 0; k < MNW_TEXT_DIM; ++k)
        if (mnw.text[k][0]) l.texts[k] = mnw.text[k];
    return l;
}

// The glyph numbers of a decoded two-byte text; false when its length is odd.
bool glyphs_of(const std::string& coded, std::vector<int>* out)
{
    if (coded.size() % 2) return false;
    for (size_t k = 0; k < coded.size(); k += 2)
        out->push_back((int(static_cast<signed char>(coded[k])) - 1) * 127 + int(static_cast<signed char>(coded[k + 1])) - 1);
    return true;
}

// A glyph number the atlas holds: three digits at most, its 13 x 13 cell
// wholly inside the 512 x 512 picture (40 cells a row).
bool in_atlas(int n) { return n >= 0 && n <= 999 && (n % 40) * 13 + 13 <= 512 && (n / 40) * 13 + 13 <= 512; }

// The shell's window, opened once for the test program.
bool window()
{
    static const bool open = open_interface_window();
    return open;
}

void use_data_kit()
{
    C_plus_C(QUENMARK_PROGRAM_FOLDER, "Resources:menus:", men_path);
    C_plus_C(QUENMARK_PROGRAM_FOLDER, "Resources:text:", txt_path);
}

// The glyph numbers every Korean menu file uses, gathered by the walks.
std::set<int>& korean_glyphs()
{
    static std::set<int> g;
    return g;
}

// Reads every language of a program through its own reader and compares
// each with English: the same menus, parents, item codes, separators and
// hidden items, and the same text numbers; Korean the same texts.
void walk(int program)
{
    mnw_program = program;
    std::memset(&mnw, 0, sizeof mnw);
    init_mnw_defaults();
    mnw.menu_up = -1;
    NEED_WINDOW(window());
    use_data_kit();
    loaded english;
    for (int32_t lang = 0; lang < 6; ++lang) {
        SCOPED_TRACE(std::string(k_programs[program]) + " in " + k_langs[lang]);
        mnw.lang = lang;
        MACIBM_setupforlang(0);
        ASSERT_EQ(mnw.lang, lang) << "the language's files are there";
        loaded l = snapshot();
        if (lang == 0) {
            english = l;
            ASSERT_FALSE(english.menus.empty());
            ASSERT_FALSE(english.texts.empty());
            continue;
        }
        ASSERT_EQ(l.menus.size(), english.menus.size());
        for (size_t m = 0; m < l.menus.size(); ++m) {
            const loaded::menu &a = l.menus[m], &e = english.menus[m];
            EXPECT_EQ(a.parent, e.parent) << "menu " << m;
            EXPECT_EQ(a.codes, e.codes) << "menu " << m;
            ASSERT_EQ(a.items.size(), e.items.size()) << "menu " << m;
            for (size_t i = 0; i < a.items.size(); ++i) {
                const bool sep = e.items[i] == "-", hidden = e.items[i] == "=";
                EXPECT_EQ(a.items[i] == "-", sep) << "menu " << m << " item " << i;
                EXPECT_EQ(a.items[i] == "=", hidden) << "menu " << m << " item " << i;
                if (sep || hidden) continue;
                if (lang == 5) {
                    EXPECT_EQ(a.korean[i], 1);
                    std::vector<int> g;
                    EXPECT_TRUE(glyphs_of(a.items[i], &g)) << a.items[i];
                    for (int n : g) {
                        EXPECT_TRUE(in_atlas(n)) << "menu " << m << " item " << i << " glyph " << n;
                        korean_glyphs().insert(n);
                    }
                } else {
                    for (unsigned char c : a.items[i]) EXPECT_TRUE(c >= 32 && c < 127) << a.items[i];
                }
            }
            if (lang == 5) {
                std::vector<int> g;
                EXPECT_TRUE(glyphs_of(a.title, &g));
                for (int n : g) {
                    EXPECT_TRUE(in_atlas(n)) << "title of menu " << m;
                    korean_glyphs().insert(n);
                }
            }
        }
        ASSERT_EQ(l.texts.size(), english.texts.size());
        for (auto [ka, kb] = std::pair{l.texts.begin(), english.texts.begin()}; ka != l.texts.end(); ++ka, ++kb) {
            EXPECT_EQ(ka->first, kb->first);
            // every text is drawn with an ASCII font
            for (unsigned char c : ka->second) EXPECT_TRUE(c >= 32 && c < 127) << ka->first << " " << ka->second;
            // Korean screens show the English words, never glyph numbers
            if (lang == 5) {
                EXPECT_EQ(ka->second, kb->second) << "text " << ka->first;
            }
        }
    }
    mnw.lang = 0;
    mnw_program = MNW_AVIMBER;
}

}  // namespace

// ---------------------------------------------------------------- every program in every language

TEST(LanguageFiles, AvimberReadsBackInEveryLanguage) { walk(MNW_AVIMBER); }
TEST(LanguageFiles, FrameforgeReadsBackInEveryLanguage) { walk(MNW_FRAMEFORGE); }
TEST(LanguageFiles, TerraforgeReadsBackInEveryLanguage) { walk(MNW_TERRAFORGE); }
TEST(LanguageFiles, MeteoforgeReadsBackInEveryLanguage) { walk(MNW_METEOFORGE); }
TEST(LanguageFiles, CamberforgeReadsBackInEveryLanguage) { walk(MNW_CAMBERFORGE); }

// Runs after the walks above (tests run in the order written): every glyph
// the Korean menus use has something drawn in its atlas cell.
TEST(LanguageFiles, EveryKoreanGlyphHasADrawnCellInTheAtlas)
{
    if (!have_display()) GTEST_SKIP() << "no display (DISPLAY is not set): the walks were skipped";
    ASSERT_FALSE(korean_glyphs().empty()) << "the walks above gathered no Korean glyph (run the whole test program)";
    shot_image atlas;
    ASSERT_TRUE(read_shot(std::string(QUENMARK_PROGRAM_FOLDER) + "Resources/menus/korean/menu_text.BMP", &atlas));
    ASSERT_EQ(atlas.w, 512);
    ASSERT_EQ(atlas.h, 512);
    auto drawn = [&](int n) {
        int count = 0;
        for (int y = 0; y < 13; ++y)
            for (int x = 0; x < 13; ++x) {
                const std::vector<int> p = atlas.at((n % 40) * 13 + x, (n / 40) * 13 + y);
                count += (p[0] == 255 && p[1] == 0 && p[2] == 255) ? 0 : 1;  // not the colour key
            }
        return count;
    };
    EXPECT_EQ(drawn(0), 0) << "glyph 0 is the blank";
    int hangul_like = 0;
    for (int n : korean_glyphs()) {
        if (n == 0) continue;
        EXPECT_GT(drawn(n), 0) << "glyph " << n;
        hangul_like += drawn(n) > 20 ? 1 : 0;
    }
    EXPECT_GT(hangul_like, 100) << "full syllables cover many pixels of their cell";
}

// ---------------------------------------------------------------- the translation tables

namespace {

// Code points of a UTF-8 text.
std::u32string code_points(const std::string& s)
{
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = (unsigned char)s[i];
        const int more = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : 3;
        char32_t v = more == 0 ? c : more == 1 ? (c & 0x1F) : more == 2 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k <= more && i + size_t(k) < s.size(); ++k) v = (v << 6) | (s[i + size_t(k)] & 0x3F);
        out += v;
        i += size_t(more) + 1;
    }
    return out;
}

// Bytes of a Latin text once written in the ASCII font: a letter with an
// accent takes one, an umlaut or sharp s two.
size_t ascii_bytes(const std::string& s)
{
    size_t n = 0;
    for (char32_t c : code_points(s)) n += (c < 0x80) ? 1 : std::u32string(U"äöüÄÖÜßœæ").find(c) != std::u32string::npos ? 2 : 1;
    return n;
}

// The titles and items of a program's English menu file.
std::vector<std::string> english_menu_texts(const std::string& program)
{
    std::vector<std::string> out;
    const std::vector<std::string> lines =
        read_lines(std::string(QUENMARK_PROGRAM_FOLDER) + "Resources/menus/english/" + program + ".txt");
    for (size_t k = 3; k < lines.size(); ++k) {
        const size_t blank = lines[k].find(' ');
        if (blank == std::string::npos) continue;
        const std::string t = lines[k].substr(blank + 1);
        if (t != "-") out.push_back(t);
    }
    return out;
}

// The English interface texts of a program by number.
std::map<int, std::string> english_texts(const std::string& program)
{
    std::map<int, std::string> out;
    const std::vector<std::string> lines =
        read_lines(std::string(QUENMARK_PROGRAM_FOLDER) + "Resources/text/english/" + program + ".txt");
    for (size_t k = 2; k < lines.size(); ++k) {
        const size_t blank = lines[k].find(' ');
        const int n = std::atoi(lines[k].substr(0, blank).c_str());
        if (n < 0) break;
        out[n] = blank == std::string::npos ? "" : lines[k].substr(blank + 1);
    }
    return out;
}

// The '%' fields of a text in order ("%s", "%d", "%.1f" ...); a '%' that
// is not followed by a conversion is a plain percent sign.
std::vector<std::string> percent_fields(const std::string& s)
{
    std::vector<std::string> out;
    for (size_t k = 0; k < s.size(); ++k) {
        if (s[k] != '%') continue;
        size_t e = k + 1;
        while (e < s.size() && std::strchr("0123456789.-+#", s[e])) ++e;
        if (e < s.size() && std::strchr("diouxXeEfFgGcs%", s[e])) {
            out.push_back(s.substr(k, e - k + 1));
            k = e;
        }
    }
    return out;
}

size_t bars(const std::string& s) { return size_t(std::count(s.begin(), s.end(), '|')); }

}  // namespace

TEST(LanguageTables, EveryMenuTextOfEveryProgramHasFiveTranslationsThatFitTheField)
{
    const std::vector<dk_menu_translation>* tables[5] = {&dk_avimber_menus, &dk_frameforge_menus, &dk_terraforge_menus,
                                                         &dk_meteoforge_menus, &dk_camberforge_menus};
    for (int p = 0; p < 5; ++p) {
        std::map<std::string, const dk_menu_translation*> rows;
        for (const dk_menu_translation& r : *tables[p]) {
            EXPECT_TRUE(rows.emplace(r.english, &r).second) << k_programs[p] << ": two rows for " << r.english;
        }
        const std::vector<std::string> english = english_menu_texts(k_programs[p]);
        ASSERT_FALSE(english.empty()) << k_programs[p];
        for (const std::string& e : english) {
            auto it = rows.find(e);
            if (it == rows.end()) {
                ADD_FAILURE() << k_programs[p] << ": no row for the menu text " << e;
                continue;
            }
            for (int lang = 0; lang < 5; ++lang) {
                const char* t = it->second->text[lang];
                ASSERT_TRUE(t && t[0]) << k_programs[p] << ": " << e << " in " << k_langs[lang + 1];
                if (lang == 4) EXPECT_LE(code_points(t).size(), 19u) << t;
                else EXPECT_LE(ascii_bytes(t), 39u) << t;
                EXPECT_EQ(e.ends_with("..."), std::string(t).ends_with("...")) << t << ": a dialogue item keeps its dots";
            }
        }
    }
}

TEST(LanguageTables, CompanionTextsKeepTheirFieldsUnitsAndPercentFields)
{
    // the tables of programs whose screens are still growing report what
    // they lack or what no longer matches (the data kit then writes the
    // English line); the complete ones fail on it
    struct table { int program; const std::vector<dk_translation>* rows; bool complete; };
    const table tables[] = {{MNW_FRAMEFORGE, &dk_frameforge_texts, false}, {MNW_TERRAFORGE, &dk_terraforge_texts, false},
                            {MNW_METEOFORGE, &dk_meteoforge_texts, true}, {MNW_CAMBERFORGE, &dk_camberforge_texts, true}};
    static const std::set<std::string> units = {"ft", "deg", "pix", "lb", "kts", "kt", "mach", "g", "ratio", "hp",
                                                "inHg", "rpm", "sec", "sq ft", "in", "psi", "lb/deg", "lb/lb-hr",
                                                "ft-lb", "deg/sec", "rpm/%N1", "coef", "million", "m", "min", "%"};
    for (const table& t : tables) {
        const std::string program = k_programs[t.program];
        int problems = 0;
        auto problem = [&](const std::string& what) {
            ++problems;
            if (t.complete) ADD_FAILURE() << program << ": " << what;
        };
        const std::map<int, std::string> english = english_texts(program);
        ASSERT_FALSE(english.empty());
        std::map<int, const dk_translation*> rows;
        for (const dk_translation& r : *t.rows) {
            EXPECT_TRUE(rows.emplace(r.number, &r).second) << program << ": two rows for " << r.number;
            if (!english.count(r.number)) problem("a row for no text, " + std::to_string(r.number));
        }
        // the shell's own texts, which every program's file holds
        for (const dk_translation& r : dk_shell_texts) {
            rows.emplace(r.number, &r);
            EXPECT_TRUE(english.count(r.number)) << program << ": no English text " << r.number;
        }
        for (const auto& [n, e] : english) {
            const std::string where = std::to_string(n) + " " + e;
            auto it = rows.find(n);
            if (it == rows.end()) {
                problem("no row for text " + where);
                continue;
            }
            for (int lang = 0; lang < k_text_languages; ++lang) {
                const char* tr = it->second->text[lang];
                if (!tr || !tr[0]) {
                    problem(where + " in " + k_langs[lang + 1]);
                    continue;
                }
                const std::string s = tr;
                if (bars(s) != bars(e)) problem(where + ": the '|' of " + s);
                if (percent_fields(s) != percent_fields(e)) problem(where + ": the '%' fields of " + s);
                // a label's unit after its '|' is kept as it is
                const size_t eb = e.rfind('|'), tb = s.rfind('|');
                if (eb != std::string::npos && bars(e) == 1 && units.count(e.substr(eb + 1)) &&
                    (tb == std::string::npos || s.substr(tb + 1) != e.substr(eb + 1)))
                    problem(where + ": the unit of " + s);
                if (ascii_bytes(s) > std::max<size_t>(e.size() * 2, e.size() + 12))
                    problem(where + ": much longer, " + s);
            }
        }
        if (!t.complete && problems) std::printf("%s: %d translation cells missing or stale\n", program.c_str(), problems);
    }
}

// ---------------------------------------------------------------- the Korean coded form

TEST(KoreanCode, MenuLinesDecodeToTwoByteGlyphCodes)
{
    // n becomes n / 127 + 1 and n mod 127 + 1; three digits at most a number
    struct { const char* line; std::vector<int> bytes; } cases[] = {
        {"0", {1, 1}},
        {"1 126 127 128", {1, 2, 1, 127, 2, 1, 2, 2}},
        {"999", {8, 111}},
        {"  12   300 ", {1, 13, 3, 47}},
        {"1234", {1, 124, 1, 5}},  // a fourth digit starts the next number
        {"-", {'-'}},              // a separator stays
        {"=", {'='}},
    };
    for (auto& c : cases) {
        char line[MNW_STR_LEN];
        C_to_C(c.line, line);
        char_string_to_int_string(line);
        std::vector<int> got;
        for (const char* p = line; *p; ++p) got.push_back((unsigned char)*p);
        EXPECT_EQ(got, c.bytes) << c.line;
    }
}

TEST(KoreanCode, TheTitleLengthRuleCountsTwoBytesAsOneCharacter)
{
    std::memset(&mnw, 0, sizeof mnw);
    init_mnw_defaults();
    mnw_program = MNW_AVIMBER;
    mnw.lang = 5;
    struct { int glyphs; float width; } cases[] = {{1, 14}, {2, 28}, {19, 266}};
    for (auto& c : cases) {
        std::string line;
        for (int k = 0; k < c.glyphs; ++k) line += std::to_string(300 + k) + " ";
        char coded[MNW_STR_LEN];
        C_to_C(line.c_str(), coded);
        char_string_to_int_string(coded);
        ASSERT_EQ(std::strlen(coded), size_t(2 * c.glyphs));
        MACIBM_create_menu(0, 0, coded);
        EXPECT_FLOAT_EQ(mnw.menux2[0] - mnw.menux1[0], c.width) << c.glyphs << " characters of 14 units";
        MACIBM_create_menu(1, 0, coded);
        EXPECT_FLOAT_EQ(mnw.menux1[1], 12.0f + c.width + 12.0f) << "the next title follows";
    }
    mnw.lang = 0;
}

TEST(KoreanCodeDeathTest, ATitleOfTwentyKoreanCharactersDoesNotFitItsField)
{
    std::memset(&mnw, 0, sizeof mnw);
    init_mnw_defaults();
    mnw.lang = 5;
    std::string line;
    for (int k = 0; k < 20; ++k) line += "300 ";
    char coded[MNW_STR_LEN];
    C_to_C(line.c_str(), coded);
    char_string_to_int_string(coded);
    EXPECT_EXIT(MACIBM_create_menu(0, 0, coded), testing::ExitedWithCode(1), "");
}

TEST(KoreanCode, CodesPastTheAtlasDrawNothing)
{
    mnw_program = MNW_METEOFORGE;
    std::memset(&mnw, 0, sizeof mnw);
    init_mnw_defaults();
    mnw.menu_up = -1;
    NEED_WINDOW(window());
    use_data_kit();
    mnw.lang = 5;
    MACIBM_setupforlang(0);  // the Korean atlas and menus
    ASSERT_EQ(mnw.lang, 5);
    const std::string title = mnw.menu_name[0];
    ASSERT_EQ(title.size() % 2, 0u);
    struct { const char* what; std::string bytes; bool drawn; } cases[] = {
        {"the menu bar's first title", title, true},
        {"glyph 39: its cell would run past the right edge", std::string{1, 40}, false},
        {"glyph 2000: past the top", std::string{16, 96}, false},
        {"glyph 16128: the largest pair", std::string{127, 127}, false},
        {"a lone first byte", std::string{1}, false},
    };
    for (auto& c : cases) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        OGL_string(5, 100.0f, 100.0f, c.bytes.c_str(), 9999.0f, 102);
        const glkit::picture p = glkit::grab(400, 200);
        int lit = 0;
        for (int y = 80; y < 130; ++y)
            for (int x = 90; x < 200; ++x) lit += p.pixel(x, y)[0] + p.pixel(x, y)[1] + p.pixel(x, y)[2] > 60 ? 1 : 0;
        EXPECT_EQ(lit > 0, c.drawn) << c.what << ": " << lit;
    }
    mnw.lang = 0;
    mnw_program = MNW_AVIMBER;
}

namespace {

// The lit columns of a text drawn at y 100 in the picture: its first and
// one past its last, both -1 when nothing is lit.
std::pair<int, int> ink_columns(const glkit::picture& p)
{
    int first = -1, end = -1;
    for (int x = 0; x < p.w; ++x)
        for (int y = 90; y < 120; ++y)
            if (p.pixel(x, y)[0] + p.pixel(x, y)[1] + p.pixel(x, y)[2] > 60) {
                if (first < 0) first = x;
                end = x + 1;
                break;
            }
    return {first, end};
}

}  // namespace

// A Korean menu item that names a program: the name's letters are drawn
// with the Latin menu font, as wide as in the English menu (7 units a
// letter), not one 14-unit Hangul cell each, the blank and the dots at the
// same 7; and the menu is laid out to those widths.
TEST(KoreanCode, ALatinRunInAKoreanItemTakesTheLatinFontsWidth)
{
    mnw_program = MNW_METEOFORGE;
    std::memset(&mnw, 0, sizeof mnw);
    init_mnw_defaults();
    mnw.menu_up = -1;
    NEED_WINDOW(window());
    use_data_kit();
    mnw.lang = 5;
    MACIBM_setupforlang(0);
    ASSERT_EQ(mnw.lang, 5);
    // "Meteoforge", a blank, two syllables and "...": 16 two-byte glyphs
    const std::string about = mnw.item_name[0][0];
    ASSERT_EQ(about.size(), 32u) << "the File menu's first item is the About item";
    ASSERT_EQ(mnw.is_korean[0][0], 1);
    auto drawn = [](const std::string& text, int font, float x) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        OGL_string(5, x, 100.0f, text.c_str(), 9999.0f, font);
        return ink_columns(glkit::grab(600, 200));
    };
    const std::pair<int, int> english = drawn("Meteoforge", 101, 100.0f);
    ASSERT_GT(english.first, 0);
    // the dots' cells start after 10 letters, a blank and two syllables:
    // 100 + 77 + 28, the last one 14 further; a dot's ink lies in its cell
    const int last_dot = 100 + 10 * 7 + 7 + 2 * 14 + 2 * 7;
    struct row {
        const char* what;
        std::string bytes;
        int first_lo, first_hi, end_lo, end_hi;
    } rows[] = {
        {"the name alone", about.substr(0, 20), english.first, english.first, english.second, english.second},
        {"the whole item", about, english.first, english.first, last_dot + 1, last_dot + 7},
    };
    for (const row& r : rows) {
        const std::pair<int, int> ink = drawn(r.bytes, 102, 100.0f);
        EXPECT_GE(ink.first, r.first_lo) << r.what;
        EXPECT_LE(ink.first, r.first_hi) << r.what;
        EXPECT_GE(ink.second, r.end_lo) << r.what;
        EXPECT_LE(ink.second, r.end_hi) << r.what;
    }
    // every item of the menu drawn where the menu draws it ends inside the
    // menu, and the widest leaves no more room after it than the menu's
    // margin (35 units, 18 of them before the text)
    const float x1 = mnw.itemx1[0][0], x2 = mnw.itemx2[0][0];
    int widest = 0;
    for (int i = 0; i < MNW_ITEM_DIM; ++i) {
        const std::string t = mnw.item_name[0][i];
        if (t.empty() || t == "-" || t == "=") continue;
        EXPECT_EQ(mnw.itemx2[0][i], x2) << "item " << i;
        const std::pair<int, int> ink = drawn(t, mnw.is_korean[0][i] ? 102 : 101, x1 + 18.0f);
        EXPECT_LE(float(ink.second), x2) << "item " << i << " ends past its menu";
        widest = std::max(widest, ink.second);
    }
    EXPECT_LE(x2 - float(widest), 17.0f) << "the menu is wider than its widest item needs";
    mnw.lang = 0;
    mnw_program = MNW_AVIMBER;
}

// ---------------------------------------------------------------- the intro pictures

TEST(LanguageFiles, EachLanguageHasItsOwnWordsOnTheIntroPicture)
{
    // the words of the language sit in a band above the picker and the
    // progress frame (rows 535 to 589 from the bottom); the rest of the
    // picture is the same in all six
    std::vector<shot_image> pics(6);
    auto row = [&](int lang, int y) { return &pics[size_t(lang)].bytes[pics[size_t(lang)].off + size_t(y) * 1024 * 3]; };
    for (int lang = 0; lang < 6; ++lang) {
        const std::string path = std::string(QUENMARK_PROGRAM_FOLDER) + "Resources/bitmaps/intro/" + k_langs[lang] + ".BMP";
        ASSERT_TRUE(read_shot(path, &pics[size_t(lang)])) << path;
        ASSERT_EQ(pics[size_t(lang)].w, 1024);
        ASSERT_EQ(pics[size_t(lang)].h, 768);
        int white = 0;
        for (int y = 535; y < 590; ++y)
            for (const unsigned char* p = row(lang, y); p < row(lang, y) + 1024 * 3; p += 3)
                white += (p[0] > 240 && p[1] > 240 && p[2] > 240) ? 1 : 0;
        EXPECT_GT(white, 300) << k_langs[lang] << ": the words are drawn";
    }
    for (int a = 0; a < 6; ++a)
        for (int b = a + 1; b < 6; ++b) {
            int band = 0, rest = 0;
            for (int y = 0; y < 768; ++y) {
                const bool differs = std::memcmp(row(a, y), row(b, y), 1024 * 3) != 0;
                (y >= 535 && y < 590 ? band : rest) += differs ? 1 : 0;
            }
            EXPECT_GT(band, 10) << k_langs[a] << " " << k_langs[b];
            EXPECT_EQ(rest, 0) << k_langs[a] << " " << k_langs[b];
        }
}

// ---------------------------------------------------------------- a damaged language

namespace {

std::vector<std::string> lines_of(const std::string& path) { return read_lines(path); }

void put_lines(const std::string& path, const std::vector<std::string>& lines)
{
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    write_file(path, std::vector<unsigned char>(s.begin(), s.end()));
}

}  // namespace

TEST(DamagedLanguage, ADamagedOrShortFileOfAnotherLanguageFallsBackToEnglishWithOneLogLine)
{
    namespace fs = std::filesystem;
    mnw_program = MNW_AVIMBER;
    const std::string kit = QUENMARK_PROGRAM_FOLDER;
    const std::string root = here("damaged") + "/";
    struct damage {
        const char* what;
        int32_t lang;
        bool menu;  // the menu file is damaged, else the text file
        std::function<void(std::vector<std::string>&)> edit;
        bool taken = false;  // the language is taken as it is
    };
    const damage cases[] = {
        {"nothing damaged", 1, false, [](std::vector<std::string>&) {}, true},
        // Korean texts are plain words, checked like the other languages'
        {"nothing damaged in Korean", 5, false, [](std::vector<std::string>&) {}, true},
        {"a Korean text in plain letters that would not decode", 5, false,
         [](std::vector<std::string>& l) { l[3] = l[3].substr(0, l[3].find(' ')) + " Select a File: 1234 x"; }, true},
        {"a Korean text file cut short", 5, false, [](std::vector<std::string>& l) { l.resize(l.size() / 2); }},
        {"a text file cut short: no end line", 1, false, [](std::vector<std::string>& l) { l.resize(l.size() / 2); }},
        {"the same text twice", 2, false, [](std::vector<std::string>& l) { l.insert(l.begin() + 5, l[4]); }},
        {"a text past the table", 3, false, [](std::vector<std::string>& l) { l.insert(l.begin() + 2, "650 too far"); }},
        {"a text file of another version", 4, false, [](std::vector<std::string>& l) { l[1] = "2 version"; }},
        {"a word where an index belongs", 1, false, [](std::vector<std::string>& l) { l[3] = "heading|deg"; }},
        {"a menu file cut short", 1, true, [](std::vector<std::string>& l) { l.resize(l.size() / 2); }},
        {"a menu item too long", 2, true,
         [](std::vector<std::string>& l) { l[5] = "1 " + std::string(45, 'x'); }},
        {"a menu line without a number", 3, true, [](std::vector<std::string>& l) { l[4] = "Fichier"; }},
        {"an item code changed", 4, true, [](std::vector<std::string>& l) { l[5] = "999 Salir"; }},
        {"a Korean title of twenty characters", 5, true, [](std::vector<std::string>& l) {
             std::string t = "0";
             for (int k = 0; k < 20; ++k) t += " 300";
             l[3] = t;
         }},
    };
    for (const damage& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(root);
        for (const char* base : {"menus/", "text/"})
            for (int32_t lang : {0, c.lang}) {
                const std::string sub = std::string(base) + k_langs[lang] + "/";
                fs::create_directories(root + sub);
                fs::copy_file(kit + "Resources/" + sub + "Avimber.txt", root + sub + "Avimber.txt");
            }
        if (c.lang == 5) fs::copy_file(kit + "Resources/menus/korean/menu_text.BMP", root + "menus/korean/menu_text.BMP");
        const std::string bad = root + (c.menu ? "menus/" : "text/") + k_langs[c.lang] + "/Avimber.txt";
        std::vector<std::string> l = lines_of(bad);
        c.edit(l);
        put_lines(bad, l);
        C_to_C((root + "menus/").c_str(), men_path);
        C_to_C((root + "text/").c_str(), txt_path);
        std::memset(&mnw, 0, sizeof mnw);
        init_mnw_defaults();
        mnw.lang = c.lang;
        // the log lines on languages not taken, before and after (the log
        // may be started afresh by the first line)
        auto not_taken = [] {
            std::vector<std::string> l;
            for (const std::string& line : read_lines("Error.out"))
                if (line.find("was not taken") != std::string::npos) l.push_back(line);
            return l;
        };
        const size_t before = not_taken().size();
        MACIBM_setupforlang(0);
        std::vector<std::string> log = not_taken();
        log.erase(log.begin(), log.begin() + long(std::min(before, log.size())));
        if (c.taken) {
            EXPECT_EQ(mnw.lang, c.lang);
            EXPECT_TRUE(log.empty());
            continue;
        }
        EXPECT_EQ(mnw.lang, 0) << "English is read";
        EXPECT_STREQ(mnw.text[602], "OK");
        EXPECT_STREQ(mnw.menu_name[0], "File");
        ASSERT_EQ(log.size(), 1u);
        EXPECT_TRUE(log[0].starts_with("A language whose files are damaged was not taken")) << log[0];
        EXPECT_TRUE(log[0].ends_with(bad)) << log[0];
    }
}
