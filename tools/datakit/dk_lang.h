// Interface texts and menus in the five languages besides English.
#ifndef QUENMARK_DK_LANG_H
#define QUENMARK_DK_LANG_H

#include <map>
#include <string>
#include <vector>

// One interface text in the Latin languages, by the language numbers of
// the preference file less one: 0 French, 1 German, 2 Italian, 3 Spanish.
// Korean screens draw their texts with the same ASCII fonts as the others,
// which have no Hangul: the Korean text files hold the English texts.
constexpr int k_text_languages = 4;
struct dk_translation {
    int number;
    const char* text[k_text_languages];
};

// The simulator's interface texts, one row per text number of the English
// file, in rising order of number.
extern const std::vector<dk_translation> dk_avimber_texts;

// The companion programs' interface texts, one row per text number of
// their English files.
extern const std::vector<dk_translation> dk_frameforge_texts;
extern const std::vector<dk_translation> dk_terraforge_texts;
extern const std::vector<dk_translation> dk_meteoforge_texts;
extern const std::vector<dk_translation> dk_camberforge_texts;
// The shell's own texts that every program's file holds (the about box);
// a program's own row of the same number comes first.
extern const std::vector<dk_translation> dk_shell_texts;

// One menu title or item in every other language, keyed by its English
// text (the same words translate the same in every menu of a program):
// 0 French, 1 German, 2 Italian, 3 Spanish, 4 Korean (UTF-8 Hangul; the
// writer codes it into glyph numbers, drawn with the Korean menu font).
struct dk_menu_translation {
    const char* english;
    const char* text[5];
};
extern const std::vector<dk_menu_translation> dk_avimber_menus;
extern const std::vector<dk_menu_translation> dk_frameforge_menus;
extern const std::vector<dk_menu_translation> dk_terraforge_menus;
extern const std::vector<dk_menu_translation> dk_meteoforge_menus;
extern const std::vector<dk_menu_translation> dk_camberforge_menus;

// Every English menu item has its five translations and every interface
// text its four: a missing cell (or one whose '|' and '%' fields no longer
// match the English text) fails the data kit, naming the program and the
// count.
constexpr bool k_missing_translation_fails = true;

// What the English files of one program hold: the menu file as written and
// the interface texts by number.
struct dk_english_files {
    std::string program;  // "Avimber", "Frameforge", ...
    std::string menu_file;
    std::map<int, std::string> texts;
};

// Writes the menu and interface text files of French, German, Italian,
// Spanish and Korean for every program, line for line as the English ones
// (the Korean text files with the English texts), and numbers the Korean
// glyphs the Korean menus use.
bool dk_lang(const std::string& root, const std::vector<dk_english_files>& programs);

// Draws, inside the data kit's font configuration, the Korean glyph atlas
// "Resources/menus/korean/menu_text.BMP" of the glyphs dk_lang numbered and
// the intro pictures "Resources/bitmaps/intro/<language>.BMP" of the six
// languages.
bool dk_lang_pictures(const std::string& root);

// ---------------------------------------------------------------- Korean
// The glyph numbers of the Korean font: every character the Korean menus
// use, numbered in the order of its code point. The blank is glyph 0; a
// number never exceeds 999 (three digits a glyph in the coded form), never
// falls in the atlas's last column (it would run past the 512-pixel edge)
// and never makes a newline byte (n mod 127 = 9).
struct dk_korean_font {
    std::map<char32_t, int> glyph;  // character -> glyph number
};
// The glyph cell of number n in the atlas: 13 x 13 pixels, 40 a row, from
// the bottom left.
constexpr int k_korean_cell = 13;
constexpr int k_korean_per_row = 40;
constexpr int k_korean_max_glyph = 999;

// The coded form of one line: each character's glyph number in decimal,
// separated by blanks. A character without a glyph is coded as '?'.
std::string dk_korean_code(const dk_korean_font& font, const std::string& utf8);

// A UTF-8 text as code points (a broken sequence gives U+FFFD).
std::u32string dk_utf8_decode(const std::string& s);

// The Latin languages' text for the programs' ASCII fonts: accents dropped,
// German umlauts and sharp s spelled out, typographic quotes made plain.
std::string dk_ascii_fold(const std::string& utf8);

#endif
