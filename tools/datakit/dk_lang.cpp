// The menu and interface text files of the five other interface languages,
// written line for line from the English files; the Korean glyph atlas and
// the intro picture of each language.
#include <cairo-ft.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>

#include "datakit.h"
#include "dk_canvas.h"
#include "dk_lang.h"
#include "KQ_GRAPH.h"
#include "platform.h"

namespace {

const char* const k_folders[5] = {"french", "german", "italian", "spanish", "korean"};
constexpr int k_korean = 4;
constexpr size_t k_menu_bytes = 39;   // a menu title or item field holds 39 bytes and the zero
constexpr size_t k_text_bytes = 498;  // the text reader keeps 498 characters of a line

struct program_tables {
    const char* program;
    const std::vector<dk_menu_translation>* menus;
    const std::vector<dk_translation>* texts;
};
const program_tables k_tables[] = {
    {"Avimber", &dk_avimber_menus, &dk_avimber_texts},
    {"Frameforge", &dk_frameforge_menus, &dk_frameforge_texts},
    {"Terraforge", &dk_terraforge_menus, &dk_terraforge_texts},
    {"Meteoforge", &dk_meteoforge_menus, &dk_meteoforge_texts},
    {"Camberforge", &dk_camberforge_menus, &dk_camberforge_texts},
};

const program_tables* tables_of(const std::string& program)
{
    for (const program_tables& t : k_tables)
        if (program == t.program) return &t;
    return nullptr;
}

// One line of a menu file: its number and its text (empty for the lines
// that end a menu or for a line without text).
struct menu_line {
    bool blank;
    std::string number, text;
};

std::vector<std::string> split_lines(const std::string& s)
{
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == '\n') {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

// What a program's files need in one language: a cell of a table, or the
// English words when the cell is missing (counted).
struct lang_lookup {
    std::map<std::string, const char*> menus;
    std::map<int, const char*> texts;
};

lang_lookup lookup_of(const program_tables* t, int lang)
{
    lang_lookup l;
    if (!t) return l;
    for (const dk_menu_translation& r : *t->menus)
        if (r.english && r.text[lang] && r.text[lang][0]) l.menus[r.english] = r.text[lang];
    if (lang < k_text_languages)
        for (const std::vector<dk_translation>* rows : {&dk_shell_texts, t->texts})
            for (const dk_translation& r : *rows)
                if (r.text[lang] && r.text[lang][0]) l.texts[r.number] = r.text[lang];
    return l;
}

// The '|' separators and the '%' format fields of a text, in order: the
// screens split a text at its '|' and fill its '%' fields, so a translation
// that no longer matches its English text (changed since) is not used.
std::string field_marks(const std::string& s)
{
    std::string marks;
    for (size_t k = 0; k < s.size(); ++k) {
        if (s[k] == '|') {
            marks += '|';
        } else if (s[k] == '%') {
            size_t e = k + 1;
            while (e < s.size() && std::strchr("0123456789.-+#", s[e])) ++e;
            if (e < s.size() && std::strchr("diouxXeEfFgGcs%", s[e])) {
                marks += s.substr(k, e - k + 1);
                k = e;
            }
        }
    }
    return marks;
}

bool same_fields(const std::string& translation, const std::string& english)
{
    return field_marks(translation) == field_marks(english);
}

// One program in one language, before the Korean coding: the lines of the
// menu file (header first) and the texts by number, with what was missing.
// Korean takes the English texts: the screens draw them with the ASCII
// fonts, which have no Hangul.
struct lang_files {
    std::vector<std::string> menu_header;
    std::vector<menu_line> menu;
    std::map<int, std::string> texts;
    int missing_menus = 0, missing_texts = 0;
};

lang_files translate(const dk_english_files& en, int lang)
{
    const lang_lookup l = lookup_of(tables_of(en.program), lang);
    lang_files out;
    const std::vector<std::string> lines = split_lines(en.menu_file);
    for (size_t k = 0; k < lines.size(); ++k) {
        if (k < 3) {
            out.menu_header.push_back(lines[k]);
            continue;
        }
        menu_line m{lines[k].empty(), "", ""};
        const size_t blank = lines[k].find(' ');
        m.number = lines[k].substr(0, blank);
        if (blank != std::string::npos) m.text = lines[k].substr(blank + 1);
        if (!m.text.empty() && m.text != "-") {
            auto it = l.menus.find(m.text);
            if (it != l.menus.end()) m.text = it->second;
            else ++out.missing_menus;
        }
        out.menu.push_back(m);
    }
    for (const auto& [number, text] : en.texts) {
        if (lang == k_korean) {
            out.texts[number] = text;
            continue;
        }
        auto it = l.texts.find(number);
        if (it != l.texts.end() && same_fields(it->second, text)) {
            out.texts[number] = it->second;
        } else {
            out.texts[number] = text;
            if (!text.empty()) ++out.missing_texts;
        }
    }
    return out;
}

std::string utf8_of(char32_t c)
{
    std::string s;
    if (c < 0x80) {
        s += char(c);
    } else if (c < 0x800) {
        s += char(0xC0 | (c >> 6));
        s += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += char(0xE0 | (c >> 12));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    } else {
        s += char(0xF0 | (c >> 18));
        s += char(0x80 | ((c >> 12) & 0x3F));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    }
    return s;
}

// The glyph numbers the characters other than plain ASCII may take, in
// rising order: the usable ones after the fixed glyphs of the blank and
// the ASCII characters, which the programs draw with their Latin font.
std::vector<int> usable_glyphs()
{
    std::vector<int> v;
    for (int n = OGL_korean_glyph_of('~') + 1; n <= k_korean_max_glyph; ++n)
        if (OGL_korean_glyph_usable(n)) v.push_back(n);
    return v;
}

// Numbers every character of the Korean menus: the blank and the plain
// ASCII characters at their fixed glyphs, the others in the order of their
// code points. When there are more characters than glyph numbers, the
// rarest would be written as '?': false after saying so.
bool make_korean_font(const std::map<char32_t, int>& used, dk_korean_font& font)
{
    const std::vector<int> numbers = usable_glyphs();
    std::map<char32_t, int> all = used;
    all[U'?'] += 1;  // the stand-in is always kept
    std::set<char32_t> kept, ascii;
    for (const auto& [c, n] : all)
        (c < 0x80 && OGL_korean_glyph_of(int(c)) >= 0 ? ascii : kept).insert(c);
    if (kept.size() > numbers.size()) {
        std::fprintf(stderr,
                     "datakit: the Korean texts use %zu characters beside plain ASCII, the atlas holds %zu: %zu rare "
                     "ones would be written as '?'\n",
                     kept.size(), numbers.size(), kept.size() - numbers.size());
        return false;
    }
    font.glyph.clear();
    font.glyph[U' '] = OGL_korean_glyph_of(' ');
    for (char32_t c : ascii) font.glyph[c] = OGL_korean_glyph_of(int(c));
    size_t k = 0;
    for (char32_t c : kept) font.glyph[c] = numbers[k++];
    return true;
}

// True when the font Cairo picked for "NanumGothic" is that font, not a
// stand-in without Hangul.
bool nanum_font(cairo_t* cr)
{
    cairo_set_font_size(cr, 12.0);
    cairo_scaled_font_t* sf = cairo_get_scaled_font(cr);
    if (cairo_scaled_font_get_type(sf) != CAIRO_FONT_TYPE_FT) return false;
    FT_Face face = cairo_ft_scaled_font_lock_face(sf);
    const bool ok = face && face->family_name && std::string(face->family_name).find("Nanum") != std::string::npos;
    cairo_ft_scaled_font_unlock_face(sf);
    return ok;
}

// The Korean atlas: every glyph drawn white in its 13 x 13 cell on the
// colour key, so the font takes the text colour.
bool korean_atlas(const std::string& path, const dk_korean_font& font)
{
    canvas cv(512, 512);
    cairo_set_source_rgb(cv.cr, 1.0, 0.0, 1.0);
    cairo_paint(cv.cr);
    cairo_select_font_face(cv.cr, "NanumGothic", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_NONE);
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_FULL);
    cairo_set_font_options(cv.cr, fo);
    cairo_font_options_destroy(fo);
    if (!nanum_font(cv.cr)) {
        std::fprintf(stderr, "datakit: the Korean font NanumGothic is missing (Debian package fonts-nanum)\n");
        return false;
    }
    for (const auto& [c, n] : font.glyph) {
        if (c == U' ') continue;
        const double s = double((n % k_korean_per_row) * k_korean_cell);
        const double t = double((n / k_korean_per_row) * k_korean_cell);
        const std::string u = utf8_of(c);
        const bool hangul = c >= 0x1100;
        cairo_set_font_size(cv.cr, hangul ? 12.0 : 11.0);
        cairo_text_extents_t e;
        cairo_text_extents(cv.cr, u.c_str(), &e);
        // centred across the cell, on a baseline 2 pixels above its bottom
        const double x = s + (double(k_korean_cell) - e.x_advance) / 2.0;
        cairo_set_source_rgb(cv.cr, 1.0, 1.0, 1.0);
        cairo_move_to(cv.cr, std::floor(x), cv.y(t + 2.0));
        cairo_show_text(cv.cr, u.c_str());
    }
    cairo_surface_flush(cv.surf);
    // the 24-bit picture: only fully covered pixels are white, the rest keep
    // the colour key, so the glyphs stay sharp
    std::vector<unsigned char> rgb(size_t(512) * 512 * 3);
    const unsigned char* px = cairo_image_surface_get_data(cv.surf);
    const int stride = cairo_image_surface_get_stride(cv.surf);
    for (int row = 0; row < 512; ++row) {
        const unsigned char* src = px + size_t(511 - row) * size_t(stride);
        for (int x = 0; x < 512; ++x) {
            const unsigned char* p = src + size_t(x) * 4;  // B, G, R, A
            unsigned char* d = &rgb[(size_t(row) * 512 + size_t(x)) * 3];
            const bool white = p[1] > 127;
            d[0] = 255;
            d[1] = white ? 255 : 0;
            d[2] = 255;
        }
    }
    if (plat_write_bmp24(path.c_str(), 512, 512, rgb.data())) return true;
    std::fprintf(stderr, "datakit: cannot write %s\n", path.c_str());
    return false;
}

// The glyph table of the Korean menus written last, for the atlas.
dk_korean_font g_font;

// The words of the intro pictures, shared by the five programs: the
// family's name, what it is in the language, and its programs.
const char* const k_intro_words[6] = {"Flight Simulation", "Simulation de vol", "Flugsimulation",
                                      "Simulazione di volo", "Simulación de vuelo", "비행 시뮬레이션"};

// The words centred on the picture with their baseline at t, made smaller
// when they would be wider than 420 pixels: the screens drawn over the
// intro keep the picture's sides for themselves.
void centred_text(canvas& cv, const char* face, cairo_font_weight_t weight, double size, double t, const char* words)
{
    constexpr double k_widest = 420.0;
    cairo_select_font_face(cv.cr, face, CAIRO_FONT_SLANT_NORMAL, weight);
    cairo_set_font_size(cv.cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cv.cr, words, &e);
    if (e.width > k_widest) {
        cairo_set_font_size(cv.cr, std::floor(size * k_widest / e.width));
        cairo_text_extents(cv.cr, words, &e);
    }
    // a dark shadow, then the words in white
    for (int pass = 0; pass < 2; ++pass) {
        const double d = pass == 0 ? 2.0 : 0.0;
        cairo_set_source_rgb(cv.cr, pass == 0 ? 0.05 : 1.0, pass == 0 ? 0.10 : 1.0, pass == 0 ? 0.20 : 1.0);
        cairo_move_to(cv.cr, std::round((double(cv.w) - e.x_advance) / 2.0 - e.x_bearing) + d, cv.y(t) + d);
        cairo_show_text(cv.cr, words);
    }
}

// The intro picture of each language, 1024 x 768: a sky over green land,
// with the family's name and what it is in that language above the
// language picker and the progress frame.
bool intro_pictures(const std::string& dir)
{
    static const char* const k_names[6] = {"english", "french", "german", "italian", "spanish", "korean"};
    if (!dk_make_dir(dir + "intro")) return false;
    for (int lang = 0; lang < 6; ++lang) {
        canvas cv(1024, 768);
        cv.vgradient(0, 260, {0.20, 0.30, 0.15}, {0.35, 0.45, 0.25});
        cv.rect(0, 0, 1024, 260);
        cairo_fill(cv.cr);
        cv.vgradient(260, 768, {0.55, 0.70, 0.95}, {0.20, 0.35, 0.70});
        cv.rect(0, 260, 1024, 508);
        cairo_fill(cv.cr);
        const char* face = lang == 5 ? "NanumGothic" : "DejaVu Sans";
        centred_text(cv, "DejaVu Sans", CAIRO_FONT_WEIGHT_BOLD, 72.0, 600.0, "Quenmark 6.51");
        centred_text(cv, face, CAIRO_FONT_WEIGHT_NORMAL, 30.0, 550.0, k_intro_words[lang]);
        centred_text(cv, "DejaVu Sans", CAIRO_FONT_WEIGHT_NORMAL, 16.0, 515.0,
                     "Avimber  Frameforge  Terraforge  Meteoforge  Camberforge");
        if (!write_bmp(cv, dir + "intro/" + k_names[lang], 0)) return false;
    }
    return true;
}

// The Korean length rule of a menu line: at most 19 glyphs (39 bytes once
// coded); longer lines keep their first 19 glyphs.
std::string korean_menu_text(const dk_korean_font& font, const std::string& utf8, bool& cut)
{
    std::u32string u = dk_utf8_decode(utf8);
    cut = u.size() > k_menu_bytes / 2;
    if (cut) u.resize(k_menu_bytes / 2);
    std::string s;
    for (char32_t c : u) s += utf8_of(c);
    return dk_korean_code(font, s);
}

std::string number_line(const std::string& number, const std::string& text)
{
    return text.empty() ? number : number + " " + text;
}

// Writes one program's two files in one language; too long lines are
// counted in `too_long`.
bool write_lang(const std::string& root, const std::string& program, int lang, const lang_files& f,
                const dk_korean_font& font, int& too_long)
{
    const bool korean = lang == k_korean;
    std::string menu;
    for (const std::string& h : f.menu_header) menu += h + "\n";
    for (const menu_line& m : f.menu) {
        if (m.blank) {
            menu += "\n";
            continue;
        }
        std::string t = m.text;
        if (t.empty() || t == "-") {
        } else if (korean) {
            bool cut = false;
            t = korean_menu_text(font, t, cut);
            too_long += cut ? 1 : 0;
        } else {
            t = dk_ascii_fold(t);
            if (t.size() > k_menu_bytes) {
                t.resize(k_menu_bytes);
                ++too_long;
            }
        }
        menu += number_line(m.number, t) + "\n";
    }
    std::string text = "I\n1 version\n";
    for (const auto& [number, words] : f.texts) {
        std::string t = dk_ascii_fold(words);
        if (t.size() > k_text_bytes) {
            t.resize(k_text_bytes);
            ++too_long;
        }
        text += number_line(std::to_string(number), t) + "\n";
    }
    text += "-1\n";
    const std::string name = program + ".txt";
    const std::string menus = root + "Resources/menus/" + k_folders[lang] + "/";
    const std::string texts = root + "Resources/text/" + k_folders[lang] + "/";
    return dk_make_dir(menus) && dk_write_text(menus + name, menu) && dk_make_dir(texts) &&
           dk_write_text(texts + name, text);
}

void collect(std::map<char32_t, int>& used, const std::string& s)
{
    for (char32_t c : dk_utf8_decode(s)) ++used[c];
}

}  // namespace

std::u32string dk_utf8_decode(const std::string& s)
{
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = (unsigned char)s[i];
        int more = 0;
        char32_t v = 0;
        if (c < 0x80) {
            v = c;
        } else if ((c & 0xE0) == 0xC0) {
            v = c & 0x1F;
            more = 1;
        } else if ((c & 0xF0) == 0xE0) {
            v = c & 0x0F;
            more = 2;
        } else if ((c & 0xF8) == 0xF0) {
            v = c & 0x07;
            more = 3;
        } else {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        bool ok = i + size_t(more) < s.size();
        for (int k = 1; ok && k <= more; ++k) {
            const unsigned char d = (unsigned char)s[i + size_t(k)];
            if ((d & 0xC0) != 0x80) ok = false;
            else v = (v << 6) | (d & 0x3F);
        }
        if (!ok) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        out += v;
        i += size_t(more) + 1;
    }
    return out;
}

std::string dk_ascii_fold(const std::string& utf8)
{
    std::string out;
    for (char32_t c : dk_utf8_decode(utf8)) {
        if (c < 0x80) {
            out += char(c);
            continue;
        }
        static const std::pair<const char*, const char*> k_fold[] = {
            {"àáâãåāą", "a"}, {"ÀÁÂÃÅĀ", "A"}, {"çć", "c"}, {"Ç", "C"}, {"èéêëē", "e"}, {"ÈÉÊËĒ", "E"},
            {"ìíîïī", "i"},   {"ÌÍÎÏ", "I"},   {"ñ", "n"},  {"Ñ", "N"}, {"òóôõō", "o"}, {"ÒÓÔÕ", "O"},
            {"ùúûū", "u"},    {"ÙÚÛ", "U"},    {"ýÿ", "y"}, {"ä", "ae"}, {"Ä", "Ae"},    {"ö", "oe"},
            {"Ö", "Oe"},      {"ü", "ue"},     {"Ü", "Ue"}, {"ß", "ss"}, {"œ", "oe"},    {"Œ", "Oe"},
            {"æ", "ae"},      {"’‘", "'"},     {"“”«»", "\""}, {"–—", "-"}, {"…", "..."}, {"°", " deg"},
            {"¿¡", ""},       {"\u00A0", " "},
        };
        bool done = false;
        for (const auto& [from, to] : k_fold) {
            for (char32_t f : dk_utf8_decode(from))
                if (f == c) {
                    out += to;
                    done = true;
                    break;
                }
            if (done) break;
        }
        if (!done) out += '?';
    }
    return out;
}

std::string dk_korean_code(const dk_korean_font& font, const std::string& utf8)
{
    std::string out;
    for (char32_t c : dk_utf8_decode(utf8)) {
        auto it = font.glyph.find(c);
        if (it == font.glyph.end()) it = font.glyph.find(U'?');
        if (it == font.glyph.end()) continue;
        if (!out.empty()) out += ' ';
        out += std::to_string(it->second);
    }
    return out;
}

bool dk_lang(const std::string& root, const std::vector<dk_english_files>& programs)
{
    // every program in every language first, so the Korean font can number
    // every character its menus use
    std::vector<std::vector<lang_files>> all;
    std::map<char32_t, int> used;  // character -> times used
    bool complete = true;
    for (const dk_english_files& en : programs) {
        std::vector<lang_files> per_lang;
        int missing_menus = 0, missing_texts = 0;
        for (int lang = 0; lang < 5; ++lang) {
            per_lang.push_back(translate(en, lang));
            missing_menus += per_lang.back().missing_menus;
            missing_texts += per_lang.back().missing_texts;
        }
        for (const menu_line& m : per_lang[k_korean].menu) collect(used, m.text);
        if (missing_menus || missing_texts) {
            std::fprintf(stderr,
                         "datakit: %s: %d menu texts (cells of five languages) and %d interface texts (cells of "
                         "four languages) have no translation\n",
                         en.program.c_str(), missing_menus, missing_texts);
            complete = false;
        }
        all.push_back(std::move(per_lang));
    }
    if (!complete && k_missing_translation_fails) {
        std::fprintf(stderr, "datakit: translations are missing\n");
        return false;
    }
    dk_korean_font font;
    if (!make_korean_font(used, font)) return false;
    for (size_t p = 0; p < programs.size(); ++p) {
        int too_long = 0;
        for (int lang = 0; lang < 5; ++lang)
            if (!write_lang(root, programs[p].program, lang, all[p][size_t(lang)], font, too_long)) return false;
        if (too_long) {
            std::fprintf(stderr, "datakit: %s: %d translated lines are longer than their field\n",
                         programs[p].program.c_str(), too_long);
            return false;
        }
    }
    g_font = font;
    return true;
}

bool dk_lang_pictures(const std::string& root)
{
    if (g_font.glyph.empty()) {
        std::fprintf(stderr, "datakit: the Korean glyph table is drawn after the language files are written\n");
        return false;
    }
    const std::string korean = root + "Resources/menus/korean/";
    return dk_make_dir(korean) && korean_atlas(korean + "menu_text.BMP", g_font) &&
           intro_pictures(root + "Resources/bitmaps/");
}
