// Interface texts and menus in the five languages besides English.
#ifndef QUENMARK_DK_LANG_H
#define QUENMARK_DK_LANG_H

#include <vector>

// One interface text in every other language, by the language numbers of
// the preference file: 0 French, 1 German, 2 Italian, 3 Spanish, 4 Korean
// (UTF-8 Hangul; the writer codes it into glyph numbers).
struct dk_translation {
    int number;
    const char* text[5];
};

// The simulator's interface texts, one row per text number of the English
// file, in rising order of number.
extern const std::vector<dk_translation> dk_avimber_texts;

#endif
