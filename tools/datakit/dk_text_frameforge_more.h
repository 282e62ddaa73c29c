// The aircraft editor's English interface texts of the gear, weight,
// special-control, panel editor and limit screens.
#ifndef QUENMARK_DK_TEXT_FRAMEFORGE_MORE_H
#define QUENMARK_DK_TEXT_FRAMEFORGE_MORE_H

#include <map>
#include <string>

// Puts those texts into the table of Frameforge's interface texts (line
// number to text).
void dk_frameforge_more_texts(std::map<int, std::string>& t);

#endif
